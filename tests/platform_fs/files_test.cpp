/*
 * Checks the file layer that takes Windows-style paths such as C:\DIR\FILE.TXT and resolves them
 * without regard to case into a sandbox, where drive C is the drive_c folder and, outside Windows,
 * \\server\share is PREFIX/unc/SERVER/SHARE. Each operation reports a failure in two ways: as a
 * Windows error number read with lastWinError, and as a file-layer error with code, description
 * and driver fields read with lastFileError. Other tests cover how copy replaces a target without
 * leaving temporaries, whole-file reads and writes, how copy leftovers are recognised by name, and
 * conversion of file times to calendar fields. Every test makes its own Sandbox, and all the paths
 * it uses resolve into it.
 */
#include "platform/fs/files.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>
#include <string>

#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "support/sandbox.h"

namespace {

namespace fs = vl::fs;
namespace stdfs = std::filesystem;
using vl::platform::lastFileError;
using vl::platform::lastWinError;
using vl::test::Sandbox;

TEST(FileOperations, NamesResolveWithoutRegardToCase) {
  Sandbox box;
  // The file is stored in upper case, and every spelling below still finds it.
  box.writeFile("drive_c/VORLAN/T1/INBOX/X.TXT", "hello");
  EXPECT_TRUE(fs::exists("C:\\Vorlan\\T1\\Inbox\\x.txt"));
  EXPECT_TRUE(fs::isDirectory("c:\\vorlan\\t1\\inbox"));
  EXPECT_EQ(fs::fileSize("C:\\Vorlan\\T1\\Inbox\\x.txt"), 5u);
  ASSERT_TRUE(fs::copyFile("c:\\vorlan\\t1\\inbox\\X.txt", "C:\\VORLAN\\T1\\Y.TXT", true));
  EXPECT_EQ(box.readFile("drive_c/VORLAN/T1/Y.TXT"), "hello");
  ASSERT_TRUE(fs::deleteFile("C:\\vorlan\\T1\\inbox\\x.TXT"));
  EXPECT_FALSE(stdfs::exists(box.driveC() / "VORLAN/T1/INBOX/X.TXT"));
}

// Each failing call and the number Windows gives for it.
TEST(FileOperations, FailuresSetTheWindowsErrorNumber) {
  Sandbox box;
  box.writeFile("drive_c/DIR/FILE.TXT", "x");
  // FULL/A makes FULL a non-empty folder for removal and gives the copy and move cases an existing
  // target.
  box.writeFile("drive_c/FULL/A", "x");
  // The share folder the share cases below need.
  stdfs::create_directories(box.prefix() / "unc/srv/share");
  struct Case {
    const char* what;
    std::function<bool()> call;
    std::uint32_t error;
  } cases[] = {
      {"exists, missing file", [] { return fs::exists("C:\\DIR\\NONE.TXT"); }, 2},
      {"exists, missing folder", [] { return fs::exists("C:\\NODIR\\NONE.TXT"); }, 3},
      {"exists, below a file", [] { return fs::exists("C:\\DIR\\FILE.TXT\\X"); }, 3},
      {"isDirectory on a file", [] { return fs::isDirectory("C:\\DIR\\FILE.TXT"); }, 267},
      {"create existing folder", [] { return fs::createDirectory("C:\\DIR"); }, 183},
      {"create over a file", [] { return fs::createDirectory("C:\\DIR\\FILE.TXT"); }, 183},
      {"create below a file", [] { return fs::createDirectory("C:\\DIR\\FILE.TXT\\SUB"); }, 3},
      {"create, parent missing", [] { return fs::createDirectory("C:\\NODIR\\SUB"); }, 3},
      {"create a drive root", [] { return fs::createDirectory("C:\\"); }, 5},
#ifndef _WIN32  // network shares of the Linux prefix (PREFIX/unc/SERVER/SHARE)
      {"create an existing share", [] { return fs::createDirectory("\\\\srv\\share"); }, 5},
      {"create a missing share", [] { return fs::createDirectory("\\\\srv\\other"); }, 67},
      {"create on a missing server", [] { return fs::createDirectory("\\\\nosrv\\share"); }, 53},
#endif
      {"remove a non-empty folder", [] { return fs::removeDirectory("C:\\FULL"); }, 145},
      {"remove a file as folder", [] { return fs::removeDirectory("C:\\DIR\\FILE.TXT"); }, 267},
      {"remove a missing folder", [] { return fs::removeDirectory("C:\\NODIR"); }, 2},
      {"delete a missing file", [] { return fs::deleteFile("C:\\DIR\\NONE.TXT"); }, 2},
      {"delete in a missing folder", [] { return fs::deleteFile("C:\\NODIR\\NONE.TXT"); }, 3},
      {"delete a folder", [] { return fs::deleteFile("C:\\FULL"); }, 5},
      {"copy a missing file", [] { return fs::copyFile("C:\\DIR\\NONE.TXT", "C:\\B", false); }, 2},
      {"copy into a missing folder", [] { return fs::copyFile("C:\\DIR\\FILE.TXT", "C:\\NODIR\\B", false); }, 3},
      {"copy onto an existing file", [] { return fs::copyFile("C:\\DIR\\FILE.TXT", "C:\\FULL\\A", true); }, 80},
      {"copy onto a folder", [] { return fs::copyFile("C:\\DIR\\FILE.TXT", "C:\\FULL", false); }, 5},
      {"copy a file onto itself", [] { return fs::copyFile("C:\\DIR\\FILE.TXT", "c:\\dir\\file.txt", false); }, 32},
      {"move onto an existing file", [] { return fs::moveFile("C:\\DIR\\FILE.TXT", "C:\\FULL\\A"); }, 183},
      {"rename a missing file", [] { return fs::renameFile("C:\\DIR\\NONE.TXT", "C:\\DIR\\B"); }, 2},
      {"size of a missing file", [] { return fs::fileSize("C:\\DIR\\NONE").has_value(); }, 2},
      {"time in a missing folder", [] { return fs::lastWriteTime("C:\\NODIR\\NONE").has_value(); }, 3},
  };
  // The number is set to 12345 before each call, so a call that leaves it untouched fails the
  // comparison instead of passing on an earlier case's value.
  for (const auto& c : cases) {
    vl::platform::setLastWinError(12345);
    EXPECT_FALSE(c.call()) << c.what;
    EXPECT_EQ(lastWinError(), c.error) << c.what;
  }
  // None of the failed copies or moves changed A or removed FILE.TXT.
  EXPECT_EQ(box.readFile("drive_c/FULL/A"), "x");
  EXPECT_TRUE(fs::exists("C:\\DIR\\FILE.TXT"));
}

// Success writes 0 instead of leaving the earlier 5 in place.
TEST(FileOperations, SuccessClearsTheErrorNumber) {
  Sandbox box;
  vl::platform::setLastWinError(5);
  EXPECT_TRUE(fs::createDirectory("C:\\NEW"));
  EXPECT_EQ(lastWinError(), 0u);
  vl::platform::setLastWinError(5);
  EXPECT_TRUE(fs::removeDirectory("c:\\new"));
  EXPECT_EQ(lastWinError(), 0u);
}

#ifndef _WIN32  // a Linux prefix's network share; Windows has no share here
// The share folders are stored in mixed case and found in any case. The current directory can be
// set to the share, and folders can be made below it, although the share itself is never created.
TEST(FileOperations, ShareLevelIsEnteredNotCreated) {
  Sandbox box;
  stdfs::create_directories(box.prefix() / "unc/Srv/Share");
  EXPECT_TRUE(fs::setCurrentDirectory("\\\\srv\\share"));
  EXPECT_TRUE(fs::createDirectory("\\\\SRV\\SHARE\\Dir"));
  EXPECT_TRUE(stdfs::is_directory(box.prefix() / "unc/Srv/Share/Dir"));
}
#endif

// The runtime's copy, rename and remove leave the file layer's error: its
// codes and descriptions, never the system's sentences; what the layer has
// no code for is 90 with the system's text and number as the driver's.
TEST(FileOperations, RuntimeOperationsSetTheFileLayersError) {
  Sandbox box;
  box.writeFile("drive_c/A.TXT", "a");
  box.writeFile("drive_c/C.TXT", "c");
  stdfs::create_directories(box.driveC() / "DIR");
  struct Case {
    const char* name;
    bool (*operation)();
    int code;
    const char* description;
    const char* driverCode;
  };
  // Codes the layer knows get its own description and an empty driver code. The existing-target
  // copy has no such code, so it becomes 90 with the system's 80 as driver code.
  const Case cases[] = {
      {"copy of a missing file", [] { return fs::copyFile("C:\\NONE.TXT", "C:\\B.TXT", false); }, 2,
       "File Not Found", ""},
      {"rename into a missing folder", [] { return fs::renameFile("C:\\A.TXT", "C:\\NODIR\\B.TXT"); }, 3,
       "Path Not Found", ""},
      {"copy onto a folder", [] { return fs::copyFile("C:\\A.TXT", "C:\\DIR", false); }, 5, "Access Denied", ""},
      {"copy onto a file that must not exist", [] { return fs::copyFile("C:\\A.TXT", "C:\\C.TXT", true); }, 90,
       "File System Error", "80"},
      {"remove of a missing file", [] { return fs::deleteFile("C:\\NONE.TXT"); }, 2, "File Not Found", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(c.operation());
    EXPECT_EQ(lastFileError().code, c.code);
    EXPECT_EQ(lastFileError().description, c.description);
    EXPECT_EQ(lastFileError().driverCode, c.driverCode);
  }
  // The last case had a layer code, so no driver message is left over. The failing copy that
  // follows fills it with the system's sentence.
  EXPECT_EQ(lastFileError().driverMessage, "");
  EXPECT_FALSE(fs::copyFile("C:\\A.TXT", "C:\\C.TXT", true));
  EXPECT_EQ(lastFileError().driverMessage, "The file exists.");
  // A successful rename resets the layer's code to 0.
  EXPECT_TRUE(fs::renameFile("C:\\A.TXT", "C:\\B.TXT"));
  EXPECT_EQ(lastFileError().code, 0);
  EXPECT_EQ(box.readFile("drive_c/B.TXT"), "a");
}

// The target exists as "new.exe" and is replaced, not duplicated, under its stored lower-case
// name.
TEST(FileOperations, CopyReplacesTheTargetAndKeepsTheSourceTime) {
  Sandbox box;
  box.writeFile("drive_c/IN/NEW.EXE", "new program");
  box.writeFile("drive_c/BIN/new.exe", "old");
  // Stamped two days back, so a time taken during the copy itself could not match the source.
  auto stamp = stdfs::file_time_type::clock::now() - std::chrono::hours(48);
  stdfs::last_write_time(box.driveC() / "IN/NEW.EXE", stamp);
  ASSERT_TRUE(fs::copyFile("C:\\IN\\NEW.EXE", "C:\\BIN\\NEW.EXE", false));
  EXPECT_EQ(box.readFile("drive_c/BIN/new.exe"), "new program");
  auto copied = stdfs::last_write_time(box.driveC() / "BIN/new.exe");
  EXPECT_EQ(copied, stdfs::last_write_time(box.driveC() / "IN/NEW.EXE"));
  // Windows keeps file times in 100 ns steps: the stamp itself lands rounded.
  EXPECT_LT(std::chrono::abs(copied - stamp), std::chrono::seconds(1));
  // No temporary is left beside the target.
  EXPECT_EQ(std::distance(stdfs::directory_iterator(box.driveC() / "BIN"), stdfs::directory_iterator()), 1);
}

#ifndef _WIN32  // the file-size limit is a POSIX resource limit
// A copy that fails half-way (the file-size limit stands in for a full disk)
// leaves the old target whole and no temporary behind.
TEST(FileOperations, FailedCopyKeepsTheOldTarget) {
  Sandbox box;
  box.writeFile("drive_c/IN/BIG.DLL", std::string(256 * 1024, 'n'));
  box.writeFile("drive_c/BIN/BIG.DLL", "old library");
  // The old limit is saved, and SIGXFSZ is ignored so that writing past the limit makes the write
  // fail rather than ending the process.
  struct rlimit saved {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // 64 KiB against a 256 KiB source, so the copy fails part way through.
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  bool copied = fs::copyFile("C:\\IN\\BIG.DLL", "C:\\BIN\\BIG.DLL", false);
  std::uint32_t error = lastWinError();
  // The limit and the handler are restored before any check, so a failing expectation cannot leave
  // them changed for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(copied);
  // The write past the limit is reported as error 112, with the full-disk sentence as the driver
  // message.
  EXPECT_EQ(error, 112u);
  EXPECT_EQ(lastFileError().description, "File System Error");
  EXPECT_EQ(lastFileError().driverMessage, "There is not enough space on the disk.");
  EXPECT_EQ(box.readFile("drive_c/BIN/BIG.DLL"), "old library");
  EXPECT_EQ(std::distance(stdfs::directory_iterator(box.driveC() / "BIN"), stdfs::directory_iterator()), 1);
}
#endif

// Without the replace flag an existing target is refused with 183. With it the target is replaced
// and the source is gone.
TEST(FileOperations, MoveReplacesOnlyWhenAsked) {
  Sandbox box;
  box.writeFile("drive_c/A.FTP", "fresh");
  box.writeFile("drive_c/A.TXT", "stale");
  EXPECT_FALSE(fs::moveFile("C:\\A.FTP", "C:\\a.txt"));
  EXPECT_EQ(lastWinError(), 183u);
  ASSERT_TRUE(fs::moveFile("C:\\A.FTP", "C:\\a.txt", true));
  EXPECT_EQ(box.readFile("drive_c/A.TXT"), "fresh");
  EXPECT_FALSE(fs::exists("C:\\A.FTP"));
  // Renaming to another spelling of the same name changes its case.
  ASSERT_TRUE(fs::renameFile("C:\\A.TXT", "C:\\a.txt"));
  // Listing under the old spelling finds the one file, now stored as "a.txt".
  auto listed = fs::listFolder("C:\\A.TXT");
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].longName, "a.txt");
}

TEST(FileOperations, ReadOnlyFilesAreNotDeletedOrReplaced) {
  Sandbox box;
  box.writeFile("drive_c/RO.TXT", "keep");
  box.writeFile("drive_c/NEW.TXT", "new");
  // Taking away the owner's write bit makes the file read-only for the layer.
  stdfs::permissions(box.driveC() / "RO.TXT", stdfs::perms::owner_write, stdfs::perm_options::remove);
  EXPECT_FALSE(fs::deleteFile("C:\\RO.TXT"));
  EXPECT_EQ(lastWinError(), 5u);
  EXPECT_FALSE(fs::copyFile("C:\\NEW.TXT", "C:\\RO.TXT", false));
  EXPECT_EQ(lastWinError(), 5u);
  EXPECT_EQ(box.readFile("drive_c/RO.TXT"), "keep");
}

// The folder part must already exist, found without regard to case. The file name is kept as
// written, because the file itself does not exist yet. A missing folder gives an empty path and
// error 3.
TEST(FileOperations, HostPathForFileNeedsItsFolder) {
  Sandbox box;
  stdfs::create_directories(box.driveC() / "VORLAN/T1");
#ifdef _WIN32  // the system finds the stored names itself: the path stays as written
  EXPECT_EQ(fs::hostPathForFile("c:\\vorlan\\t1\\VLSInet.TPS"), std::filesystem::path("C:\\vorlan\\t1\\VLSInet.TPS"));
#else
  EXPECT_EQ(fs::hostPathForFile("c:\\vorlan\\t1\\VLSInet.TPS"), box.driveC() / "VORLAN/T1/VLSInet.TPS");
#endif
  EXPECT_EQ(lastWinError(), 0u);
  EXPECT_TRUE(fs::hostPathForFile("C:\\VORLAN\\NONE\\X.TPS").empty());
  EXPECT_EQ(lastWinError(), 3u);
}

TEST(FileOperations, ReplaceFileContentsWritesWholeFiles) {
  Sandbox box;
  box.writeFile("drive_c/T/LOG.TXT", "old");
  // The bytes are written exactly, CRLF included, into the file found under a lower-case spelling.
  ASSERT_TRUE(fs::replaceFileContents("C:\\t\\log.txt", "new\r\n"));
  EXPECT_EQ(box.readFile("drive_c/T/LOG.TXT"), "new\r\n");
  EXPECT_FALSE(fs::replaceFileContents("C:\\NONE\\LOG.TXT", "x"));
  EXPECT_EQ(lastWinError(), 3u);
}

// A limit equal to the file's 10 bytes still reads the file, while a limit of 9 is refused with
// 223. A folder given as the path is refused with 5.
TEST(FileOperations, ReadFileContentsReadsWholeFilesUpToALimit) {
  Sandbox box;
  box.writeFile("drive_c/T/TEN.TXT", "0123456789");
  stdfs::create_directories(box.driveC() / "T" / "DIR");
  struct Case {
    const char* path;
    std::size_t limit;
    const char* bytes;  // nullptr: refused
    std::uint32_t error;
  };
  const Case cases[] = {
      {"C:\\t\\ten.txt", 10, "0123456789", 0},
      {"C:\\T\\TEN.TXT", 100, "0123456789", 0},
      {"C:\\T\\TEN.TXT", 9, nullptr, 223},
      {"C:\\T\\MISSING.TXT", 10, nullptr, 2},
      {"C:\\NOFOLDER\\X.TXT", 10, nullptr, 3},
      {"C:\\T\\DIR", 10, nullptr, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
    const auto read = fs::readFileContents(c.path, c.limit);
    EXPECT_EQ(read.has_value(), c.bytes != nullptr);
    // The bytes are compared only when both sides have them, so a mismatch in has_value never
    // dereferences an empty result.
    if (read && c.bytes) {
      EXPECT_EQ(*read, c.bytes);
    }
    EXPECT_EQ(lastWinError(), c.error);
  }
}

TEST(FileOperations, CopyLeftoversAreRecognisedByTheirExactForm) {
  struct Case {
    const char* name;
    bool leftover;
  };
  // A leftover is ".~", a name of at least one character, a dot and exactly six letters or digits.
  // ".~X.Zz9Aa0" qualifies. Five or seven characters, an empty name, "_" in place of the dot, a
  // hyphen in the suffix, a missing leading dot and the three-letter ".~old" do not. The name may
  // itself contain ".~", as in the third entry.
  const Case cases[] = {
      {".~VLSECR.EXE.a1B2c3", true},  {".~X.Zz9Aa0", true},          {".~.~VLSECR.EXE.~new.AbCdEf", true},
      {".~VLSECR.EXE.a1B2c", false},  {".~VLSECR.EXE.a1B2c3d", false}, {".~.a1B2c3", false},
      {".~VLSECR.EXE_a1B2c3", false}, {".~lock.notes.txt#", false},   {".~VLSECR.EXE.a1-2c3", false},
      {"~VLSECR.EXE.a1B2c3", false},  {".~VLSECR.EXE.~old", false},   {"VLSECR.EXE", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fs::isCopyLeftover(c.name), c.leftover) << c.name;
}

TEST(FileTimes, ConvertToCalendarFields) {
  // 2023-03-07 14:05:09.250 UTC
  fs::FileTime t{1678197909, 250000000};
  // 250000000 ns gives the 250 ms at the end. 2023-03-07 fell on a Tuesday, which is the 2 after
  // the day when weeks count from Sunday as 0.
  EXPECT_EQ(fs::utcCalendar(t), (fs::CalendarTime{2023, 3, 7, 2, 14, 5, 9, 250}));
#ifndef _WIN32  // Windows takes its time zone from the system, not from TZ
  const char* oldTz = std::getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  // A POSIX TZ of "UTC-2" lies two hours east of UTC, so 14:05 becomes 16:05.
  setenv("TZ", "UTC-2", 1);
  auto local = fs::localTimeFromUtc(t);
  // TZ is restored, or unset if it was absent, as soon as the conversion returns, so the check
  // never runs with the changed zone still in place.
  oldTz ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
  EXPECT_EQ(local, (fs::CalendarTime{2023, 3, 7, 2, 16, 5, 9, 250}));
#endif
}

}  // namespace
