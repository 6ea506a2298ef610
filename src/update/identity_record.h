#pragma once
// The terminal's own identity record, which trusted mode writes into the
// incoming POSID.TPS when no database flag came with the update.
#include <string_view>

#include "data/program_state.h"

namespace vl::update {

// Adds the till's identity record (terminal ID, computer name, location ID
// and the given '|'-joined file names) to a new or existing
// C:\VORLAN\T1\INBOX\POSID.TPS. The other fields keep what the state's PID
// buffer holds. With unlessRecorded a file that already holds a record is left
// as it is (an interrupted apply wrote it).
void WriteTrustedIdentity(ProgramState& state, std::string_view updateFiles, bool unlessRecorded = false);

}  // namespace vl::update
