/*
 * Builds the list of update files to fetch. FindFtpUpdates lists the software folder and then the
 * database folder, each through QueueFtpUpdates. ListFtpFolder fills ctx.listing from the server's
 * find results through TakeListingEntry. QueueFtpUpdates then asks ChooseFtpUpdate about each
 * listed name and appends the chosen ones to ctx.state.LUF, adding their sizes to
 * ctx.remoteByteTotal. listedFolder and listingMode must be set before each QueueFtpUpdates call.
 */
#include "ftp/ftp_discovery.h"

#include <string>

#include "inet/error_report.h"
#include "inet/session.h"
#include "platform/base/errors.h"
#include "services/messages.h"
#include "services/remote_name.h"

namespace vl::ftp {
namespace {

// A find that ends with the no-more-files error only means the folder has no further entries, so
// only other errors are reported, under the given operation name.
void reportUnlessNoMoreFiles(FtpRunContext& ctx, std::string_view operation) {
  if (platform::lastWinError() == net::kErrorNoMoreFiles) return;
  ctx.operationName = operation;
  inet::ReportFtpInternetError(ctx);
}

// A fresh connection for every folder after the first.
void connectForListing(FtpRunContext& ctx) {
  if (ctx.folderListed) inet::CloseFtpSession(ctx);
  if (!ctx.ftp.isOpen()) inet::OpenFtpSession(ctx);
  if (!ctx.ftp.isOpen()) inet::EndFtpRun(ctx);
}

// The buffer is reset first so that no field of the previous entry carries over. FTPDIRECTORY
// records the folder being listed, which downloadAll later joins with the name to form the remote
// path.
void queueEntry(FtpRunContext& ctx, const FileListEntry& listed, std::uint8_t sortOrder) {
  UpdateFileEntry& entry = ctx.state.LUF.current;
  entry = UpdateFileEntry{};
  entry.UPDATEFILE = listed.LONGNAME.trimmed();
  entry.REMOTEKBCOUNT = KilobyteCount(listed.SIZE);
  entry.FTPDIRECTORY = ctx.listedFolder;
  entry.REMOTEBYTECOUNT = listed.SIZE;
  entry.SORTORDER = sortOrder;
  ctx.state.LUF.add();
  ctx.remoteByteTotal += listed.SIZE;
}

}  // namespace

// downloadedNames and lastError are cleared before the first folder. LUF is not freed between the
// two calls, so the database entries join the software ones, and the second sort orders the
// combined list.
void FindFtpUpdates(FtpRunContext& ctx) {
  ctx.listedFolder = ctx.folders.softwareFolder;
  ctx.listingMode = kListingSoftware;
  ctx.view.showStatus(kCheckingSoftwareText);
  ctx.view.redisplay();
  ctx.downloadedNames = "";
  ctx.lastError = 0;
  QueueFtpUpdates(ctx);

  ctx.view.showStatus(kCheckingDatabaseText);
  ctx.listingMode = kListingDatabase;
  ctx.listedFolder = ctx.folders.databaseFolder;
  ctx.lastError = 0;
  QueueFtpUpdates(ctx);
}

void QueueFtpUpdates(FtpRunContext& ctx) {
  ListFtpFolder(ctx);
  ctx.state.LUF.current = UpdateFileEntry{};
  for (const FileListEntry& listed : ctx.listing.entries()) {
    const std::uint8_t sortOrder = ChooseFtpUpdate(listed.LONGNAME.trimmed(), ctx.listingMode, ctx.state);
    if (sortOrder != kSkip) queueEntry(ctx, listed, sortOrder);
  }
  // The list is ordered by SORTORDER, with larger files first within one order. For example, order
  // 1 with sizes 500 and 900 plus order 2 gives 900, 500, then the order-2 file. Equal keys keep
  // their listing order. Sorting leaves LUF with no current entry.
  ctx.state.LUF.sort({ascending(&UpdateFileEntry::SORTORDER), descending(&UpdateFileEntry::REMOTEBYTECOUNT)});
}

void ListFtpFolder(FtpRunContext& ctx) {
  ctx.listing.free();
  connectForListing(ctx);
  ctx.view.showStatus(kListingText);
  // The pattern is appended directly to the folder, so listedFolder must end in the server's
  // separator.
  const std::string pattern = ctx.listedFolder + "*.*";
  net::FtpFind find;
  net::FindData found;
  if (ctx.ftp.findFirst(pattern, found, find)) {
    TakeListingEntry(ctx, found);
    while (find.next(found)) TakeListingEntry(ctx, found);
    reportUnlessNoMoreFiles(ctx, inet::kOpFindNextFile);
  } else {
    reportUnlessNoMoreFiles(ctx, inet::kOpFindFirstFile);
  }
  // This is set even when the listing failed, so the next folder still gets a fresh connection.
  ctx.folderListed = true;
  ctx.view.redisplay();
}

// Names are upper-cased before they are judged and stored. Rejected names or sizes are announced
// to the user and left out of the listing; ignored entries are dropped silently.
void TakeListingEntry(FtpRunContext& ctx, const net::FindData& found) {
  const std::string name = UpperName(found.name);
  switch (JudgeListedEntry(name, found.size)) {
    case ListedEntry::Ignored:
      return;
    case ListedEntry::InvalidName:
      services::ShowMessage(services::InvalidRemoteNameText(name), "", services::kMessageWarning, true);
      return;
    case ListedEntry::InvalidSize:
      services::ShowMessage(services::InvalidByteSizeText(name), "", services::kMessageWarning, true);
      return;
    case ListedEntry::Kept:
      break;
  }
  FileListEntry& entry = ctx.listing.current;
  entry = FileListEntry{};
  entry.LONGNAME = name;
  entry.SIZE = static_cast<std::int32_t>(found.size);
  ctx.listing.add();
}

}  // namespace vl::ftp
