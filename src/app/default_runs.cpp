// The transfer runs this executable ships with.
#include "app/transfer_runs.h"
#include "ftp/ftp_run.h"
#include "http/http_run.h"
#include "update/local_update.h"

namespace vl {

TransferRuns defaultTransferRuns() {
  TransferRuns runs;
  runs.http = RunHttpTransfer;
  runs.ftp = RunFtpTransfer;
  runs.finishApply = update::FinishLocalUpdate;
  return runs;
}

}  // namespace vl
