#pragma once
// What a session shares with the connections and requests made from it: the
// status callback, the notifications waiting to be delivered, the timeouts.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/inet/inet_result.h"
#include "platform/inet/internet.h"

namespace vl::net::detail {

class ConnectionAhead;

struct SessionState {
  bool open = false;
  StatusCallback callback;
  long connectTimeoutMs = 0;  // 0: the receive timeout applies to connecting too
  long receiveTimeoutMs = 60000;
  // The next HTTP request's connection, made while the current reply comes.
  std::shared_ptr<ConnectionAhead> ahead;

  // Notifications are queued while the transfer library is inside a call and
  // handed to the callback between its calls, so the callback may take as long
  // as it likes, and even throw, without leaving the library half-way.
  void post(std::uint32_t status, std::string text = {}, std::uint32_t value = 0);
  void deliver();

 private:
  std::vector<StatusEvent> pending_;
};

// The per-thread record of the FTP server's last reply.
void clearLastResponse();
void setLastResponse(std::uint32_t code, std::string text);

}  // namespace vl::net::detail
