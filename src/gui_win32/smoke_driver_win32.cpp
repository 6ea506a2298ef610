// The driver's clock and log: one step per timer tick, each bounded.
#include "gui_win32/smoke_driver_win32.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>

#include "gui_win32/smoke_steps_win32.h"

namespace vl::gui {
namespace {

constexpr UINT kTickMs = 100;
constexpr int kTicksPerStep = 150;  // 15 s for any one step to become ready

Win32SmokeDriver::Impl* gDriver = nullptr;

}  // namespace

struct Win32SmokeDriver::Impl {
  SmokeLog log;
  std::vector<SmokeStep> steps;
  std::size_t next = 0;
  int waited = 0;
  bool acting = false;
  UINT_PTR timer = 0;

  explicit Impl(std::string folder) : log(std::move(folder)), steps(smokeSteps(log)) {}

  void tick() {
    if (acting || next >= steps.size()) return;
    acting = true;  // a step's action may run a nested loop (a message box)
    SmokeStep& step = steps[next];
    if (!step.ready || step.ready()) {
      log.note("step: " + step.what);
      ++next;
      waited = 0;
      if (step.act) step.act();
    } else if (++waited > kTicksPerStep) {
      log.check(false, "step never became ready: " + step.what);
      log.screenshot("timeout");
      log.note("result: FAIL");
      ExitProcess(4);
    }
    acting = false;
  }
};

namespace {
void CALLBACK onTick(HWND, UINT, UINT_PTR, DWORD) {
  if (gDriver) gDriver->tick();
}
}  // namespace

Win32SmokeDriver::Win32SmokeDriver() {
  const char* folder = std::getenv("VLSINET_GUI_SMOKE");
  if (!folder || !*folder) return;
  impl_ = std::make_unique<Impl>(folder);
  gDriver = impl_.get();
  impl_->timer = SetTimer(nullptr, 0, kTickMs, onTick);
}

Win32SmokeDriver::~Win32SmokeDriver() {
  if (impl_ && impl_->timer) KillTimer(nullptr, impl_->timer);
  gDriver = nullptr;
}

int Win32SmokeDriver::finish(int programCode) {
  if (!impl_) return programCode;
  SmokeLog& log = impl_->log;
  log.check(programCode == 0, "program ended with exit code " + std::to_string(programCode));
  log.check(impl_->next == impl_->steps.size(), "all steps done (" + std::to_string(impl_->next) + " of " +
                                                    std::to_string(impl_->steps.size()) + ")");
  log.note(log.failed() ? "result: FAIL" : "result: PASS");
  return log.failed() ? 5 : programCode;
}

}  // namespace vl::gui
