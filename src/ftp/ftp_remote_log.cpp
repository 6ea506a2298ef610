/*
 * Writes the transfer log twice. The first copy is a per-run text file, uploaded to the server's
 * log folder and then deleted locally. The second is lines appended to the terminal's local FTP
 * log. Both get the same summary line followed by the update-file list lines.
 */
#include "ftp/ftp_remote_log.h"

#include "data/records.h"
#include "ftp/ftp_log_lines.h"
#include "inet/error_report.h"
#include "platform/fs/files.h"
#include "platform/sys/system.h"
#include "services/data_file_open.h"
#include "update/log_lines.h"

namespace vl::ftp {
namespace {

// A text-driver data file whose records are single text lines.
records::DataFile textFile(std::string name) {
  records::DataFile file("ASCIIEXP", records::Driver::Text, TextLine::kLayout, TextLine::kSize);
  file.setName(std::move(name));
  return file;
}

void addLine(FtpRunContext& ctx, records::DataFile& file, std::string_view text) {
  // ASC is one shared buffer; each line overwrites it before it is added.
  ctx.state.ASC.LINE = text;
  (void)file.add(toBytes(ctx.state.ASC));
}

}  // namespace

void AddUpdateListLines(FtpRunContext& ctx, records::DataFile& file) {
  for (const std::string& line : UpdateListLines(ctx.state)) addLine(ctx, file, line);
}

void WriteFtpRemoteLog(FtpRunContext& ctx) {
  ctx.view.showStatus(kUpdatingLogText);
  const fs::CalendarTime now = sys::localNow();
  ctx.state.LogFileName = FtpLogFileName(now);
  const std::string logName = ctx.state.LogFileName.str();
  (void)fs::deleteFile(logName);

  const update::LogFacts facts{ctx.logByteCount, ctx.startClock, ctx.sizeMismatch, ctx.updateKinds};
  const std::string summary = update::SummaryLine(ctx.state, facts, update::ClockNow());
  {
    records::DataFile log = textFile(logName);
    services::OpenDataFile(log);
    addLine(ctx, log, summary);
    AddUpdateListLines(ctx, log);
  }

  // logFolder is used as the prefix as it stands, so it must end in the server's separator.
  const std::string remotePath = std::string(ctx.logFolder.trimmed()) + logName;
  inet::TryFtpOperation(ctx, inet::kOpPutLog, [&] { return ctx.ftp.putFile(logName, remotePath); });
  (void)fs::deleteFile(logName);

  records::DataFile local = textFile(std::string(kLocalFtpLogFile));
  services::OpenDataFile(local);
  // The local line takes a fresh clock reading, while the summary keeps the time taken for the
  // uploaded file.
  const std::string line =
      update::LocalLogLine(update::kFtpRules, sys::localNow(), ctx.state.FTP.LOCALFTP.trimmed(), summary);
  addLine(ctx, local, line);
  AddUpdateListLines(ctx, local);
}

}  // namespace vl::ftp
