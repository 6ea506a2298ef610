// The connection state, dialling and hang-up: the system's own, unless a test
// prefix's platform.ini [Network] Connected= gives the flags.
#include "platform/base/platform_config.h"
#include "platform/inet/wininet_state.h"

namespace vl::net {

bool getConnectedState(std::uint32_t& flags) {
  if (auto configured = vl::platform::platformConfig().connected) {
    flags = *configured;
    return (flags & (kConnectionModem | kConnectionLan | kConnectionProxy)) != 0;
  }
  DWORD state = 0;
  const BOOL connected = ::InternetGetConnectedState(&state, 0);
  flags = state;
  return connected != FALSE;
}

bool autodial(std::uint32_t flags, std::uintptr_t window) {
  return ::InternetAutodial(flags, reinterpret_cast<HWND>(window)) != FALSE;
}

bool autodialHangup() { return ::InternetAutodialHangup(0) != FALSE; }

}  // namespace vl::net
