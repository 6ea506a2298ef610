// The FTP log's own lines; the summary and local lines are in tests/update.
#include "ftp/ftp_log_lines.h"

#include <gtest/gtest.h>

namespace vl::ftp {
namespace {

// Sets only the six fields the log name uses; any other CalendarTime field keeps its default.
fs::CalendarTime at(int year, int month, int day, int hour, int minute, int second) {
  fs::CalendarTime t;
  t.year = year;
  t.month = month;
  t.day = day;
  t.hour = hour;
  t.minute = minute;
  t.second = second;
  return t;
}

// Two-digit year, then month, day, hour, minute and second, each zero-padded to two digits:
// 2005-11-01 23:05:07 gives 051101230507.
TEST(FtpLogFileName, DateAndTimeZeroFilled) {
  EXPECT_EQ(FtpLogFileName(at(2024, 3, 15, 9, 30, 15)), "VLI_240315093015.Txt");
  EXPECT_EQ(FtpLogFileName(at(2005, 11, 1, 23, 5, 7)), "VLI_051101230507.Txt");
}

// Each name is padded to 50 characters: "VLSECR.EXE" (10) takes 40 spaces and "SWUPD12.TXT" (11)
// takes 39. An empty state still yields the end line.
TEST(UpdateListLines, EveryEntryAsHeldThenTheEndLine) {
  ProgramState state;
  state.LUF.current.UPDATEFILE = "VLSECR.EXE";
  state.LUF.add();
  state.LUF.current.UPDATEFILE = "SWUPD12.TXT";
  state.LUF.add();
  const auto lines = UpdateListLines(state);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "2,VLSECR.EXE" + std::string(40, ' '));
  EXPECT_EQ(lines[1], "2,SWUPD12.TXT" + std::string(39, ' '));
  EXPECT_EQ(lines[2], "3,EOF");
  EXPECT_EQ(UpdateListLines(ProgramState{}), std::vector<std::string>{"3,EOF"});
}

}  // namespace
}  // namespace vl::ftp
