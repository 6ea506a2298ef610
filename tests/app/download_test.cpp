// The Download button end to end with runs that stand in for a server: what
// is saved, what is run, and what is installed into BIN and SQL.
#include "app_fixture.h"

#include <set>

#include "data/builtin_account.h"

namespace vl::test {
namespace {

// A corporate ISAM store with every file kind, ready to download.
constexpr const char* kForm =
    "press ?BSTOREOWNER:RADIO1\ntype ?FTP:LOCALFTP ACME/SHOPF12\ntype ?LOCATIONID 12\n"
    "press ?POSRDBMS:RADIO1\npress ?CMDFULL\n";
// OK starts the download; Cancel then closes the setup window so that the run ends.
constexpr const char* kDownloadAndClose = "press ?OKBUTTON\npress ?CANCELBUTTON\n";

class Download : public AppTest {
 protected:
  // The extra steps come after the form, so they can change its choices, for example by pressing
  // the second RDBMS radio for SQL.
  HeadlessResult download(const std::string& extraSteps = "", bool testRuns = true) {
    developerMode();
    return run(std::string(kWaitSetup) + kForm + extraSteps + kDownloadAndClose, testRuns);
  }
  // The run leaves each file with the content "new <name>": four that belong in BIN and two,
  // readme.txt and DATA.TPS, that do not.
  void leaveTypicalUpdate() {
    for (const char* name : {"Quenta.Exe", "X.DLL", "Y.SYS", "Z.EXE", "readme.txt", "DATA.TPS"}) {
      runLeaves(name, std::string("new ") + name);
    }
  }
};

TEST_F(Download, ASuccessfulRunInstallsProgramsAndLibrariesAndStoresTheSettings) {
  leaveTypicalUpdate();
  write("VORLAN/BIN/X.DLL", "old library");
  const HeadlessResult r = download();
  expectEnded(r);
  const auto shown = r.messages();
  // Two boxes: the test run's echo of the settings it was handed, then the completion message.
  ASSERT_EQ(shown.size(), 2u) << r.transcript;
  EXPECT_EQ(shown[0].text(),
            "Test run HTTP|passive 0|ssl 1|window 1|account ftp.vorlanpos.net VorlanFTP|folders ACME/SHOPF12 |drag 0");
  EXPECT_EQ(shown[1].text(), "Download complete.");
  EXPECT_EQ(shown[1].get("icon"), "information");
  EXPECT_EQ(shown[1].get("beep"), "false");
  for (const char* name : {"Quenta.Exe", "X.DLL", "Y.SYS", "Z.EXE"}) {
    EXPECT_EQ(read(std::string("VORLAN/BIN/") + name), std::string("new ") + name);
  }
  // Files of other kinds stay out of BIN.
  EXPECT_FALSE(exists("VORLAN/BIN/readme.txt"));
  EXPECT_FALSE(exists("VORLAN/BIN/DATA.TPS"));
  EXPECT_FALSE(exists("VORLAN/T1/SQL")) << "an ISAM till takes no SQL template";
  for (const char* dir : {"VORLAN/T1/OUTBOX", "VORLAN/T1/SENT", "VORLAN/T1/ZedBackUp", "VORLAN/T1/INBOX"}) {
    EXPECT_TRUE(exists(dir)) << dir;
  }
  struct Key {
    const char* key;
    std::string value;
  };
  // The INI keys under AppKeyName. LastDownload holds today's day number, and GlobalFTP stays
  // empty because the form never set it.
  const Key keys[] = {{"bStoreOwner", "1"},      {"UserName", "Ilvo Test"}, {"UserLocation", "Test Location"},
                      {"LocationID", "12"},      {"POSRDBMS", "1"},         {"LastDownload", std::to_string(today())},
                      {"LocalFTP", "ACME/SHOPF12"}, {"GlobalFTP", ""}};
  for (const Key& k : keys) EXPECT_EQ(iniValue("AppKeyName", k.key), k.value) << k.key;
  // The stored record carries the form's local folder together with the built-in account.
  const SettingsRecord stored = storedSettings();
  EXPECT_EQ(stored.LOCALFTP, "ACME/SHOPF12");
  EXPECT_EQ(stored.ADDRESS, kBuiltInAddress);
  EXPECT_EQ(stored.USERNAME, kBuiltInUserName);
  EXPECT_EQ(stored.PASSWORD, kBuiltInPassword);
}

TEST_F(Download, NothingIsInstalledWhenTheRunDidNotFinish) {
  // Results 1 and 2 are not the done result, and only a done run installs the BIN set. Settings
  // are still saved, because saving comes before the run.
  for (int result : {1, 2}) {
    leaveTypicalUpdate();
    runResult(result);
    const HeadlessResult r = download();
    expectEnded(r);
    EXPECT_FALSE(r.hasMessage("Download complete.")) << result << r.transcript;
    EXPECT_EQ(r.messages().size(), 1u) << "only the run's own message";
    EXPECT_FALSE(exists("VORLAN/BIN/Quenta.Exe")) << result;
    EXPECT_FALSE(exists("VORLAN/BIN/X.DLL")) << result;
    EXPECT_EQ(iniValue("AppKeyName", "LocalFTP"), "ACME/SHOPF12") << "the settings are saved before the run";
  }
}

// A run that leaves nothing still ends with the completion message.
TEST_F(Download, AnEmptyInboxStillCompletes) {
  const HeadlessResult r = download();
  expectEnded(r);
  EXPECT_TRUE(r.hasMessage("Download complete.")) << r.transcript;
}

TEST_F(Download, FtpIsHandedTheChosenPassiveMode) {
  // The third tab's second protocol radio selects FTP. Passive mode is switched on and SSL, which
  // is on by default as the first test's echo shows, is switched off.
  const HeadlessResult r =
      download("press ?TAB3\npress ?BPROTOCOLTYPE:RADIO2\npress ?FTPPASSIVEMODE\npress ?BUSESSL\n");
  expectEnded(r);
  ASSERT_FALSE(r.messages().empty()) << r.transcript;
  EXPECT_EQ(r.messages()[0].text().rfind("Test run FTP|passive 1|ssl 0|", 0), 0u) << r.transcript;
}

TEST_F(Download, DraggingIsOffDuringTheRunAndOnAgainAfterClose) {
  // The platform starts with full-window dragging on; the run sees "drag 0" and the platform INI
  // has it on again after close.
  box.writePlatformIni("[System]\r\nDragFullWindows=1\r\n[Clock]\r\nNow=2026-12-11 10:00:00\r\n");
  const HeadlessResult r = download();
  expectEnded(r);
  ASSERT_FALSE(r.messages().empty()) << r.transcript;
  EXPECT_NE(r.messages()[0].text().find("|drag 0"), std::string::npos);
  EXPECT_NE(box.readFile("platform.ini").find("DragFullWindows=1"), std::string::npos);
}

TEST_F(Download, TheSqlTemplateStartsANewDatabaseButNeverReplacesOne) {
  // VORLAN is wiped in each pass. The template is always replaced, but the database is made from
  // it only when none exists.
  for (bool databaseExists : {false, true}) {
    SCOPED_TRACE(databaseExists);
    std::filesystem::remove_all(box.driveC() / "VORLAN");
    if (databaseExists) write("VORLAN/T1/SQL/VL_SQLPOS.FDB", "live database");
    write("VORLAN/T1/SQL/Template/VL_SQLPOS.TPL", "old template");
    runLeaves("VL_SQLPOS.TPL", "new template");
    const HeadlessResult r = download("press ?POSRDBMS:RADIO2\n");
    expectEnded(r);
    EXPECT_TRUE(r.hasMessage("Download complete.")) << r.transcript;
    EXPECT_EQ(read("VORLAN/T1/SQL/Template/VL_SQLPOS.TPL"), "new template");
    EXPECT_EQ(read("VORLAN/T1/SQL/VL_SQLPOS.FDB"), databaseExists ? "live database" : "new template");
  }
}

// BIN is one set: a file that cannot be put in place leaves every program as
// it was, with the failed copy's message (the till program keeps its own).
TEST_F(Download, ACopyThatFailsLeavesBinAsItWasAndIsReported) {
  struct Case {
    const char* blocked;  // a folder where this program goes
    const char* message;
  };
  // In the set's order: a library, the till program, the last program.
  const Case cases[] = {
      {"Y.SYS", "Error copying the update file Y.SYS|to the directory C:\\VORLAN\\BIN\\||Error: "},
      {"Quenta.Exe", "Error updating new ECR software version.||Contact your software manufacturer.||Error: "},
      {"Z.EXE", "Error copying the update file Z.EXE|to the directory C:\\VORLAN\\BIN\\||Error: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocked);
    std::filesystem::remove_all(box.driveC() / "VORLAN");
    leaveTypicalUpdate();
    write("VORLAN/BIN/X.DLL", "old library");
    // A folder at the target name makes that file's copy fail with Access Denied.
    std::filesystem::create_directories(box.driveC() / "VORLAN/BIN" / c.blocked);
    const HeadlessResult r = download();
    expectEnded(r);
    const auto failed = r.message(c.message);
    ASSERT_TRUE(failed) << r.transcript;
    EXPECT_EQ(failed->get("beep"), "true");
    // Every kind-2 box ends with the file layer's description of the error.
    EXPECT_EQ(failed->text(), std::string(c.message) + "Access Denied");
    // Three boxes: the run's echo, a single failure for the whole set, and the completion message,
    // which still comes.
    EXPECT_EQ(r.messages().size(), 3u) << "one report for the set\n" << r.transcript;
    EXPECT_TRUE(r.hasMessage("Download complete."));
    std::set<std::string> bin;
    for (const auto& e : std::filesystem::directory_iterator(box.driveC() / "VORLAN/BIN"))
      bin.insert(e.path().filename().string());
    // Only the old library and the blocking folder remain, so no file of the set went in and no
    // staged file or backup was left behind.
    EXPECT_EQ(bin, (std::set<std::string>{"X.DLL", c.blocked})) << "no staged file or backup stays";
    EXPECT_EQ(read("VORLAN/BIN/X.DLL"), "old library");
  }
}

// A killed earlier run's copies go before a download, and only they: names
// of the exact form the program gives its temporaries, in the folders it
// copies into. Other programs' files that start with ".~" stay.
TEST_F(Download, OnlyTheProgramsOwnLeftoversAreRemoved) {
  struct Case {
    const char* path;
    bool removed;
  };
  // Removed: ".~<name>." with six characters after it, or ".~new", in the program's folders. Kept:
  // lock files, ".a1B2c" with only five characters, and anything in OUTBOX, which is not among
  // those folders.
  const Case cases[] = {
      {"VORLAN/BIN/.~VLSECR.EXE.a1B2c3", true},
      {"VORLAN/T1/INBOX/.~UPDOK.TXT.Zz9Aa0", true},
      {"VORLAN/T1/.~FTPLog.TXT.q1w2e3", true},
      {"VLSInet/.~VLSInet.INI.r4t5y6", true},
      {"VORLAN/T1/SQL/.~VL_SQLPOS.FDB.u7i8o9", true},
      {"VORLAN/T1/SQL/Template/.~VL_SQLPOS.TPL.p0a1s2", true},
      {"VORLAN/BIN/.~C60RUNX.DLL.~new", true},
      {"VORLAN/BIN/.~lock.notes.txt#", false},
      {"VORLAN/T1/.~lock.Prices.ods#", false},
      {"VORLAN/T1/INBOX/.~VLSECR.EXE.a1B2c", false},
      {"VORLAN/T1/OUTBOX/.~SALES.TXT.a1B2c3", false},
  };
  for (const Case& c : cases) write(c.path, "left here");
  expectEnded(download());
  for (const Case& c : cases) EXPECT_EQ(exists(c.path), !c.removed) << c.path;
}

TEST_F(Download, TheButtonChecksRequiredEntriesThenTheFormInOrder) {
  developerMode();
  // Each press fixes one more entry and shows the next check's message. The first press stops
  // silently on the blank local folder and location, and pressing BDATA turns the data files on
  // for the last press.
  const HeadlessResult r = run(std::string(kWaitSetup) +
                               "press ?OKBUTTON\n"  // required entries blank: a beep, no box
                               "type ?FTP:LOCALFTP ACME/SHOPF12\ntype ?LOCATIONID 12\n"
                               "type ?FTP:GLOBALFTP ACME/ACMEHQ\npress ?OKBUTTON\n"
                               "press ?POSRDBMS:RADIO1\npress ?OKBUTTON\n"
                               "press ?BSTOREOWNER:RADIO2\npress ?OKBUTTON\n"
                               "press ?AUXTRUSTEDMODE\npress ?BDATA\npress ?OKBUTTON\n"
                               "press ?CANCELBUTTON\n");
  expectEnded(r);
  std::vector<std::string> texts;
  for (const auto& m : r.messages()) texts.push_back(m.text());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "You must select the POS RDBMS type.",
                       "You must select the store owner.",
                       "You have not specified any files to be downloaded.",
                       "You must enter the Dial-Up Terminal ID when Trusted Mode has been selected.",
                   }))
      << r.transcript;
  // The beep comes from the first, silent stop.
  EXPECT_GE(r.events("beep").size(), 1u);
  // No check passed, so no key was saved and no inbox was made.
  EXPECT_EQ(iniValue("AppKeyName", "LocalFTP"), "<absent>");
  EXPECT_FALSE(exists("VORLAN/T1/INBOX"));
}

// A file at the inbox path makes the folder impossible to create. The script has no close line
// because the program ends inside the command, and BIN never appears because the stop comes before
// any install.
TEST_F(Download, AnInboxThatCannotBeMadeEndsTheProgramBeforeTheRun) {
  write("VORLAN/T1/INBOX", "a file where the inbox should be");
  developerMode();
  // The program ends inside the Download command: the close line never runs.
  const HeadlessResult r = run(std::string(kWaitSetup) + kForm + "press ?OKBUTTON\n");
  expectEnded(r);
  ASSERT_EQ(r.messages().size(), 1u) << r.transcript;
  EXPECT_EQ(r.messages()[0].text().rfind("Could not create the directory: C:\\VORLAN\\T1\\INBOX", 0), 0u)
      << r.transcript;
  EXPECT_FALSE(exists("VORLAN/BIN"));
}

}  // namespace
}  // namespace vl::test
