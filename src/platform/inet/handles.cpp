// The handles' life cycle and what they do the same on every system: moves
// close what they replace, destructors close quietly, and finds, connections
// and requests hand their work to the system's own state.
#include <utility>

#include "platform/base/errors.h"
#include "platform/inet/handle_state.h"
#include "platform/inet/internet.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

namespace detail {

InetResult fail(std::uint32_t error) {
  vl::platform::setLastWinError(error);
  return InetResult{error};
}

InetResult succeed() {
  vl::platform::setLastWinError(0);
  return InetResult{0};
}

}  // namespace detail

Session::Session() = default;
Session::~Session() { detail::closeQuietly([this] { close(); }); }
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&& other) noexcept {
  if (this != &other) {
    detail::closeQuietly([this] { close(); });
    state_ = std::move(other.state_);
  }
  return *this;
}

bool Session::isOpen() const { return state_ && state_->open; }

FtpFind::FtpFind() = default;
FtpFind::~FtpFind() { detail::closeQuietly([this] { close(); }); }
FtpFind::FtpFind(FtpFind&&) noexcept = default;
FtpFind& FtpFind::operator=(FtpFind&& other) noexcept {
  if (this != &other) {
    detail::closeQuietly([this] { close(); });
    session_ = std::move(other.session_);
    entries_ = std::move(other.entries_);
    position_ = other.position_;
  }
  return *this;
}

bool FtpFind::isOpen() const { return session_ != nullptr; }

InetResult FtpFind::next(FindData& data) {
  if (!isOpen()) return fail(kErrorInvalidHandle);
  if (position_ >= entries_.size()) return fail(kErrorNoMoreFiles);
  data = entries_[position_++];
  return succeed();
}

FtpConnection::FtpConnection() = default;
FtpConnection::~FtpConnection() { detail::closeQuietly([this] { close(); }); }
FtpConnection::FtpConnection(FtpConnection&&) noexcept = default;
FtpConnection& FtpConnection::operator=(FtpConnection&& other) noexcept {
  if (this != &other) {
    detail::closeQuietly([this] { close(); });
    link_ = std::move(other.link_);
  }
  return *this;
}

bool FtpConnection::isOpen() const { return link_ != nullptr; }

HttpConnection::HttpConnection() = default;
HttpConnection::~HttpConnection() { detail::closeQuietly([this] { close(); }); }
HttpConnection::HttpConnection(HttpConnection&&) noexcept = default;
HttpConnection& HttpConnection::operator=(HttpConnection&& other) noexcept {
  if (this != &other) {
    detail::closeQuietly([this] { close(); });
    session_ = std::move(other.session_);
    host_ = std::move(other.host_);
    port_ = other.port_;
    open_ = std::exchange(other.open_, false);
  }
  return *this;
}

InetResult HttpConnection::connect(Session& session, std::string_view host, int port,
                                   std::string_view, std::string_view, std::uint32_t) {
  close();
  if (!session.isOpen()) return fail(kErrorInvalidHandle);
  session_ = session.state_;
  host_ = host;
  port_ = port;
  open_ = true;
  return succeed();
}

bool HttpConnection::isOpen() const { return open_; }

InetResult HttpConnection::openRequest(HttpRequest& request, std::string_view verb,
                                       std::string_view objectName, std::string_view version,
                                       std::string_view referrer,
                                       const std::vector<std::string>& acceptTypes,
                                       std::uint32_t flags) {
  request.close();
  if (!open_ || !session_->open) return fail(kErrorInvalidHandle);
  detail::HttpTarget target{host_,
                            port_,
                            verb.empty() ? std::string("GET") : std::string(verb),
                            std::string(objectName),
                            std::string(version),
                            std::string(referrer),
                            acceptTypes,
                            (flags & kFlagSecure) != 0};
  request.exchange_ = std::make_unique<detail::HttpExchange>(session_, std::move(target));
  return succeed();
}

HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() { detail::closeQuietly([this] { close(); }); }
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    detail::closeQuietly([this] { close(); });
    exchange_ = std::move(other.exchange_);
  }
  return *this;
}

bool HttpRequest::isOpen() const { return exchange_ != nullptr; }

InetResult HttpRequest::send(std::string_view headers, std::string_view body) {
  if (!exchange_) return fail(kErrorInvalidHandle);
  return exchange_->send(headers, body);
}

InetResult HttpRequest::read(char* buffer, std::size_t size, std::size_t& bytesRead) {
  bytesRead = 0;
  if (!exchange_) return fail(kErrorInvalidHandle);
  return exchange_->read(buffer, size, bytesRead);
}

int HttpRequest::statusCode() const { return exchange_ ? exchange_->statusCode() : 0; }

}  // namespace vl::net
