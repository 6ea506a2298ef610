// The driver's clock and log: one step per timer tick, each bounded.
#include "gui_win32/smoke_driver_win32.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "gui_win32/robot_player_win32.h"
#include "gui_win32/smoke_hands_win32.h"

namespace vl::gui {
namespace {

constexpr UINT kTickMs = 100;
constexpr const char* kScript = "steps.robot";
constexpr int kTicksPerStep = 150;  // 15 s for any one step to become ready
constexpr int kTicksPerLine = 900;  // 90 s for a script line: a whole download may lie before it

Win32SmokeDriver::Impl* gDriver = nullptr;

}  // namespace

struct Win32SmokeDriver::Impl {
  SmokeLog log;
  std::vector<SmokeStep> steps;
  std::size_t next = 0;
  int waited = 0;
  bool acting = false;
  UINT_PTR timer = 0;

  Win32Hands hands{log};
  std::unique_ptr<RobotPlayer> robot;

  // A robot script in the folder is played instead of the smoke steps.
  explicit Impl(std::string folder) : log(std::move(folder)) {
    std::ifstream script(log.folder() + "/" + kScript, std::ios::binary);
    if (!script) {
      steps = smokeSteps(log, hands);
      return;
    }
    const std::string text{std::istreambuf_iterator<char>(script), std::istreambuf_iterator<char>()};
    try {
      robot = std::make_unique<RobotPlayer>(log, text);
      steps = robot->steps();
    } catch (const std::exception& e) {
      log.check(false, e.what());
    }
  }

  void tick() {
    if (acting) return;
    acting = true;  // a step's action may run a nested loop (a message box)
    if (robot) robot->answerBoxes();
    if (next >= steps.size()) {
      acting = false;
      return;
    }
    SmokeStep& step = steps[next];
    if (!step.ready || step.ready()) {
      log.note("step: " + step.what);
      ++next;
      waited = 0;
      if (step.act) step.act();
    } else if (++waited > (robot ? kTicksPerLine : kTicksPerStep)) {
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
