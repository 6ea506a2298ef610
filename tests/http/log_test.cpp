// Log names, update kinds and the log lines.
#include <gtest/gtest.h>

#include "http/http_remote_log.h"
#include "http_fixture.h"

namespace vl::http {
namespace {

// Builds a calendar time from its six fields.
fs::CalendarTime at(int y, int mo, int d, int h, int mi, int s) {
  fs::CalendarTime t;
  t.year = y;
  t.month = mo;
  t.day = d;
  t.hour = h;
  t.minute = mi;
  t.second = s;
  return t;
}

// The name is the location padded to at least three digits, an underscore, yymmddhhmmss and .TXT;
// 1234 keeps all four digits.
TEST(HttpLogLines, LogNames) {
  EXPECT_EQ(HttpLogName(12, at(2024, 3, 15, 9, 30, 15)), "012_240315093015.TXT");
  EXPECT_EQ(HttpLogName(7, at(2024, 3, 15, 9, 5, 3)), "007_240315090503.TXT");
  EXPECT_EQ(HttpLogName(1234, at(2031, 12, 1, 23, 59, 59)), "1234_311201235959.TXT");
}

// Kinds start at 16 and add 4 for a zip, 1 for an update or ini file, and 2 for a program or DLL:
// all three give 23.
TEST(HttpLogLines, UpdateKinds) {
  struct Case {
    const char* list;
    int kinds;
  };
  const Case cases[] = {
      {"", 16},
      {"MENU.ZIP|", 20},
      {"DATA.ZIX|", 20},
      {"ITEMS.UPD|", 17},
      {"VORPOS.INI|", 17},
      {"VLSECR.EXE|", 18},
      {"C60RUNX.DLL|", 18},
      {"MENU.ZIP|ITEMS.UPD|VLSECR.EXE|", 23},
  };
  for (const auto& c : cases) EXPECT_EQ(UpdateKinds(c.list), c.kinds) << c.list;
}

// Trailing spaces are trimmed from folder and summary, the day is padded with a space, and ",FD:0"
// ends the line.
TEST(HttpLogLines, LocalLineCarriesDateTimeFolderAndSummary) {
  EXPECT_EQ(HttpLocalLogLine(at(2024, 3, 5, 9, 5, 3), "Client/Store   ", "1,12,12,X   "),
            " 5/03/24,09:05,Client/Store,1,12,12,X,FD:0");
}

class HttpSummaryTest : public test::HttpTest {};

// Commas are removed from the location and user names. 3825 less the start clock of 100 is 3725
// hundredths, shown as 37.25, and 4100 as 41. The 22 is the update kinds for a zip plus a program.
TEST_F(HttpSummaryTest, SummaryLineFields) {
  state.LOCATIONID = 12;
  state.USERLOCATION = "Main, Street";
  state.USERNAME = "Ann,Lee";
  state.ComputerName = "TILL1";
  state.ProgramVersion = "2307.18.1";
  HttpRunContext ctx(state, view);
  ctx.inboxBytes = 123456;
  ctx.startClock = 100;
  ctx.transferredList = "MENU.ZIP|VLSECR.EXE|";
  EXPECT_EQ(HttpSummaryLine(ctx, 3825),
            "1,12,12,Main Street,TILL1,2307.18.1,D,I,AnnLee,123456,37.25,,0,22,2307.18.1      ");
  EXPECT_NE(HttpSummaryLine(ctx, 4200).find(",41,,0,22,"), std::string::npos);
}

}  // namespace
}  // namespace vl::http
