// The local update: marks by registration state, flag files, identity, settings.
#include <gtest/gtest.h>

#include "data/fixed_paths.h"
#include "ftp/ftp_local_update.h"
#include "http/http_local_update.h"
#include "http_fixture.h"
#include "platform/fs/files.h"
#include "platform/profile/profile.h"
#include "platform/records/data_file.h"

namespace vl::http {
namespace {

// Makes the inbox folders and turns flag removal off, since no server is there to delete remote
// flags.
class HttpLocalUpdateTest : public test::HttpTest {
 protected:
  HttpLocalUpdateTest() {
    fs::createDirectory("C:\\VORLAN");
    fs::createDirectory("C:\\VORLAN\\T1");
    fs::createDirectory("C:\\VORLAN\\T1\\INBOX");
    state.LOCATIONID = 12;
    state.BREMOVEUPDTOKENS = 0;  // no server: no remote flag to delete
    ctx.softwareFlag = "SWUPD12.TXT";
    ctx.databaseFlag = "POSID12.TPS";
    ctx.databaseFlagText = "POSID12.TXT";
    ctx.updateMarkerFile = "C:\\VORLAN\\T1\\INBOX\\\\UPDOK.TXT";
  }
  // An ASSERT in a helper returning void leaves only the helper, and the test goes on.
  static void put(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(fs::replaceFileContents("C:\\VORLAN\\T1\\INBOX\\" + name, bytes));
  }
  // Reads one key from the marker file, or "-" when it is absent.
  static std::string mark(const char* section, const char* key) {
    return profile::getString("C:\\VORLAN\\T1\\INBOX\\UPDOK.TXT", section, key, "-");
  }
  HttpRunContext ctx{state, view};
};

// Expected marks by case: with programs transferred, mark 1 sets VLSECR, DLLs and NewMaster, while
// mark 2 sets VLSECR, BIN and DAT. With nothing transferred, mark 1 sets only NewMaster and mark 2
// sets only DAT.
TEST_F(HttpLocalUpdateTest, MarksByRegistrationState) {
  struct Case {
    std::uint8_t registration;
    const char* list;
    const char* vlsecr;
    const char* dlls;
    const char* bin;
    const char* dat;
    const char* newMaster;
  };
  const Case cases[] = {
      {1, "HVLSECR.EXE|C60RUNX.DLL|", "1", "1", "-", "-", "1"},
      {2, "HVLSECR.EXE|C60RUNX.DLL|", "1", "-", "1", "1", "-"},
      {1, "", "-", "-", "-", "-", "1"},
      {2, "", "-", "-", "-", "1", "-"},
  };
  // 13:07 on 5 March 2024 should stamp as " 5/03/24- 1:07PM", with day and hour padded by a space.
  fs::CalendarTime now;
  now.year = 2024;
  now.month = 3;
  now.day = 5;
  now.hour = 13;
  now.minute = 7;
  for (const auto& c : cases) {
    // Both files are deleted before each case so that keys written by an earlier case cannot
    // satisfy a later one.
    fs::deleteFile("C:\\VORLAN\\T1\\INBOX\\UPDOK.TXT");
    fs::deleteFile(paths::kUpdFlagsIniFile);
    ctx.registrationMark = c.registration;
    ctx.transferredList = c.list;
    WriteUpdateMarks(ctx, now);
    SCOPED_TRACE(c.list);
    EXPECT_NE(sandbox.readFile("drive_c/VORLAN/T1/INBOX/UPDOK.TXT").find("Update= 5/03/24- 1:07PM\r\n"),
              std::string::npos);
    EXPECT_EQ(mark("SoftwareUpdates", "VLSECR"), c.vlsecr);
    EXPECT_EQ(mark("SoftwareUpdates", "DLLs"), c.dlls);
    EXPECT_EQ(mark("SoftwareUpdates", "BIN"), c.bin);
    EXPECT_EQ(mark("DatabaseUpdates", "DAT"), c.dat);
    EXPECT_EQ(profile::getString(paths::kUpdFlagsIniFile, "POS_PassedFlags", "NewMaster", "-"), c.newMaster);
  }
}

// With hour and minute left unset the stamp reads 12:00AM, so hour 0 is midnight. Hour 12 is shown
// as 12PM, not 0PM.
TEST_F(HttpLocalUpdateTest, StampUsesATwelveHourClock) {
  fs::CalendarTime t;
  t.year = 2024;
  t.month = 11;
  t.day = 25;
  EXPECT_EQ(ftp::UpdateStampText(t), "25/11/24-12:00AM");
  t.hour = 12;
  t.minute = 30;
  EXPECT_EQ(ftp::UpdateStampText(t), "25/11/24-12:30PM");
}

// With flag removal off, SWUPD12.TXT keeps its name while POSID12.TPS and VORPOS12.INI lose the
// location number, and no box is shown.
TEST_F(HttpLocalUpdateTest, WithoutFlagRemovalTheFlagsKeepTheirNamesAndPosidIsMade) {
  put("SWUPD12.TXT", "sw");
  put("POSID12.TPS", "id");
  put("VORPOS12.INI", "[A]\r\nB=1\r\n");
  ApplyHttpInboxUpdate(ctx);
  EXPECT_TRUE(fs::exists("C:\\VORLAN\\T1\\INBOX\\SWUPD12.TXT"));
  EXPECT_FALSE(fs::exists("C:\\VORLAN\\T1\\INBOX\\SWUPD.TXT"));
  EXPECT_TRUE(fs::exists("C:\\VORLAN\\T1\\INBOX\\POSID.TPS"));
  EXPECT_FALSE(fs::exists("C:\\VORLAN\\T1\\INBOX\\POSID12.TPS"));
  EXPECT_TRUE(fs::exists("C:\\VORLAN\\T1\\INBOX\\VORPOS.INI"));
  EXPECT_FALSE(fs::exists("C:\\VORLAN\\T1\\INBOX\\VORPOS12.INI"));
  EXPECT_TRUE(boxes.shown.empty());
}

// In trusted mode the identity record takes TERMID for both TERMID and DIALUPSERVER. Its computer
// name is cut to 15 characters, and UPDFLAGS.INI and VORPOS.INI are added to the queued names.
TEST_F(HttpLocalUpdateTest, TrustedModeWritesTheIdentityRecord) {
  state.AUXTRUSTEDMODE = 1;
  state.TERMID = 3;
  state.ComputerName = "TILL-ONE-WITH-A-LONG-NAME";
  ctx.queuedNames = "VLSECR.EXE|MENU.ZIP|";
  ApplyHttpInboxUpdate(ctx);
  // Opens the identity file through the keyed driver with the record's own layout and reads its
  // first record.
  records::DataFile posid("POSID", records::Driver::Keyed, IdentityRecord::kLayout, IdentityRecord::kSize);
  posid.setName(std::string(paths::kPosIdFile));
  ASSERT_TRUE(posid.open(records::Access::ReadWriteShared));
  ASSERT_TRUE(posid.setToStart());
  std::array<std::uint8_t, IdentityRecord::kSize> bytes{};
  ASSERT_TRUE(posid.next(bytes));
  const IdentityRecord pid = deserialise<IdentityRecord>(bytes);
  EXPECT_EQ(pid.TERMID, 3);
  EXPECT_EQ(pid.DIALUPSERVER, 3);
  EXPECT_EQ(pid.LOCATIONID, 12);
  EXPECT_EQ(pid.COMPUTERNAME, "TILL-ONE-WITH-A");
  EXPECT_EQ(pid.UPDATEFILES, "VLSECR.EXE|MENU.ZIP|UPDFLAGS.INI|VORPOS.INI");
}

}  // namespace
}  // namespace vl::http
