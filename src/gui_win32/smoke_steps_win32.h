#pragma once
// The smoke test's steps and log for the Windows program (see smoke_driver_win32.h).
#include <vector>

#include "gui/smoke_log.h"

namespace vl::gui {

std::vector<SmokeStep> smokeSteps(SmokeLog& log);

}  // namespace vl::gui
