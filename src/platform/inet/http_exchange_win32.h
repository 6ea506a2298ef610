/*
 * Declares the Windows request state. The target is kept until send, which opens a fresh WinINet
 * connection handle and request handle through openHandles. read works only after send has seen a
 * nonzero status and set sent_. Both handles belong to this exchange alone.
 */
#pragma once
// The state behind an HTTP request handle on Windows: its own WinINet
// connection and request handles, opened when the request is sent.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/inet/http_target.h"
#include "platform/inet/wininet_state.h"

namespace vl::net::detail {

class HttpExchange {
 public:
  HttpExchange(std::shared_ptr<SessionState> session, HttpTarget target)
      : session_(std::move(session)), target_(std::move(target)) {}
  ~HttpExchange() { closeQuietly([this] { close(); }); }
  HttpExchange(const HttpExchange&) = delete;
  HttpExchange& operator=(const HttpExchange&) = delete;

  InetResult send(std::string_view headers, std::string_view body);
  InetResult read(char* buffer, std::size_t size, std::size_t& bytesRead);
  int statusCode() const { return status_; }
  const std::shared_ptr<SessionState>& session() const { return session_; }
  // Closes the request handle before the connection it was opened on; closeHandle nulls each
  // handle, so a second call does nothing.
  void close() {
    closeHandle(*session_, request_);
    closeHandle(*session_, connection_);
  }

 private:
  InetResult finish(bool ok) { return session_->finish(ok); }
  InetResult openHandles();
  std::string extraHeaders(std::string_view headers) const;

  std::shared_ptr<SessionState> session_;
  HttpTarget target_;
  HINTERNET connection_ = nullptr;
  HINTERNET request_ = nullptr;
  Endpoint endpoint_;
  bool sent_ = false;
  int status_ = 0;
};

}  // namespace vl::net::detail
