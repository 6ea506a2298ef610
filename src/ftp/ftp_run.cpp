/*
 * Drives one FTP transfer run from the configuration check to the closing message. RunFtpTransfer
 * fills the context's folders and hands DoFtpTransfer to inet::RunUntilEnded. DoFtpTransfer clears
 * the inbox and builds the LUF list. It then fetches each entry through GetFtpFile under a
 * temporary .FTP name, relists the inbox and compares its byte total with the server's. The log is
 * written in either case, and the local update is applied only when no bytes are missing. The
 * per-entry paths live in the context's localPath, remotePath and temporaryPath.
 */
#include "ftp/ftp_run.h"

#include <string>

#include "data/fixed_paths.h"
#include "ftp/ftp_discovery.h"
#include "ftp/ftp_inbox.h"
#include "ftp/ftp_local_update.h"
#include "ftp/ftp_remote_log.h"
#include "inet/error_report.h"
#include "inet/session.h"
#include "platform/base/errors.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "platform/sys/system.h"
#include "services/messages.h"
#include "services/text_utils.h"
#include "update/log_lines.h"

namespace vl::ftp {
namespace {

constexpr std::string_view kSqlEcr = "VLSECR_SQL.EXE";

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::uint8_t updateKindsOf(std::string_view name) {
  std::uint8_t kinds = 0;
  if (contains(name, ".UPD") || contains(name, ".INI")) kinds |= kKindData;
  if (contains(name, ".EXE") || contains(name, ".DLL")) kinds |= kKindPrograms;
  if (contains(name, ".ZIP")) kinds |= kKindArchives;
  return kinds;
}

// Up to and including the first '.', then "FTP": VLSECR.EXE is fetched as VLSECR.FTP.
std::string temporaryPathOf(const std::string& localPath) {
  // The first dot of the whole path is used, so A.B.EXE becomes A.FTP; a path without a dot gets
  // ".FTP" appended.
  const std::size_t dot = localPath.find('.');
  return (dot == std::string::npos ? localPath + "." : localPath.substr(0, dot + 1)) + "FTP";
}

void markFetching(FtpRunContext& ctx, std::size_t entry) {
  ctx.view.fileStarted(entry);
  ctx.view.redisplay();
}

void markDone(FtpRunContext& ctx, std::size_t entry) {
  const UpdateFileEntry& file = ctx.state.LUF.at(entry);
  // The bar shows the percentage of the server's listed total fetched so far. For example, 2,000
  // of 8,000 bytes done shows 25, and an empty total shows 100.
  ctx.doneByteTotal += file.REMOTEBYTECOUNT;
  const double total = static_cast<double>(ctx.remoteByteTotal);
  ctx.view.showOverallProgress(
      static_cast<std::uint8_t>(total > 0 ? static_cast<double>(ctx.doneByteTotal) * 100.0 / total : 100.0));
  ctx.lastError = 0;
  // Each name is followed by '|', and ApplyFtpUpdate passes this list on to the local update.
  ctx.downloadedNames = std::string(ctx.downloadedNames.trimmed()) + file.UPDATEFILE.str() + "|";
  ctx.view.fileDone(entry);
}

// Tries the download until it succeeds; false when the server refused the
// file (left out silently: the size check will tell).
bool fetchWithRetries(FtpRunContext& ctx) {
  ctx.attempts = 0;
  for (;;) {
    // Any file already at the final local path is removed before every attempt.
    if (fs::exists(ctx.localPath)) (void)fs::deleteFile(ctx.localPath);
    if (ctx.ftp.getFile(ctx.remotePath, ctx.temporaryPath, false)) return true;
    // On this error the file is skipped without a message and lastError is cleared. The rename and
    // the done mark are then skipped, so its bytes never reach the inbox total.
    if (platform::lastWinError() == net::kErrorInternetExtendedError) {
      ctx.lastError = 0;
      return false;
    }
    // CountFailedAttempt decides when the attempts are spent; until then the loop tries again.
    if (!inet::CountFailedAttempt(ctx)) continue;
    ctx.operationName = inet::kOpGetFile;
    inet::ReportFtpInternetError(ctx);  // ends the run
    return false;
  }
}

void downloadAll(FtpRunContext& ctx) {
  ctx.updateKinds = 0;
  ctx.view.showStatus(kDownloadingText);
  ctx.listTracking = true;
  ctx.doneByteTotal = 0;
  const std::size_t count = ctx.state.LUF.count();
  for (std::size_t i = 1; i <= count; ++i) {
    const UpdateFileEntry file = ctx.state.LUF.at(i);
    const std::string name = file.UPDATEFILE.str();
    ctx.localPath = std::string(paths::kInboxDir) + name;
    ctx.remotePath = file.FTPDIRECTORY.str() + name;
    // On SQL terminals, VLSECR_SQL.EXE is stored in the inbox as VLSECR.EXE, while the remote path
    // keeps the server's name.
    if (ctx.state.POSRDBMS == kRdbmsSql && name == kSqlEcr)
      ctx.localPath = services::ReplaceText(ctx.localPath, kSqlEcr, "VLSECR.EXE");
    GetFtpFile(ctx, i);
    // Kinds are collected from every listed name, whether or not its download succeeded.
    ctx.updateKinds |= updateKindsOf(name);
  }
}

void reportShortTransfer(FtpRunContext& ctx) {
  ctx.state.transferPhase = kPhaseFinished;
  // Nothing of this transfer may be installed: the run is not done.
  if (ctx.resultCode == inet::kResultDone) ctx.resultCode = inet::kResultNotDone;
  services::ShowMessage("Source data transfer size: " + GroupedNumber(ctx.remoteByteTotal) + " bytes." +
                            "||Downloaded data transfer size: " + GroupedNumber(ctx.localByteTotal) + " bytes." +
                            "||The file update will not take place.",
                        kTransferErrorCaption, services::kMessageWarning, false);
}

void reportSuccess(FtpRunContext& ctx) {
  ctx.state.transferPhase = kPhaseFinished;
  services::ShowMessage("Successfully downloaded: " + GroupedNumber(ctx.localByteTotal) + " bytes in " +
                            std::to_string(ctx.localFileCount) + " files.",
                        kTransferDoneCaption, services::kMessageInformation, false);
}

// The previous run's lists are cleared, and the inbox is then listed and deleted. This way the
// inbox afterwards holds only this run's files, which keeps localByteTotal comparable with
// remoteByteTotal.
void prepareRun(FtpRunContext& ctx) {
  ProgramState& state = ctx.state;
  ctx.listing.free();
  state.LUF.free();
  state.LUF.current = UpdateFileEntry{};
  ctx.remoteByteTotal = 0;
  ctx.view.showOverallProgress(0);
  ListInbox(ctx);
  ClearInbox(ctx);
  ctx.view.open(inet::TransferProtocol::Ftp);
  ctx.view.redisplay();
  if (!ctx.ftp.isOpen()) inet::OpenFtpSession(ctx);
  if (!ctx.ftp.isOpen()) inet::EndFtpRun(ctx);
}

}  // namespace

std::string GroupedNumber(std::int64_t value) {
  std::string digits = std::to_string(value < 0 ? -value : value);
  // Commas are inserted from the right in steps of three. For 1234567 (seven digits), inserts at 4
  // and then 1 give 1,234,567; values under 1000 get none.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

void GetFtpFile(FtpRunContext& ctx, std::size_t entry) {
  if (ctx.listTracking) markFetching(ctx, entry);
  const UpdateFileEntry& file = ctx.state.LUF.at(entry);
  ctx.state.bytesExpected = file.REMOTEBYTECOUNT;
  ctx.state.bytesSoFar = 0;
  ctx.state.transferPhase = kPhaseReceiving;
  ctx.temporaryPath = temporaryPathOf(ctx.localPath);
  if (!fetchWithRetries(ctx)) return;
  // The download keeps its temporary name until the fetch succeeds. A failed rename is reported,
  // but the entry is still marked done.
  if (!fs::renameFile(ctx.temporaryPath, ctx.localPath))
    services::ShowMessage("Error renaming the downloaded file: |" + ctx.temporaryPath, "", services::kMessageError,
                          true);
  if (ctx.listTracking) markDone(ctx, entry);
  ctx.view.redisplay();
}

void DoFtpTransfer(FtpRunContext& ctx) {
  prepareRun(ctx);
  FindFtpUpdates(ctx);
  ctx.view.showStatus("");
  ctx.view.showConnectionStatus("");
  ctx.view.redisplay();
  // When nothing was chosen, the view closes and the session is closed, and the run returns with
  // no log and no update.
  if (ctx.state.LUF.count() == 0) {
    ctx.view.close();
    services::ShowMessage(kNoUpdatesText, "", services::kMessageInformation, true);
    inet::CloseFtpSession(ctx);
    return;
  }
  downloadAll(ctx);
  CountInboxFiles(ctx);
  // Only a shortfall counts; more bytes in the inbox than were listed still counts as complete.
  ctx.sizeMismatch = ctx.localByteTotal < ctx.remoteByteTotal ? 1 : 0;
  ctx.logByteCount = ctx.localByteTotal;
  // The log is written before the decision, so a short transfer is logged as well, with
  // sizeMismatch set.
  WriteFtpRemoteLog(ctx);
  if (ctx.sizeMismatch) {
    reportShortTransfer(ctx);
  } else {
    ApplyFtpUpdate(ctx);
    reportSuccess(ctx);
  }
  inet::CloseFtpSession(ctx);
}

}  // namespace vl::ftp

namespace vl {

// A blank LOCALFTP stops the run before any connection and returns not done.
int RunFtpTransfer(ProgramState& state, inet::RunView& view) {
  ftp::FtpRunContext ctx(state, view);
  if (state.FTP.LOCALFTP.blank()) {
    services::ShowMessage(ftp::kNotRegisteredText, "", services::kMessageWarning, true);
    return inet::kResultNotDone;
  }
  ctx.startClock = update::ClockNow();
  ctx.savedDirectory = fs::currentDirectory();
  ctx.folders = ftp::FtpFolderLayout(state.FTP.LOCALFTP, state.LOCATIONID);
  ctx.logFolder = ctx.folders.logFolder;
  ctx.softwareFolder = ctx.folders.softwareBase;
  ctx.databaseFolder = ctx.folders.databaseFolder;
  ctx.softwareFlag = ctx.folders.softwareFlag;
  ctx.databaseFlag = ctx.folders.databaseFlag;
  ctx.dialMode = inet::kDialNever;
  // After the body, a session still open is closed and EndFtpRun follows; RunUntilEnded supplies
  // the run's result.
  return inet::RunUntilEnded(ctx, [&ctx] {
    ftp::DoFtpTransfer(ctx);
    if (ctx.connected()) inet::CloseFtpSession(ctx);
    inet::EndFtpRun(ctx);
  });
}

}  // namespace vl
