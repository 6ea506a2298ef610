#include "ftp/ftp_local_update.h"

#include <cstdio>
#include <vector>

#include "data/fixed_paths.h"
#include "data/ini_keys.h"
#include "data/records.h"
#include "ftp/ftp_log_lines.h"
#include "inet/error_report.h"
#include "inet/windowless_view.h"
#include "platform/profile/profile.h"
#include "platform/records/data_file.h"
#include "platform/sys/system.h"
#include "services/data_file_open.h"
#include "services/apply_journal.h"
#include "services/messages.h"

namespace vl::ftp {
namespace {

std::string inboxFile(std::string_view name) { return std::string(paths::kInboxDir) + std::string(name); }

void renameInInbox(std::string_view from, std::string_view to, std::string_view failureText) {
  if (fs::renameFile(inboxFile(from), inboxFile(to))) return;
  services::ShowMessage(failureText, "", services::kMessageError, true);
}

// A failed deletion is reported once after four tries; the run goes on.
void deleteRemoteFlag(FtpRunContext& ctx, std::string_view status, const std::string& remotePath) {
  ctx.view.showStatus(status);
  inet::TryFtpOperation(ctx, inet::kOpDelete, [&] { return ctx.ftp.deleteFile(remotePath); });
}

void writeMarker(FtpRunContext& ctx) {
  (void)profile::writeString(ctx.markerFile, ini::kSectionVLSPOSBOH, ini::kKeyUpdate,
                             UpdateStampText(sys::localNow()));
  const std::string_view names = ctx.downloadedNames.trimmed();
  if (names.find("VLSECR") != std::string_view::npos)
    (void)profile::writeString(ctx.markerFile, ini::kSectionSoftwareUpdates, ini::kKeyVLSECR, "1");
  if (names.find(".DLL") != std::string_view::npos)
    (void)profile::writeString(ctx.markerFile, ini::kSectionSoftwareUpdates, ini::kKeyDLLs, "1");
}

// What happens to the remote flags: deleted, kept on the server (no
// journal), or left as they are by an interrupted apply being finished.
enum class Remote { Delete, Keep, Resuming };

// databaseFlag: the flag was in the inbox when the apply began. Each step may
// run again after an interrupted apply: a renamed file is not there any more,
// a written identity record is not added twice, the marks are written anew.
void applySteps(FtpRunContext& ctx, bool databaseFlag, Remote remote) {
  const FtpFolders& f = ctx.folders;
  const bool removeFlags = ctx.state.BREMOVEUPDTOKENS != 0;
  const bool deleteRemote = remote == Remote::Delete;
  if (removeFlags && fs::exists(inboxFile(f.softwareFlag))) {
    if (deleteRemote)
      deleteRemoteFlag(ctx, kRemovingSoftwareFlagText, std::string(kRemoteRoot) + f.softwareBase + "/" + f.softwareFlag);
    renameInInbox(f.softwareFlag, "SWUPD.TXT", "Error renaming the SWUpdTokenURL file.");
  }
  if (removeFlags && databaseFlag && deleteRemote) {
    deleteRemoteFlag(ctx, kRemovingDatabaseFlagText,
                     std::string(kRemoteRoot) + ctx.state.FTP.LOCALFTP.str() + "/Updates/" + f.databaseFlag);
  }
  if (databaseFlag) {
    if (remote != Remote::Resuming || fs::exists(inboxFile(f.databaseFlag))) {
      ctx.view.showStatus(kUpdatingLocalFilesText);
      renameInInbox(f.databaseFlag, "POSID.TPS", "Error renaming the DBUpdTokenURL file.");
    }
  } else if (ctx.state.AUXTRUSTEDMODE) {
    WriteTrustedIdentity(ctx.state, ctx.downloadedNames.trimmed(), remote == Remote::Resuming);
    services::ShowTrace(paths::kPosIdFile, "trustedmode", false);
  }
  const std::string settings = "VORPOS" + std::to_string(ctx.state.LOCATIONID) + ".INI";
  if (fs::exists(inboxFile(settings)))
    renameInInbox(settings, "VORPOS.INI", "Error renaming the system settings INI file.");
  ctx.view.showStatus(kUpdateCompletedText);
  writeMarker(ctx);
}

services::ApplyJournal journalOf(const FtpRunContext& ctx, bool databaseFlag) {
  services::ApplyJournal j;
  j.protocol = services::kJournalFtp;
  services::TakeApplyOptions(ctx.state, j);
  j.softwareFlag = ctx.folders.softwareFlag;
  j.databaseFlag = ctx.folders.databaseFlag;
  j.databaseFlagFound = databaseFlag;
  j.markerFile = ctx.markerFile;
  j.names = ctx.downloadedNames.trimmed();
  j.installBin = ctx.resultCode == inet::kResultDone;
  return j;
}

}  // namespace

void WriteTrustedIdentity(ProgramState& state, std::string_view updateFiles, bool unlessRecorded) {
  records::DataFile posId("POSID", records::Driver::Keyed, IdentityRecord::kLayout, IdentityRecord::kSize);
  posId.setName(std::string(paths::kPosIdFile));
  services::OpenDataFile(posId);
  std::vector<std::uint8_t> record(IdentityRecord::kSize);
  if (unlessRecorded && posId.setToStart() && posId.next(record)) {
    posId.close();
    return;
  }
  state.PID.TERMID = state.TERMID;
  state.PID.COMPUTERNAME = state.ComputerName.trimmed();
  state.PID.DIALUPSERVER = state.TERMID;
  state.PID.LOCATIONID = state.LOCATIONID;
  state.PID.UPDATEFILES = updateFiles;
  (void)posId.add(toBytes(state.PID));
  posId.close();
}

std::string UpdateStampText(const fs::CalendarTime& now) {
  const int hour12 = now.hour % 12 == 0 ? 12 : now.hour % 12;
  char time[16];
  (void)std::snprintf(time, sizeof time, "%2d:%02d%s", hour12, now.minute, now.hour < 12 ? "AM" : "PM");
  return ShortDateText(now) + "-" + time;
}

void ApplyFtpUpdate(FtpRunContext& ctx) {
  const bool databaseFlag = fs::exists(inboxFile(ctx.folders.databaseFlag));
  const bool journaled = services::BeginApply(journalOf(ctx, databaseFlag));
  applySteps(ctx, databaseFlag, journaled ? Remote::Delete : Remote::Keep);
}

void FinishFtpUpdate(ProgramState& state, const services::ApplyJournal& journal) {
  ProgramState options = state;  // the journal's values must not reach the setup window
  services::RestoreApplyOptions(options, journal);
  inet::WindowlessView view;
  FtpRunContext ctx(options, view);
  ctx.folders.softwareFlag = journal.softwareFlag;
  ctx.folders.databaseFlag = journal.databaseFlag;
  ctx.markerFile = journal.markerFile;
  ctx.downloadedNames = journal.names;
  applySteps(ctx, journal.databaseFlagFound, Remote::Resuming);
}

}  // namespace vl::ftp
