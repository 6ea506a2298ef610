#pragma once
// The local update after a transfer, the same for both runs: the remote update
// flags are deleted (when the option says so), the location's flag files in
// the inbox get the fixed names the POS programs look for, trusted mode makes
// a POSID.TPS when none came, VORPOS<id>.INI becomes VORPOS.INI, and the
// marks say what kind of update arrived. Where FTP and HTTP differ,
// ProtocolRules says how and why.
//
// The apply journal is written before the first remote flag goes; every step
// after it may run again (a renamed file is not there any more, a written
// identity record is not added twice, the marks are written anew), so that
// an interrupted apply is finished from the journal alone.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "data/program_state.h"
#include "inet/run_context.h"
#include "services/apply_journal.h"
#include "update/protocol_rules.h"

namespace vl::update {

inline constexpr std::string_view kRemovingSoftwareFlagText = "Removing software update flag...";
inline constexpr std::string_view kRemovingDatabaseFlagText = "Removing database update flag...";
inline constexpr std::string_view kUpdatingLocalFilesText = "Updating local files...";
inline constexpr std::string_view kUpdateCompletedText = "Update completed.";

// The names a run hands over besides its flags (inet::RunContext).
struct RunNames {
  std::string_view names{};           // FTP: the names fetched; HTTP: the transferred list
  std::string_view queuedNames{};     // HTTP: the names queued for download
  std::uint8_t registrationMark = 1;  // HTTP: 2 once the registration table was listed
};

// Where the run's flags are on the server, and how it deletes one: a failure
// is the run's to report (and may end the run, which ends the update too).
struct RemoteFlags {
  std::string softwareFlag;
  std::string databaseFlag;
  std::string databaseFlagText;  // where the rules delete it
  std::function<void(const std::string& remotePath)> remove;
};

// The local update of a run whose downloads are complete. When the journal
// cannot be written the flags stay on the server (the next Download fetches
// the update again) and the local steps still follow.
void ApplyLocalUpdate(inet::RunContext& run, const ProtocolRules& rules, const RunNames& names,
                      const RemoteFlags& remote);

// The local steps of an apply that a journal names, without the server (flags
// not deleted yet stay there) and without a window: at the start after a
// killed run, or after a run that ended inside the apply. A journal of no
// known protocol names no local steps.
void FinishLocalUpdate(ProgramState& state, const services::ApplyJournal& journal);

}  // namespace vl::update
