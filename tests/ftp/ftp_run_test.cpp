// Whole FTP runs against a real server: what arrives in the inbox, what is
// left on the server, the logs and the marker file.
#include <gtest/gtest.h>

#include <filesystem>

#include "data/records.h"
#include "ftp/ftp_run.h"
#include "ftp_run_fixture.h"
#include "platform/profile/profile.h"
#include "platform/records/data_file.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;
using Names = std::vector<std::string>;

// The software folder's client part is upper case, while the database and log folders keep the
// seeded case.
constexpr const char* kBin = "FTP/ASP/CLIENT/BIN/";
constexpr const char* kUpdates = "FTP/ASP/Client/Store/Updates/";
constexpr const char* kLogName = "FTP/ASP/Client/Store/FTPLog/VLI_240315093015.Txt";
// The marker is an INI file that profile::getString reads below.
constexpr const char* kMarker = "C:\\VORLAN\\T1\\INBOX\\UPDOK.TXT";

// What a location with every option takes, in list order: ordinary files
// largest first, then the database flag, then the software flag.
const std::pair<std::string, std::size_t> kAllOptionsList[] = {
    {"MENU.ZIP", 5000},    {"ITEMS.UPD", 4000},  {"VLSECR.EXE", 3000},  {"HVLSECR.EXE", 2500},
    {"QUENTA.EXE", 2000},  {"C60RUNX.DLL", 1500}, {"VORPOS12.INI", 40}, {"UPDFLAGS.INI", 30},
    {"POSID12.TPS", 1057}, {"SWUPD12.TXT", 10}};


// Builds the expected log body: a "2," line for each name, then "3,EOF".
Names fileLines(const Names& names) {
  Names lines;
  for (const auto& name : names) lines.push_back("2," + name);
  lines.push_back("3,EOF");
  return lines;
}

TEST_F(FtpRunTest, CompleteUpdateFetchesChecksLogsAndAppliesIt) {
  SeedLocation();
  StartServer();
  ASSERT_EQ(Run(), 0);

  std::size_t total = 0;
  Names listed;
  // 5000+4000+3000+2500+2000+1500+40+30+1057+10 = 19,137 bytes over 10 files.
  for (const auto& [name, size] : kAllOptionsList) total += size, listed.push_back(name);
  // The flags and the settings file carry their fixed local names now.
  EXPECT_EQ(InboxNames(), (Names{"C60RUNX.DLL", "HVLSECR.EXE", "ITEMS.UPD", "MENU.ZIP", "POSID.TPS", "QUENTA.EXE",
                                 "SWUPD.TXT", "UPDFLAGS.INI", "UPDOK.TXT", "VLSECR.EXE", "VORPOS.INI"}));
  EXPECT_EQ(ReadInbox("VLSECR.EXE"), ReadRemote(std::string(kBin) + "VLSECR.EXE"));
  // The flags arrive byte for byte under their local names, so the binary transfer left every CR
  // and LF in place.
  EXPECT_EQ(ReadInbox("POSID.TPS"), FileBytes("POSID12.TPS", 1057));
  EXPECT_EQ(ReadInbox("SWUPD.TXT"), FileBytes("SWUPD12.TXT", 10));
  EXPECT_EQ(ReadInbox("VORPOS.INI"), FileBytes("VORPOS12.INI", 40));
  // Only this location's flags are removed; the flags of location 7 stay.
  EXPECT_FALSE(RemoteExists(std::string(kBin) + "SWUPD12.TXT"));
  EXPECT_FALSE(RemoteExists(std::string(kUpdates) + "POSID12.TPS"));
  EXPECT_TRUE(RemoteExists(std::string(kBin) + "SWUPD7.TXT"));
  EXPECT_TRUE(RemoteExists(std::string(kUpdates) + "POSID7.TPS"));

  // Traced from the fixed clock 2024-03-15 09:30:15: day/month/two-digit year, then the hour
  // space-padded in 12-hour form with AM.
  EXPECT_EQ(profile::getString(kMarker, "VLSPOSBOH", "Update", ""), "15/03/24- 9:30AM");
  EXPECT_EQ(profile::getString(kMarker, "SoftwareUpdates", "VLSECR", ""), "1");
  EXPECT_EQ(profile::getString(kMarker, "SoftwareUpdates", "DLLs", ""), "1");

  // The same summary opens both logs. The local log prefixes it with date, time and cloud folder,
  // and appends ",FD:0".
  const std::string summary = "1,12,12,Store One,TILL01,2307.18.1,D,I,Till User," + std::to_string(total) +
                              ",0,,0,7,2307.18.1";
  Names remoteLog{summary};
  for (const auto& line : fileLines(listed)) remoteLog.push_back(line);
  EXPECT_EQ(ReadLines(RemotePath(kLogName)), remoteLog);
  Names localLog{"15/03/24, 9:30,Client/Store," + summary + ",FD:0"};
  for (const auto& line : fileLines(listed)) localLog.push_back(line);
  EXPECT_EQ(ReadLines(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt"), localLog);
  // The local copy written for the upload is removed once the upload succeeds; a failed upload
  // leaves it behind.
  EXPECT_FALSE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/VLI_240315093015.Txt"));  // local copy gone

  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].caption, "Internet Data Transfer");
  EXPECT_EQ(Boxes()[0].text, "Successfully downloaded: " + std::string("19,137") + " bytes in 10 files.");
  EXPECT_EQ(total, 19137u);
  EXPECT_EQ(state_.transferPhase, kPhaseFinished);
  EXPECT_EQ(state_.LUF.count(), 10u);
  // Every LUF row, counted from 1, must have been reported done.
  for (std::size_t row = 1; row <= state_.LUF.count(); ++row) {
    EXPECT_NE(std::find(view_.done.begin(), view_.done.end(), row), view_.done.end())
        << state_.LUF.at(row).UPDATEFILE.str();
  }
  // Position of the first matching status, or statuses.size() when it was never shown.
  const auto shownAt = [&](std::string_view text) {
    return std::find(view_.statuses.begin(), view_.statuses.end(), text) - view_.statuses.begin();
  };
  const auto never = static_cast<std::ptrdiff_t>(view_.statuses.size());
  for (const char* text : {"Checking for software updates...",
                           "Checking for database updates...", "Downloading updates...", "Updating remote log file...",
                           "Removing software update flag...", "Removing database update flag...",
                           "Updating local files...", "Update completed."})
    EXPECT_NE(shownAt(text), never) << text;
  // The software flag is removed before the run reports completion.
  EXPECT_LT(shownAt("Removing software update flag..."), shownAt("Update completed."));
  EXPECT_EQ(view_.opened, 1);
  EXPECT_EQ(view_.protocol, inet::TransferProtocol::Ftp);
  EXPECT_FALSE(view_.isOpen);
}

TEST_F(FtpRunTest, SecondRunAppendsToTheLocalLogAndEmptiesTheInboxFirst) {
  SeedLocation();
  StartServer();
  ASSERT_EQ(Run(), 0);
  const auto firstLog = ReadLines(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt");
  // Flags are gone on the server: the second run takes only the other files.
  ASSERT_EQ(Run(), 0);
  // The inbox is emptied first: POSID.TPS and SWUPD.TXT from the first run are gone, since their
  // flags no longer exist on the server.
  EXPECT_EQ(InboxNames(), (Names{"C60RUNX.DLL", "HVLSECR.EXE", "ITEMS.UPD", "MENU.ZIP", "QUENTA.EXE", "UPDFLAGS.INI",
                                 "UPDOK.TXT", "VLSECR.EXE", "VORPOS.INI"}));
  const auto log = ReadLines(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt");
  // Ten new lines: a summary, eight file lines and the EOF line.
  ASSERT_EQ(log.size(), firstLog.size() + 10);
  EXPECT_TRUE(std::equal(firstLog.begin(), firstLog.end(), log.begin()));
}

TEST_F(FtpRunTest, WithoutRemovingFlagsTheSoftwareFlagKeepsItsName) {
  SeedLocation();
  StartServer();
  // With flag removal off, no DELE is sent. The software flag keeps its server name, while the
  // database flag is still saved as POSID.TPS.
  state_.BREMOVEUPDTOKENS = 0;
  ASSERT_EQ(Run(), 0);
  const Names inbox = InboxNames();
  EXPECT_NE(std::find(inbox.begin(), inbox.end(), "SWUPD12.TXT"), inbox.end());
  EXPECT_NE(std::find(inbox.begin(), inbox.end(), "POSID.TPS"), inbox.end());
  EXPECT_TRUE(RemoteExists(std::string(kBin) + "SWUPD12.TXT"));
  EXPECT_TRUE(RemoteExists(std::string(kUpdates) + "POSID12.TPS"));
  for (const auto& command : Commands()) EXPECT_NE(command.rfind("DELE", 0), 0u) << command;
}

TEST_F(FtpRunTest, TrustedModeWritesTheTillsOwnIdentityRecord) {
  SeedLocation();
  StartServer();
  // No database flag comes in, so the identity file comes from the till's own record rather than
  // the server's POSID12.TPS.
  state_.BDATA = 0;  // no database flag comes in
  state_.AUXTRUSTEDMODE = 1;
  state_.TERMID = 5;
  ASSERT_EQ(Run(), 0);

  IdentityRecord expected;
  expected.TERMID = 5;
  expected.COMPUTERNAME = "TILL01";
  expected.DIALUPSERVER = 5;
  expected.LOCATIONID = 12;
  // Each name is followed by a bar, the last one included.
  expected.UPDATEFILES = "MENU.ZIP|VLSECR.EXE|HVLSECR.EXE|QUENTA.EXE|C60RUNX.DLL|VORPOS12.INI|UPDFLAGS.INI|SWUPD12.TXT|";
  // Opens the written POSID.TPS as a keyed data file and reads its records in order.
  records::DataFile posId("POSID", records::Driver::Keyed, IdentityRecord::kLayout, IdentityRecord::kSize);
  posId.setName("C:\\VORLAN\\T1\\INBOX\\POSID.TPS");
  ASSERT_TRUE(posId.open(records::Access::ReadWriteShared));
  ASSERT_TRUE(posId.setToStart());
  std::array<std::uint8_t, IdentityRecord::kSize> record{};
  ASSERT_TRUE(posId.next(record));
  // Compared byte for byte against the expected record's layout, and only one record may follow
  // the start.
  EXPECT_EQ(record, toBytes(expected));
  EXPECT_FALSE(posId.next(record));  // one record

  // Trusted mode also shows one Information box naming the file it wrote.
  const auto traces = BoxesCaptioned("trustedmode");
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_EQ(traces[0].text, "C:\\VORLAN\\T1\\INBOX\\POSID.TPS");
  EXPECT_EQ(traces[0].icon, ui::Icon::Information);
}

TEST_F(FtpRunTest, SqlLocationGetsTheSqlProgramUnderTheIsamName) {
  SeedLocation();
  StartServer();
  state_.POSRDBMS = kRdbmsSql;
  ASSERT_EQ(Run(), 0);
  // The SQL program's 3,100 bytes are saved under the ISAM name, while the log records the name
  // fetched from the server.
  EXPECT_EQ(ReadInbox("VLSECR.EXE"), FileBytes("VLSECR_SQL.EXE", 3100));
  EXPECT_FALSE(fsys::exists(InboxPath("VLSECR_SQL.EXE")));
  const auto log = ReadLines(RemotePath(kLogName));
  EXPECT_NE(std::find(log.begin(), log.end(), "2,VLSECR_SQL.EXE"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "2,VLSECR.EXE"), log.end());
  EXPECT_EQ(profile::getString(kMarker, "SoftwareUpdates", "VLSECR", ""), "1");
}

TEST_F(FtpRunTest, NothingDueClosesTheWindowAndSaysSo) {
  // No seed: BIN holds only another location's flag, and the Updates folder exists but is empty.
  std::filesystem::create_directories(RemotePath(kBin));
  WriteRemote(std::string(kBin) + "SWUPD7.TXT", "other location");
  std::filesystem::create_directories(RemotePath(kUpdates));  // empty: no error
  StartServer();
  sandbox_.writeFile("drive_c/VORLAN/T1/INBOX/OLD.EXE", "left from last time");
  ASSERT_EQ(Run(), 0);
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "No Internet updates were found for this POS location.");
  EXPECT_EQ(Boxes()[0].caption, "Message");
  EXPECT_EQ(Boxes()[0].icon, ui::Icon::Information);
  // The old inbox file is cleared even though nothing was due, and no local log is written.
  EXPECT_TRUE(InboxNames().empty());
  EXPECT_FALSE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/FTPLog.Txt"));
  EXPECT_FALSE(view_.isOpen);
}

TEST_F(FtpRunTest, EntriesTheServerShouldNotHaveListedAreLeftOutWithAWarning) {
  SeedLocation();
  // Names that would land outside the inbox or break the list of names,
  // an empty file, and one whose size does not fit the 32-bit size field.
  WriteRemote(std::string(kUpdates) + "..\\EVIL.ZIP", "escape");
  WriteRemote(std::string(kUpdates) + "A|B.ZIP", "bar");
  WriteRemote(std::string(kUpdates) + "EMPTY.ZIP", "");
  WriteRemote(std::string(kUpdates) + "HUGE.ZIP", "");
  // 2^32 + 16 = 4,294,967,312 bytes, past the 4,294,967,295 that 32 bits can hold.
  std::filesystem::resize_file(RemotePath(std::string(kUpdates) + "HUGE.ZIP"), (1ull << 32) + 16);
  StartServer();
  ASSERT_EQ(Run(), 0);

  const auto warnings = BoxesCaptioned("Message");
  Names texts;
  for (const auto& box : warnings) {
    texts.push_back(box.text);
    EXPECT_TRUE(box.beep);
  }
  const std::string advice = "||The file will not be downloaded.|If possible, contact the sender and ask for"
                             "|the file to be uploaded again.";
  // Sorted because the order of the warnings follows the server's listing.
  std::sort(texts.begin(), texts.end());
  EXPECT_EQ(texts, (Names{"The incoming file ..\\EVIL.ZIP|has an invalid file name." + advice,
                          "The incoming file A|B.ZIP|has an invalid file name." + advice,
                          "The incoming file EMPTY.ZIP|has an invalid byte size." + advice,
                          "The incoming file HUGE.ZIP|has an invalid byte size." + advice}));
  EXPECT_FALSE(fsys::exists(sandbox_.driveC() / "VORLAN/T1/EVIL.ZIP"));
  // Of the ZIP files, only the valid MENU.ZIP arrives.
  for (const auto& name : InboxNames()) EXPECT_TRUE(name.find("ZIP") == std::string::npos || name == "MENU.ZIP") << name;
  // No command names HUGE, so it is never fetched.
  for (const auto& command : Commands()) EXPECT_EQ(command.find("HUGE"), std::string::npos) << command;
}

// ITEMS.UPD now sits in both folders: 700 bytes in BIN and 4,000 in Updates.
TEST_F(FtpRunTest, SameNameInBothFoldersIsFetchedTwiceAndTheLaterCopyStays) {
  SeedLocation();
  WriteRemote(std::string(kBin) + "ITEMS.UPD", FileBytes("small ITEMS.UPD", 700));
  StartServer();
  // The inbox then holds less than the server listed, so nothing is applied.
  EXPECT_EQ(Run(), 1);
  int items = 0;
  // Both copies are listed and counted, so the inbox's single file falls short of the listed
  // total.
  for (const auto& entry : state_.LUF.entries()) items += entry.UPDATEFILE == "ITEMS.UPD";
  EXPECT_EQ(items, 2);
  // Largest first, the 4,000-byte copy comes before the 700-byte one, which then overwrites it.
  EXPECT_EQ(ReadInbox("ITEMS.UPD"), FileBytes("small ITEMS.UPD", 700));  // listed after the larger one
  EXPECT_EQ(BoxesCaptioned("Transfer error").size(), 1u);
}

class FtpRunModes : public FtpRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(FtpRunModes, PassiveOptionChoosesTheDataConnection) {
  SeedLocation();
  StartServer();
  // 1 asks for passive data connections and 0 for active ones.
  state_.FTPPASSIVEMODE = static_cast<std::uint8_t>(GetParam());
  ASSERT_EQ(Run(), 0);
  EXPECT_EQ(ReadInbox("MENU.ZIP"), FileBytes("MENU.ZIP", 5000));
  bool passive = false, active = false;
  for (const auto& command : Commands()) {
    // Passive shows as PASV or EPSV, active as PORT or EPRT; only the chosen kind may appear.
    passive |= command.rfind("PASV", 0) == 0 || command.rfind("EPSV", 0) == 0;
    active |= command.rfind("PORT", 0) == 0 || command.rfind("EPRT", 0) == 0;
  }
  EXPECT_EQ(passive, GetParam() == 1);
  EXPECT_EQ(active, GetParam() == 0);
}

INSTANTIATE_TEST_SUITE_P(PassiveAndActive, FtpRunModes, ::testing::Values(1, 0));

}  // namespace
}  // namespace vl::test
