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

// A connection made ahead, carrying one request. libcurl speaks plain HTTP
// into a local socket (it connects to it by name); the bytes are relayed to
// and from the TLS connection made ahead, so the request and the reply are
// byte for byte what libcurl would have exchanged over TLS itself.
class ReadyConnection {
 public:
  virtual ~ReadyConnection() = default;
  // The abstract local socket name libcurl is to connect to.
  virtual const std::string& localName() const = 0;
  // The server's address as libcurl reported it when it connected.
  virtual const std::string& address() const = 0;
  // Moves what waits between libcurl's socket and the line.
  virtual void pump() = 0;
  virtual void addWaits(std::vector<curl_waitfd>& waits) const = 0;
  // The line's own failure while relaying, CURLE_OK when there was none.
  virtual CURLcode failure() const = 0;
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

  struct Attempt;

 private:
  SessionState& session_;
  AheadKey key_;
  std::vector<std::unique_ptr<Attempt>> attempts_;  // oldest first
};

}  // namespace vl::net::detail
