// The lines both transfer logs share.
#include "update/log_lines.h"

#include <gtest/gtest.h>

#include "data/day_number.h"

namespace vl::update {
namespace {

// The names contain no commas, and the version comes from kProgramVersion, so the expected lines
// can repeat it verbatim.
ProgramState storeOne() {
  ProgramState state;
  state.LOCATIONID = 12;
  state.USERLOCATION = "Store One";
  state.USERNAME = "Till User";
  state.ComputerName = "TILL01";
  state.ProgramVersion = kProgramVersion;
  return state;
}

// The input is hundredths of a second, and trailing zeros are dropped: 4250 gives 42.5, 4200 gives
// 42, 5 gives 0.05.
TEST(ElapsedSecondsText, HundredthsAsSeconds) {
  EXPECT_EQ(ElapsedSecondsText(4250), "42.5");
  EXPECT_EQ(ElapsedSecondsText(4200), "42");
  EXPECT_EQ(ElapsedSecondsText(4205), "42.05");
  EXPECT_EQ(ElapsedSecondsText(5), "0.05");
  EXPECT_EQ(ElapsedSecondsText(0), "0");
}

TEST(SummaryLine, FifteenFieldsWithTheVersionPaddedLast) {
  ProgramState state = storeOne();
  // The fields are the byte count, the start time, and two values that appear as the 13th and 14th
  // fields of the line.
  LogFacts facts{1048576, timeOfDay(9, 30, 0) , 0, 3};
  // From 9:30:00 to 9:30:42.50 gives 42.5. The location id appears twice, one field stays empty,
  // and the version closes the line padded with spaces.
  EXPECT_EQ(SummaryLine(state, facts, timeOfDay(9, 30, 42, 50)),
            "1,12,12,Store One,TILL01,2307.18.1,D,I,Till User,1048576,42.5,,0,3,2307.18.1      ");
}

TEST(SummaryLine, CommasDroppedAndElapsedTimeAbsolute) {
  ProgramState state = storeOne();
  // The commas are removed from these values, so the line keeps exactly fifteen fields.
  state.USERNAME = "Till, User";
  state.USERLOCATION = "Store, One";
  // A run that passes midnight logs the difference of the two times of day.
  LogFacts facts{10, timeOfDay(23, 59, 59), 1, 7};
  // From 23:59:59 to 0:00:01 gives the absolute difference, 86398 seconds, rather than 2.
  EXPECT_EQ(SummaryLine(state, facts, timeOfDay(0, 0, 1)),
            "1,12,12,Store One,TILL01,2307.18.1,D,I,Till User,10,86398,,1,7,2307.18.1      ");
}

// The same moment and folder: FTP blank-fills the hour, HTTP zero-fills it.
TEST(LocalLogLine, DateTimeFolderSummaryAndEnd) {
  constexpr fs::CalendarTime kMarchFifth{.year = 2024, .month = 3, .day = 5, .hour = 9, .minute = 7};
  struct Case {
    const ProtocolRules* rules;
    fs::CalendarTime now;
    const char* folder;
    const char* summary;
    const char* line;
  };
  // Trailing spaces are trimmed from the folder and summary, and ",FD:0" is appended. A
  // single-digit day is blank-padded under both protocols.
  const Case cases[] = {
      {&kFtpRules, kMarchFifth, "Client/Store   ", "1,12,x   ", " 5/03/24, 9:07,Client/Store,1,12,x,FD:0"},
      {&kFtpRules, {.year = 2024, .month = 12, .day = 25, .hour = 14, .minute = 30}, "C/S", "1",
       "25/12/24,14:30,C/S,1,FD:0"},
      {&kHttpRules, kMarchFifth, "Client/Store   ", "1,12,x   ", " 5/03/24,09:07,Client/Store,1,12,x,FD:0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LocalLogLine(*c.rules, c.now, c.folder, c.summary), c.line) << c.rules->protocol;
}

}  // namespace
}  // namespace vl::update
