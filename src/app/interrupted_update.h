#pragma once
// The apply journal as the application shell uses it (services/apply_journal.h):
// finished at the start when a killed run left one, closed after a run, and
// written for the installation into BIN.
#include "app/transfer_runs.h"
#include "data/program_state.h"

namespace vl {

inline constexpr std::string_view kInterruptedUpdateCompleted = "The interrupted update has been completed.";
inline constexpr std::string_view kJournalUnreadable =
    "The record of an interrupted update cannot be read:|";
inline constexpr std::string_view kJournalUnreadableAdvice =
    "||The update may not be complete. Contact your software supplier.";

// At the start, before the setup window waits for input: a journal found is
// finished (the local steps without the server, then BIN when it says so),
// removed, and the completion said; an unreadable one is reported and left in
// place with everything else. Otherwise a killed run's leftovers go first
// (download_command.h: RemoveLeftovers).
void FinishInterruptedUpdate(ProgramState& state, const TransferRuns& runs);

// After a run that did not end with 0: a journal it wrote means remote flags
// may be gone, so the apply is finished now as at the next start (local
// steps, then BIN when the journal says so), or the update would be lost.
void CloseUnfinishedApply(ProgramState& state, const TransferRuns& runs);

// Before the installation of a run that ended with 0: the run's local steps
// are done, so the journal names the installation alone.
void JournalInstall(const ProgramState& state);

}  // namespace vl
