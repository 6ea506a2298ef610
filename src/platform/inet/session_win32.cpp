// The Internet session over WinINet: one handle opened with the system's
// proxy settings, the status callback, the timeouts, the server's last reply
// and the connection state.
#include <algorithm>
#include <string>
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/platform_config.h"
#include "platform/fs/paths.h"
#include "platform/inet/wininet_state.h"

namespace vl::net {
namespace detail {
namespace {

// Host names (10) and server addresses (11, 20, 21) come as text, byte
// counts (31, 41) and the connection state (200) as a number.
StatusEvent eventFor(DWORD status, const void* info, DWORD length) {
  StatusEvent event{status, {}, 0};
  switch (status) {
    case kStatusResolvingName:
    case kStatusNameResolved:
    case kStatusConnectingToServer:
    case kStatusConnectedToServer:
      if (info && length > 0) {
        std::string text(static_cast<const char*>(info), length);
        event.text = text.substr(0, text.find('\0'));
      }
      break;
    case kStatusRequestSent:
    case kStatusResponseReceived:
    case kStatusStateChange:
      if (info && length >= sizeof(DWORD)) event.value = *static_cast<const DWORD*>(info);
      break;
    case kStatusRequestComplete: event.value = 1; break;
    default: break;
  }
  return event;
}

void CALLBACK onStatus(HINTERNET, DWORD_PTR context, DWORD status, LPVOID info, DWORD length) {
  auto* session = reinterpret_cast<SessionState*>(context);
  // After a throw the run is over: later notifications of the same call
  // would only show a run that has already ended.
  if (!session || !session->callback || session->thrown) return;
  StatusCallback current = session->callback;
  try {
    current(eventFor(status, info, length));
  } catch (...) {
    session->thrown = std::current_exception();
  }
}

}  // namespace

void SessionState::rethrow() {
  if (!thrown) return;
  std::exception_ptr pending = std::exchange(thrown, nullptr);
  std::rethrow_exception(pending);
}

InetResult SessionState::finish(bool ok) {
  const InetResult result = outcome(ok);
  rethrow();
  vl::platform::setLastWinError(result.error);
  return result;
}

void closeHandle(SessionState& session, HINTERNET& handle) {
  if (!handle) return;
  HINTERNET closing = std::exchange(handle, nullptr);
  ::InternetCloseHandle(closing);
  session.rethrow();
}

InetResult outcome(bool ok) {
  const DWORD error = ok ? 0 : ::GetLastError();
  if (ok) return succeed();
  return fail(error ? error : kErrorInternetInternalError);
}

Endpoint endpointFor(std::string_view host, int port) {
  for (const auto& rule : vl::platform::platformConfig().connectTo) {
    if (!vl::fs::sameName(rule.host, host) || (rule.port != 0 && rule.port != port)) continue;
    return Endpoint{rule.targetHost, rule.targetPort, true};
  }
  return Endpoint{std::string(host), port, false};
}

}  // namespace detail

bool lastResponseInfo(LastResponse& response) {
  DWORD code = 0;
  DWORD length = 0;
  ::InternetGetLastResponseInfoA(&code, nullptr, &length);
  if (length == 0) return false;
  // The size asked for may or may not count the closing NUL: room for it.
  std::string text(length + 2, '\0');
  DWORD size = static_cast<DWORD>(text.size());
  if (!::InternetGetLastResponseInfoA(&code, text.data(), &size)) return false;
  text.resize(std::min<std::size_t>(size, text.size()));
  while (!text.empty() && (text.back() == '\0' || text.back() == '\r' || text.back() == '\n')) text.pop_back();
  if (text.empty()) return false;
  // The reply code is the number the text opens with ("550 No such file").
  std::uint32_t reply = 0;
  for (char c : text.substr(0, 3)) {
    if (c < '0' || c > '9') break;
    reply = reply * 10 + static_cast<std::uint32_t>(c - '0');
  }
  response = LastResponse{reply ? reply : code, std::move(text)};
  return true;
}

InetResult Session::open() {
  close();
  auto state = std::make_shared<detail::SessionState>();
  state->handle = ::InternetOpenA(nullptr, INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0);
  if (!state->handle) return detail::outcome(false);
  state->open = true;
  state_ = std::move(state);
  // Only a test prefix sets a receive timeout; a till keeps WinINet's own.
  const auto& config = vl::platform::platformConfig();
  if (!config.prefix.empty() && config.receiveTimeoutSeconds > 0) {
    return setOption(kOptionReceiveTimeout, static_cast<std::uint32_t>(config.receiveTimeoutSeconds) * 1000u);
  }
  return detail::succeed();
}

InetResult Session::setOption(std::uint32_t option, std::uint32_t value) {
  if (!isOpen()) return detail::fail(kErrorInvalidHandle);
  if (option != kOptionConnectTimeout && option != kOptionReceiveTimeout)
    return detail::fail(kErrorInternetInvalidOption);
  if (option == kOptionReceiveTimeout && value == 0) return detail::fail(kErrorInternetInvalidOption);
  DWORD milliseconds = value;
  if (!::InternetSetOptionA(state_->handle, option, &milliseconds, sizeof milliseconds))
    return detail::outcome(false);
  // The wait for data on a request and on an FTP data connection both count.
  if (option == kOptionReceiveTimeout) {
    ::InternetSetOptionA(state_->handle, INTERNET_OPTION_DATA_RECEIVE_TIMEOUT, &milliseconds,
                         sizeof milliseconds);
  }
  return detail::succeed();
}

InetResult Session::setStatusCallback(StatusCallback callback) {
  if (!isOpen()) return detail::fail(kErrorInvalidHandle);
  state_->callback = std::move(callback);
  ::InternetSetStatusCallbackA(state_->handle, state_->callback ? &detail::onStatus : nullptr);
  return detail::succeed();
}

void Session::close() {
  if (!state_) return;
  auto state = std::move(state_);
  state_.reset();
  // Connections and requests made from the session refuse work from now on.
  state->open = false;
  try {
    detail::closeHandle(*state, state->handle);
  } catch (...) {
    state->callback = nullptr;
    throw;
  }
  state->callback = nullptr;
}

}  // namespace vl::net
