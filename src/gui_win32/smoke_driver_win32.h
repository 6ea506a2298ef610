#pragma once
// The GUI smoke test's driver for the Windows program: plays a person on the
// system's windows from inside the process (clicks and keys sent to the
// controls themselves), takes screenshots (BMP) and writes what it saw. Only
// the smoke test switches it on, by naming its output folder in
// VLSINET_GUI_SMOKE; this file and its .cpp are the only place that reads the
// environment. Without the variable the driver does nothing at all.
//
// Each step waits (bounded) until its condition holds, then acts. The log
// (smoke.log) has one "ok:" or "FAIL:" line per check and ends with
// "result: PASS" or "result: FAIL"; a step that never becomes ready ends the
// process at once with exit code 4, so the test never hangs.
#include <memory>

namespace vl::gui {

class Win32SmokeDriver {
 public:
  Win32SmokeDriver();
  ~Win32SmokeDriver();
  // The program's exit code, or 5 when the driver saw a failure or its
  // steps were not all done.
  int finish(int programCode);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace vl::gui
