#pragma once
// Where the FTP and the HTTP run differ after their downloads. Everything
// else they do there is the same code (local_update.h, log_lines.h). Each
// entry below says why it is kept; two of them (SWUPD.TXT already there, the
// marker file's spelling) only because each run has always done so and no
// run can tell: the others are differences the technician sees on purpose.
//
//                               FTP                         HTTP
//   local log line hour         blank-filled " 9:07"        zero-filled "09:07"
//   database flag text          none                        POSID<id>.TXT deleted too
//   SWUPD.TXT already there     rename tried (and fails)    flag keeps its name
//   rename / copy errors        which file                  source and target named
//   trusted-mode UPDATEFILES    downloaded names            queued names + the INI files
//   trace after the identity    "trustedmode"               none
//   VORPOS<id>.INI              renamed                     copied, then deleted
//   marks by registration       never (DLLs only)           BIN, DAT, NewMaster
//   marker file                 ...\INBOX\UPDOK.TXT         ...\INBOX\\UPDOK.TXT
#include <string_view>

#include "services/apply_journal.h"

namespace vl::update {

// How the location's VORPOS<id>.INI becomes VORPOS.INI.
enum class SettingsInstall {
  Rename,          // fails where a VORPOS.INI is already there
  CopyThenDelete,  // replaces one; the location's copy stays when the copy fails
};

// What trusted mode writes into PID:UPDATEFILES.
enum class IdentityNames {
  Downloaded,          // the names the run fetched
  QueuedWithIniFiles,  // the names it queued, then "UPDFLAGS.INI|VORPOS.INI"
};

struct ProtocolRules {
  // The protocol as the apply journal names it.
  std::string_view protocol;
  // Both runs append to the one FTPLog.TXT, each with the clock it has always
  // written there, so that the file reads as it always has.
  bool logHourZeroFilled;
  // The HTTP software folder carries the database flag a second time, as
  // text (POSID<id>.TXT); it goes with the flag. The FTP folders have none.
  bool deleteDatabaseFlagText;
  // Kept as each run has it, though no run meets it: the inbox is emptied
  // first and neither listing takes a file named SWUPD.TXT. HTTP leaves one
  // there alone and keeps the flag's name silently; FTP tries the rename,
  // which then fails with its message.
  bool keepSoftwareFlagTarget;
  // The HTTP messages name source and target; the FTP ones only say which
  // file. Each is the text its technicians know.
  bool errorsNameFiles;
  // The HTTP identity names what was queued plus the two INI files the POS
  // programs read with it (HTTP also writes UpdFlags.INI); the FTP identity
  // names what was fetched and is confirmed by a trace message.
  IdentityNames identityNames;
  bool traceIdentity;
  // HTTP keeps the location's settings file until its copy is in place (a
  // failed copy leaves it for the next try); FTP renames it in one step.
  SettingsInstall settingsInstall;
  // Only the HTTP run lists the registration table (in the global database
  // folder), so only it can tell a registered location (BIN, DAT) from an
  // unregistered one (DLLs, NewMaster); the FTP run always marks DLLs.
  bool marksByRegistration;
  // Kept as each run has always named it: HTTP with two backslashes before
  // UPDOK.TXT. The file system takes both for the same file.
  std::string_view markerFile;
};

inline constexpr ProtocolRules kFtpRules{
    .protocol = services::kJournalFtp,
    .logHourZeroFilled = false,
    .deleteDatabaseFlagText = false,
    .keepSoftwareFlagTarget = false,
    .errorsNameFiles = false,
    .identityNames = IdentityNames::Downloaded,
    .traceIdentity = true,
    .settingsInstall = SettingsInstall::Rename,
    .marksByRegistration = false,
    .markerFile = "C:\\VORLAN\\T1\\INBOX\\UPDOK.TXT",
};

inline constexpr ProtocolRules kHttpRules{
    .protocol = services::kJournalHttp,
    .logHourZeroFilled = true,
    .deleteDatabaseFlagText = true,
    .keepSoftwareFlagTarget = true,
    .errorsNameFiles = true,
    .identityNames = IdentityNames::QueuedWithIniFiles,
    .traceIdentity = false,
    .settingsInstall = SettingsInstall::CopyThenDelete,
    .marksByRegistration = true,
    .markerFile = "C:\\VORLAN\\T1\\INBOX\\\\UPDOK.TXT",
};

// The rules of a protocol named in an apply journal; nullptr for none (a
// journal of the installation alone) or one this program does not know.
const ProtocolRules* RulesFor(std::string_view protocol);

}  // namespace vl::update
