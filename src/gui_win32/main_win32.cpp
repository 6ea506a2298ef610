// VLSInet.exe: the program with the system's own windows, the one a
// technician copies onto a till. Same main procedure as vlsinet-headless;
// the window backend is the Win32 one.
#include <windows.h>

#include "app/program.h"
#include "gui_win32/smoke_driver_win32.h"
#include "platform/ui_win32/win32_backend.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  vl::ui::win32::Win32Session session;
  vl::gui::Win32SmokeDriver driver;  // idle unless the GUI smoke test started us
  const int code = vl::RunProgram(vl::defaultTransferRuns());
  return driver.finish(code);
}
