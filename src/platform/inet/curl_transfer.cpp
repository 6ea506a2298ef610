/*
 * Runs one libcurl transfer at a time on an easy handle driven through its own multi handle.
 * prepare() resets and sets every option, adopt() can then point libcurl at the relay of a
 * connection made ahead, and run() adds the handle and hands over to resume(). resume() loops
 * through perform, collecting results, delivering the session's posted statuses and waiting until
 * the transfer finishes, pauses, the caller says enough, or the receive timeout passes with no
 * traffic. Debug and socket callbacks turn libcurl's traffic into status posts on the shared
 * SessionState and FTP reply lines into setLastResponse. applyCertificates, redirectionFor and
 * connectTimeoutMs are shared with the connection-ahead code.
 */
#include "platform/inet/curl_transfer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <utility>

#include "platform/base/platform_config.h"
#include "platform/fs/paths.h"

namespace vl::net::detail {
namespace {

struct GlobalInit {
  GlobalInit() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A function-local static, so curl_global_init runs once, on the first CurlTransfer built.
void ensureGlobalInit() { static GlobalInit once; }

constexpr long kReceiveBufferBytes = 256L * 1024;

std::string addressText(const curl_sockaddr* address) {
  char text[INET6_ADDRSTRLEN] = {};
  if (address->family == AF_INET) {
    auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
    inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
  } else if (address->family == AF_INET6) {
    auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
    inet_ntop(AF_INET6, &in6->sin6_addr, text, sizeof text);
  }
  // An unknown address family leaves the zero-filled buffer and returns an empty string.
  return text;
}

}  // namespace

// An extra CA bundle is trusted besides the system's: naming it replaces the
// default bundle file, so the system's hashed certificate folder stays named.
void applyCertificates(CURL* easy) {
  const auto& config = vl::platform::platformConfig();
  if (config.caFile.empty()) return;
  std::filesystem::path file(config.caFile);
  // A relative name is taken from the prefix: "ca.pem" becomes prefix/ca.pem.
  if (file.is_relative()) file = config.prefix / file;
  curl_easy_setopt(easy, CURLOPT_CAINFO, file.c_str());
  std::error_code ec;
  // The error_code overload makes a missing folder read as false rather than throw.
  if (std::filesystem::is_directory("/etc/ssl/certs", ec))
    curl_easy_setopt(easy, CURLOPT_CAPATH, "/etc/ssl/certs");
}

curl_slist* redirectionFor(const std::string& host, int port) {
  for (const auto& rule : vl::platform::platformConfig().connectTo) {
    // The first matching rule wins; a rule port of 0 matches any port, and hosts compare
    // case-blind. Host "Mirror" port 443 under rule (mirror, 0, local, 8443) gives
    // "Mirror:443:local:8443".
    if (!vl::fs::sameName(rule.host, host) || (rule.port != 0 && rule.port != port)) continue;
    std::string item = host + ":" + std::to_string(port) + ":" + rule.targetHost + ":" +
                       std::to_string(rule.targetPort);
    return curl_slist_append(nullptr, item.c_str());
  }
  // Null leaves CURLOPT_CONNECT_TO empty; the caller frees any list returned.
  return nullptr;
}

long connectTimeoutMs(const SessionState& session) {
  // A connect timeout of 0 falls back to the receive timeout: 0 and 30000 give 30000.
  return session.connectTimeoutMs > 0 ? session.connectTimeoutMs : session.receiveTimeoutMs;
}

CurlTransfer::CurlTransfer(std::shared_ptr<SessionState> session) : session_(std::move(session)) {
  ensureGlobalInit();
  easy_ = curl_easy_init();
  multi_ = curl_multi_init();
}

CurlTransfer::~CurlTransfer() {
  if (added_) curl_multi_remove_handle(multi_, easy_);
  // Cached connections close here (FTP says QUIT); their closing is reported.
  curl_multi_cleanup(multi_);
  curl_easy_cleanup(easy_);
  curl_slist_free_all(connectTo_);
  // Statuses posted while the multi handle closed its cached connections go out here; nothing may
  // leave a destructor.
  try {
    session_->deliver();
  } catch (...) {
    // A callback that throws while a handle is being destroyed is ignored.
  }
}

void CurlTransfer::prepare(const std::string& url, const std::string& host, int port,
                           bool ftpReplies) {
  if (added_) curl_multi_remove_handle(multi_, easy_);
  added_ = false;
  // The reset clears every option, callbacks included, so each one is set again below.
  curl_easy_reset(easy_);
  finished_ = timedOut_ = paused_ = false;
  result_ = CURLE_OK;
  ftpReplies_ = ftpReplies;
  replyText_.clear();
  hostName_ = host;
  curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
  // libcurl calls the debug function only with verbose output on, and onDebug is what records
  // traffic.
  curl_easy_setopt(easy_, CURLOPT_VERBOSE, 1L);
  curl_easy_setopt(easy_, CURLOPT_DEBUGFUNCTION, &CurlTransfer::onDebug);
  curl_easy_setopt(easy_, CURLOPT_DEBUGDATA, this);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &CurlTransfer::onOpenSocket);
  curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETFUNCTION, &CurlTransfer::onCloseSocket);
  curl_easy_setopt(easy_, CURLOPT_CLOSESOCKETDATA, this);
  curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs(*session_));
  curl_easy_setopt(easy_, CURLOPT_ACCEPTTIMEOUT_MS, session_->receiveTimeoutMs);
  curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
  // Fewer, larger reads from the socket; libcurl still hands the bytes on in
  // pieces of at most 16 KiB.
  curl_easy_setopt(easy_, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  // The old list is freed only after the reset has dropped the option that pointed at it.
  curl_slist_free_all(connectTo_);
  connectTo_ = redirectionFor(host, port);
  curl_easy_setopt(easy_, CURLOPT_CONNECT_TO, connectTo_);
  applyCertificates(easy_);
}

void CurlTransfer::adopt(std::unique_ptr<ReadyConnection> connection) {
  ready_ = std::move(connection);
  // This must follow prepare(), whose reset would clear it; the name lives in ready_, which
  // outlives the transfer.
  curl_easy_setopt(easy_, CURLOPT_ABSTRACT_UNIX_SOCKET, ready_->localName().c_str());
}

bool CurlTransfer::run(const std::function<bool()>& enough) {
  // A control socket still open means a reused connection, so no name is resolved again.
  if (controlSocket_ == CURL_SOCKET_BAD) session_->post(kStatusResolvingName, hostName_);
  curl_multi_add_handle(multi_, easy_);
  added_ = true;
  return resume(enough);
}

bool CurlTransfer::resume(const std::function<bool()>& enough) {
  // The stall clock starts afresh on each resume.
  lastActivity_ = std::chrono::steady_clock::now();
  while (!finished_) {
    int running = 0;
    CURLMcode code = curl_multi_perform(multi_, &running);
    collectDone();
    // A multi-level error without a result ends the transfer; abandon() sets ABORTED, which is
    // then overwritten.
    if (code != CURLM_OK && !finished_) {
      abandon();
      result_ = CURLE_FAILED_INIT;
    }
    session_->deliver();
    // A pause leaves the handle added, so a later resume() carries on the same transfer.
    if (finished_ || paused_ || (enough && enough())) break;
    if (stalled()) {
      abandon();
      timedOut_ = true;
      session_->deliver();
      break;
    }
    wait();
  }
  return finished_;
}

// Until libcurl, the relay of a connection made ahead, or the connection
// being made ahead for the next request has something to do.
void CurlTransfer::wait() {
  waits_.clear();
  if (ready_) ready_->addWaits(waits_);
  if (session_->ahead) session_->ahead->addWaits(waits_);
  // The 100 ms cap lets the stall check run even when nothing wakes the poll.
  curl_multi_poll(multi_, waits_.data(), static_cast<unsigned>(waits_.size()), 100, nullptr);
  // Both are serviced after every wake, whichever descriptor caused it.
  if (ready_) ready_->pump();
  if (session_->ahead) session_->ahead->drive();
}

void CurlTransfer::collectDone() {
  int left = 0;
  while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
    // Only the result for this transfer's own easy handle counts.
    if (message->msg != CURLMSG_DONE || message->easy_handle != easy_) continue;
    result_ = message->data.result;
    finished_ = true;
  }
  if (finished_ && added_) {
    curl_multi_remove_handle(multi_, easy_);
    added_ = false;
  }
}

bool CurlTransfer::stalled() const {
  auto quiet = std::chrono::steady_clock::now() - lastActivity_;
  // With receiveTimeoutMs 30000, 30 s without traffic or a new socket counts as stalled.
  return quiet > std::chrono::milliseconds(session_->receiveTimeoutMs);
}

void CurlTransfer::abandon() {
  if (added_) {
    // Leaving a transfer half-way makes libcurl drop its connection.
    curl_multi_remove_handle(multi_, easy_);
    added_ = false;
  }
  if (!finished_) {
    finished_ = true;
    result_ = CURLE_ABORTED_BY_CALLBACK;
  }
}

void CurlTransfer::pauseReceiving() {
  if (paused_) return;
  paused_ = true;
  curl_easy_pause(easy_, CURLPAUSE_RECV);
}

void CurlTransfer::unpause() {
  if (!paused_) return;
  paused_ = false;
  curl_easy_pause(easy_, CURLPAUSE_CONT);
}

std::uint32_t CurlTransfer::error() const {
  // A timeout outranks any libcurl result, since abandon() also set one.
  if (timedOut_) return kErrorInternetTimeout;
  // Over a relay libcurl sees the line's failure only as the reply's end.
  if (ready_ && ready_->failure() != CURLE_OK) return inetErrorFor(ready_->failure(), easy_);
  return inetErrorFor(result_, easy_);
}

void appendEscaped(std::string& url, unsigned char c) {
  static const char* hex = "0123456789ABCDEF";
  // One byte as % and two uppercase hex digits: a space (0x20) becomes "%20".
  url += '%';
  url += hex[c >> 4];
  url += hex[c & 15];
}

int CurlTransfer::onDebug(CURL*, curl_infotype type, char* data, size_t size, void* self) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  // Text lines are libcurl's own notes, not traffic; returning 0 lets the transfer go on.
  if (type == CURLINFO_TEXT) return 0;
  transfer->noteTraffic(type, size);
  if (type == CURLINFO_HEADER_IN && transfer->ftpReplies_)
    transfer->takeReplyLine(std::string(data, size));
  return 0;
}

void CurlTransfer::noteTraffic(curl_infotype type, size_t size) {
  lastActivity_ = std::chrono::steady_clock::now();
  // Connected is posted on the first traffic after the control socket opens, once for each such
  // socket.
  if (!announced_ && controlSocket_ != CURL_SOCKET_BAD) {
    announced_ = true;
    session_->post(kStatusConnectedToServer, address_);
  }
  auto count = static_cast<std::uint32_t>(size);
  if (type == CURLINFO_HEADER_IN || type == CURLINFO_DATA_IN) {
    session_->post(kStatusReceivingResponse);
    // Each chunk posts both statuses, with the byte count of that chunk.
    session_->post(kStatusResponseReceived, {}, count);
  } else if (type == CURLINFO_HEADER_OUT || type == CURLINFO_DATA_OUT) {
    session_->post(kStatusSendingRequest);
    session_->post(kStatusRequestSent, {}, count);
  }
}

// FTP replies arrive a line at a time; "NNN-" opens a reply of several lines
// and "NNN " ends a reply.
void CurlTransfer::takeReplyLine(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  if (!replyText_.empty()) replyText_ += "\r\n";
  replyText_ += line;
  // Three digits then a space or the end closes the reply: "230-Hello" waits, "230 Done" completes
  // it, with the lines joined by CRLF.
  bool complete = line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) &&
                  std::isdigit(static_cast<unsigned char>(line[1])) &&
                  std::isdigit(static_cast<unsigned char>(line[2])) &&
                  (line.size() == 3 || line[3] == ' ');
  if (!complete) return;
  // stoul cannot fail here, since the first three characters were checked as digits.
  setLastResponse(static_cast<std::uint32_t>(std::stoul(line.substr(0, 3))), replyText_);
  replyText_.clear();
}

curl_socket_t CurlTransfer::onOpenSocket(void* self, curlsocktype, curl_sockaddr* address) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  curl_socket_t socket = ::socket(address->family, address->socktype, address->protocol);
  if (socket == CURL_SOCKET_BAD) return socket;
  transfer->lastActivity_ = std::chrono::steady_clock::now();
  // Only the control connection is reported; FTP data connections are not.
  if (transfer->controlSocket_ == CURL_SOCKET_BAD) {
    transfer->controlSocket_ = socket;
    transfer->announced_ = false;
    // Over a relay libcurl connects locally; the server's address is the one
    // the connection made ahead reached.
    transfer->address_ = transfer->ready_ ? transfer->ready_->address() : addressText(address);
    transfer->session_->post(kStatusNameResolved, transfer->address_);
    transfer->session_->post(kStatusConnectingToServer, transfer->address_);
  }
  return socket;
}

int CurlTransfer::onCloseSocket(void* self, curl_socket_t socket) {
  auto* transfer = static_cast<CurlTransfer*>(self);
  bool control = socket == transfer->controlSocket_;
  // Closing statuses go out only when Connected was posted for this socket.
  bool wasConnected = control && transfer->announced_;
  if (wasConnected) transfer->session_->post(kStatusClosingConnection);
  int rc = ::close(socket);
  if (control) {
    // Cleared so the next socket opened becomes the control socket again.
    transfer->controlSocket_ = CURL_SOCKET_BAD;
    transfer->announced_ = false;
  }
  if (wasConnected) transfer->session_->post(kStatusConnectionClosed);
  return rc;
}

}  // namespace vl::net::detail
