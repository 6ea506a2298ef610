#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/base/errors.h"
#include "support/inet_test_support.h"
#include "support/server_process.h"

namespace vl::net {
namespace {

const std::vector<std::string> kAcceptTypes{"text/html"};
constexpr const char* kServerName = "cloud.vorlan.example";

// An HTTPS server whose self-signed certificate names kServerName; requests
// for that name (and for a second one) are sent to it through ConnectTo.
class HttpsClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vl::test::clearProxyEnvironment();
    std::string dir = sandbox_.prefix().string();
    std::string command = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
                          " -subj /CN=" + std::string(kServerName) +
                          " -addext subjectAltName=DNS:" + kServerName + " -keyout " + dir +
                          "/key.pem -out " + dir + "/cert.pem 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    server_ = std::make_unique<vl::test::ServerProcess>(
        "platform_inet/http_server.py", std::vector<std::string>{dir + "/cert.pem", dir + "/key.pem"});
  }
  void writeIni(bool trustCertificate) {
    std::string port = std::to_string(server_->port());
    sandbox_.writePlatformIni("[Network]\r\nConnectTo=" + std::string(kServerName) + ":443:127.0.0.1:" +
                              port + ",other.vorlan.example:443:127.0.0.1:" + port + "\r\n" +
                              (trustCertificate ? "CAFile=cert.pem\r\n" : ""));
  }
  // Opens a session, a connection to `host` and a sent HTTPS GET of `object`.
  InetResult sendGet(const std::string& host, const std::string& object, Session& session,
                     HttpConnection& http, HttpRequest& request) {
    if (InetResult r = session.open(); !r) return r;
    if (InetResult r = http.connect(session, host, 443, "", "", 0); !r) return r;
    if (InetResult r = http.openRequest(request, "GET", object, "HTTP/1.0", "", kAcceptTypes,
                                        kFlagReload | kFlagNoCacheWrite | kFlagSecure);
        !r)
      return r;
    return request.send("Content-Type:Text/Plain", "");
  }
  InetResult getEcho(const std::string& host, int& status) {
    Session session;
    HttpConnection http;
    HttpRequest request;
    InetResult result = sendGet(host, "/echo", session, http, request);
    status = request.statusCode();
    return result;
  }

  vl::test::Sandbox sandbox_;
  std::unique_ptr<vl::test::ServerProcess> server_;
};

TEST_F(HttpsClientTest, VerifiesTheCertificateAgainstSystemAndExtraAuthorities) {
  struct Case {
    const char* what;
    bool trust;
    const char* host;
    std::uint32_t error;
  };
  const Case cases[] = {
      {"unknown authority", false, kServerName, kErrorInternetInvalidCa},
      {"trusted through CAFile", true, kServerName, 0},
      {"trusted but another name", true, "other.vorlan.example", kErrorInternetSecCertCnInvalid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeIni(c.trust);
    int status = 0;
    EXPECT_EQ(getEcho(c.host, status).error, c.error);
    EXPECT_EQ(status, c.error ? 0 : 200);
  }
}

// A body much longer than one TLS record or one read, pulled in 65,536-byte
// reads as the file download does: every read but the last is full and the
// bytes arrive intact, in order, to the last one.
TEST_F(HttpsClientTest, ReadsALongBodyInFullBlocksByteForByte) {
  writeIni(true);
  const std::size_t size = 6u * 1024 * 1024 + 4321;
  Session session;
  HttpConnection http;
  HttpRequest request;
  ASSERT_TRUE(sendGet(kServerName, "/bytes?size=" + std::to_string(size), session, http, request));
  EXPECT_EQ(request.statusCode(), 200);
  std::vector<char> block(65536);
  std::size_t total = 0, got = 0, shortReads = 0, firstWrong = size;
  while (true) {
    InetResult result = request.read(block.data(), block.size(), got);
    ASSERT_TRUE(result) << "error " << result.error << " after " << total << " bytes";
    if (got == 0) break;
    shortReads += got < block.size();
    for (std::size_t i = 0; i < got && firstWrong == size; ++i)
      if (block[i] != static_cast<char>((total + i) % 251)) firstWrong = total + i;
    total += got;
  }
  EXPECT_EQ(total, size);
  EXPECT_EQ(shortReads, 1u);
  EXPECT_EQ(firstWrong, size) << "first wrong byte";
}

// What one request of a session showed: its reply, how it ended, and the
// status milestones it reported (sending and receiving pairs folded). When a
// short reply's connection closes against the end of the send is a race on
// any connection, so "request complete" is counted rather than placed.
struct Outcome {
  int status = 0;
  std::uint32_t error = 0;
  std::string body;
  std::vector<std::uint32_t> milestones;
  std::size_t completions = 0;
  std::string address;
};

Outcome runRequest(HttpConnection& http, vl::test::StatusRecorder& recorder, const std::string& verb,
                   const std::string& object, const std::string& body) {
  Outcome out;
  const std::size_t first = recorder.events.size();
  HttpRequest request;
  InetResult result = http.openRequest(request, verb, object, "HTTP/1.0", "", kAcceptTypes,
                                       kFlagReload | kFlagNoCacheWrite | kFlagSecure);
  if (result) result = request.send("Content-Type:Text/Plain", body);
  std::vector<char> block(65536);
  std::size_t got = 0;
  while (result && (result = request.read(block.data(), block.size(), got)) && got > 0) out.body.append(block.data(), got);
  out.status = request.statusCode();
  out.error = result.error;
  request.close();
  for (std::size_t i = first; i < recorder.events.size(); ++i) {
    const auto& e = recorder.events[i];
    if (e.status == kStatusConnectingToServer) out.address = e.text;
    out.completions += e.status == kStatusRequestComplete;
    if (e.status == kStatusReceivingResponse || e.status == kStatusResponseReceived ||
        e.status == kStatusSendingRequest || e.status == kStatusRequestComplete)
      continue;
    if (!out.milestones.empty() && out.milestones.back() == e.status) continue;
    out.milestones.push_back(e.status);
  }
  return out;
}

// A session whose notifications are recorded, connected to kServerName:443.
// The recorder is declared first: closing the session still reports to it.
struct RecordedConnection {
  vl::test::StatusRecorder recorder;
  Session session;
  HttpConnection http;
  bool open() {
    return session.open() && session.setStatusCallback(recorder.callback()) &&
           http.connect(session, kServerName, 443, "", "", 0);
  }
};

// The requests of a session after its first go out over connections made
// while the one before was answered. The server must see the same requests,
// the program the same replies, failures and status notifications as over
// a connection of the request's own.
TEST_F(HttpsClientTest, LaterRequestsOfASessionLookTheSameAsItsFirst) {
  writeIni(true);
  sandbox_.writePlatformIni("[Network]\r\nReceiveTimeout=1\r\nCAFile=cert.pem\r\nConnectTo=" +
                            std::string(kServerName) + ":443:127.0.0.1:" + std::to_string(server_->port()) + "\r\n");
  struct Case {
    const char* verb;
    std::string object;
    std::string body;
  };
  const Case cases[] = {
      {"GET", "/echo", ""},
      {"POST", "/echo", "folder=A&data=" + std::string(100000, 'x')},
      // Long enough that the relay has to wait for libcurl to take its bytes.
      {"GET", "/bytes?size=" + std::to_string(6 * 1024 * 1024 + 17), ""},
      {"GET", "/missing", ""},
      {"GET", "/empty", ""},
      {"GET", "/stall", ""},
  };
  // Each case once as a session's first request, once after others.
  std::vector<Outcome> alone;
  for (const auto& c : cases) {
    RecordedConnection one;
    ASSERT_TRUE(one.open());
    alone.push_back(runRequest(one.http, one.recorder, c.verb, c.object, c.body));
  }
  RecordedConnection shared;
  ASSERT_TRUE(shared.open());
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].object + " round " + std::to_string(round));
      const Outcome later = runRequest(shared.http, shared.recorder, cases[i].verb, cases[i].object, cases[i].body);
      EXPECT_EQ(later.status, alone[i].status);
      EXPECT_EQ(later.error, alone[i].error);
      EXPECT_EQ(later.body, alone[i].body);
      EXPECT_EQ(later.milestones, alone[i].milestones);
      EXPECT_EQ(later.completions, alone[i].completions);
      EXPECT_EQ(later.address, "127.0.0.1");
    }
  }
  EXPECT_NE(alone[0].body.find("Host: " + std::string(kServerName) + "\n"), std::string::npos) << alone[0].body;
  EXPECT_EQ(alone[2].body.size(), 6u * 1024 * 1024 + 17);
  EXPECT_EQ(alone[5].error, kErrorInternetTimeout);
}

// A server may close a connection on which no request comes. Connections
// made ahead and then left waiting longer than that are found closed and not
// used: the request makes its own and is answered as the first one was.
TEST_F(HttpsClientTest, ConnectionsMadeAheadThatTheServerClosedAreNotUsed) {
  const std::string dir = sandbox_.prefix().string();
  vl::test::ServerProcess hasty{"platform_inet/http_server.py", {dir + "/cert.pem", dir + "/key.pem", "1"}};
  sandbox_.writePlatformIni("[Network]\r\nCAFile=cert.pem\r\nConnectTo=" + std::string(kServerName) +
                            ":443:127.0.0.1:" + std::to_string(hasty.port()) + "\r\n");
  RecordedConnection shared;
  ASSERT_TRUE(shared.open());
  // Long enough that the connections ahead are made while it comes in.
  const std::string big = "/bytes?size=" + std::to_string(3 * 1024 * 1024);
  const Outcome first = runRequest(shared.http, shared.recorder, "GET", big, "");
  ASSERT_EQ(first.status, 200);
  std::this_thread::sleep_for(std::chrono::milliseconds(2500));
  for (const char* object : {"/echo", "/echo"}) {
    SCOPED_TRACE(object);
    const Outcome later = runRequest(shared.http, shared.recorder, "GET", object, "");
    EXPECT_EQ(later.error, 0u);
    EXPECT_EQ(later.status, 200);
    EXPECT_NE(later.body.find("GET /echo HTTP/1.0\n"), std::string::npos) << later.body;
  }
}

}  // namespace
}  // namespace vl::net
