#pragma once
// The state behind an FTP connection handle on Windows: the WinINet
// connection handle and the session it was made from.
#include <memory>

#include "platform/inet/wininet_state.h"

namespace vl::net::detail {

class FtpLink {
 public:
  explicit FtpLink(std::shared_ptr<SessionState> session) : session_(std::move(session)) {}
  ~FtpLink() { closeQuietly([this] { closeHandle(*session_, handle_); }); }
  FtpLink(const FtpLink&) = delete;
  FtpLink& operator=(const FtpLink&) = delete;

  const std::shared_ptr<SessionState>& session() const { return session_; }
  HINTERNET& handle() { return handle_; }
  bool usable() const { return handle_ && session_->open; }

  InetResult finish(bool ok) { return session_->finish(ok); }

 private:
  std::shared_ptr<SessionState> session_;
  HINTERNET handle_ = nullptr;
};

}  // namespace vl::net::detail
