/*
 * Tests of MakeDirectoryPath, which takes a drive path (X:\...) or a network path
 * (\\SERVER\SHARE\...), makes each missing level from the top down, and returns 0 when the whole
 * path exists or 255 otherwise. Each failure shows one box, which the fixture's
 * RecordingMessageBoxes records. A syntax error gives an exclamation box with a beep. A level that
 * cannot be made gives an information box without a beep, naming that level and an error number,
 * and no deeper level is tried. Every test also checks that the current directory is C:\WORK again
 * afterwards.
 */
#include "services/directory_path.h"

#include <gtest/gtest.h>

#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "support/message_boxes.h"
#include "support/sandbox.h"

namespace {

namespace stdfs = std::filesystem;
using vl::services::MakeDirectoryPath;
using vl::test::RecordingMessageBoxes;
using vl::test::Sandbox;
using vl::ui::Icon;

// A sandbox whose current directory is C:\WORK, so that a restored current
// directory can be told apart from one left at some level.
struct DirectoryPathTest : ::testing::Test {
  void SetUp() override {
    stdfs::create_directories(box.driveC() / "WORK");
    // ASSERT rather than EXPECT: without C:\WORK as the current directory, every later
    // expectCurrentDirectoryUnchanged check would compare against the wrong start.
    ASSERT_TRUE(vl::fs::setCurrentDirectory("C:\\WORK"));
  }
  void expectCurrentDirectoryUnchanged() { EXPECT_EQ(vl::fs::currentDirectory(), "C:\\WORK"); }

  Sandbox box;
  // Installs itself as the box handler for the fixture's lifetime, so each test's boxes.shown
  // starts empty.
  RecordingMessageBoxes boxes;
};

TEST_F(DirectoryPathTest, ExistingPathGivesZeroWithoutMessage) {
  stdfs::create_directories(box.driveC() / "VORLAN" / "T1");
  // The unchanged write time shows that an existing level is found and left alone, not made again.
  const auto before = stdfs::last_write_time(box.driveC() / "VORLAN" / "T1");
  EXPECT_EQ(MakeDirectoryPath("C:\\Vorlan\\T1\\"), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(stdfs::last_write_time(box.driveC() / "VORLAN" / "T1"), before);
  expectCurrentDirectoryUnchanged();
}

TEST_F(DirectoryPathTest, MissingLevelsAreMadeFromTheDriveDown) {
  stdfs::create_directories(box.driveC() / "VORLAN");
  // The third path mixes case with the existing VORLAN and ends in blanks; the blanks are cut, as
  // the ZedBackUp check below shows.
  for (const char* path : {"C:\\VORLAN\\T1\\INBOX\\", "C:\\VORLAN\\T1\\SQL\\Template", "C:\\Vorlan\\T1\\ZedBackUp   "}) {
    EXPECT_EQ(MakeDirectoryPath(path), 0) << path;
    expectCurrentDirectoryUnchanged();
  }
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(stdfs::is_directory(box.driveC() / "VORLAN/T1/INBOX"));
  EXPECT_TRUE(stdfs::is_directory(box.driveC() / "VORLAN/T1/SQL/Template"));
  // Existing levels are found whatever their case; no second VORLAN appears.
  EXPECT_TRUE(stdfs::is_directory(box.driveC() / "VORLAN/T1/ZedBackUp"));
  // Exactly one entry, spelled VORLAN, shows that the mixed-case Vorlan path reused the existing
  // level.
  auto vorlan = vl::fs::listFolder("C:\\VORLAN");
  ASSERT_EQ(vorlan.size(), 1u);
  EXPECT_EQ(vorlan[0].longName, "VORLAN");
}

TEST_F(DirectoryPathTest, PathOfNeitherFormGivesInvalidSyntaxWarning) {
  // Rejected forms: a relative path, a drive with no backslash after it (twice), and forward
  // slashes. None starts with a drive and backslash or with a double backslash.
  for (const char* path : {"VORLAN\\T1", "C:VORLAN\\T1", "C:NEWDIR", "/VORLAN/T1"}) {
    // A recorder per case, so each case's count of boxes starts at zero.
    RecordingMessageBoxes perCase;
    EXPECT_EQ(int{MakeDirectoryPath(path)}, 255) << path;
    ASSERT_EQ(perCase.shown.size(), 1u) << path;
    const auto& msg = perCase.shown[0];
    // The path is quoted exactly as given, with "||Invalid path syntax." appended.
    EXPECT_EQ(msg.text, std::string("Error creating new directory ") + path + "||Invalid path syntax.");
    EXPECT_EQ(msg.caption, "Message");
    EXPECT_EQ(msg.icon, Icon::Exclamation);
    EXPECT_TRUE(msg.beep);
    expectCurrentDirectoryUnchanged();
  }
  // Nothing was made, either under the current directory C:\WORK or under the root.
  EXPECT_FALSE(stdfs::exists(box.driveC() / "WORK" / "VORLAN"));
  EXPECT_FALSE(stdfs::exists(box.driveC() / "WORK" / "NEWDIR"));
  EXPECT_FALSE(stdfs::exists(box.driveC() / "VORLAN"));
}

TEST_F(DirectoryPathTest, LevelThatIsAFileStopsWithItsErrorNumber) {
  // A plain file stands where the first level VORLAN should be made.
  box.writeFile("drive_c/VORLAN", "not a folder");
  EXPECT_EQ(MakeDirectoryPath("C:\\VORLAN\\T1\\INBOX\\"), 255);
  ASSERT_EQ(boxes.shown.size(), 1u);  // the deeper levels are not tried
  const auto& msg = boxes.shown[0];
  // Only the failing level C:\VORLAN is named, not the whole path; information icon and no beep,
  // unlike a syntax error.
  EXPECT_EQ(msg.text, "Could not create the directory: C:\\VORLAN||Error: 183");
  EXPECT_EQ(msg.caption, "Message");
  EXPECT_EQ(msg.icon, Icon::Information);
  EXPECT_FALSE(msg.beep);
  EXPECT_TRUE(stdfs::is_regular_file(box.driveC() / "VORLAN"));
  expectCurrentDirectoryUnchanged();
}

TEST_F(DirectoryPathTest, MissingDriveIsReportedAtItsFirstLevel) {
  EXPECT_EQ(MakeDirectoryPath("Q:\\VORLAN\\T1"), 255);
  ASSERT_EQ(boxes.shown.size(), 1u);
  // The error number for a missing drive is not fixed here, so only the prefix is matched (rfind
  // at position 0).
  EXPECT_EQ(boxes.shown[0].text.rfind("Could not create the directory: Q:\\VORLAN||Error: ", 0), 0u)
      << boxes.shown[0].text;
  expectCurrentDirectoryUnchanged();
}

#ifndef _WIN32  // a network share of the Linux prefix (PREFIX/unc/SERVER/SHARE)
// The server and share levels are not made; only T1 is made inside the share, which already
// exists.
TEST_F(DirectoryPathTest, NetworkPathSkipsTheServerAndEntersTheShare) {
  stdfs::create_directories(box.prefix() / "unc" / "tillserver" / "pos");
  EXPECT_EQ(MakeDirectoryPath("\\\\tillserver\\pos\\T1"), 0);
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_TRUE(stdfs::is_directory(box.prefix() / "unc" / "tillserver" / "pos" / "T1"));
  expectCurrentDirectoryUnchanged();
}
#endif

TEST_F(DirectoryPathTest, LevelsAreHeldIn79Characters) {
  // Worked lengths: first is 3 + 40 = 43; second is 43 + 1 + 35 = 79; third is 79 + 1 + 20 = 100.
  const std::string first = "C:\\" + std::string(40, 'A');           // 43 characters
  const std::string second = first + "\\" + std::string(35, 'B');     // 79: still fits
  const std::string third = second + "\\" + std::string(20, 'C');     // 100: does not
  // A whole path of 79 characters plus its trailing backslash is made.
  EXPECT_EQ(MakeDirectoryPath(second + "\\"), 0);
  EXPECT_TRUE(boxes.shown.empty());

  // One level too long is not made under a cut name, nor reported as made.
  EXPECT_EQ(MakeDirectoryPath(third + "\\D"), 255);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0].text, "Could not create the directory: " + third.substr(0, 79) + "||Error: 206");
  const stdfs::path secondHost = box.driveC() / std::string(40, 'A') / std::string(35, 'B');
  EXPECT_TRUE(stdfs::is_directory(secondHost));
  EXPECT_TRUE(stdfs::is_empty(secondHost));
  expectCurrentDirectoryUnchanged();
}

}  // namespace
