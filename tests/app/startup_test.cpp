// The program from start to close: the access prompt or developer mode, the
// working directory, the settings file, the remembered settings and the
// desktop's drag setting.
#include <array>

#include "app/settings_file.h"
#include "app_fixture.h"
#include "data/builtin_account.h"
#include "platform/fs/paths.h"
#include "touch/keypad.h"

namespace vl::test {
namespace {

// The robot presses the setup window's Cancel button, and most scripts end with this line, so the
// run stops after the dump or wait placed before it.
constexpr const char* kCloseSetup = "press ?CANCELBUTTON\n";

// The robot waits for the modal access prompt, types the access code valid for today into
// ?OUTNUMBER and confirms with OK. Only runs outside developer mode need this prefix.
std::string accessCodeScript() {
  return "wait P1$MODALWINDOW\naccess-code ?OUTNUMBER\npress ?OKKEY\n";
}

class Startup : public AppTest {
 protected:
  // Before the run, this creates C:\VORLAN\T1 in the sandbox, makes it the current directory, then
  // creates the settings file, opens it shared for read and write, and adds the one record. The
  // program therefore starts with a settings file that already exists.
  void storeSettings(const SettingsRecord& record) {
    std::filesystem::create_directories(box.driveC() / "VORLAN/T1");
    fs::setCurrentDirectory("C:\\VORLAN\\T1");
    records::DataFile file = setup::makeSettingsFile();
    ASSERT_TRUE(file.create()) << file.errorText();
    ASSERT_TRUE(file.open(records::Access::ReadWriteShared));
    ASSERT_TRUE(file.add(toBytes(record)));
  }
};

// Without developer mode or an ini, the access prompt opens first and the setup window second. The
// test then checks every control's starting state, that the ini receives only the version, and
// that the settings file already holds the built-in account even though nothing was downloaded.
TEST_F(Startup, WithoutIniAsksForTheCodeAndOpensWithTheStartingValues) {
  const HeadlessResult r = run(accessCodeScript() + kWaitSetup + "dump P1$FTPINSTALLER\n" + kCloseSetup);
  expectEnded(r);
  const auto opened = r.events("open");
  // There must be exactly two windows, the prompt and then the setup window, so any extra window
  // such as a message box fails here with the transcript printed.
  ASSERT_EQ(opened.size(), 2u) << r.transcript;
  EXPECT_EQ(opened[0].get("window"), "P1$MODALWINDOW");
  EXPECT_EQ(opened[1].get("window"), "P1$FTPINSTALLER");
  EXPECT_EQ(opened[1].caption(), "Vorlan Cloud POS Location Downloader");
  struct Expected {
    const char* id;
    const char* key;
    const char* value;
  };
  // Each row names a control, the dumped property and its expected text. ?FTP:GLOBALFTP appears
  // twice because its enabled and required states are checked separately.
  const Expected expected[] = {
      {"?USERNAME", "text", ""},          {"?USERLOCATION", "text", ""},
      {"?LOCATIONID", "text", ""},        {"?BSTOREOWNER", "value", "0"},
      {"?POSRDBMS", "value", "0"},        {"?BUSESSL", "value", "1"},
      {"?FTP:GLOBALFTP", "enabled", "true"}, {"?FTP:GLOBALFTP", "required", "true"},
      {"?FTPPASSIVEMODE", "enabled", "false"}, {"?BPROTOCOLTYPE", "value", "1"},
      {"?BREMOVEUPDTOKENS", "value", "1"}, {"?BDATA", "value", "0"},
      {"?BECR", "value", "0"},            {"?BLOADER", "value", "0"},
      {"?BDLLS", "value", "0"},           {"?TERMID", "enabled", "false"},
      {"?STRVERSION", "text", "VLSInet v.2307.18.1"}, {"?STRFTPADDRESS", "text", "ftp.vorlanpos.net"},
      {"?BCONNECTIONLAN", "value", "1"},  {"?BCONNECTIONRAS", "value", "1"},
      {"?BCONNECTIONMODEM", "value", "0"}, {"?BCONNECTIONOFFLINE", "value", "0"},
      {"?STRFTPUSERNAME", "visible", "false"}, {"?CMDSAVE", "visible", "false"},
  };
  for (const Expected& e : expected) EXPECT_EQ(r.dumped(e.id, e.key), e.value) << e.id << " " << e.key;
  EXPECT_EQ(iniValue("VLSInet", "Version"), "2307.18.1");
  // The stored settings keys must still be absent from the ini after a run that ends without a
  // download.
  EXPECT_EQ(iniValue("AppKeyName", "bStoreOwner"), "<absent>") << "only a download stores the settings";
  const SettingsRecord stored = storedSettings();
  EXPECT_EQ(stored.ADDRESS, kBuiltInAddress);
  EXPECT_EQ(stored.USERNAME, kBuiltInUserName);
  EXPECT_EQ(stored.PASSWORD, kBuiltInPassword);
  EXPECT_EQ(r.events("close").back().get("window"), "P1$FTPINSTALLER");
}

TEST_F(Startup, AWrongCodeIsRefusedAndTheRightOneLetsTheUserIn) {
  const long code = touch::AccessCodeForDay(today());
  // Adding 1 to today's code guarantees a wrong value. After the refusal, CLEARKEY empties the
  // field so the right code is not appended to the wrong one.
  const HeadlessResult r = run("wait P1$MODALWINDOW\ntype ?OUTNUMBER " + std::to_string(code + 1) +
                               "\npress ?OKKEY\npress ?CLEARKEY\naccess-code ?OUTNUMBER\npress ?OKKEY\n" + kWaitSetup +
                               kCloseSetup);
  expectEnded(r);
  EXPECT_TRUE(r.hasMessage("Invalid password.||Try again.")) << r.transcript;
  EXPECT_EQ(r.events("open").back().get("window"), "P1$FTPINSTALLER");
}

TEST_F(Startup, CancellingTheAccessPromptEndsNormallyAndRestoresDragging) {
  // Dragging starts switched on here, so the check after the run shows it was restored even though
  // the program ended at the prompt.
  box.writePlatformIni("[System]\r\nDragFullWindows=1\r\n[Clock]\r\nNow=2026-12-11 10:00:00\r\n");
  const HeadlessResult r = run("wait P1$MODALWINDOW\npress ?CANCELKEY\n");
  expectEnded(r);
  for (const auto& open : r.events("open")) EXPECT_NE(open.get("window"), "P1$FTPINSTALLER");
  EXPECT_NE(box.readFile("platform.ini").find("DragFullWindows=1"), std::string::npos);
  // The working folder must not exist yet, because the program prepares it only after a valid
  // code.
  EXPECT_FALSE(exists("VORLAN/T1")) << "nothing is prepared before the code is known";
}

TEST_F(Startup, DeveloperModeSkipsThePromptAndFillsTheTestUser) {
  developerMode();
  const HeadlessResult r = run(std::string(kWaitSetup) + "dump P1$FTPINSTALLER\n" + kCloseSetup);
  expectEnded(r);
  // Only the setup window opens, since developer mode never shows the access prompt.
  EXPECT_EQ(r.events("open").size(), 1u) << r.transcript;
  EXPECT_EQ(r.dumped("?USERNAME", "text"), "Ilvo Test");
  EXPECT_EQ(r.dumped("?USERLOCATION", "text"), "Test Location");
}

TEST_F(Startup, RemembersTheSettingsAndTheUserNameOnlyOnTheDayOfTheLastDownload) {
  struct Case {
    std::string lastDownload;
    std::string userName;
  };
  // A LastDownload of today keeps the ini's user name. A LastDownload of yesterday, or none at
  // all, falls back to the test user, while the other remembered values are used in all three
  // cases.
  const Case cases[] = {
      {"LastDownload=" + std::to_string(today()) + "\r\n", "Ann Smith"},
      {"LastDownload=" + std::to_string(today() - 1) + "\r\n", "Ilvo Test"},
      {"", "Ilvo Test"},
  };
  for (const Case& c : cases) {
    // Each case writes a fresh developer-mode ini and runs the program again, so no case sees what
    // an earlier one left.
    developerMode("[AppKeyName]\r\nbStoreOwner=2\r\nbUseSSL=0\r\nUserLocation=Shop Twelve\r\nLocationID=abc\r\n"
                  "POSRDBMS=2\r\nUserName=Ann Smith\r\nLocalFTP=ACME/SHOPF12\r\nGlobalFTP=ACME/ACMEHQ\r\n" +
                  c.lastDownload);
    const HeadlessResult r = run(std::string(kWaitSetup) + "dump P1$FTPINSTALLER\n" + kCloseSetup);
    expectEnded(r);
    EXPECT_EQ(r.dumped("?USERNAME", "text"), c.userName) << c.lastDownload;
    EXPECT_EQ(r.dumped("?USERLOCATION", "text"), "Shop Twelve");
    EXPECT_EQ(r.dumped("?LOCATIONID", "text"), "") << "a location ID that is not a number reads as 0";
    EXPECT_EQ(r.dumped("?BSTOREOWNER", "value"), "2");
    EXPECT_EQ(r.dumped("?POSRDBMS", "value"), "2");
    EXPECT_EQ(r.dumped("?BUSESSL", "value"), "0");
    // The LocalFTP value shows both in ?FTP:LOCALFTP and in ?FTP:LOCALFTP:3, while GlobalFTP fills
    // ?FTP:GLOBALFTP:2.
    EXPECT_EQ(r.dumped("?FTP:LOCALFTP", "text"), "ACME/SHOPF12");
    EXPECT_EQ(r.dumped("?FTP:LOCALFTP:3", "text"), "ACME/SHOPF12");
    EXPECT_EQ(r.dumped("?FTP:GLOBALFTP:2", "text"), "ACME/ACMEHQ");
  }
}

TEST_F(Startup, ACorporateStoreFromTheIniStartsWithTheGlobalFolderOff) {
  // With bStoreOwner=1, the global folder ends up disabled, not required and empty, even though
  // the ini names one. The default owner value 0 leaves it enabled and required.
  developerMode("[AppKeyName]\r\nbStoreOwner=1\r\nGlobalFTP=ACME/ACMEHQ\r\n");
  const HeadlessResult r = run(std::string(kWaitSetup) + "dump P1$FTPINSTALLER\n" + kCloseSetup);
  expectEnded(r);
  EXPECT_EQ(r.dumped("?FTP:GLOBALFTP", "enabled"), "false");
  EXPECT_EQ(r.dumped("?FTP:GLOBALFTP", "required"), "false");
  EXPECT_EQ(r.dumped("?FTP:GLOBALFTP", "text"), "");
}

TEST_F(Startup, AStoredAddressStaysInTheFileButTheBuiltInServerIsUsed) {
  developerMode();
  SettingsRecord other;
  other.ADDRESS = "other.example";
  other.USERNAME = "someone";
  other.SENDERID = "kept";
  // The stored record names another server and user. The dialog still shows the built-in server,
  // and the record in the file is left unchanged.
  storeSettings(other);
  const HeadlessResult r = run(std::string(kWaitSetup) + "dump ?STRFTPADDRESS\n" + kCloseSetup);
  expectEnded(r);
  EXPECT_EQ(r.dumped("?STRFTPADDRESS", "text"), "ftp.vorlanpos.net");
  const SettingsRecord stored = storedSettings();
  EXPECT_EQ(stored.ADDRESS, "other.example");
  EXPECT_EQ(stored.USERNAME, "someone");
  EXPECT_EQ(stored.SENDERID, "kept");
}

TEST_F(Startup, ASettingsFileOfAnotherLayoutIsReplaced) {
  developerMode();
  std::filesystem::create_directories(box.driveC() / "VORLAN/T1");
  fs::setCurrentDirectory("C:\\VORLAN\\T1");
  {
    // This builds a settings file of another layout, with a single field, under the program's file
    // name and owner password. The block ends the lifetime of old before the program runs.
    records::DataFile old("VLSINET", records::Driver::Keyed, "FTP:OLD S10", 10, std::string(kSettingsOwnerPassword));
    old.setName("VLSInet.TPS");
    ASSERT_TRUE(old.create()) << old.errorText();
  }
  const HeadlessResult r = run(std::string(kWaitSetup) + kCloseSetup);
  expectEnded(r);
  // The file is replaced without any message, and the new file holds the built-in address.
  EXPECT_TRUE(r.messages().empty()) << r.transcript;
  EXPECT_EQ(storedSettings().ADDRESS, kBuiltInAddress);
}

TEST_F(Startup, AMissingWorkingDirectoryEndsTheProgramWithItsMessage) {
  box.writePlatformIni("[System]\r\nDragFullWindows=1\r\n[Clock]\r\nNow=2026-12-11 10:00:00\r\n");
  developerMode();
  // A plain file named VORLAN in drive C: stands where the folder tree should be, so C:\VORLAN\T1
  // cannot be reached.
  write("VORLAN", "a file where the folder should be");
  const HeadlessResult r = run("");
  expectEnded(r);
  // The message is looked up by its leading text. The next check then pins the error part that
  // follows "Error: ".
  const auto shown = r.message("Could not find the application startup directory:C:\\VORLAN\\T1\\||Error: ");
  ASSERT_TRUE(shown) << r.transcript;
  EXPECT_EQ(shown->text(), "Could not find the application startup directory:C:\\VORLAN\\T1\\||Error: Path Not Found");
  EXPECT_EQ(shown->caption(), "Message");
  EXPECT_TRUE(r.events("open").empty()) << "the setup window never opens";
  EXPECT_NE(box.readFile("platform.ini").find("DragFullWindows=1"), std::string::npos)
      << "dragging is switched back on also when the program stops with a message";
}

TEST_F(Startup, ClosingLeavesADesktopWithoutFullWindowDraggingAlone) {
  developerMode();
  const HeadlessResult r = run(std::string(kWaitSetup) + kCloseSetup);
  expectEnded(r);
  // No drag setting was written before the run, and the program leaves DragFullWindows=0 in
  // platform.ini rather than switching dragging on when it closes.
  EXPECT_NE(box.readFile("platform.ini").find("DragFullWindows=0"), std::string::npos);
}

}  // namespace
}  // namespace vl::test
