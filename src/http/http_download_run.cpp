// The download loop of the HTTP run and the steps after it.
#include <algorithm>
#include <cctype>
#include <limits>

#include "data/fixed_paths.h"
#include "http/http_local_update.h"
#include "http/http_remote_log.h"
#include "http/http_request_engine.h"
#include "http/http_run.h"
#include "inet/error_report.h"
#include "platform/fs/files.h"
#include "platform/ui/backend.h"
#include "services/messages.h"
#include "services/text_utils.h"

namespace vl::http {
namespace {

bool startsWith(std::string_view text, std::string_view head) { return text.substr(0, head.size()) == head; }

// Rows count from 1. LUF.get() loads each row into LUF.current, which GetHttpFile then reads. With
// multiple selection, only marked rows are fetched.
void fetchEntries(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  const std::string inbox(paths::kInboxDir);
  for (std::size_t row = 1; row <= s.LUF.count(); ++row) {
    s.LUF.get(row);
    if (s.BMULTIPLESELECTION && s.LUF.current.MARK == 0) continue;
    const std::string name = s.LUF.current.UPDATEFILE.str();
    std::string localPath = inbox + name;
    ctx.remotePath = s.LUF.current.FTPDIRECTORY.str() + name;
    // Every fetched name is added to queuedNames followed by '|'.
    ctx.queuedNames = ctx.queuedNames.str() + name + "|";
    // The SQL build of the ECR is installed under the ISAM build's name.
    if (s.POSRDBMS == kRdbmsSql && name == "VLSECR_SQL.EXE")
      localPath = services::ReplaceText(localPath, "VLSECR_SQL.EXE", "VLSECR.EXE");
    ctx.localPath = localPath;
    GetHttpFile(ctx, row);
  }
}

}  // namespace

void DownloadHttpUpdates(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  // With nothing queued, the view is closed, the "nothing due" message is shown and the steps
  // after the download are skipped.
  if (s.LUF.count() == 0) {
    ctx.view.close();
    services::ShowMessage(kNothingDueText, "", services::kMessageInformation, true);
    return;
  }
  ctx.view.showStatus("Downloading updates...");
  // While inRun is set, WriteDownloadBlock saves each download under a temporary name and compares
  // its size with the remote size before renaming it.
  ctx.inRun = true;
  ctx.queuedNames = "";
  ctx.doneBytes = 0;
  fetchEntries(ctx);
  ctx.inRun = false;
  // The steps after the loop run in this order: sum the inbox, write the remote log, apply the
  // inbox update, then report completion.
  SumInboxFiles(ctx, paths::kInboxDir);
  WriteHttpRemoteLog(ctx);
  ApplyHttpInboxUpdate(ctx);
  ShowTransferComplete(ctx);
  s.transferPhase = kPhaseFinished;
  services::ShowMessage("Successfully downloaded: " + WithThousands(ctx.inboxBytes) + " bytes in " +
                            std::to_string(ctx.inboxFileCount) + " files.",
                        kCompleteCaption, services::kMessageInformation, false);
  ctx.inboxListing.free();
  ctx.listing.free();
}

void GetHttpFile(HttpRunContext& ctx, std::size_t row) {
  ProgramState& s = ctx.state;
  ctx.view.fileStarted(row);
  ctx.view.redisplay();
  s.bytesExpected = s.LUF.current.REMOTEBYTECOUNT;
  s.bytesSoFar = 0;
  s.transferPhase = kPhaseReceiving;
  ctx.requestKind = kGetFile;
  SendHttpRequest(ctx);
  // Progress adds the expected remote size of the file, not the bytes actually received, and is
  // capped at the 32-bit maximum.
  const std::int64_t done = static_cast<std::int64_t>(ctx.doneBytes) + s.LUF.current.REMOTEBYTECOUNT;
  ctx.doneBytes = static_cast<std::int32_t>(std::min<std::int64_t>(done, std::numeric_limits<std::int32_t>::max()));
  // Skipped when remoteBytes is 0, to avoid dividing by it. For example, 300 done of 1200 shows
  // 25.
  if (ctx.remoteBytes > 0)
    ctx.view.showOverallProgress(
        static_cast<std::uint8_t>(std::min<std::int64_t>(100, std::int64_t{ctx.doneBytes} * 100 / ctx.remoteBytes)));
  ctx.lastInternetError = 0;
  ctx.transferredList = ctx.transferredList.str() + s.LUF.current.UPDATEFILE.str() + "|";
  ctx.view.fileDone(row);
  ctx.view.redisplay();
}

void SumInboxFiles(HttpRunContext& ctx, std::string_view folder) {
  ctx.inboxListing.free();
  std::int64_t bytes = 0;
  for (const fs::FindEntry& found : fs::listFolder(std::string(folder) + "*.*")) {
    if (found.attributes & fs::kAttrDirectory) continue;
    FileListEntry& e = ctx.inboxListing.current;
    e = FileListEntry{};
    std::string name = found.longName;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    e.LONGNAME = name;
    // Only the low 32 bits of the size are kept.
    e.SIZE = static_cast<std::int32_t>(found.size & 0xffffffffu);
    ctx.inboxListing.add();
    // SWUPD and POSID flag files count towards the file count but not towards the byte total.
    if (!startsWith(name, "SWUPD") && !startsWith(name, "POSID")) bytes += e.SIZE;
  }
  ctx.inboxBytes = static_cast<std::int32_t>(std::min<std::int64_t>(bytes, std::numeric_limits<std::int32_t>::max()));
  ctx.inboxFileCount = static_cast<std::int32_t>(ctx.inboxListing.count());
  // The inbox listing is sorted by name only when it holds at least one file.
  if (ctx.inboxFileCount > 0) ctx.inboxListing.sort({ascending(&FileListEntry::LONGNAME)});
  ui::setCursor(ui::Cursor::Normal);
  ctx.view.redisplay();
}

void ShowTransferComplete(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  ctx.view.showStatus("Internet data transfer complete.");
  ctx.view.showConnectionStatus("OK");
  ctx.view.showFileProgress(100);
  ctx.view.showConnectionPicture(s.StatusPictures[0].trimmed());
  ctx.view.redisplay();
}

}  // namespace vl::http
