// On a till the POS programs may still run while BIN is updated: Windows
// refuses to overwrite or delete a running program but lets it be renamed.
// Wine enforces the same rule, so the way round it is pinned here.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/base/errors.h"
#include "platform/fs/files.h"
#include "support/running_program_win32.h"
#include "support/sandbox.h"

namespace {

namespace fs = vl::fs;
using vl::platform::lastWinError;
using vl::test::RunningProgram;
using vl::test::Sandbox;

// The sleeper is built beside this test program.
std::string sleeperProgram() {
  char self[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, self, sizeof self);
  std::string path = self;
  return path.substr(0, path.find_last_of('\\') + 1) + "vl-test-sleeper.exe";
}

TEST(RunningProgram, IsRenamedAsideNotOverwritten) {
  Sandbox box;
  box.writeFile("drive_c/BIN/NEW.EXE", "new program");
  ASSERT_TRUE(CopyFileA(sleeperProgram().c_str(), "C:\\BIN\\POS.EXE", FALSE)) << sleeperProgram();
  RunningProgram pos("C:\\BIN\\POS.EXE");
  ASSERT_TRUE(pos.started());
  struct Case {
    const char* what;
    std::function<bool()> call;
    std::uint32_t error;
  } refused[] = {
      {"copy over it", [] { return fs::copyFile("C:\\BIN\\NEW.EXE", "C:\\BIN\\POS.EXE", false); }, 32},
      {"replace it", [] { return fs::moveFile("C:\\BIN\\NEW.EXE", "C:\\BIN\\POS.EXE", true); }, 5},
      {"delete it", [] { return fs::deleteFile("C:\\BIN\\POS.EXE"); }, 5},
  };
  for (const auto& c : refused) {
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(lastWinError(), c.error) << c.what;
  }
  ASSERT_TRUE(fs::renameFile("C:\\BIN\\POS.EXE", "C:\\BIN\\POS.EXE.OLD"));
  ASSERT_TRUE(fs::renameFile("C:\\BIN\\NEW.EXE", "C:\\BIN\\POS.EXE"));
  EXPECT_EQ(box.readFile("drive_c/BIN/POS.EXE"), "new program");
  // The copy set aside goes only once the program has ended (the next start).
  EXPECT_FALSE(fs::deleteFile("C:\\BIN\\POS.EXE.OLD"));
  EXPECT_EQ(lastWinError(), 5u);
  pos.end();
  EXPECT_TRUE(fs::deleteFile("C:\\BIN\\POS.EXE.OLD"));
}

}  // namespace
