// The computer name and the desktop's drag setting, from the system itself.
#include <windows.h>

#include "platform/base/errors.h"
#include "platform/sys/system.h"
#include "platform/sys/system_name.h"

namespace vl::sys {

namespace detail {

std::string systemComputerName() {
  char buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
  DWORD size = sizeof buffer;
  if (!GetComputerNameA(buffer, &size)) return {};
  return std::string(buffer, size);
}

}  // namespace detail

bool dragFullWindows() {
  BOOL on = FALSE;
  if (!SystemParametersInfoA(SPI_GETDRAGFULLWINDOWS, 0, &on, 0)) return false;
  return on != FALSE;
}

// The change is kept in the user's profile and told to every window, as the
// desktop's own settings dialog does it.
bool setDragFullWindows(bool on) {
  if (SystemParametersInfoA(SPI_SETDRAGFULLWINDOWS, on ? TRUE : FALSE, nullptr,
                            SPIF_UPDATEINIFILE | SPIF_SENDCHANGE)) {
    vl::platform::setLastWinError(vl::platform::kErrorSuccess);
    return true;
  }
  vl::platform::setLastWinError(GetLastError());
  return false;
}

}  // namespace vl::sys
