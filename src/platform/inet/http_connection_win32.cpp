// HTTP over WinINet. A connection only remembers the server (WinINet makes no
// network traffic for it either); each request opens its own connection
// handle and request handle, so a request owns everything it uses.
#include <string>
#include <utility>
#include <vector>

#include "platform/inet/http_exchange_win32.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

namespace detail {

InetResult HttpExchange::openHandles() {
  close();
  endpoint_ = endpointFor(target_.host, target_.port);
  connection_ = ::InternetConnectA(session_->handle, endpoint_.host.c_str(),
                                   static_cast<INTERNET_PORT>(endpoint_.port), nullptr, nullptr,
                                   INTERNET_SERVICE_HTTP, 0, session_->context());
  InetResult result = finish(connection_ != nullptr);
  if (!result) return result;
  std::vector<const char*> accept;
  for (const auto& type : target_.acceptTypes) accept.push_back(type.c_str());
  accept.push_back(nullptr);
  // Redirects are the program's business, and every reply comes from the server.
  DWORD flags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_RELOAD | INTERNET_FLAG_NO_CACHE_WRITE |
                INTERNET_FLAG_NO_UI | INTERNET_FLAG_NO_COOKIES;
  if (target_.secure) flags |= INTERNET_FLAG_SECURE;
  request_ = ::HttpOpenRequestA(connection_, target_.verb.c_str(), target_.objectName.c_str(),
                                target_.version.empty() ? nullptr : target_.version.c_str(),
                                target_.referrer.empty() ? nullptr : target_.referrer.c_str(), accept.data(),
                                flags, session_->context());
  return finish(request_ != nullptr);
}

// The program's header lines, and for a redirected server the name it was
// asked for, which the server sees as if the connection had gone there.
std::string HttpExchange::extraHeaders(std::string_view headers) const {
  std::string all(headers);
  if (endpoint_.redirected) {
    if (!all.empty() && all.back() != '\n') all += "\r\n";
    const bool defaultPort = target_.port == (target_.secure ? 443 : 80);
    all += "Host: " + target_.host + (defaultPort ? "" : ":" + std::to_string(target_.port)) + "\r\n";
  }
  return all;
}

InetResult HttpExchange::send(std::string_view headers, std::string_view body) {
  if (!session_->open) return fail(kErrorInvalidHandle);
  sent_ = false;
  status_ = 0;
  InetResult result = openHandles();
  if (!result) return result;
  const std::string lines = extraHeaders(headers);
  if (!lines.empty()) {
    ::HttpAddRequestHeadersA(request_, lines.c_str(), static_cast<DWORD>(lines.size()),
                             HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE);
  }
  std::string payload(body);
  const BOOL ok = ::HttpSendRequestA(request_, nullptr, 0, payload.empty() ? nullptr : payload.data(),
                                     static_cast<DWORD>(payload.size()));
  result = finish(ok != FALSE);
  if (!result) return result;
  DWORD code = 0;
  DWORD size = sizeof code;
  if (::HttpQueryInfoA(request_, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &code, &size, nullptr))
    status_ = static_cast<int>(code);
  // Wine sends again on a kept-alive connection that the server has reset
  // and then reports success with no reply at all (status 0): that is the
  // aborted connection it reports when the same happens on a new one.
  if (status_ == 0) return fail(kErrorInternetConnectionAborted);
  sent_ = true;
  return succeed();
}

InetResult HttpExchange::read(char* buffer, std::size_t size, std::size_t& bytesRead) {
  bytesRead = 0;
  if (!session_->open) return fail(kErrorInvalidHandle);
  if (!sent_) return fail(kErrorInternetIncorrectHandleState);
  // InternetReadFile may give fewer bytes than asked before the end: keep
  // reading until the buffer is full or the body has ended.
  while (bytesRead < size) {
    DWORD got = 0;
    const BOOL ok = ::InternetReadFile(request_, buffer + bytesRead, static_cast<DWORD>(size - bytesRead), &got);
    InetResult result = finish(ok != FALSE);
    if (!result) return result;
    if (got == 0) break;
    bytesRead += got;
  }
  return succeed();
}

}  // namespace detail

void HttpConnection::close() { session_.reset(); }

void HttpRequest::close() {
  if (!exchange_) return;
  auto exchange = std::move(exchange_);
  exchange_.reset();
  exchange->close();
}

}  // namespace vl::net
