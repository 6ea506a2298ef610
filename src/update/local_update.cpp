#include "update/local_update.h"

#include "data/fixed_paths.h"
#include "inet/windowless_view.h"
#include "platform/fs/files.h"
#include "platform/sys/system.h"
#include "services/messages.h"
#include "update/identity_record.h"
#include "update/update_marks.h"

namespace vl::update {
namespace {

const std::string kInbox(paths::kInboxDir);
const std::string kSoftwareFlagTarget = kInbox + "SWUPD.TXT";
const std::string kSettingsTarget = kInbox + "VORPOS.INI";
const std::string kPosIdTarget(paths::kPosIdFile);

// One apply: what it works on and how far it may go. remote is null once the
// flags are to stay on the server: the journal could not be written, or an
// interrupted apply is being finished (resuming, without a window).
struct Apply {
  ProgramState& state;
  inet::RunView& view;
  const ProtocolRules& rules;
  const services::ApplyJournal& order;
  const RemoteFlags* remote;
  bool resuming;

  void status(std::string_view text) const { view.showStatus(text); }
  // Two texts of one failure: the file names spelt out, or just which file.
  void error(const std::string& named, std::string_view plain) const {
    services::ShowMessage(rules.errorsNameFiles ? named : std::string(plain), "", services::kMessageError, true);
  }
};

void softwareFlag(const Apply& a) {
  const std::string flag = kInbox + a.order.softwareFlag;
  if (!a.state.BREMOVEUPDTOKENS || !fs::exists(flag)) return;
  if (a.remote) {
    a.status(kRemovingSoftwareFlagText);
    a.remote->remove(a.remote->softwareFlag);
  }
  if (a.rules.keepSoftwareFlagTarget && fs::exists(kSoftwareFlagTarget)) return;
  if (!fs::renameFile(flag, kSoftwareFlagTarget))
    a.error("Error renaming the SWUpdTokenURL file:|" + flag + "|to:|" + kSoftwareFlagTarget,
            "Error renaming the SWUpdTokenURL file.");
}

void remoteDatabaseFlag(const Apply& a) {
  if (!a.remote || !a.state.BREMOVEUPDTOKENS || !a.order.databaseFlagFound) return;
  a.status(kRemovingDatabaseFlagText);
  a.remote->remove(a.remote->databaseFlag);
  if (a.rules.deleteDatabaseFlagText) a.remote->remove(a.remote->databaseFlagText);
}

std::string identityNames(const Apply& a) {
  if (a.rules.identityNames == IdentityNames::Downloaded) return a.order.names;
  return a.order.queuedNames + "UPDFLAGS.INI|VORPOS.INI";
}

// databaseFlagFound: the flag was in the inbox when the apply began (a
// finished earlier attempt may have renamed it already).
void identity(const Apply& a) {
  const std::string flag = kInbox + a.order.databaseFlag;
  if (a.order.databaseFlagFound) {
    if (a.resuming && !fs::exists(flag)) return;
    a.status(kUpdatingLocalFilesText);
    if (!fs::renameFile(flag, kPosIdTarget))
      a.error("Error renaming the DBUpdTokenURL file:||Source file:" + a.order.databaseFlag + "|Target file:" +
                  kPosIdTarget,
              "Error renaming the DBUpdTokenURL file.");
  } else if (a.state.AUXTRUSTEDMODE) {
    WriteTrustedIdentity(a.state, identityNames(a), a.resuming);
    if (a.rules.traceIdentity) services::ShowTrace(paths::kPosIdFile, "trustedmode", false);
  }
}

void systemSettings(const Apply& a) {
  const std::string source = kInbox + "VORPOS" + std::to_string(a.state.LOCATIONID) + ".INI";
  if (!fs::exists(source)) return;
  if (a.rules.settingsInstall == SettingsInstall::Rename) {
    if (!fs::renameFile(source, kSettingsTarget))
      services::ShowMessage("Error renaming the system settings INI file.", "", services::kMessageError, true);
  } else if (fs::copyFile(source, kSettingsTarget, false)) {
    (void)fs::deleteFile(source);  // VORPOS.INI is in place; a source left over goes when the inbox is next emptied
  } else {
    services::ShowMessage("Error copying the system settings INI file:|" + source + "|to:|" + kSettingsTarget, "",
                          services::kMessageError, true);
  }
}

void applySteps(const Apply& a) {
  softwareFlag(a);
  remoteDatabaseFlag(a);
  identity(a);
  systemSettings(a);
  a.status(kUpdateCompletedText);
  WriteUpdateMarks(a.rules, a.order.markerFile, a.order.names, a.order.registrationMark, sys::localNow());
}

services::ApplyJournal journalOf(const inet::RunContext& run, const ProtocolRules& rules, const RunNames& names,
                                 bool databaseFlag) {
  services::ApplyJournal j;
  j.protocol = rules.protocol;
  services::TakeApplyOptions(run.state, j);
  j.softwareFlag = run.softwareFlag.trimmed();
  j.databaseFlag = run.databaseFlag.trimmed();
  j.databaseFlagFound = databaseFlag;
  j.markerFile = rules.markerFile;
  j.names = names.names;
  j.queuedNames = names.queuedNames;
  j.registrationMark = names.registrationMark;
  j.installBin = run.resultCode == inet::kResultDone;
  return j;
}

}  // namespace

void ApplyLocalUpdate(inet::RunContext& run, const ProtocolRules& rules, const RunNames& names,
                      const RemoteFlags& remote) {
  const bool databaseFlag = fs::exists(kInbox + run.databaseFlag.str());
  const services::ApplyJournal order = journalOf(run, rules, names, databaseFlag);
  const bool journaled = services::BeginApply(order);
  applySteps({run.state, run.view, rules, order, journaled ? &remote : nullptr, false});
}

void FinishLocalUpdate(ProgramState& state, const services::ApplyJournal& journal) {
  const ProtocolRules* rules = RulesFor(journal.protocol);
  if (!rules) return;
  ProgramState options = state;  // the journal's values must not reach the setup window
  services::RestoreApplyOptions(options, journal);
  inet::WindowlessView view;
  applySteps({options, view, *rules, journal, nullptr, true});
}

}  // namespace vl::update
