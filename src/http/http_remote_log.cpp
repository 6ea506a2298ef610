// Writing, uploading and keeping the HTTP transfer log.
#include "http/http_remote_log.h"

#include <cctype>
#include <cstdio>

#include "data/day_number.h"
#include "http/http_request_engine.h"
#include "inet/error_report.h"
#include "platform/sys/system.h"
#include "services/data_file_open.h"
#include "services/text_utils.h"
#include "update/log_lines.h"

namespace vl::http {
namespace {

void appendLine(records::DataFile& file, std::string_view line) {
  file.append(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

// The summary line ends with the version in its full width, blanks and all.
void appendSummaryLine(records::DataFile& file, std::string_view line) {
  file.appendWhole(std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Milliseconds become hundredths of a second for timeOfDay, e.g. 457 ms is passed as 45.
std::int32_t clockOf(const fs::CalendarTime& t) { return timeOfDay(t.hour, t.minute, t.second, t.millisecond / 10); }

// Uploads whatever file ctx.localPath and the LUF fields name. SendHttpRequest returns only after
// the request was carried out, so the local copy is deleted only after a finished upload.
void uploadLog(HttpRunContext& ctx, const std::string& name) {
  ctx.requestKind = kPutFile;
  SendHttpRequest(ctx);
  fs::deleteFile(name);
}

}  // namespace

// The location id is zero-padded to three digits and followed by six two-digit fields: year modulo
// 100, month, day, hour, minute and second. Location 7 thus gives a name that starts "007_" and
// ends ".TXT".
std::string HttpLogName(std::int16_t locationId, const fs::CalendarTime& now) {
  char text[64];  // clock fields of a calendar time: 22 characters at most
  (void)std::snprintf(text, sizeof text, "%03d_%02d%02d%02d%02d%02d%02d.TXT", locationId, now.year % 100, now.month,
                      now.day, now.hour, now.minute, now.second);
  return text;
}

// The kinds start at 16. ".ZI" adds 4, ".UPD" or ".INI" adds 1, and ".EXE" or ".DLL" adds 2.
// "A.UPD|B.DLL" gives 16|1|2 = 19. The tests are case-sensitive substring matches, so the caller
// passes an uppercased list.
std::uint8_t UpdateKinds(std::string_view list) {
  auto has = [&](std::string_view part) { return list.find(part) != std::string_view::npos; };
  std::uint8_t kinds = 16;
  if (has(".ZI")) kinds |= 4;
  if (has(".UPD") || has(".INI")) kinds |= 1;
  if (has(".EXE") || has(".DLL")) kinds |= 2;
  return kinds;
}

std::string HttpSummaryLine(const HttpRunContext& ctx, std::int32_t nowClock) {
  update::LogFacts facts;
  facts.logByteCount = ctx.inboxBytes;
  facts.startClock = ctx.startClock;
  facts.sizeMismatch = 0;  // the log is reached only when every size matched
  facts.updateKinds = UpdateKinds(upper(ctx.transferredList.trimmed()));
  return update::SummaryLine(ctx.state, facts, nowClock);
}

std::string HttpLocalLogLine(const fs::CalendarTime& now, std::string_view localFtp, std::string_view summary) {
  return update::LocalLogLine(update::kHttpRules, now, localFtp, summary);
}

// Writes one "2," line for each '|'-separated name, then "3,EOF". "A.UPD|B.EXE" gives "2,A.UPD",
// "2,B.EXE" and "3,EOF". The same lines go into both the uploaded log and the local log.
void WriteHttpLogDetail(HttpRunContext& ctx) {
  services::TextList items;
  services::SplitText(items, ctx.transferredList.trimmed(), "|");
  for (const std::string& item : items) appendLine(ctx.logFile, "2," + item);
  appendLine(ctx.logFile, "3,EOF");
}

void WriteHttpRemoteLog(HttpRunContext& ctx) {
  ctx.view.showStatus("Updating remote log file...");
  ctx.logFile.close();
  const fs::CalendarTime now = sys::localNow();
  const std::string name = HttpLogName(ctx.state.LOCATIONID, now);
  ctx.state.LUF.current.UPDATEFILE = name;
  ctx.logFile.setName(name);
  // A file left under this name is removed, so the log is written fresh.
  if (fs::exists(name)) fs::deleteFile(name);
  services::OpenDataFile(ctx.logFile);
  // Stored back uppercased, so the summary's kinds and both detail blocks see the same names.
  ctx.transferredList = upper(ctx.transferredList.trimmed());
  const std::string summary = HttpSummaryLine(ctx, clockOf(now));
  // The summary is kept so that the local log line after the upload can reuse it.
  ctx.logLine = summary;
  appendSummaryLine(ctx.logFile, summary);
  WriteHttpLogDetail(ctx);
  // The log is closed before the upload, so the file sent is complete.
  ctx.logFile.close();

  // A putFile takes its target folder and name from these LUF fields. The folder is the run's log
  // folder.
  ctx.state.LUF.current.FTPDIRECTORY = ctx.logFolder;
  ctx.localPath = name;
  uploadLog(ctx, name);

  // After the upload, the same logFile object is reused for the local log. It gets a line built by
  // the local-log rules and the same detail block.
  ctx.logFile.setName(std::string(kHttpLocalLogFile));
  services::OpenDataFile(ctx.logFile);
  appendLine(ctx.logFile, HttpLocalLogLine(now, ctx.state.FTP.LOCALFTP.trimmed(), ctx.logLine.trimmed()));
  WriteHttpLogDetail(ctx);
  ctx.logFile.close();
}

}  // namespace vl::http
