// HTTP connection and request handles over HttpExchange.
#include <utility>

#include "platform/inet/http_exchange.h"
#include "platform/inet/internet.h"

namespace vl::net {

using detail::fail;
using detail::succeed;

void HttpConnection::close() {
  if (!session_) return;
  auto session = std::move(session_);
  session_.reset();
  session->post(kStatusHandleClosing);
  session->deliver();
}

void HttpRequest::close() {
  if (!exchange_) return;
  auto session = exchange_->session();
  // A connection still open is closed (and reported) first.
  exchange_.reset();
  session->post(kStatusHandleClosing);
  session->deliver();
}

}  // namespace vl::net
