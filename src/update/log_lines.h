#pragma once
// The lines both transfer logs are made of: the summary line that opens the
// log uploaded to the server and the line appended to the terminal's
// FTPLog.TXT around it, and the date and clock values they carry.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/program_state.h"
#include "platform/fs/files.h"
#include "update/protocol_rules.h"

namespace vl::update {

// What the run hands to the summary line besides the program state.
struct LogFacts {
  std::int64_t logByteCount = 0;  // inbox byte total after the downloads
  std::int32_t startClock = 0;    // time of day (hundredths, plus one) at the start
  std::uint8_t sizeMismatch = 0;  // 1 when less arrived than the server listed
  std::uint8_t updateKinds = 0;   // bits 1 data, 2 programs, 4 archives (HTTP adds 16)
};

// Seconds from a whole number of hundredths: "42.5", "42", "0.05".
std::string ElapsedSecondsText(std::int32_t hundredths);

// The fifteen comma-separated fields; nowClock is the time of day now, in the
// same units as startClock. The last field is the version in its full width.
std::string SummaryLine(const ProgramState& state, const LogFacts& facts, std::int32_t nowClock);

// "dd/mm/yy,hh:mm,<local cloud folder>,<summary line>,FD:0", the day
// blank-filled, the hour as the protocol writes it; trailing blanks cut.
std::string LocalLogLine(const ProtocolRules& rules, const fs::CalendarTime& now, std::string_view localFtp,
                         std::string_view summaryLine);

// The time of day now in the runtime's units (hundredths after midnight, plus one).
std::int32_t ClockNow();

// Day/month/two-digit year, the day blank-filled: "15/03/24", " 5/03/24".
std::string ShortDateText(const fs::CalendarTime& time);

}  // namespace vl::update
