// The BIN set on the tills' own system while a POS program still runs from
// BIN: its file cannot be replaced or deleted there, only moved aside.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "app/bin_install.h"
#include "platform/fs/files.h"
#include "support/running_program_win32.h"
#include "support/sandbox.h"

namespace {

using vl::BackupName;
using vl::InstallBinSet;
using vl::SettleBinLeftovers;
using vl::test::RunningProgram;
using vl::test::Sandbox;

const std::string kBin = "C:\\VORLAN\\BIN\\";
const std::string kInbox = "C:\\VORLAN\\T1\\INBOX\\";

class BinSetWhileRunning : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.writeFile("drive_c/VORLAN/BIN/POS.DLL", "old library");
    ASSERT_TRUE(CopyFileA(VL_SLEEPER, (kBin + "POS.EXE").c_str(), FALSE)) << VL_SLEEPER;
    box_.writeFile("drive_c/VORLAN/T1/INBOX/POS.EXE", "new program");
    box_.writeFile("drive_c/VORLAN/T1/INBOX/POS.DLL", "new library");
  }
  bool install(std::string& failed) {
    return InstallBinSet({{"POS.DLL", kInbox + "POS.DLL"}, {"POS.EXE", kInbox + "POS.EXE"}}, failed);
  }
  std::string bin(const std::string& name) const { return box_.readFile("drive_c/VORLAN/BIN/" + name); }

  Sandbox box_;
};

TEST_F(BinSetWhileRunning, TheRunningProgramIsMovedAsideAndItsCopyGoesAtTheNextStart) {
  RunningProgram pos(kBin + "POS.EXE");
  ASSERT_TRUE(pos.started());
  std::string failed;
  ASSERT_TRUE(install(failed)) << failed;
  EXPECT_EQ(bin("POS.EXE"), "new program");
  EXPECT_EQ(bin("POS.DLL"), "new library");
  // Still running from its old file, which stays aside until it has ended.
  EXPECT_TRUE(vl::fs::exists(kBin + BackupName("POS.EXE")));
  EXPECT_FALSE(vl::fs::exists(kBin + BackupName("POS.DLL")));
  pos.end();
  SettleBinLeftovers();
  EXPECT_FALSE(vl::fs::exists(kBin + BackupName("POS.EXE")));
  EXPECT_EQ(bin("POS.EXE"), "new program");
}

TEST_F(BinSetWhileRunning, ASetThatCannotMoveTheProgramAsideLeavesBinOld) {
  // The old program runs from the backup name of an earlier set, so the
  // current one cannot be moved aside: the whole set stays old.
  ASSERT_TRUE(MoveFileA((kBin + "POS.EXE").c_str(), (kBin + BackupName("POS.EXE")).c_str()));
  RunningProgram pos(kBin + BackupName("POS.EXE"));
  ASSERT_TRUE(pos.started());
  box_.writeFile("drive_c/VORLAN/BIN/POS.EXE", "current program");
  SettleBinLeftovers();  // the backup in use stays
  std::string failed;
  EXPECT_FALSE(install(failed));
  EXPECT_EQ(failed, "POS.EXE");
  EXPECT_EQ(bin("POS.EXE"), "current program");
  EXPECT_EQ(bin("POS.DLL"), "old library");
  EXPECT_FALSE(vl::fs::exists(kBin + vl::StagedName("POS.EXE")));
  EXPECT_FALSE(vl::fs::exists(kBin + vl::StagedName("POS.DLL")));
}

}  // namespace
