// The transfer runs this executable ships with.
#include "app/transfer_runs.h"
#include "ftp/ftp_local_update.h"
#include "ftp/ftp_run.h"
#include "http/http_local_update.h"
#include "http/http_run.h"

namespace vl {

TransferRuns defaultTransferRuns() {
  TransferRuns runs;
  runs.http = RunHttpTransfer;
  runs.ftp = RunFtpTransfer;
  runs.finishHttp = http::FinishHttpInboxUpdate;
  runs.finishFtp = ftp::FinishFtpUpdate;
  return runs;
}

}  // namespace vl
