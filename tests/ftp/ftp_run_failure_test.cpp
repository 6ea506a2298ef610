// FTP runs that cannot complete: not configured, a short transfer, and the
// Internet failures that end a run with result 2.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "ftp/ftp_run.h"
#include "ftp_run_fixture.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;
using Names = std::vector<std::string>;

// The software folder's client part is upper-cased by SeedLocation while the database folder keeps
// "Client" as given, so the two prefixes differ in case.
constexpr const char* kBin = "FTP/ASP/CLIENT/BIN/";
constexpr const char* kUpdates = "FTP/ASP/Client/Store/Updates/";
// Every Internet Access Error box starts with this text, followed by the error code, the failing
// call and its detail.
constexpr const char* kReportOpening =
    "The system has detected an Internet connection error.|Contact your system administrator and quote the "
    "following message:||Error: ";

// With an empty cloud folder the run ends with result 1 before touching anything: the old inbox
// file survives and the window is never opened.
TEST_F(FtpRunTest, BlankCloudFolderIsNotConfiguredAndTouchesNothing) {
  state_.FTP.LOCALFTP = "";
  sandbox_.writeFile("drive_c/VORLAN/T1/INBOX/OLD.EXE", "kept");
  EXPECT_EQ(Run(), 1);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "This system is not registered for Internet transfers.||Contact your software supplier.");
  EXPECT_TRUE(Boxes()[0].beep);
  EXPECT_EQ(InboxNames(), Names{"OLD.EXE"});
  EXPECT_EQ(view_.opened, 0) << "the window never opened";
}

// MENU.ZIP (5,000 bytes) is deleted just before its RETR, so 19,137 − 5,000 = 14,137 bytes arrive.
TEST_F(FtpRunTest, FileGoneBeforeItsDownloadMakesTheRunNotDoneAndChangesNothingElse) {
  SeedLocation();
  StartServer({VanishingFile("MENU.ZIP")});
  // Result 1: the Download command must not install the programs that did arrive.
  EXPECT_EQ(Run(), 1);

  // Exactly one Transfer error box, and no success box.
  const auto errors = BoxesCaptioned("Transfer error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].text,
            "Source data transfer size: 19,137 bytes.||Downloaded data transfer size: 14,137 bytes."
            "||The file update will not take place.");
  EXPECT_TRUE(errors[0].beep);
  EXPECT_TRUE(BoxesCaptioned("Internet Data Transfer").empty());
  // No local update: flags keep their names, nothing is renamed or marked,
  // and the server keeps its flags.
  const Names inbox = InboxNames();
  // No MENU.ZIP and no UPDOK.TXT marker. The flags and the settings file keep their server names
  // (SWUPD12.TXT, POSID12.TPS, VORPOS12.INI), which a full run replaces with fixed local names.
  EXPECT_EQ(inbox, (Names{"C60RUNX.DLL", "HVLSECR.EXE", "ITEMS.UPD", "POSID12.TPS", "QUENTA.EXE", "SWUPD12.TXT",
                          "UPDFLAGS.INI", "VLSECR.EXE", "VORPOS12.INI"}));
  EXPECT_TRUE(RemoteExists(std::string(kBin) + "SWUPD12.TXT"));
  EXPECT_TRUE(RemoteExists(std::string(kUpdates) + "POSID12.TPS"));
  // The log still tells the story, short flag set, the lost file listed.
  const auto log = ReadLines(RemotePath("FTP/ASP/Client/Store/FTPLog/VLI_240315093015.Txt"));
  ASSERT_FALSE(log.empty());
  // This summary carries 14137 as the byte count and 1 in the field that a complete run writes as
  // 0.
  EXPECT_EQ(log[0], "1,12,12,Store One,TILL01,2307.18.1,D,I,Till User,14137,0,,1,7,2307.18.1");
  EXPECT_NE(std::find(log.begin(), log.end(), "2,MENU.ZIP"), log.end());
  // MENU.ZIP is the largest file, so it heads the largest-first list; rows are counted from 1.
  EXPECT_EQ(state_.LUF.at(1).UPDATEFILE, "MENU.ZIP");
  // It was being fetched and never arrived.
  EXPECT_NE(std::find(view_.started.begin(), view_.started.end(), 1u), view_.started.end());
  EXPECT_EQ(std::find(view_.done.begin(), view_.done.end(), 1u), view_.done.end());
}


// Arranging a failure needs the fixture's protected members.
class FtpRunFailures : public FtpRunTest {
 protected:
  // Checks for a single beeping report whose text begins with the fixed opening, the detail and
  // the server address, and checks that the window has closed.
  void ExpectReport(const std::string& detail) {
    const auto reports = BoxesCaptioned("Internet Access Error");
    ASSERT_EQ(reports.size(), 1u);
    // rfind with position 0 is a prefix test: the report may go on after the server address.
    EXPECT_EQ(reports[0].text.rfind(kReportOpening + detail + "|Server address:ftp.vorlanpos.net||", 0), 0u)
        << reports[0].text;
    EXPECT_TRUE(reports[0].beep);
    EXPECT_FALSE(view_.isOpen);
  }
};

// The cloud folder names a folder the seed never created, so listing it draws a 550 reply, which
// the report quotes after 12003. Nothing reaches the inbox.
TEST_F(FtpRunFailures, MissingRemoteFolderReportsTheServersReply) {
  SeedLocation();
  state_.FTP.LOCALFTP = "Client/Nowhere";
  StartServer();
  EXPECT_EQ(Run(), 2);
  const auto reports = BoxesCaptioned("Internet Access Error");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].text.find("||Error: 12003 FTPFindFirstFile|550"), std::string::npos) << reports[0].text;
  EXPECT_TRUE(InboxNames().empty());
}

// The password is changed after the server starts, so the server still expects the built-in one
// and rejects the login.
TEST_F(FtpRunFailures, WrongPassword) {
  SeedLocation();
  StartServer();
  state_.FTP.PASSWORD = "not-it";
  EXPECT_EQ(Run(), 2);
  ExpectReport("12014 InternetConnect|Invalid Internet logon password.");
}

// No server and no seed: the connection itself fails, and the run ends with result 2.
TEST_F(FtpRunFailures, NothingListening) {
  PointAt(unusedPort());
  EXPECT_EQ(Run(), 2);
  ExpectReport("12029 InternetConnect|Cannot connect to the internet.");
}

// extraIni follows the ConnectTo line, so ReceiveTimeout=1 belongs to platform.ini's [Network]
// section.
TEST_F(FtpRunFailures, StalledDownloadTimesOutAfterFourTries) {
  SeedLocation();
  StartServer({StalledFile("MENU.ZIP")}, "ReceiveTimeout=1\r\n");
  state_.FTPPASSIVEMODE = 1;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run(), 2);
  // The stall lasts 120 seconds. Ending in under 30 shows that the one-second timeout cut each try
  // short.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  ExpectReport("12002 FTPGetFile|Internet timeout error.|The internet server may be down.||Try connecting again later.");
  int tries = 0;
  for (const auto& command : Commands()) tries += command == "RETR MENU.ZIP";
  // Each try is one RETR, so four RETR MENU.ZIP commands mean four tries.
  EXPECT_EQ(tries, 4);
  EXPECT_FALSE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt"));  // the run ended before the log
}

TEST_F(FtpRunFailures, LogThatCannotBeUploadedEndsTheRunBeforeTheLocalUpdate) {
  SeedLocation();
  // With the log folder gone, the log upload fails (12003 FTPPutLog) after the downloads have
  // finished.
  fsys::remove(RemotePath("FTP/ASP/Client/Store/FTPLog"));
  StartServer();
  EXPECT_EQ(Run(), 2);
  const auto reports = BoxesCaptioned("Internet Access Error");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].text.find("||Error: 12003 FTPPutLog|"), std::string::npos) << reports[0].text;
  // The software flag stays on the server and keeps its server name in the inbox, and no UPDOK.TXT
  // marker is written.
  EXPECT_TRUE(RemoteExists(std::string(kBin) + "SWUPD12.TXT"));
  const Names inbox = InboxNames();
  EXPECT_NE(std::find(inbox.begin(), inbox.end(), "SWUPD12.TXT"), inbox.end());
  EXPECT_EQ(std::find(inbox.begin(), inbox.end(), "UPDOK.TXT"), inbox.end());
  // The local copy stays where it was written; the local log was not reached.
  EXPECT_TRUE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/VLI_240315093015.Txt"));
  EXPECT_FALSE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt"));
}

// Every DELE is answered 550. Each of the two flags gets its own report, yet the local update
// still runs: the fixed names and the marker appear and a success box is shown, while the result
// is 2.
TEST_F(FtpRunFailures, RefusedFlagDeletionIsReportedAndTheUpdateGoesOnButIsNotDone) {
  SeedLocation();
  StartServer({RefusedDeletes()});
  EXPECT_EQ(Run(), 2);
  const auto reports = BoxesCaptioned("Internet Access Error");
  ASSERT_EQ(reports.size(), 2u);  // one per flag
  EXPECT_NE(reports[0].text.find("||Error: 12003 FTPDelete|550|"), std::string::npos) << reports[0].text;
  EXPECT_EQ(BoxesCaptioned("Internet Data Transfer").size(), 1u);
  const Names inbox = InboxNames();
  for (const char* name : {"SWUPD.TXT", "POSID.TPS", "VORPOS.INI", "UPDOK.TXT"})
    EXPECT_NE(std::find(inbox.begin(), inbox.end(), name), inbox.end()) << name;
  int deletes = 0;
  for (const auto& command : Commands()) deletes += command.rfind("DELE", 0) == 0;
  // Two flags times four tries each gives eight DELE commands.
  EXPECT_EQ(deletes, 8);  // four tries per flag
}

}  // namespace
}  // namespace vl::test
