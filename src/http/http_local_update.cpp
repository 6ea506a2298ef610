// Turning the files of an HTTP download into an update the POS programs take.
#include "http/http_local_update.h"

#include "data/fixed_paths.h"
#include "data/ini_keys.h"
#include "ftp/ftp_local_update.h"
#include "ftp/ftp_log_lines.h"
#include "http/http_request_engine.h"
#include "inet/error_report.h"
#include "inet/windowless_view.h"
#include "platform/profile/profile.h"
#include "platform/sys/system.h"
#include "services/apply_journal.h"
#include "services/messages.h"

namespace vl::http {
namespace {

const std::string kInbox(paths::kInboxDir);
const std::string kSoftwareFlagTarget = kInbox + "SWUPD.TXT";
const std::string kSettingsTarget = kInbox + "VORPOS.INI";

void showError(const std::string& text) { services::ShowMessage(text, "", services::kMessageError, true); }

void deleteRemoteFlag(HttpRunContext& ctx, std::string_view folder, std::string_view flag) {
  ctx.remotePath = std::string(folder) + std::string(flag);
  ctx.retryCount = 0;
  for (;;) {
    ctx.requestKind = kDelFile;
    SendHttpRequest(ctx);
    if (ctx.done) return;
    if (++ctx.retryCount > ctx.retryLimit) {
      ctx.operationName = inet::kOpDelete;
      if (!inet::ReportHttpInternetError(ctx)) return;
    }
  }
}

// deleteRemote is false once the flags are to stay on the server: the journal
// could not be written, or an interrupted apply is being finished.
void applySoftwareFlag(HttpRunContext& ctx, bool deleteRemote) {
  const std::string flag = kInbox + ctx.softwareFlag.str();
  if (!fs::exists(flag) || !ctx.state.BREMOVEUPDTOKENS) return;
  if (deleteRemote) {
    ctx.view.showStatus("Removing software update flag...");
    deleteRemoteFlag(ctx, ctx.softwareFolder.trimmed(), ctx.softwareFlag.trimmed());
  }
  if (fs::exists(kSoftwareFlagTarget)) return;
  if (!fs::renameFile(flag, kSoftwareFlagTarget))
    showError("Error renaming the SWUpdTokenURL file:|" + flag + "|to:|" + kSoftwareFlagTarget);
}

void applyDatabaseFlag(HttpRunContext& ctx) {
  const std::string flag = kInbox + ctx.databaseFlag.str();
  if (!fs::exists(flag) || !ctx.state.BREMOVEUPDTOKENS) return;
  ctx.view.showStatus("Removing database update flag...");
  deleteRemoteFlag(ctx, ctx.databaseFolder.trimmed(), ctx.databaseFlag.trimmed());
  deleteRemoteFlag(ctx, ctx.softwareFolder.trimmed(), ctx.databaseFlagText.trimmed());
}

// databaseFlag: the flag was in the inbox when the apply began (a finished
// earlier attempt may have renamed it already).
void applyIdentity(HttpRunContext& ctx, bool databaseFlag, bool resuming) {
  const std::string flag = kInbox + ctx.databaseFlag.str();
  if (databaseFlag) {
    if (resuming && !fs::exists(flag)) return;
    ctx.view.showStatus("Updating local files...");
    if (!fs::renameFile(flag, paths::kPosIdFile))
      showError("Error renaming the DBUpdTokenURL file:||Source file:" + ctx.databaseFlag.str() +
                "|Target file:" + std::string(paths::kPosIdFile));
  } else if (ctx.state.AUXTRUSTEDMODE) {
    ftp::WriteTrustedIdentity(ctx.state, ctx.queuedNames.str() + "UPDFLAGS.INI|VORPOS.INI", resuming);
  }
}

void applySystemSettings(HttpRunContext& ctx) {
  const std::string source = kInbox + "VORPOS" + std::to_string(ctx.state.LOCATIONID) + ".INI";
  if (!fs::exists(source)) return;
  if (fs::copyFile(source, kSettingsTarget, false))
    fs::deleteFile(source);
  else
    showError("Error copying the system settings INI file:|" + source + "|to:|" + kSettingsTarget);
}

services::ApplyJournal journalOf(const HttpRunContext& ctx, bool databaseFlag) {
  services::ApplyJournal j;
  j.protocol = services::kJournalHttp;
  services::TakeApplyOptions(ctx.state, j);
  j.softwareFlag = ctx.softwareFlag.trimmed();
  j.databaseFlag = ctx.databaseFlag.trimmed();
  j.databaseFlagFound = databaseFlag;
  j.markerFile = ctx.updateMarkerFile.trimmed();
  j.names = ctx.transferredList.trimmed();
  j.queuedNames = ctx.queuedNames.trimmed();
  j.registrationMark = ctx.registrationMark;
  j.installBin = ctx.resultCode == inet::kResultDone;
  return j;
}

}  // namespace

void WriteUpdateMarks(HttpRunContext& ctx, const fs::CalendarTime& now) {
  const std::string marker = ctx.updateMarkerFile.str();
  const std::string_view list = ctx.transferredList.trimmed();
  const bool libraries = list.find(".DLL") != std::string_view::npos;
  profile::writeString(marker, ini::kSectionVLSPOSBOH, ini::kKeyUpdate, ftp::UpdateStampText(now));
  if (list.find("VLSECR") != std::string_view::npos)
    profile::writeString(marker, ini::kSectionSoftwareUpdates, ini::kKeyVLSECR, "1");
  if (ctx.registrationMark == 1 && libraries)
    profile::writeString(marker, ini::kSectionSoftwareUpdates, ini::kKeyDLLs, "1");
  if (ctx.registrationMark == 2 && libraries)
    profile::writeString(marker, ini::kSectionSoftwareUpdates, ini::kKeyBIN, "1");
  if (ctx.registrationMark == 2) profile::writeString(marker, ini::kSectionDatabaseUpdates, ini::kKeyDAT, "1");
  if (ctx.registrationMark == 1)
    profile::writeString(paths::kUpdFlagsIniFile, ini::kSectionPassedFlags, ini::kKeyNewMaster, "1");
}

namespace {

// The steps after the remote flags: each may run again after an interrupted
// apply (a renamed flag is not there any more, the marks are written anew).
void applyLocalSteps(HttpRunContext& ctx, bool databaseFlag, bool resuming) {
  applyIdentity(ctx, databaseFlag, resuming);
  applySystemSettings(ctx);
  ctx.view.showStatus("Update completed.");
  WriteUpdateMarks(ctx, sys::localNow());
}

}  // namespace

void ApplyHttpInboxUpdate(HttpRunContext& ctx) {
  const bool databaseFlag = fs::exists(kInbox + ctx.databaseFlag.str());
  const bool journaled = services::BeginApply(journalOf(ctx, databaseFlag));
  applySoftwareFlag(ctx, journaled);
  if (journaled) applyDatabaseFlag(ctx);
  applyLocalSteps(ctx, databaseFlag, false);
}

void FinishHttpInboxUpdate(ProgramState& state, const services::ApplyJournal& journal) {
  ProgramState options = state;  // the journal's values must not reach the setup window
  services::RestoreApplyOptions(options, journal);
  inet::WindowlessView view;
  HttpRunContext ctx(options, view);
  ctx.softwareFlag = journal.softwareFlag;
  ctx.databaseFlag = journal.databaseFlag;
  ctx.updateMarkerFile = journal.markerFile;
  ctx.transferredList = journal.names;
  ctx.queuedNames = journal.queuedNames;
  ctx.registrationMark = journal.registrationMark;
  applySoftwareFlag(ctx, false);
  applyLocalSteps(ctx, journal.databaseFlagFound, true);
}

}  // namespace vl::http
