#pragma once
// The next request's connection, made while the current reply still comes
// in. An HTTP/1.0 reply ends with the server closing its connection, so every
// request needs a new one; over a line with a long round trip the TCP and TLS
// handshakes would cost two or three round trips a file before the request
// could go out. Only the connection is made ahead: the request itself goes
// out when the program sends it, after the reply before it has been read, and
// nothing is reported to the status callback until a request takes the
// connection (libcurl then reports it as its own).
#include <curl/curl.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace vl::net::detail {

struct SessionState;

// Where a connection leads, as the program named it.
struct AheadKey {
  std::string host;
  int port = 0;
  bool secure = false;
  bool operator==(const AheadKey&) const = default;
};

class ConnectionAhead;

// A connection made ahead, carrying one request. libcurl speaks plain HTTP
// into a local socket (it connects to it by name); the bytes are relayed to
// and from the TLS connection made ahead, so the request and the reply are
// byte for byte what libcurl would have exchanged over TLS itself.
// Not polymorphic on purpose: it is pumped on every turn of a transfer's
// wait, and a sanitizer's type checks there would make the program's count
// of system calls depend on timing, which the fault tests aim by.
class ReadyConnection {
 public:
  struct Attempt;
  ReadyConnection(std::unique_ptr<Attempt> attempt, curl_socket_t line, curl_socket_t listener, std::string name,
                  std::string address);
  ~ReadyConnection();
  ReadyConnection(const ReadyConnection&) = delete;
  ReadyConnection& operator=(const ReadyConnection&) = delete;

  // The abstract local socket name libcurl is to connect to.
  const std::string& localName() const { return name_; }
  // The server's address as libcurl reported it when it connected.
  const std::string& address() const { return address_; }
  // Moves what waits between libcurl's socket and the line.
  void pump();
  void addWaits(std::vector<curl_waitfd>& waits) const;
  // The line's own failure while relaying, CURLE_OK when there was none.
  CURLcode failure() const { return failure_; }

 private:
  void toLine();
  void fromLine();
  bool flushDown();
  void endDown(CURLcode failure);

  std::unique_ptr<Attempt> attempt_;
  curl_socket_t line_;
  curl_socket_t listener_;
  curl_socket_t ours_ = CURL_SOCKET_BAD;
  std::string name_;
  std::string address_;
  std::vector<char> buffer_;
  std::string up_;    // from libcurl, not yet taken by the line
  std::string down_;  // from the line, not yet taken by libcurl
  std::size_t downAt_ = 0;
  bool lineEnded_ = false;
  bool downClosed_ = false;
  bool curlEnded_ = false;
  CURLcode failure_ = CURLE_OK;
};

class ConnectionAhead {
 public:
  explicit ConnectionAhead(SessionState& session);
  ~ConnectionAhead();
  ConnectionAhead(const ConnectionAhead&) = delete;
  ConnectionAhead& operator=(const ConnectionAhead&) = delete;

  // Keeps connections to `key` being made ahead (TLS only: a plain
  // connection's handshake costs one round trip, TLS's two).
  void start(const AheadKey& key);
  // Lets the connections being made go on; never blocks.
  void drive();
  void addWaits(std::vector<curl_waitfd>& waits) const;
  // A connection made ahead to `key`, waiting (within the connect timeout)
  // for one still being made; null when there is none or it failed.
  std::unique_ptr<ReadyConnection> take(const AheadKey& key);
  void drop();

 private:
  using Attempt = ReadyConnection::Attempt;

  SessionState& session_;
  AheadKey key_;
  std::vector<std::unique_ptr<Attempt>> attempts_;  // oldest first
};

}  // namespace vl::net::detail
