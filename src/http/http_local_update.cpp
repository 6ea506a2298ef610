#include "http/http_local_update.h"

#include "http/http_request_engine.h"
#include "update/local_update.h"

namespace vl::http {

void ApplyHttpInboxUpdate(HttpRunContext& ctx) {
  const std::string software(ctx.softwareFolder.trimmed());
  update::RemoteFlags remote;
  remote.softwareFlag = software + ctx.softwareFlag.str();
  remote.databaseFlag = std::string(ctx.databaseFolder.trimmed()) + ctx.databaseFlag.str();
  remote.databaseFlagText = software + ctx.databaseFlagText.str();
  // The reply of a delFile is not examined; a failed request is offered for
  // retry by the engine, and a declined retry ends the run.
  remote.remove = [&ctx](const std::string& path) {
    ctx.remotePath = path;
    ctx.requestKind = kDelFile;
    SendHttpRequest(ctx);
  };
  const update::RunNames names{
      .names = ctx.transferredList.trimmed(),
      .queuedNames = ctx.queuedNames.trimmed(),
      .registrationMark = ctx.registrationMark,
  };
  update::ApplyLocalUpdate(ctx, update::kHttpRules, names, remote);
}

}  // namespace vl::http
