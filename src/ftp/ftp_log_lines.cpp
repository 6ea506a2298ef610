#include "ftp/ftp_log_lines.h"

#include <cstdio>

namespace vl::ftp {

std::string FtpLogFileName(const fs::CalendarTime& now) {
  char text[80];  // holds the six fields whole even at their widest (eleven characters each)
  (void)std::snprintf(text, sizeof text, "VLI_%02d%02d%02d%02d%02d%02d.Txt", now.year % 100, now.month, now.day,
                      now.hour, now.minute, now.second);
  return text;
}

std::vector<std::string> UpdateListLines(const ProgramState& state) {
  std::vector<std::string> lines;
  for (const UpdateFileEntry& entry : state.LUF.entries())
    lines.push_back("2," + std::string(entry.UPDATEFILE.whole()));
  lines.emplace_back("3,EOF");
  return lines;
}

}  // namespace vl::ftp
