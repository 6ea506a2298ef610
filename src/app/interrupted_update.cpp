#include "app/interrupted_update.h"

#include <string>

#include "app/download_command.h"
#include "services/apply_journal.h"
#include "services/messages.h"

namespace vl {
namespace {

// What the journal still names, to its end: the local steps, BIN when the
// apply was headed there, and the journal gone.
void finishApply(ProgramState& state, const TransferRuns& runs, const services::ApplyJournal& journal) {
  if (runs.finishApply) runs.finishApply(state, journal);
  if (journal.installBin) {
    ProgramState options = state;  // the journal's database kind, not the window's
    services::RestoreApplyOptions(options, journal);
    InstallUpdate(options);
  }
  (void)services::RemoveApplyJournal();
  services::ShowMessage(kInterruptedUpdateCompleted, "", services::kMessageInformation, true);
}

}  // namespace

void FinishInterruptedUpdate(ProgramState& state, const TransferRuns& runs) {
  services::ApplyJournal journal;
  const services::JournalState found = services::ReadApplyJournal(journal);
  if (found == services::JournalState::Unreadable) {
    // Left as found, and BIN with it: it is the only record of what the
    // update still needed.
    services::ShowMessage(std::string(kJournalUnreadable) + std::string(services::kApplyJournalFile) +
                              std::string(kJournalUnreadableAdvice),
                          "", services::kMessageWarning, true);
    return;
  }
  // A killed run's copies and half-done BIN set; a backup still in use at the
  // end of the last installation goes now.
  RemoveLeftovers(state);
  if (found == services::JournalState::None) return;
  finishApply(state, runs, journal);
}

void CloseUnfinishedApply(ProgramState& state, const TransferRuns& runs) {
  services::ApplyJournal journal;
  if (services::ReadApplyJournal(journal) == services::JournalState::Found) finishApply(state, runs, journal);
}

void JournalInstall(const ProgramState& state) {
  services::ApplyJournal journal;
  services::TakeApplyOptions(state, journal);
  journal.installBin = true;
  // Without the journal a kill could leave BIN half-installed; the install
  // still goes ahead, as it is all-or-nothing while the program runs.
  (void)services::WriteApplyJournal(journal);
}

}  // namespace vl
