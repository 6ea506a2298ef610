#pragma once
// The FTP run's side of the local update (update/local_update.h): where its
// flags are on the server and how it deletes one.
#include "ftp/ftp_run_context.h"

namespace vl::ftp {

// After a transfer whose byte counts agree.
void ApplyFtpUpdate(FtpRunContext& ctx);

}  // namespace vl::ftp
