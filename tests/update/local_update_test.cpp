// The local update after a transfer: marks by protocol and registration
// state, flag files, identity, settings, and what sets the two protocols
// apart on one inbox.
#include "update/local_update.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/fixed_paths.h"
#include "data/records.h"
#include "platform/fs/files.h"
#include "platform/profile/profile.h"
#include "platform/records/data_file.h"
#include "support/headless_in_process.h"
#include "support/recording_view.h"
#include "support/sandbox.h"
#include "update/update_marks.h"

namespace vl::update {
namespace {

const std::string kInbox = "C:\\VORLAN\\T1\\INBOX\\";

class LocalUpdateTest : public ::testing::Test {
 protected:
  // The directories are created in parent-to-child order, so each one's parent already exists.
  LocalUpdateTest() {
    fs::createDirectory("C:\\VORLAN");
    fs::createDirectory("C:\\VORLAN\\T1");
    fs::createDirectory("C:\\VORLAN\\T1\\INBOX");
    state.LOCATIONID = 12;
    state.BREMOVEUPDTOKENS = 0;  // no server: no remote flag to delete
    // The local flag names end in the location id 12 set above. The remote names add the server
    // folder in front.
    run.softwareFlag = "SWUPD12.TXT";
    run.databaseFlag = "POSID12.TPS";
    remote.softwareFlag = "software/SWUPD12.TXT";
    remote.databaseFlag = "database/POSID12.TPS";
    // The remote text flag sits under software/ with a .TXT ending. Only the HTTP case in the
    // full-inbox test expects it to be removed.
    remote.databaseFlagText = "software/POSID12.TXT";
    // Instead of deleting anything, the callback records each path. The list outlives loop
    // iterations, so cases that check it clear it first.
    remote.remove = [this](const std::string& path) { removed.push_back(path); };
  }
  // ASSERT_TRUE inside a void helper returns only from the helper. A failed write is reported, but
  // the test body goes on.
  static void put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(fs::replaceFileContents(kInbox + name, bytes));
  }
  // The "-" default tells a key that was never written apart from the written value "1".
  static std::string mark(const char* section, const char* key) {
    return profile::getString(kInbox + "UPDOK.TXT", section, key, "-");
  }
  // Reads POS_PassedFlags/NewMaster from the flags file, giving "-" when the key is absent.
  static std::string newMaster() {
    return profile::getString(paths::kUpdFlagsIniFile, "POS_PassedFlags", "NewMaster", "-");
  }
  // Opens the POSID file shared read-write and deserialises its first record. If any step fails,
  // the EXPECTs report it and the function still returns whatever was decoded from the zero-filled
  // buffer.
  static IdentityRecord identity() {
    records::DataFile posid("POSID", records::Driver::Keyed, IdentityRecord::kLayout, IdentityRecord::kSize);
    posid.setName(std::string(paths::kPosIdFile));
    EXPECT_TRUE(posid.open(records::Access::ReadWriteShared));
    EXPECT_TRUE(posid.setToStart());
    std::array<std::uint8_t, IdentityRecord::kSize> bytes{};
    EXPECT_TRUE(posid.next(bytes));
    return deserialise<IdentityRecord>(bytes);
  }
  // Each case begins with an empty inbox and no marks.
  static void emptyInbox() {
    // Every listed entry is deleted by its long name. The flags file is deleted separately so that
    // no NewMaster mark carries over.
    for (const fs::FindEntry& f : fs::listFolder(kInbox + "*.*")) fs::deleteFile(kInbox + f.longName);
    fs::deleteFile(paths::kUpdFlagsIniFile);
  }

  // Members are built in declaration order. run takes state and view, so it must stay declared
  // after both.
  test::Sandbox sandbox;
  test::HeadlessInProcess ui;
  ProgramState state;
  test::RecordingView view;
  inet::RunContext run{state, view};
  RemoteFlags remote;
  std::vector<std::string> removed;
};

TEST_F(LocalUpdateTest, MarksByProtocolAndRegistrationState) {
  struct Case {
    const ProtocolRules* rules;
    std::uint8_t registration;
    const char* list;
    const char* vlsecr;
    const char* dlls;
    const char* bin;
    const char* dat;
    const char* newMaster;
  };
  // The last five columns are the expected marks, with "-" meaning not written. Under HTTP,
  // registration 1 gives DLLs and NewMaster, while registration 2 gives BIN and DAT. DAT is
  // written even when the list is empty.
  const Case cases[] = {
      {&kHttpRules, 1, "HVLSECR.EXE|C60RUNX.DLL|", "1", "1", "-", "-", "1"},
      {&kHttpRules, 2, "HVLSECR.EXE|C60RUNX.DLL|", "1", "-", "1", "1", "-"},
      {&kHttpRules, 1, "", "-", "-", "-", "-", "1"},
      {&kHttpRules, 2, "", "-", "-", "-", "1", "-"},
      // FTP knows no registration table: DLLs whatever the mark, never DAT or NewMaster.
      {&kFtpRules, 1, "HVLSECR.EXE|C60RUNX.DLL|", "1", "1", "-", "-", "-"},
      {&kFtpRules, 2, "HVLSECR.EXE|C60RUNX.DLL|", "1", "1", "-", "-", "-"},
      {&kFtpRules, 2, "", "-", "-", "-", "-", "-"},
  };
  // Hour 13, minute 7 must appear in the stamp as " 1:07PM". The hour is blank-padded, and so is
  // the single-digit day.
  constexpr fs::CalendarTime now{.year = 2024, .month = 3, .day = 5, .hour = 13, .minute = 7};
  for (const auto& c : cases) {
    // Each failure names the protocol, registration and list of its case.
    SCOPED_TRACE(std::string(c.rules->protocol) + " " + std::to_string(c.registration) + " " + c.list);
    emptyInbox();
    // The marker file comes from the rules, so each protocol writes to its own name.
    WriteUpdateMarks(*c.rules, c.rules->markerFile, c.list, c.registration, now);
    // The sandbox maps C: to drive_c. The check also requires the stamp line to end in CRLF.
    EXPECT_NE(sandbox.readFile("drive_c/VORLAN/T1/INBOX/UPDOK.TXT").find("Update= 5/03/24- 1:07PM\r\n"),
              std::string::npos);
    EXPECT_EQ(mark("SoftwareUpdates", "VLSECR"), c.vlsecr);
    EXPECT_EQ(mark("SoftwareUpdates", "DLLs"), c.dlls);
    EXPECT_EQ(mark("SoftwareUpdates", "BIN"), c.bin);
    EXPECT_EQ(mark("DatabaseUpdates", "DAT"), c.dat);
    EXPECT_EQ(newMaster(), c.newMaster);
  }
}

TEST_F(LocalUpdateTest, StampUsesATwelveHourClock) {
  // Midnight is shown as 12 AM and half past noon as 12:30 PM, so the hour never reads 0 or 12 in
  // the 24-hour sense.
  EXPECT_EQ(UpdateStampText({.year = 2024, .month = 11, .day = 25}), "25/11/24-12:00AM");
  EXPECT_EQ(UpdateStampText({.year = 2024, .month = 11, .day = 25, .hour = 12, .minute = 30}), "25/11/24-12:30PM");
}

// With BREMOVEUPDTOKENS 0, the software flag keeps its numbered name, while POSID12.TPS and
// VORPOS12.INI lose the 12. No server path is removed and no box is shown.
TEST_F(LocalUpdateTest, WithoutFlagRemovalTheFlagsKeepTheirNamesAndPosidIsMade) {
  for (const ProtocolRules* rules : {&kHttpRules, &kFtpRules}) {
    SCOPED_TRACE(rules->protocol);
    emptyInbox();
    put("SWUPD12.TXT", "sw");
    put("POSID12.TPS", "id");
    put("VORPOS12.INI", "[A]\r\nB=1\r\n");
    ApplyLocalUpdate(run, *rules, {}, remote);
    EXPECT_TRUE(fs::exists(kInbox + "SWUPD12.TXT"));
    EXPECT_FALSE(fs::exists(kInbox + "SWUPD.TXT"));
    EXPECT_TRUE(fs::exists(kInbox + "POSID.TPS"));
    EXPECT_FALSE(fs::exists(kInbox + "POSID12.TPS"));
    EXPECT_TRUE(fs::exists(kInbox + "VORPOS.INI"));
    EXPECT_FALSE(fs::exists(kInbox + "VORPOS12.INI"));
    EXPECT_TRUE(removed.empty());
    EXPECT_TRUE(ui.boxes.shown.empty());
  }
}

TEST_F(LocalUpdateTest, TrustedModeWritesTheIdentityRecord) {
  struct Case {
    const ProtocolRules* rules;
    const char* updateFiles;
    bool traced;
  };
  // HTTP stores the queued names plus UPDFLAGS.INI and VORPOS.INI, joined without a trailing bar.
  // FTP stores the transferred names as given. Only FTP shows a box naming the POSID path.
  const Case cases[] = {
      {&kHttpRules, "VLSECR.EXE|MENU.ZIP|UPDFLAGS.INI|VORPOS.INI", false},
      {&kFtpRules, "VLSECR.EXE|", true},
  };
  state.AUXTRUSTEDMODE = 1;
  state.TERMID = 3;
  // The name is longer than the record field. The first 15 characters, "TILL-ONE-WITH-A", are
  // kept.
  state.ComputerName = "TILL-ONE-WITH-A-LONG-NAME";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules->protocol);
    emptyInbox();
    // ui persists across cases, so the boxes are cleared to keep the FTP box from leaking into the
    // HTTP check.
    ui.boxes.shown.clear();
    ApplyLocalUpdate(run, *c.rules, {.names = "VLSECR.EXE|", .queuedNames = "VLSECR.EXE|MENU.ZIP|"}, remote);
    const IdentityRecord pid = identity();
    EXPECT_EQ(pid.TERMID, 3);
    // DIALUPSERVER is expected to take the terminal id 3.
    EXPECT_EQ(pid.DIALUPSERVER, 3);
    EXPECT_EQ(pid.LOCATIONID, 12);
    EXPECT_EQ(pid.COMPUTERNAME, "TILL-ONE-WITH-A");
    EXPECT_EQ(pid.UPDATEFILES, c.updateFiles);
    EXPECT_EQ(ui.boxes.showed("C:\\VORLAN\\T1\\INBOX\\POSID.TPS"), c.traced);
  }
}

// One inbox as a complete run leaves it, flag removal on: what each protocol
// deletes on the server, leaves in the inbox and marks. The rest is the same.
TEST_F(LocalUpdateTest, EachProtocolAppliesTheSameInboxByItsRules) {
  struct Case {
    const ProtocolRules* rules;
    std::vector<std::string> removed;
    std::vector<std::string> inbox;
    const char* newMaster;
  };
  const Case cases[] = {
      {&kFtpRules,
       {"software/SWUPD12.TXT", "database/POSID12.TPS"},
       {"C60RUNX.DLL", "POSID.TPS", "SWUPD.TXT", "UPDOK.TXT", "VLSECR.EXE", "VORPOS.INI"},
       "-"},
      {&kHttpRules,
       {"software/SWUPD12.TXT", "database/POSID12.TPS", "software/POSID12.TXT"},
       {"C60RUNX.DLL", "POSID.TPS", "SWUPD.TXT", "UpdFlags.INI", "UPDOK.TXT", "VLSECR.EXE", "VORPOS.INI"},
       "1"},
  };
  // These are the four status steps, in the order the run must show them.
  const std::vector<std::string> shown = {"status " + std::string(kRemovingSoftwareFlagText),
                                          "status " + std::string(kRemovingDatabaseFlagText),
                                          "status " + std::string(kUpdatingLocalFilesText),
                                          "status " + std::string(kUpdateCompletedText)};
  state.BREMOVEUPDTOKENS = 1;
  const std::string names = "VLSECR.EXE|C60RUNX.DLL|VORPOS12.INI|SWUPD12.TXT|POSID12.TPS|";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules->protocol);
    emptyInbox();
    removed.clear();
    view.steps.clear();
    // Each file's content names its source. That lets the VORPOS.INI check prove the file came
    // from VORPOS12.INI.
    for (const char* name : {"VLSECR.EXE", "C60RUNX.DLL", "VORPOS12.INI", "SWUPD12.TXT", "POSID12.TPS"})
      put(name, std::string("new ") + name);
    ApplyLocalUpdate(run, *c.rules, {.names = names, .queuedNames = names}, remote);
    // FTP removes the two flags. HTTP also removes the software text flag.
    EXPECT_EQ(removed, c.removed);
    EXPECT_EQ(view.steps, shown);  // and nothing else in the window
    std::vector<std::string> inbox;
    // The listing is compared in the order returned. The expected lists are in case-insensitive
    // name order, which is why UpdFlags.INI precedes UPDOK.TXT.
    for (const fs::FindEntry& f : fs::listFolder(kInbox + "*.*")) inbox.push_back(f.longName);
    EXPECT_EQ(inbox, c.inbox);
    EXPECT_EQ(sandbox.readFile("drive_c/VORLAN/T1/INBOX/VORPOS.INI"), "new VORPOS12.INI");
    EXPECT_EQ(mark("SoftwareUpdates", "VLSECR"), "1");
    EXPECT_EQ(mark("SoftwareUpdates", "DLLs"), "1");
    EXPECT_EQ(newMaster(), c.newMaster);
    EXPECT_TRUE(ui.boxes.shown.empty());
  }
}

}  // namespace
}  // namespace vl::update
