/*
 * Tests the mapping between Windows paths and host paths. fullPath folds a path against the
 * current directory, toHostPath and toWindowsPath convert in each direction, and on Linux a
 * case-blind lookup finds existing host names. The cache behind that lookup is checked against
 * changes made outside it and against more folders than it keeps at once. Each test starts a
 * Sandbox, and the expected host paths are built from its drive C and prefix.
 */
#include "platform/fs/paths.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/fs/files.h"

#include "platform/base/errors.h"
#include "support/sandbox.h"

namespace {

using vl::test::Sandbox;

TEST(WindowsPaths, FullPathFoldsSeparatorsDotsAndRelativeParts) {
  Sandbox box;
  std::filesystem::create_directories(box.driveC() / "VORLAN" / "T1");
  // The relative cases below resolve against this directory, so the test stops if it cannot be
  // set.
  ASSERT_TRUE(vl::fs::setCurrentDirectory("C:\\VORLAN\\T1"));
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\VORLAN\\T1\\INBOX\\", "C:\\VORLAN\\T1\\INBOX"},
      {"c:/vorlan/t1/./inbox/../sent", "C:\\vorlan\\t1\\sent"},
      {"INBOX\\X.TXT", "C:\\VORLAN\\T1\\INBOX\\X.TXT"},
      {"\\VORLAN\\BIN", "C:\\VORLAN\\BIN"},
      {"..\\BIN", "C:\\VORLAN\\BIN"},
      {"C:\\..\\..", "C:\\"},
      {"\\\\server\\share\\dir", "\\\\server\\share\\dir"},
  };
  // The drive letter is upper-cased but the rest keeps its case as written. A trailing separator
  // is dropped, \VORLAN\BIN takes the current drive, and .. above the root stays at C:\.
  for (const auto& c : cases) EXPECT_EQ(vl::fs::fullPath(c.in), c.out) << c.in;
}

#ifndef _WIN32  // the Linux side maps names to host folders; Windows resolves them itself
TEST(WindowsPaths, ExistingComponentsResolveWithoutRegardToCase) {
  Sandbox box;
  box.writeFile("drive_c/VORLAN/T1/INBOX/X.TXT", "x");
  EXPECT_EQ(vl::fs::toHostPath("C:\\Vorlan\\T1\\Inbox\\x.txt"), box.driveC() / "VORLAN/T1/INBOX/X.TXT");
  // A missing tail is kept as written, below the resolved part.
  EXPECT_EQ(vl::fs::toHostPath("c:\\vorlan\\t1\\Outbox\\New.txt"), box.driveC() / "VORLAN/T1/Outbox/New.txt");
}

// Z: stands for the host root and a UNC name lands under the prefix's unc folder. toWindowsPath
// reverses both: a host path under drive C gets C:, and any other path gets Z:.
TEST(WindowsPaths, DrivesMapToTheirHostFolders) {
  Sandbox box;
  EXPECT_EQ(vl::fs::toHostPath("Z:\\etc\\hostname"), std::filesystem::path("/etc/hostname"));
  EXPECT_EQ(vl::fs::toHostPath("\\\\srv\\share\\d"), box.prefix() / "unc/srv/share/d");
  EXPECT_EQ(vl::fs::toWindowsPath(box.driveC() / "VORLAN"), "C:\\VORLAN");
  EXPECT_EQ(vl::fs::toWindowsPath("/usr/bin"), "Z:\\usr\\bin");
}

TEST(WindowsPaths, PlatformIniMovesDriveC) {
  Sandbox box;
  std::filesystem::create_directories(box.prefix() / "elsewhere");
  // The drive's folder is given relative to the prefix, as the expected path shows.
  box.writePlatformIni("[Drives]\r\nC=elsewhere\r\n");
  EXPECT_EQ(vl::fs::toHostPath("C:\\A"), box.prefix() / "elsewhere/A");
}
#endif

// A missing last component gives 2, a missing parent gives 3, and a file named as a folder gives
// 267. None of these failures may move the current directory.
TEST(WindowsPaths, SetCurrentDirectoryReportsWindowsErrors) {
  Sandbox box;
  box.writeFile("drive_c/FILE", "x");
  std::string before = vl::fs::currentDirectory();
  EXPECT_FALSE(vl::fs::setCurrentDirectory("C:\\MISSING"));
  EXPECT_EQ(vl::platform::lastWinError(), 2u);
  EXPECT_FALSE(vl::fs::setCurrentDirectory("C:\\MISSING\\DEEPER"));
  EXPECT_EQ(vl::platform::lastWinError(), 3u);
  EXPECT_FALSE(vl::fs::setCurrentDirectory("C:\\FILE"));
  EXPECT_EQ(vl::platform::lastWinError(), 267u);
  EXPECT_EQ(vl::fs::currentDirectory(), before);
}


#ifndef _WIN32  // the Linux side's own name cache
// The folder's names are remembered between lookups; whatever changes the
// folder, this process through std::filesystem or anyone else, the next
// lookup must see it.
TEST(WindowsPaths, CaseBlindLookupSeesChangesMadeBehindItsBack) {
  Sandbox box;
  namespace stdfs = std::filesystem;
  const stdfs::path c = box.driveC();
  box.writeFile("drive_c/INBOX/A.TXT", "a");
  // Each step runs its change first and then looks up its path. A name with no host match is kept
  // as written, as in the "missing name" and "renamed away" steps.
  struct Step {
    const char* what;
    std::function<void()> change;
    const char* path;
    const char* host;  // below drive_c
  } steps[] = {
      {"missing name", [] {}, "C:\\inbox\\new.ftp", "INBOX/new.ftp"},
      {"created", [&] { box.writeFile("drive_c/INBOX/NEW.FTP", "n"); }, "C:\\inbox\\new.ftp", "INBOX/NEW.FTP"},
      {"renamed away", [&] { stdfs::rename(c / "INBOX/NEW.FTP", c / "INBOX/Final.Upd"); }, "C:\\INBOX\\new.ftp",
       "INBOX/new.ftp"},
      {"renamed to", [] {}, "C:\\INBOX\\FINAL.UPD", "INBOX/Final.Upd"},
      {"deleted", [&] { stdfs::remove(c / "INBOX/Final.Upd"); }, "C:\\INBOX\\final.upd", "INBOX/final.upd"},
      {"folder replaced",
       [&] {
         // INBOX moves away with A.TXT inside and a new INBOX takes its name, so a.txt must now
         // miss and keep its spelling as written.
         stdfs::rename(c / "INBOX", c / "OLD");
         box.writeFile("drive_c/INBOX/B.TXT", "b");
       },
       "C:\\inbox\\a.txt", "INBOX/a.txt"},
      {"new folder's name", [] {}, "C:\\inbox\\b.txt", "INBOX/B.TXT"},
      {"folder renamed in case",
       [&] {
         // Only the folder's case changes, so a lookup still tied to the INBOX spelling would lose
         // it. The new subfolder is then found through a path written in capitals.
         stdfs::rename(c / "INBOX", c / "Inbox");
         box.writeFile("drive_c/Inbox/sub/x.txt", "x");
       },
       "C:\\INBOX\\SUB\\X.TXT", "Inbox/sub/x.txt"},
      {"both spellings: the exact one", [&] { box.writeFile("drive_c/Inbox/sub/X.TXT", "X"); }, "C:\\INBOX\\SUB\\X.TXT",
       "Inbox/sub/X.TXT"},
      {"both spellings: the other exact one", [] {}, "C:\\INBOX\\SUB\\x.txt", "Inbox/sub/x.txt"},
  };
  // In the last two steps both x.txt and X.TXT exist under sub, and each lookup picks the spelling
  // that matches it exactly.
  for (const auto& step : steps) {
    step.change();
    EXPECT_EQ(vl::fs::toHostPath(step.path), c / step.host) << step.what;
  }
  // A search for one name lists every spelling of it.
  auto found = vl::fs::listFolder("C:\\INBOX\\SUB\\X.txt");
  // Both spellings made under sub come back, as two entries with different names.
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NE(found[0].longName, found[1].longName);
}

// More folders than are remembered at once: the ones let go of and taken up
// again still show what was made in them meanwhile.
TEST(WindowsPaths, CaseBlindLookupOverManyFolders) {
  Sandbox box;
  const int kFolders = 100;
  for (int i = 0; i < kFolders; ++i) {
    std::filesystem::create_directories(box.driveC() / ("D" + std::to_string(i)));
    // Each miss here happens before any file exists. A later lookup that reused what was seen now
    // would therefore miss FILE.TXT.
    EXPECT_FALSE(vl::fs::exists("C:\\D" + std::to_string(i) + "\\file.txt"));
  }
  for (int i = 0; i < kFolders; ++i) box.writeFile("drive_c/D" + std::to_string(i) + "/FILE.TXT", "f");
  for (int i = 0; i < kFolders; ++i) {
    std::string path = "C:\\d" + std::to_string(i) + "\\file.txt";
    // Lower-case Windows names must resolve to the upper-case host names that were made after the
    // misses.
    EXPECT_EQ(vl::fs::toHostPath(path), box.driveC() / ("D" + std::to_string(i)) / "FILE.TXT") << path;
  }
}
#endif

}  // namespace
