#pragma once
// The FTP transfer log's own lines: its file name and the update-file list
// lines that follow the summary line (update/log_lines.h) in the file
// uploaded to the server and in the terminal's FTPLog.Txt alike.
#include <string>
#include <vector>

#include "data/program_state.h"
#include "platform/fs/files.h"

namespace vl::ftp {

// "VLI_" + yymmddhhmmss + ".Txt".
std::string FtpLogFileName(const fs::CalendarTime& now);

// "2," + each LUF:UPDATEFILE as held, then "3,EOF".
std::vector<std::string> UpdateListLines(const ProgramState& state);

}  // namespace vl::ftp
