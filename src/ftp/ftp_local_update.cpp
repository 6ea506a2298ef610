#include "ftp/ftp_local_update.h"

#include "inet/error_report.h"
#include "update/local_update.h"

namespace vl::ftp {

void ApplyFtpUpdate(FtpRunContext& ctx) {
  const FtpFolders& f = ctx.folders;
  update::RemoteFlags remote;
  remote.softwareFlag = std::string(kRemoteRoot) + f.softwareBase + "/" + f.softwareFlag;
  remote.databaseFlag = std::string(kRemoteRoot) + ctx.state.FTP.LOCALFTP.str() + "/Updates/" + f.databaseFlag;
  // A failed deletion is reported once after four tries; the run goes on.
  remote.remove = [&ctx](const std::string& path) {
    inet::TryFtpOperation(ctx, inet::kOpDelete, [&] { return ctx.ftp.deleteFile(path); });
  };
  update::ApplyLocalUpdate(ctx, update::kFtpRules, {.names = ctx.downloadedNames.trimmed()}, remote);
}

}  // namespace vl::ftp
