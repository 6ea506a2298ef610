/*
 * Runs a scripted GUI smoke test when VLSINET_GUI_SMOKE names a folder. A wxTimer ticks every 100
 * ms and performs the steps one at a time. Each step waits until its ready check passes and at
 * least 600 ms have passed since the previous step. Screenshots of the whole screen come from the
 * external import command, and each one also checks that no shown window runs past the display. A
 * step stuck for 20 seconds exits at once with code 4, and finish turns a failed log into code 5.
 */
#include "gui/smoke_driver.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iostream>

#include <wx/gdicmn.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "gui/smoke_hands_wx.h"

namespace vl::gui {
namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kStepBound = std::chrono::seconds(20);
constexpr auto kSettle = std::chrono::milliseconds(600);  // lets a window paint before the next step
constexpr int kTickMs = 100;
constexpr int kStuck = 4;

// Runs the program with its arguments as given (no shell, so no quoting of the
// folder), its diagnostics discarded; true when it exits with 0.
bool run(std::vector<std::string> args) {
  // argv points into the strings of the by-value args, which live for the whole call.
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Only the child's descriptor 2 is redirected to /dev/null.
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // A spawn failure, a failed wait or an exit by signal all count as failure.
  if (failed || waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

namespace {

// The titles of shown windows that are not wholly on the screen.
std::string cutOff() {
  const wxRect screen(wxPoint(0, 0), wxGetDisplaySize());
  std::string cut;
  for (wxWindow* w : wxTopLevelWindows) {
    // A window is cut off when its screen rectangle is not wholly inside the rectangle from (0,0)
    // with the display size; each such window adds its label.
    if (w->IsShownOnScreen() && !screen.Contains(w->GetScreenRect())) {
      cut += ": \"" + w->GetLabel().ToStdString() + "\" is cut off";
    }
  }
  return cut;
}

}  // namespace

void SmokeLog::screenshot(const std::string& name) {
  const std::string path = folder_ + "/" + name + ".png";
  check(run({"import", "-window", "root", path}), "screenshot " + name + ".png");
  const std::string cut = cutOff();
  check(cut.empty(), "every window lies wholly on the screen" + cut);
}

struct SmokeDriver::Impl : wxTimer {
  SmokeLog log;
  std::vector<SmokeStep> steps;
  std::size_t next = 0;
  Clock::time_point since = Clock::now();
  bool inStep = false;

  WxHands hands;

  explicit Impl(std::string folder) : log(std::move(folder)) { steps = smokeSteps(log, hands); }

  // Runs inside whatever loop is active (the program's, a message box's).
  void Notify() override {
    // inStep blocks re-entry, because a step's action may run a modal loop, such as a message box,
    // in which this timer keeps ticking.
    if (inStep || next >= steps.size() || Clock::now() - since < kSettle) return;
    SmokeStep& step = steps[next];
    if (step.ready && !step.ready()) {
      // since marks the end of the previous step, so the 20-second bound counts from then, settle
      // time included.
      if (Clock::now() - since > kStepBound) stuck(step);
      return;
    }
    inStep = true;
    log.note("step: " + step.what);
    if (step.act) step.act();
    inStep = false;
    ++next;
    since = Clock::now();
  }

  [[noreturn]] void stuck(const SmokeStep& step) {
    log.check(false, "timed out waiting: " + step.what);
    log.screenshot("timeout");
    log.note("result: FAIL");
    // _Exit ends the process at once without destructors or exit handlers, so a hung modal loop
    // cannot keep it running.
    std::_Exit(kStuck);
  }
};

SmokeDriver::SmokeDriver() {
  const char* folder = std::getenv("VLSINET_GUI_SMOKE");
  // Without the variable, or with it empty, no Impl is made, and finish passes the program's code
  // through unchanged.
  if (!folder || !*folder) return;
  impl_ = std::make_unique<Impl>(folder);
  impl_->Start(kTickMs);
}

SmokeDriver::~SmokeDriver() = default;

int SmokeDriver::finish(int programCode) {
  if (!impl_) return programCode;
  impl_->Stop();
  SmokeLog& log = impl_->log;
  log.check(impl_->next == impl_->steps.size(),
            "all steps done (" + std::to_string(impl_->next) + " of " + std::to_string(impl_->steps.size()) + ")");
  log.check(programCode == 0, "program ended with exit code " + std::to_string(programCode));
  log.note(log.failed() ? "result: FAIL" : "result: PASS");
  // Any failed check gives 5. Otherwise the program's own code is returned, which the check above
  // requires to be 0.
  return log.failed() ? 5 : programCode;
}

}  // namespace vl::gui
