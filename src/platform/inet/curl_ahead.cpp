#include "platform/inet/curl_ahead.h"

#include <sys/select.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <random>

#include "platform/inet/curl_transfer.h"
#include "platform/inet/session_state.h"

namespace vl::net::detail {
namespace {

// A server may close a connection on which no request comes. One made ahead
// is looked at before it is trusted with a request, and one left longer than
// this is not used at all: the look cannot see a close still on its way.
constexpr auto kIdleLimit = std::chrono::seconds(5);
// Connections kept being made ahead: a TLS connection takes two round trips
// to make and a small file's request one, so two just keep pace; the third
// absorbs a slow handshake (measured over 200 files at 40 ms: 28.5 s with
// two, 24.3 s with three).
constexpr std::size_t kDepth = 3;

// A name in the abstract local namespace: nothing on disk to clean up. The
// namespace has no permissions; the random part keeps another program from
// binding the names in advance, and one that binds a name first only makes
// that request connect on its own.
std::string freshLocalName() {
  static std::atomic<unsigned> counter{0};
  static const unsigned salt = std::random_device{}();
  return "vlsinet-" + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" + std::to_string(++counter);
}

// Only this process's own libcurl may speak through a relay: anything else
// that found the name would get a verified TLS connection to the server.
bool fromThisProcess(curl_socket_t socket) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.pid == ::getpid();
}

curl_socket_t listenOn(const std::string& name) {
  curl_socket_t listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (listener == CURL_SOCKET_BAD) return listener;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  if (::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(listener, 1) != 0) {
    ::close(listener);
    return CURL_SOCKET_BAD;
  }
  return listener;
}

}  // namespace

// One connection being made by a connect-only handle.
struct ReadyConnection::Attempt {
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  curl_slist* connectTo = nullptr;
  bool done = false;
  CURLcode result = CURLE_OK;
  std::chrono::steady_clock::time_point madeAt;

  Attempt() = default;
  ~Attempt() {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
    curl_multi_cleanup(multi);
    curl_slist_free_all(connectTo);
  }
  Attempt(const Attempt&) = delete;
  Attempt& operator=(const Attempt&) = delete;

  // Still open and quiet: a server that closed it (or sent anything before a
  // request) makes it useless. TLS records that carry no data, such as
  // session tickets, are taken here.
  bool stillOpen() {
    char byte = 0;
    std::size_t got = 0;
    return curl_easy_recv(easy, &byte, 1, &got) == CURLE_AGAIN;
  }

  void drive() {
    if (done) return;
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      done = true;
      result = message->data.result;
      madeAt = std::chrono::steady_clock::now();
    }
  }
};

ReadyConnection::ReadyConnection(std::unique_ptr<Attempt> attempt, curl_socket_t line, curl_socket_t listener,
                                 std::string name, std::string address)
    : attempt_(std::move(attempt)), line_(line), listener_(listener), name_(std::move(name)),
      address_(std::move(address)), buffer_(std::size_t{64} * 1024) {}

ReadyConnection::~ReadyConnection() {
  if (ours_ != CURL_SOCKET_BAD) ::close(ours_);
  if (listener_ != CURL_SOCKET_BAD) ::close(listener_);
}

void ReadyConnection::pump() {
  if (ours_ == CURL_SOCKET_BAD) {
    ours_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (ours_ == CURL_SOCKET_BAD) return;
    if (!fromThisProcess(ours_)) {
      ::close(ours_);
      ours_ = CURL_SOCKET_BAD;
      return;
    }
    ::close(listener_);
    listener_ = CURL_SOCKET_BAD;
  }
  toLine();
  fromLine();
}

void ReadyConnection::toLine() {
  while (!curlEnded_ && !lineEnded_) {
    if (up_.empty()) {
      ssize_t got = ::read(ours_, buffer_.data(), buffer_.size());
      if (got == 0) curlEnded_ = true;
      if (got <= 0) return;
      up_.assign(buffer_.data(), static_cast<std::size_t>(got));
    }
    std::size_t sent = 0;
    CURLcode code = curl_easy_send(attempt_->easy, up_.data(), up_.size(), &sent);
    if (code == CURLE_AGAIN) return;
    if (code != CURLE_OK) return endDown(code);
    up_.erase(0, sent);
  }
}

// Whatever libcurl has not taken yet goes first; false while some is left.
bool ReadyConnection::flushDown() {
  while (downAt_ < down_.size()) {
    // Never a signal: libcurl may have closed its end already.
    ssize_t put = ::send(ours_, down_.data() + downAt_, down_.size() - downAt_, MSG_NOSIGNAL);
    if (put <= 0) return false;
    downAt_ += static_cast<std::size_t>(put);
  }
  down_.clear();
  downAt_ = 0;
  return true;
}

void ReadyConnection::fromLine() {
  while (flushDown()) {
    if (lineEnded_) {
      // libcurl reads the reply to its end as it would read the closing
      // TLS connection; the line's own failure is reported apart.
      if (!downClosed_) ::shutdown(ours_, SHUT_WR);
      downClosed_ = true;
      return;
    }
    std::size_t got = 0;
    CURLcode code = curl_easy_recv(attempt_->easy, buffer_.data(), buffer_.size(), &got);
    if (code == CURLE_AGAIN) return;
    if (code != CURLE_OK) return endDown(code);
    if (got == 0) {
      lineEnded_ = true;
      continue;
    }
    // Straight on to libcurl; only what its socket cannot take yet is kept.
    ssize_t put = ::send(ours_, buffer_.data(), got, MSG_NOSIGNAL);
    const std::size_t sent = put > 0 ? static_cast<std::size_t>(put) : 0;
    if (sent < got) down_.assign(buffer_.data() + sent, got - sent);
  }
}

void ReadyConnection::endDown(CURLcode failure) {
  lineEnded_ = true;
  if (failure_ == CURLE_OK) failure_ = failure;
  if (flushDown() && !downClosed_) {
    ::shutdown(ours_, SHUT_WR);
    downClosed_ = true;
  }
}

void ReadyConnection::addWaits(std::vector<curl_waitfd>& waits) const {
  if (ours_ == CURL_SOCKET_BAD) {
    if (listener_ != CURL_SOCKET_BAD) waits.push_back(curl_waitfd{listener_, CURL_WAIT_POLLIN, 0});
    return;
  }
  short mine = 0;
  if (!curlEnded_ && !lineEnded_ && up_.empty()) mine |= CURL_WAIT_POLLIN;
  if (downAt_ < down_.size()) mine |= CURL_WAIT_POLLOUT;
  if (mine) waits.push_back(curl_waitfd{ours_, mine, 0});
  short line = 0;
  if (!lineEnded_ && down_.empty()) line |= CURL_WAIT_POLLIN;
  // Once the line has ended nothing more goes out on it; libcurl learns of it
  // from the end of what it reads.
  if (!up_.empty() && !lineEnded_) line |= CURL_WAIT_POLLOUT;
  if (line) waits.push_back(curl_waitfd{line_, line, 0});
}

namespace {

// A finished attempt as a connection for one request; null when it failed.
std::unique_ptr<ReadyConnection> relayFor(std::unique_ptr<ReadyConnection::Attempt> attempt) {
  curl_socket_t line = CURL_SOCKET_BAD;
  curl_easy_getinfo(attempt->easy, CURLINFO_ACTIVESOCKET, &line);
  char* address = nullptr;
  curl_easy_getinfo(attempt->easy, CURLINFO_PRIMARY_IP, &address);
  if (line == CURL_SOCKET_BAD) return nullptr;
  std::string name = freshLocalName();
  curl_socket_t listener = listenOn(name);
  if (listener == CURL_SOCKET_BAD) return nullptr;
  return std::make_unique<ReadyConnection>(std::move(attempt), line, listener, std::move(name),
                                    address ? address : "");
}

}  // namespace

ConnectionAhead::ConnectionAhead(SessionState& session) : session_(session) {}
ConnectionAhead::~ConnectionAhead() = default;

void ConnectionAhead::drop() { attempts_.clear(); }

void ConnectionAhead::start(const AheadKey& key) {
  if (!key.secure) return;
  if (!(key_ == key)) drop();
  key_ = key;
  while (attempts_.size() < kDepth) {
    auto attempt = std::make_unique<Attempt>();
    const std::string url = "https://" + key.host + ":" + std::to_string(key.port) + "/";
    curl_easy_setopt(attempt->easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(attempt->easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(attempt->easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(attempt->easy, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs(session_));
    attempt->connectTo = redirectionFor(key.host, key.port);
    curl_easy_setopt(attempt->easy, CURLOPT_CONNECT_TO, attempt->connectTo);
    applyCertificates(attempt->easy);
    curl_multi_add_handle(attempt->multi, attempt->easy);
    attempts_.push_back(std::move(attempt));
  }
  drive();
}

void ConnectionAhead::drive() {
  for (auto& attempt : attempts_) attempt->drive();
  // A connection that could not be made is forgotten: the request makes its
  // own and meets (and reports) the failure itself.
  std::erase_if(attempts_, [](const auto& attempt) { return attempt->done && attempt->result != CURLE_OK; });
}

void ConnectionAhead::addWaits(std::vector<curl_waitfd>& waits) const {
  for (const auto& attempt : attempts_) {
    if (attempt->done) continue;
    fd_set readable;
    fd_set writable;
    fd_set failed;
    FD_ZERO(&readable);
    FD_ZERO(&writable);
    FD_ZERO(&failed);
    int highest = -1;
    curl_multi_fdset(attempt->multi, &readable, &writable, &failed, &highest);
    for (int fd = 0; fd <= highest; ++fd) {
      short events = 0;
      if (FD_ISSET(fd, &readable)) events |= CURL_WAIT_POLLIN;
      if (FD_ISSET(fd, &writable)) events |= CURL_WAIT_POLLOUT;
      if (events) waits.push_back(curl_waitfd{fd, events, 0});
    }
  }
}

std::unique_ptr<ReadyConnection> ConnectionAhead::take(const AheadKey& key) {
  if (!(key_ == key)) drop();
  const auto now = std::chrono::steady_clock::now();
  std::erase_if(attempts_, [now](const auto& attempt) {
    return attempt->done && (attempt->result != CURLE_OK || now - attempt->madeAt > kIdleLimit || !attempt->stillOpen());
  });
  if (attempts_.empty()) return nullptr;
  // A connection already made goes first; otherwise the oldest is waited for.
  auto chosen = std::find_if(attempts_.begin(), attempts_.end(), [](const auto& attempt) { return attempt->done; });
  if (chosen == attempts_.end()) {
    chosen = attempts_.begin();
    Attempt& oldest = **chosen;
    const auto limit = now + std::chrono::milliseconds(connectTimeoutMs(session_));
    while (!oldest.done && std::chrono::steady_clock::now() < limit) {
      curl_multi_poll(oldest.multi, nullptr, 0, 50, nullptr);
      oldest.drive();
    }
  }
  std::unique_ptr<Attempt> attempt = std::move(*chosen);
  attempts_.erase(chosen);
  if (!attempt->done || attempt->result != CURLE_OK) return nullptr;
  return relayFor(std::move(attempt));
}

}  // namespace vl::net::detail
