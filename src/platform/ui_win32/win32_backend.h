#pragma once
// Real windows on Windows: the Win32 backend of the window runtime.
//
//   int WINAPI WinMain(...) {
//     vl::ui::win32::Win32Session session;  // installs the backend
//     return vl::RunProgram(vl::defaultTransferRuns());
//   }
//
// The program's accept() pulls events: waitForInput runs the system's
// message loop until the runtime has one. A window opened while others are
// open is modal over them (they are disabled until it closes).
#include <memory>

#include "platform/ui/window.h"

namespace vl::ui::win32 {

class Win32Backend;

class Win32Session {
 public:
  Win32Session();  // registers the window class and the common controls
  ~Win32Session();
  Win32Session(const Win32Session&) = delete;
  Win32Session& operator=(const Win32Session&) = delete;

 private:
  std::unique_ptr<Win32Backend> backend_;
};

// For a driver that plays the person from inside the process (the GUI smoke
// test): the HWND of an open runtime window and of one of its controls
// (nullptr when there is none).
void* nativeFrame(const Window& window);
void* nativeControl(const Window& window, int control);
// True while the program waits for a person's input in its top-most window
// (not while a run only lets window work through, nor inside a message box).
bool waitingForInput();

}  // namespace vl::ui::win32
