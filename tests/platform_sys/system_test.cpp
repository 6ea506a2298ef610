/*
 * Checks the system services inside a sandbox: the computer name, the drag-full-windows setting, a
 * local clock that platform.ini can pin, a monotonic clock, and a random range that can be seeded.
 * The computer name comes from platform.ini or else from the host. Each test builds its own
 * Sandbox and writes platform.ini into it before checking the call.
 */
#include "platform/sys/system.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <cctype>
#include <chrono>
#include <climits>
#include <set>
#include <string>
#include <thread>

#include "platform/base/platform_config.h"
#include "support/sandbox.h"

namespace {

namespace sys = vl::sys;
using vl::test::Sandbox;

TEST(ComputerName, ComesFromPlatformIniUpperCasedAndCut) {
  Sandbox box;
  struct Case {
    const char* ini;
    const char* expected;
  } cases[] = {
      {"[System]\r\nComputerName=till-07\r\n", "TILL-07"},
      {"[System]\r\nComputerName=averyveryverylongtillname\r\n", "AVERYVERYVERYLO"},
  };
  // The name is upper-cased and cut to 15 characters, so "averyveryverylongtillname" becomes its
  // first 15 letters, "AVERYVERYVERYLO".
  for (const auto& c : cases) {
    box.writePlatformIni(c.ini);
    EXPECT_EQ(sys::computerName(), c.expected) << c.ini;
  }
}

TEST(ComputerName, FallsBackToTheHostName) {
  Sandbox box;
#ifdef _WIN32  // the system's own computer name
  char host[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof host;
  ASSERT_TRUE(GetComputerNameA(host, &size));
#else
  char host[HOST_NAME_MAX + 1] = {};
  // One byte is held back so the buffer stays null-terminated even when the name fills it.
  ASSERT_EQ(gethostname(host, sizeof host - 1), 0);
#endif
  // The expected value follows the same rule: the host name up to its first dot, at most 15
  // characters, then upper-cased. For example, "till-07.shop.lan" becomes "TILL-07".
  std::string expected = std::string(host).substr(0, std::string(host).find('.')).substr(0, 15);
  for (char& c : expected) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(sys::computerName(), expected);
}

#ifdef _WIN32
// The system's own setting (the Wine prefix's under test), put back afterwards.
TEST(DragFullWindows, IsTheSystemSetting) {
  Sandbox box;
  const bool before = sys::dragFullWindows();
  box.writePlatformIni("[System]\r\nDragFullWindows=1\r\n");
  // The setting is flipped and then restored, with each value checked; platform.ini must come
  // through unchanged, so here the value is not kept in the file.
  for (bool on : {!before, before}) {
    ASSERT_TRUE(sys::setDragFullWindows(on));
    EXPECT_EQ(sys::dragFullWindows(), on);
  }
  EXPECT_EQ(box.readFile("platform.ini"), "[System]\r\nDragFullWindows=1\r\n");
}
#else
TEST(DragFullWindows, IsKeptInPlatformIni) {
  Sandbox box;
  // With no platform.ini written yet, the setting reads as off.
  EXPECT_FALSE(sys::dragFullWindows());
  box.writePlatformIni("; test machine\r\n[System]\r\nDragFullWindows=1\r\nComputerName=TILL\r\n");
  ASSERT_TRUE(sys::dragFullWindows());
  // The program switches it off for its run and back on at the end.
  ASSERT_TRUE(sys::setDragFullWindows(false));
  EXPECT_FALSE(sys::dragFullWindows());
  // Only the value is rewritten; the comment line, the section, the other key and the CRLF line
  // endings stay as they were.
  EXPECT_EQ(box.readFile("platform.ini"),
            "; test machine\r\n[System]\r\nDragFullWindows=0\r\nComputerName=TILL\r\n");
  ASSERT_TRUE(sys::setDragFullWindows(true));
  // Reloading from disk shows that the value was stored in the file and that ComputerName still
  // reads correctly after the rewrite.
  vl::platform::reloadPlatformConfig();
  EXPECT_TRUE(sys::dragFullWindows());
  EXPECT_EQ(sys::computerName(), "TILL");
}
#endif

TEST(LocalClock, PlatformIniFixesTheTime) {
  Sandbox box;
  box.writePlatformIni("[Clock]\r\nNow=2023-07-18 09:05:03\r\n");
  EXPECT_EQ(sys::localNow(), (vl::fs::CalendarTime{2023, 7, 18, 2, 9, 5, 3, 0}));
}

TEST(LocalClock, MalformedFixedTimesAreIgnored) {
  Sandbox box;
  // A year too large for an int must not wrap round to some other year.
  for (const char* text : {"2023-02-30 10:00:00", "2023-07-18", "tomorrow", "2023-07-18 24:00:00",
                           "2023-07-18 10:00:00x", "4294969319-07-18 10:00:00"}) {
    // Each text is invalid: 30 February, no time part, not a date, hour 24, trailing text, or a
    // year beyond int. In every case localNow must ignore it and use the real clock, whose year is
    // at least 2024.
    box.writePlatformIni(std::string("[Clock]\r\nNow=") + text + "\r\n");
    EXPECT_GE(sys::localNow().year, 2024) << text;
  }
}

TEST(MonotonicClock, IgnoresTheFixedClockAndNeverGoesBack) {
  Sandbox box;
  box.writePlatformIni("[Clock]\r\nNow=2000-01-01 00:00:00\r\n");
  // The pinned year 2000 must not affect the monotonic count. A 20 ms sleep must show at least 15
  // ms, allowing for timer granularity, and well under 5 s.
  auto first = sys::monotonicMilliseconds();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  auto second = sys::monotonicMilliseconds();
  EXPECT_GE(second - first, 15u);
  EXPECT_LT(second - first, 5000u);
}

TEST(Random, StaysInRangeAndRepeatsWithASeed) {
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    int v = sys::random(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  // 400 draws from 1..4 should produce all four values.
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_EQ(sys::random(7, 7), 7);
  // Bounds given in reverse order are accepted as the same range.
  int swapped = sys::random(9999, 1000);
  EXPECT_GE(swapped, 1000);
  EXPECT_LE(swapped, 9999);
  // Reseeding with the same value replays the same sequence.
  sys::seedRandom(42);
  int a = sys::random(1000, 9999), b = sys::random(1000, 9999);
  sys::seedRandom(42);
  EXPECT_EQ(sys::random(1000, 9999), a);
  EXPECT_EQ(sys::random(1000, 9999), b);
}

}  // namespace
