#pragma once
// The Download command: what the setup window's Download button does once the
// form has passed its checks (setup_context.h: CheckAndDownload).
#include "app/transfer_runs.h"
#include "data/program_state.h"

namespace vl {

// Saves the settings into the INI file, makes the directory tree, runs the
// transfer of the chosen protocol and, when it reports 0, installs what
// arrived. Ends the program (ProgramHalt) when the inbox cannot be made.
// Leaves the inbox as the current directory after a successful run. The run
// shows itself in `view`.
void DownloadCommand(ProgramState& state, const TransferRuns& runs, inet::RunView& view);

// What a run that ended with 0 left in the inbox, put in place: the SQL
// template, then the till program, libraries, drivers and programs into BIN
// as one set (bin_install.h). Failures are reported; nothing else is said.
void InstallUpdate(ProgramState& state);
// Installs the files of state.inboxListing into BIN as one set; a failure
// leaves BIN as it was and is reported as the failed copy of its file.
// "Download complete." is the Download command's to say afterwards, so that
// an interrupted update finished at the start can say what fits instead.
void InstallDownloadedPrograms(ProgramState& state);

// Removes what a killed earlier run left: copy temporaries in the folders the
// program copies into (start-up folder, T1, inbox, BIN, SQL, SQL\Template)
// and the BIN set's staged files and backups (bin_install.h).
void RemoveLeftovers(const ProgramState& state);

}  // namespace vl
