#pragma once
// The HTTP run's side of the local update (update/local_update.h): where its
// flags are on the server and how it deletes one.
#include "http/http_run_context.h"

namespace vl::http {

// After WriteHttpRemoteLog, once every download passed its size check.
void ApplyHttpInboxUpdate(HttpRunContext& ctx);

}  // namespace vl::http
