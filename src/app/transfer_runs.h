#pragma once
// The hand-over from the Download command to a transfer run. The command
// knows only these two procedures; which code stands behind them is decided
// by the executable (defaultTransferRuns) or by a test. A run shows itself in
// the view it is handed: the main procedure's transfer window.
//
// A run's result: 0 done, 1 not configured or cancelled (or refused by the
// server), 2 ended by or after an Internet error. The Download command
// installs the downloaded programs only on 0.
#include <functional>

#include "data/program_state.h"
#include "inet/run_view.h"
#include "services/apply_journal.h"

namespace vl {

using TransferRun = std::function<int(ProgramState&, inet::RunView&)>;
// The local steps of an apply a journal names, as the run of its protocol
// makes them, without touching the server (update::FinishLocalUpdate).
using ApplyFinisher = std::function<void(ProgramState&, const services::ApplyJournal&)>;

struct TransferRuns {
  TransferRun http;
  TransferRun ftp;
  ApplyFinisher finishApply;
};

inline constexpr int kRunDone = 0;
inline constexpr int kRunNotDone = 1;
inline constexpr int kRunInternetError = 2;

// The runs the program ships with (the default_runs library; the test build
// of the headless program brings its own).
TransferRuns defaultTransferRuns();

}  // namespace vl
