// The session steps against a real FTP server on loopback (the built-in host
// name sent there through platform.ini ConnectTo), and against a port where
// nothing listens.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "data/builtin_account.h"
#include "inet/error_report.h"
#include "inet/session.h"
#include "inet_fixture.h"
#include "platform/base/errors.h"
#include "support/inet_test_support.h"
#include "support/cloudsim_process.h"
#include "support/server_process.h"

namespace vl::inet {
namespace {

using ::testing::HasSubstr;

// Clears proxy variables, then starts an FTP simulator whose root holds the FTP/ASP/CLIENT/BIN
// folder and which accepts the built-in account. The built-in host is sent to the simulator's
// port, the settings take the built-in address and credentials, and dialing is turned off.
class Session : public test::InetTest {
 protected:
  void SetUp() override {
    test::clearProxyEnvironment();
    const auto root = sandbox.prefix() / "ftproot";
    std::filesystem::create_directories(root / "FTP/ASP/CLIENT/BIN");
    server_ = std::make_unique<test::Cloudsim>(test::CloudsimOptions{.ftp = true,
                                                                     .ftpUser = std::string(kBuiltInUserName),
                                                                     .ftpPassword = std::string(kBuiltInPassword),
                                                                     .root = root});
    redirectTo(server_->ftpPort());
    state.FTP.ADDRESS = kBuiltInAddress;
    state.FTP.USERNAME = kBuiltInUserName;
    state.FTP.PASSWORD = kBuiltInPassword;
    state.STRFTPADDRESS = kBuiltInAddress;
    ctx.dialMode = kDialNever;
  }
  void redirectTo(int port) {
    // A ConnectTo entry maps the host and port 21 to the given loopback port.
    sandbox.writePlatformIni("[Network]\r\nConnectTo=" + std::string(kBuiltInAddress) + ":21:127.0.0.1:" +
                             std::to_string(port) + "\r\n");
  }
  int run(const std::function<void()>& steps) { return RunUntilEnded(ctx, steps); }

  RunContext ctx{state, view};
  std::unique_ptr<test::Cloudsim> server_;
};

// Opens, checks the session fields and the view notices, closes twice, and ends the run, which
// returns kResultDone and closes the view without any box.
TEST_F(Session, FtpOpensListsClosesAndEnds) {
  view.open(TransferProtocol::Ftp);
  const int result = run([&] {
    OpenFtpSession(ctx);
    EXPECT_TRUE(ctx.ftp.isOpen());
    EXPECT_TRUE(ctx.callbackRegistered);
    EXPECT_EQ(ctx.host.str(), "ftp.vorlanpos.net");
    EXPECT_EQ(ctx.port, 21u);
    EXPECT_EQ(ctx.service, kServiceFtp);
    EXPECT_EQ(view.status, "Internet session established...");
    EXPECT_EQ(view.connection, "Connected to: 127.0.0.1");
    CloseFtpSession(ctx);
    EXPECT_FALSE(ctx.connected());
    EXPECT_FALSE(ctx.session.isOpen());
    EXPECT_EQ(view.status, "Closing Internet connection...");
    // Closing the connection still reached the callback.
    EXPECT_EQ(view.connection, "Connection closed");
    CloseFtpSession(ctx);  // each handle is closed once; a second close skips them
    EndFtpRun(ctx);
  });
  EXPECT_EQ(result, kResultDone);
  EXPECT_FALSE(view.isOpen);
  EXPECT_TRUE(boxes.shown.empty());
  for (const char* text : {"Connecting to the Internet...", "Establishing Internet session...",
                           "Internet session established...", "Closing Internet connection..."}) {
    EXPECT_TRUE(view.showedStatus(text)) << text;
  }
}

TEST_F(Session, FtpPassiveOptionGivesThePassiveFlag) {
  for (std::uint8_t passive : {0, 1}) {
    state.FTPPASSIVEMODE = passive;
    run([&] { OpenFtpSession(ctx); });
    EXPECT_TRUE(ctx.ftp.isOpen());
    // The passive setting decides whether kFlagPassive is in the connect flags; the port stays 21
    // either way.
    EXPECT_EQ(ctx.connectFlags, passive ? net::kFlagPassive : 0u);
    EXPECT_EQ(ctx.port, 21u);
    CloseFtpSession(ctx);
  }
}

// Once transferPhase is kPhaseFinished, the connect notices show "OK" and the file progress shows
// 100.
TEST_F(Session, AfterAFinishedRunConnectNoticesShowOk) {
  state.transferPhase = kPhaseFinished;
  view.open(TransferProtocol::Ftp);
  run([&] { OpenFtpSession(ctx); });
  EXPECT_EQ(view.connection, "OK");
  EXPECT_EQ(view.file, 100);
}

// With nothing listening, InternetConnect fails with 12029. The FTP side reports once without
// retrying, ends the run with 2 and closes the session.
TEST_F(Session, RefusedConnectEndsTheFtpRun) {
  redirectTo(test::unusedPort());
  view.open(TransferProtocol::Ftp);
  const int result = run([&] {
    OpenFtpSession(ctx);
    ADD_FAILURE() << "the connect step returned without a connection";
  });
  EXPECT_EQ(result, kResultInternetError);
  ASSERT_EQ(boxes.shown.size(), 1u) << "no second attempt on the FTP side";
  EXPECT_THAT(boxes.shown[0].text,
              HasSubstr("||Error: 12029 InternetConnect|Cannot connect to the internet.|Server "
                        "address:ftp.vorlanpos.net||"));
  EXPECT_FALSE(view.isOpen);
  EXPECT_FALSE(ctx.session.isOpen());
}

// A rejected password at connect is reported as 12014 with its logon-password text.
TEST_F(Session, WrongPasswordIsReportedByItsNumber) {
  state.FTP.PASSWORD = "wrong";
  const int result = run([&] { OpenFtpSession(ctx); });
  EXPECT_EQ(result, kResultInternetError);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0].text, HasSubstr("||Error: 12014 InternetConnect|Invalid Internet logon password.|"));
}

// Listing a missing folder gives the extended error, so the report shows the server's 550 reply.
// ctx.detailText is "550|" followed by the response text.
TEST_F(Session, ExtendedErrorShowsTheServersLastResponse) {
  const int result = run([&] {
    OpenFtpSession(ctx);
    net::FtpFind find;
    net::FindData data;
    ASSERT_EQ(ctx.ftp.findFirst("/FTP/ASP/NOSUCH/BIN/*.*", data, find).error, net::kErrorInternetExtendedError);
    ctx.operationName = kOpFindFirstFile;
    ReportFtpInternetError(ctx);
  });
  EXPECT_EQ(result, kResultInternetError);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_THAT(boxes.shown[0].text, HasSubstr("||Error: 12003 FTPFindFirstFile|550|550 "));
  EXPECT_EQ(ctx.responseError, 550u);
  EXPECT_EQ(ctx.detailText.str(), "550|" + ctx.responseText.str());
}

// HTTP takes its host from STRFTPADDRESS rather than FTP.ADDRESS, uses port 443 with SSL and 80
// without, and sets no connect flags. EndHttpRun then ends the run with kResultDone and closes
// everything.
TEST_F(Session, HttpTakesHostFromTheSetupWindowAndPortFromSsl) {
  state.FTP.ADDRESS = "settings.example";
  state.STRFTPADDRESS = "window.example";
  ctx.dialMode = kDialHttp;
  for (std::uint8_t ssl : {1, 0}) {
    state.BUSESSL = ssl;
    view.open(TransferProtocol::Http);
    run([&] { OpenHttpSession(ctx); });
    EXPECT_TRUE(ctx.http.isOpen());
    EXPECT_EQ(ctx.host.str(), "window.example");
    EXPECT_EQ(ctx.port, ssl ? 443u : 80u);
    EXPECT_EQ(ctx.connectFlags, 0u);
    EXPECT_EQ(ctx.service, kServiceHttp);
    EXPECT_EQ(view.status, "Internet session established...");
    const int result = run([&] { EndHttpRun(ctx); });
    EXPECT_EQ(result, kResultDone);
    EXPECT_FALSE(ctx.connected());
    EXPECT_FALSE(ctx.session.isOpen());
    EXPECT_FALSE(view.isOpen);
  }
  EXPECT_TRUE(boxes.shown.empty());
}

TEST_F(Session, ConnectedStateIsTakenBeforeConnecting) {
  // The Connected value in platform.ini is read into connectedFlags and connectedResult while the
  // session opens.
  sandbox.writePlatformIni("[Network]\r\nConnected=2\r\nConnectTo=" + std::string(kBuiltInAddress) +
                           ":21:127.0.0.1:" + std::to_string(server_->ftpPort()) + "\r\n");
  run([&] { OpenFtpSession(ctx); });
  EXPECT_EQ(ctx.connectedFlags, net::kConnectionLan);
  EXPECT_EQ(ctx.connectedResult, 1);
}

TEST(DialRule, FtpNeverDialsHttpDialsWithoutAConnectionOrOnAnIdleModem) {
  struct Case {
    std::uint8_t mode;
    bool connected;
    std::uint32_t flags;
    bool dials;
  };
  // Never mode never dials. HTTP mode dials when there is no connection, or when the modem flag is
  // set without the busy flag, even alongside LAN. LAN or proxy alone and a busy modem do not
  // dial.
  const Case cases[] = {
      {kDialNever, false, 0, false},
      {kDialNever, true, net::kConnectionModem, false},
      {kDialHttp, false, 0, true},
      {kDialHttp, true, net::kConnectionLan, false},
      {kDialHttp, true, net::kConnectionProxy, false},
      {kDialHttp, true, net::kConnectionModem, true},
      {kDialHttp, true, net::kConnectionModem | net::kConnectionModemBusy, false},
      {kDialHttp, true, net::kConnectionModem | net::kConnectionLan, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShouldDial(c.mode, c.connected, c.flags), c.dials)
        << int(c.mode) << " " << c.connected << " " << c.flags;
  }
}

}  // namespace
}  // namespace vl::inet
