/*
 * Keeps the session state for the libcurl build. post queues status notifications and deliver
 * hands them to the callback between library calls. A per-thread record holds the FTP server's
 * last reply. Session opens, configures and closes the shared state that connections and requests
 * also hold.
 */
#include <utility>

#include "platform/base/errors.h"
#include "platform/base/platform_config.h"
#include "platform/inet/internet.h"
#include "platform/inet/session_state.h"

namespace vl::net {
namespace detail {

void SessionState::post(std::uint32_t status, std::string text, std::uint32_t value) {
  if (callback) pending_.push_back(StatusEvent{status, std::move(text), value});
}

// Events the callback posts while a batch runs land in the emptied queue and go out on the next
// pass. Calling a copy keeps the running function alive if the callback replaces itself.
void SessionState::deliver() {
  while (!pending_.empty() && callback) {
    std::vector<StatusEvent> batch;
    batch.swap(pending_);
    for (const StatusEvent& event : batch) {
      // The callback may remove itself (or close the session) on the way.
      if (!callback) break;
      StatusCallback current = callback;
      current(event);
    }
  }
  // Anything still queued when the callback went away is dropped.
  pending_.clear();
}

namespace {
struct ResponseRecord {
  bool present = false;
  LastResponse response;
};
thread_local ResponseRecord lastReply;
}  // namespace

void clearLastResponse() { lastReply = ResponseRecord{}; }

void setLastResponse(std::uint32_t code, std::string text) {
  lastReply.present = true;
  lastReply.response = LastResponse{code, std::move(text)};
}

}  // namespace detail

bool lastResponseInfo(LastResponse& response) {
  if (!detail::lastReply.present) return false;
  response = detail::lastReply.response;
  return true;
}

InetResult Session::open() {
  close();
  state_ = std::make_shared<detail::SessionState>();
  state_->open = true;
  int seconds = vl::platform::platformConfig().receiveTimeoutSeconds;
  // A configured timeout of zero or less gives 60 s; 30 gives 30000 ms.
  state_->receiveTimeoutMs = (seconds > 0 ? seconds : 60) * 1000L;
  return detail::succeed();
}

InetResult Session::setOption(std::uint32_t option, std::uint32_t value) {
  if (!isOpen()) return detail::fail(kErrorInvalidHandle);
  if (option == kOptionConnectTimeout) {
    state_->connectTimeoutMs = static_cast<long>(value);
  } else if (option == kOptionReceiveTimeout) {
    if (value == 0) return detail::fail(kErrorInternetInvalidOption);
    state_->receiveTimeoutMs = static_cast<long>(value);
  } else {
    return detail::fail(kErrorInternetInvalidOption);
  }
  return detail::succeed();
}

InetResult Session::setStatusCallback(StatusCallback callback) {
  if (!isOpen()) return detail::fail(kErrorInvalidHandle);
  state_->callback = std::move(callback);
  return detail::succeed();
}

void Session::close() {
  if (!state_) return;
  auto state = std::move(state_);
  state_.reset();
  // Connections and requests made from the session refuse work from now on.
  state->open = false;
  state->ahead.reset();
  state->post(kStatusHandleClosing);
  // The callback is cleared whether delivery returns or throws, so nothing reaches it after
  // closing.
  try {
    state->deliver();
  } catch (...) {
    state->callback = nullptr;
    throw;
  }
  state->callback = nullptr;
}

}  // namespace vl::net
