// RunHttpTransfer: checks, the transfer window and its events.
#include "http/http_run.h"

#include <cctype>

#include "data/day_number.h"
#include "data/fixed_paths.h"
#include "http/http_listing.h"
#include "inet/session.h"
#include "platform/fs/files.h"
#include "platform/sys/system.h"
#include "services/messages.h"

namespace vl::http {
namespace {

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

// Rebuilds inboxListing from the folder, skipping hidden, system and directory entries. A missing
// short name falls back to the long name. Only the low 32 bits of the size are kept: a
// 5,368,709,120-byte file is listed as 1,073,741,824.
void listInbox(HttpRunContext& ctx, std::string_view folder) {
  ctx.inboxListing.free();
  for (const fs::FindEntry& found : fs::listFolder(std::string(folder) + "*.*")) {
    if (found.attributes & (fs::kAttrHidden | fs::kAttrSystem | fs::kAttrDirectory)) continue;
    FileListEntry& e = ctx.inboxListing.current;
    e = FileListEntry{};
    e.LONGNAME = found.longName;
    e.FILENAME = found.shortName.empty() ? found.longName : found.shortName;
    e.SIZE = static_cast<std::int32_t>(found.size & 0xffffffffu);
    e.ATTRIB = found.attributes;
    ctx.inboxListing.add();
  }
}

// Server folders are derived from LOCALFTP. "SHOP1" gives "/FTP/ASP/SHOP1/FTPLog/" and
// "/FTP/ASP/SHOP1/Updates/". The flag names carry the location id: 42 gives SWUPD42.TXT,
// POSID42.TPS and POSID42.TXT.
void prepareRun(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  s.StatusPictures = {FixedText<29>(kGreenBall), FixedText<29>(kBlueBall), FixedText<29>(kRedBall),
                      FixedText<29>(kYellowBall)};
  ctx.blockSize = kBlockSize;
  const fs::CalendarTime now = sys::localNow();
  ctx.startClock = timeOfDay(now.hour, now.minute, now.second, now.millisecond / 10);
  const std::string local(s.FTP.LOCALFTP.trimmed());
  ctx.logFolder = "/FTP/ASP/" + local + "/FTPLog/";
  ctx.softwareFolder = SoftwareFolderOf(local);
  ctx.databaseFolder = "/FTP/ASP/" + local + "/Updates/";
  ctx.globalDatabaseFolder = "/FTP/ASP/" + s.FTP.GLOBALFTP.str() + "/Updates/";
  // The inbox must be listed first, because ClearHttpInbox deletes exactly the files in
  // inboxListing.
  listInbox(ctx, paths::kInboxDir);
  ClearHttpInbox(ctx);
  ctx.dialMode = inet::kDialHttp;
  ctx.listing.free();
  s.LUF.free();
  s.LUF.current = UpdateFileEntry{};
  // The marks and the choice to use them belong to one preview: a run
  // without one fetches every file found.
  s.BMULTIPLESELECTION = 0;
  ctx.remoteBytes = 0;
  ctx.view.showOverallProgress(0);
  const std::string id = std::to_string(s.LOCATIONID);
  ctx.softwareFlag = "SWUPD" + id + ".TXT";
  ctx.databaseFlag = "POSID" + id + ".TPS";
  ctx.databaseFlagText = "POSID" + id + ".TXT";
}

// LUF records are numbered from 1. Each one is read, given the mark and written back with put.
void clearMarks(ProgramState& s, std::uint8_t mark) {
  for (std::size_t i = 1; i <= s.LUF.count(); ++i) {
    s.LUF.get(i);
    s.LUF.current.MARK = mark;
    s.LUF.put();
  }
}

// Connects and discovers; false when the download is to start at once.
bool openedWindow(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  // An open session is reused. The second isOpen check hands the run to EndHttpRun when opening
  // failed.
  if (!ctx.http.isOpen()) inet::OpenHttpSession(ctx);
  if (!ctx.http.isOpen()) inet::EndHttpRun(ctx);
  FindHttpUpdates(ctx);
  ctx.view.showStatus("");
  ctx.view.redisplay();
  // Without a preview, false makes the Opened handler download at once. With a preview, the loop
  // waits for Continue.
  if (!s.BPREVIEWUPDATELIST) return false;
  ctx.view.showReview(true);
  if (s.BMULTIPLESELECTION) ctx.view.setListMarks(true);
  ctx.view.redisplay();
  return true;
}

void sortList(HttpRunContext& ctx) {
  ProgramState& s = ctx.state;
  // Sorting by name orders on UPDATEFILE. Any other order sorts ascending by REMOTEKBCOUNT.
  if (s.BSORTORDER == kSortByName)
    s.LUF.sort({ascending(&UpdateFileEntry::UPDATEFILE)});
  else
    s.LUF.sort({ascending(&UpdateFileEntry::REMOTEKBCOUNT)});
  ctx.view.redisplay();
}

// Handles one thing done in the window; true when the event loop is to end.
bool handled(HttpRunContext& ctx, inet::ViewEvent event) {
  ProgramState& s = ctx.state;
  switch (event) {
    case inet::ViewEvent::Opened:
      if (openedWindow(ctx)) return false;
      DownloadHttpUpdates(ctx);
      return true;
    case inet::ViewEvent::Continue:
      DownloadHttpUpdates(ctx);
      return true;
    case inet::ViewEvent::Cancel:
    case inet::ViewEvent::Closed:  // closing the window is a Cancel: nothing may be installed
      ctx.resultCode = inet::kResultNotDone;
      return true;
    // Switching selection mode drops every mark. The mark boxes are then shown according to the
    // current BMULTIPLESELECTION value.
    case inet::ViewEvent::MultipleSelection:
      clearMarks(s, 0);
      ctx.view.setListMarks(s.BMULTIPLESELECTION != 0);
      ctx.view.redisplay();
      return false;
    case inet::ViewEvent::SelectAll:
    case inet::ViewEvent::DeselectAll:
      clearMarks(s, event == inet::ViewEvent::SelectAll ? 1 : 0);
      ctx.view.redisplay();
      return false;
    case inet::ViewEvent::SortOrder:
      sortList(ctx);
      return false;
    default:
      return false;
  }
}

void runWindow(HttpRunContext& ctx) {
  ctx.view.open(inet::TransferProtocol::Http);
  // Events are taken until the view reports Ended or a handler returns true.
  for (inet::ViewEvent event = ctx.view.nextEvent(); event != inet::ViewEvent::Ended; event = ctx.view.nextEvent()) {
    if (handled(ctx, event)) return;
  }
}

}  // namespace

// Trailing blanks are trimmed and only the part before the first '/' is kept, then the result is
// uppercased. "shop1/north  " gives "/FTP/ASP/SHOP1/BIN/".
std::string SoftwareFolderOf(std::string_view localFtp) {
  while (!localFtp.empty() && localFtp.back() == ' ') localFtp.remove_suffix(1);
  return upper("/FTP/ASP/" + std::string(localFtp.substr(0, localFtp.find('/'))) + "/BIN/");
}

void ClearHttpInbox(HttpRunContext& ctx) {
  for (const FileListEntry& entry : ctx.inboxListing.entries()) {
    ctx.state.WorkFileName = std::string(paths::kInboxDir) + entry.LONGNAME.str();
    // A failed delete is reported and the loop goes on with the next file.
    if (!fs::deleteFile(ctx.state.WorkFileName.trimmed()))
      services::ShowMessage("Error removing the update file:" + ctx.state.WorkFileName.str() + " from the Inbox directory.",
                            "", services::kMessageError, true);
  }
}

int RunHttp(ProgramState& state, inet::RunView& view) {
  HttpRunContext ctx(state, view);
  ctx.runResult = inet::kResultDone;
  // Starts at 1. ParseHttpListing raises it to 2 when the registration table is listed.
  ctx.registrationMark = 1;
  const std::string_view wholeFolder = state.FTP.LOCALFTP.whole();
  // whole() is searched, so the test covers the field's full width.
  if (wholeFolder.find("QUILLAN") != std::string_view::npos) {
    services::ShowMessage(kQuillanNote, "", services::kMessageInformation, true);
    ctx.runDllList = QuillanDllList();
  } else {
    ctx.runDllList = std::string(kFullDllList);
  }
  // A blank LOCALFTP ends the run before anything is prepared or opened.
  if (state.FTP.LOCALFTP.blank()) {
    services::ShowMessage(kNotRegisteredText, "", services::kMessageWarning, true);
    return inet::kResultNotDone;
  }
  prepareRun(ctx);
  // After the window loop ends, a connected session is closed and the run is ended through
  // EndHttpRun.
  return inet::RunUntilEnded(ctx, [&] {
    runWindow(ctx);
    if (ctx.connected()) inet::CloseHttpSession(ctx);
    inet::EndHttpRun(ctx);
  });
}

}  // namespace vl::http

namespace vl {

// The public entry point outside the http namespace, forwarding to RunHttp.
int RunHttpTransfer(ProgramState& state, inet::RunView& view) { return http::RunHttp(state, view); }

}  // namespace vl
