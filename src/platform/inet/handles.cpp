// What the handles do the same on every system: their life cycle (see
// handles.h), and finds, connections and requests handing their work to the
// system's own state.
#include "platform/base/errors.h"
#include "platform/inet/handle_state.h"
#include "platform/inet/internet.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

namespace detail {

// Also stores the code as the thread's last Windows error, so callers that read that error see the
// same value as the result.
InetResult fail(std::uint32_t error) {
  vl::platform::setLastWinError(error);
  return InetResult{error};
}

// Clears the thread's last error to 0, so a stale error from an earlier call does not linger.
InetResult succeed() {
  vl::platform::setLastWinError(0);
  return InetResult{0};
}

}  // namespace detail

Session::Session() = default;
Session::~Session() { closeQuietly(); }
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

// Both checks are needed: a moved-from or never-opened session has no state, and a closed one
// keeps state whose flag is cleared.
bool Session::isOpen() const { return state_ && state_->open; }

FtpFind::FtpFind() = default;
FtpFind::~FtpFind() { closeQuietly(); }
FtpFind::FtpFind(FtpFind&&) noexcept = default;
FtpFind& FtpFind::operator=(FtpFind&&) noexcept = default;

// A find stays open until close() drops its session; its entries alone do not count.
bool FtpFind::isOpen() const { return session_ != nullptr; }

InetResult FtpFind::next(FindData& data) {
  if (!isOpen()) return fail(kErrorInvalidHandle);
  // With three entries, findFirst leaves the position at 1. Calls then return entries 1 and 2, and
  // the next call finds 3 >= 3 and reports no more files.
  if (position_ >= entries_.size()) return fail(kErrorNoMoreFiles);
  data = entries_[position_++];
  return succeed();
}

FtpConnection::FtpConnection() = default;
FtpConnection::~FtpConnection() { closeQuietly(); }
FtpConnection::FtpConnection(FtpConnection&&) noexcept = default;
FtpConnection& FtpConnection::operator=(FtpConnection&&) noexcept = default;

// Only a connect whose login succeeded stores a link, so an open connection is always logged in.
bool FtpConnection::isOpen() const { return link_ != nullptr; }

HttpConnection::HttpConnection() = default;
HttpConnection::~HttpConnection() { closeQuietly(); }
HttpConnection::HttpConnection(HttpConnection&&) noexcept = default;
HttpConnection& HttpConnection::operator=(HttpConnection&&) noexcept = default;

// Nothing is sent here: only the session, host and port are kept, and the account and flags are
// ignored. Problems with the server therefore show up only when a request is sent.
InetResult HttpConnection::connect(Session& session, std::string_view host, int port,
                                   std::string_view, std::string_view, std::uint32_t) {
  close();
  if (!session.isOpen()) return fail(kErrorInvalidHandle);
  session_ = session.state_;
  host_ = host;
  port_ = port;
  return succeed();
}

bool HttpConnection::isOpen() const { return session_ != nullptr; }

InetResult HttpConnection::openRequest(HttpRequest& request, std::string_view verb,
                                       std::string_view objectName, std::string_view version,
                                       std::string_view referrer,
                                       const std::vector<std::string>& acceptTypes,
                                       std::uint32_t flags) {
  request.close();
  if (!session_ || !session_->open) return fail(kErrorInvalidHandle);
  // An empty verb becomes "GET". Every view is copied into owned strings, so the caller's buffers
  // may go away once this returns.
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
HttpRequest::~HttpRequest() { closeQuietly(); }
HttpRequest::HttpRequest(HttpRequest&&) noexcept = default;
HttpRequest& HttpRequest::operator=(HttpRequest&&) noexcept = default;

bool HttpRequest::isOpen() const { return exchange_ != nullptr; }

InetResult HttpRequest::send(std::string_view headers, std::string_view body) {
  if (!exchange_) return fail(kErrorInvalidHandle);
  return exchange_->send(headers, body);
}

InetResult HttpRequest::read(char* buffer, std::size_t size, std::size_t& bytesRead) {
  // Zeroed before the handle check, so a caller on a closed request reads a count of 0 along with
  // the error.
  bytesRead = 0;
  if (!exchange_) return fail(kErrorInvalidHandle);
  return exchange_->read(buffer, size, bytesRead);
}

// A request with no exchange reports 0 instead of an HTTP status.
int HttpRequest::statusCode() const { return exchange_ ? exchange_->statusCode() : 0; }

}  // namespace vl::net
