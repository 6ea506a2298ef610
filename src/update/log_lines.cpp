/*
 * Builds the text of the two transfer-log lines, the summary line and the local FTPLog.TXT line,
 * from the program state, the run's LogFacts and the local clock. SummaryLine joins its fields
 * with commas and uses ElapsedSecondsText for the run time; LocalLogLine puts ShortDateText and a
 * clock whose hour padding ProtocolRules picks in front of a summary line. Numbers are formatted
 * through a local snprintf helper that measures the text before writing it.
 */
#include "update/log_lines.h"

#include <cstdio>
#include <cstdlib>

#include "data/day_number.h"
#include "platform/sys/system.h"
#include "services/text_utils.h"

namespace vl::update {
namespace {

// Sized by a first pass, so a field wider than expected is kept whole, not cut.
template <class... Args>
std::string format(const char* pattern, Args... args) {
  const int size = std::snprintf(nullptr, 0, pattern, args...);
  // snprintf with a null buffer returns the length it would write; a negative value is an encoding
  // error and zero is an empty result, and both give an empty string.
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  (void)std::snprintf(text.data(), text.size() + 1, pattern, args...);
  return text;
}

std::string_view trimRight(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

std::string ElapsedSecondsText(std::int32_t hundredths) {
  // Whole seconds first. For example, 4250 gives "42" and a fraction of 50, which is formatted as
  // ".50" and then cut to "42.5"; 5 gives "0" and ".05", and ".05" keeps its zero.
  std::string text = std::to_string(hundredths / 100);
  const int fraction = hundredths % 100;
  if (fraction == 0) return text;
  text += format(".%02d", fraction);
  // A nonzero fraction has at most one trailing zero, so a single pop is enough.
  if (text.back() == '0') text.pop_back();
  return text;
}

std::string SummaryLine(const ProgramState& state, const LogFacts& facts, std::int32_t nowClock) {
  const std::string id = std::to_string(state.LOCATIONID);
  const std::string version = state.ProgramVersion.str();
  // Because of abs, the field does not depend on which of the two clock values is larger.
  const std::int32_t elapsed = std::abs(nowClock - facts.startClock);
  // Fifteen fields: 1, the location id twice, the location, computer name, version, D, I, user,
  // byte count, elapsed seconds, an empty field, mismatch, kinds and the full-width version.
  // RemoveCommas keeps user-typed text from splitting a field.
  return "1," + id + "," + id + "," + services::RemoveCommas(state.USERLOCATION.trimmed()) + "," +
         state.ComputerName.str() + "," + version + ",D,I," +
         services::RemoveCommas(state.USERNAME.trimmed()) + "," + std::to_string(facts.logByteCount) +
         "," + ElapsedSecondsText(elapsed) + ",," + std::to_string(facts.sizeMismatch) + "," +
         std::to_string(facts.updateKinds) + "," +
         std::string(state.ProgramVersion.whole());
}

std::int32_t ClockNow() {
  const fs::CalendarTime now = sys::localNow();
  // Milliseconds divided by ten give the hundredths that timeOfDay takes.
  return timeOfDay(now.hour, now.minute, now.second, now.millisecond / 10);
}

std::string ShortDateText(const fs::CalendarTime& time) {
  // %2d pads the day with a blank and year % 100 keeps two digits, so 5 March 2024 gives "
  // 5/03/24".
  return format("%2d/%02d/%02d", time.day, time.month, time.year % 100);
}

std::string LocalLogLine(const ProtocolRules& rules, const fs::CalendarTime& now, std::string_view localFtp,
                         std::string_view summaryLine) {
  // A time of 9:07 is written " 9:07" under the FTP rules and "09:07" under the HTTP rules.
  const char* clock = rules.logHourZeroFilled ? "%02d:%02d" : "%2d:%02d";
  return ShortDateText(now) + "," + format(clock, now.hour, now.minute) + "," + std::string(trimRight(localFtp)) +
         "," + std::string(trimRight(summaryLine)) + ",FD:0";
}

}  // namespace vl::update
