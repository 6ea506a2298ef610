#pragma once
// What a WinINet session shares with the connections and requests made from
// it: the session handle, the program's status callback, and what that
// callback threw while WinINet was inside a call.
//
// WinINet calls the status callback on the calling thread in the middle of
// its own work. The program's callback updates windows and may end the run
// by throwing; an exception must never pass through WinINet's frames, so it
// is caught there and thrown again once the WinINet call has returned.
#include <windows.h>

#include <wininet.h>

#include <cstdint>
#include <exception>
#include <memory>

#include "platform/inet/inet_result.h"
#include "platform/inet/internet.h"

namespace vl::net::detail {

struct SessionState {
  HINTERNET handle = nullptr;
  bool open = false;
  StatusCallback callback;
  std::exception_ptr thrown;

  // The context value WinINet hands back to the callback.
  DWORD_PTR context() { return reinterpret_cast<DWORD_PTR>(this); }
  // Throws what the callback threw during the last WinINet call, if anything.
  void rethrow();
  // The result of the WinINet call that just returned `ok` (its error number
  // left as the Windows error number), after rethrow().
  InetResult finish(bool ok);
};

// Closes a WinINet handle, then throws what its closing notifications threw.
void closeHandle(SessionState& session, HINTERNET& handle);

// The result of a WinINet call that returned `ok`, with its error number.
InetResult outcome(bool ok);

// platform.ini [Network] ConnectTo= for host:port, else host:port itself.
// WinINet cannot send a name to another address, so the connection goes to
// the target and the name is kept where the server sees it.
struct Endpoint {
  std::string host;
  int port = 0;
  bool redirected = false;
};
Endpoint endpointFor(std::string_view host, int port);

}  // namespace vl::net::detail
