// The local clock (which platform.ini may fix for tests), a monotonic clock
// for timeouts, and the random numbers.
#include <charconv>
#include <chrono>
#include <random>
#include <string>
#include <string_view>
#include <utility>

#include "platform/base/platform_config.h"
#include "platform/sys/system.h"

namespace vl::sys {
namespace {

// One number of the moment and the separator after it (none after the last).
// from_chars, unlike sscanf, refuses a number too large for an int.
bool readClockField(std::string_view& text, int& value, char separator) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  if (separator == 0) return text.empty();
  if (text.empty() || text.front() != separator) return false;
  text.remove_prefix(1);
  return true;
}

// "YYYY-MM-DD HH:MM:SS"; false when the text is not such a moment.
bool parseFixedClock(const std::string& text, vl::fs::CalendarTime& out) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::string_view rest = text;
  const bool read = readClockField(rest, year, '-') && readClockField(rest, month, '-') &&
                    readClockField(rest, day, ' ') && readClockField(rest, hour, ':') &&
                    readClockField(rest, minute, ':') && readClockField(rest, second, 0);
  if (!read || month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 ||
      hour < 0 || minute < 0 || second < 0)
    return false;
  // The civil calendar of <chrono> gives the weekday without the time zone;
  // a day the month does not have (30 February) is not a moment.
  namespace chr = std::chrono;
  const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                 chr::day{static_cast<unsigned>(day)}};
  if (!date.ok()) return false;
  const auto seconds = chr::sys_days{date}.time_since_epoch() + chr::hours{hour} + chr::minutes{minute} +
                       chr::seconds{second};
  out = vl::fs::utcCalendar(vl::fs::FileTime{chr::duration_cast<chr::seconds>(seconds).count(), 0});
  return true;
}

std::mt19937& generator() {
  static std::mt19937 gen{std::random_device{}()};
  return gen;
}

}  // namespace

vl::fs::CalendarTime localNow() {
  vl::fs::CalendarTime fixed;
  if (parseFixedClock(vl::platform::platformConfig().clockNow, fixed)) return fixed;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
  return vl::fs::localTimeFromUtc(
      vl::fs::FileTime{ns / 1000000000, static_cast<std::uint32_t>(ns % 1000000000)});
}

std::uint64_t monotonicMilliseconds() {
  auto since = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

int random(int lo, int hi) {
  if (lo > hi) std::swap(lo, hi);
  return std::uniform_int_distribution<int>(lo, hi)(generator());
}

void seedRandom(std::uint32_t seed) { generator().seed(seed); }

}  // namespace vl::sys
