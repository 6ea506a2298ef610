// Whole downloads through the real headless program against the cloud
// simulator: the setup window filled as an installer fills it (access code
// first), the HTTP run over plain HTTP and HTTPS, the installation into BIN,
// and what the server keeps.
#include <filesystem>
#include <fstream>
#include <memory>

#include "app_fixture.h"
#include "data/builtin_account.h"
#include "installer_script.h"
#include "support/cloudsim_process.h"
#include "support/host_files.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;

// Plain HTTP: Use SSL unticked on the third tab.
constexpr const char* kPlainHttp = "press ?TAB3\npress ?BUSESSL\n";

// Each test gets a simulator with its own certificate, plus a platform INI that sends the built-in
// host's ports 80 and 443 to the simulator's loopback ports and trusts cert.pem.
class HttpRobot : public AppTest {
 protected:
  HttpRobot() {
    // A proxy variable left set could send the program's requests somewhere other than the
    // simulator.
    for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy", "ALL_PROXY"})
      unsetenv(name);
    const std::string host(kBuiltInAddress);
    EXPECT_TRUE(MakeCertificate(box.prefix(), host));
    // The certificate and key are the files MakeCertificate just wrote into the prefix.
    sim = std::make_unique<Cloudsim>(CloudsimOptions{{}, box.prefix() / "cert.pem", box.prefix() / "key.pem"});
    box.writePlatformIni(
        "[System]\r\nComputerName=till7\r\nDragFullWindows=0\r\n"
        "[Clock]\r\nNow=2026-12-11 10:00:00\r\n"
        "[Network]\r\nConnected=18\r\nCAFile=cert.pem\r\nConnectTo=" + host + ":80:127.0.0.1:" +
        std::to_string(sim->port()) + "," + host + ":443:127.0.0.1:" + std::to_string(sim->httpsPort()) + "\r\n");
  }
  // Plain HTTP unless a case is about HTTPS.
  HeadlessResult download(const std::string& answers = "", bool https = false) {
    // The script runs in order: the installer form, the SSL untick unless https is true, the extra
    // answers, then OK to download and Cancel to close.
    return run(std::string(kInstallerForm) + (https ? "" : kPlainHttp) + answers + kDownloadAndClose, false);
  }
  // The simulator's stored files live under FTP/ASP in its root.
  fsys::path remote(const std::string& relative) const { return sim->root() / "FTP" / "ASP" / relative; }
  bool installed(const std::string& name) const { return exists("VORLAN/BIN/" + name); }

  std::unique_ptr<Cloudsim> sim;
};

// The parameter is true for HTTPS, and the suite names the two cases Http and Https.
class HttpRobotFull : public HttpRobot, public ::testing::WithParamInterface<bool> {};

TEST_P(HttpRobotFull, AFullDownloadInstallsTheProgramsAndReportsToTheServer) {
  // A failure is reported at once rather than retried.
  const HeadlessResult r = download(kNoRetry, GetParam());
  expectEnded(r);
  EXPECT_TRUE(r.hasMessage("Download complete.")) << r.transcript;
  EXPECT_TRUE(r.hasMessage("Successfully downloaded: ")) << r.transcript;
  for (const char* name : {"VLSECR.EXE", "HVLSECR.EXE", "Quenta.Exe", "TPSFIX.EXE", "C60RUNX.DLL", "FBCLIENT.DLL"}) {
    EXPECT_TRUE(installed(name)) << name;
  }
  // The installed program must equal the server's copy byte for byte.
  EXPECT_EQ(read("VORLAN/BIN/VLSECR.EXE"), ReadHostFile(remote("CLIENT/BIN/VLSECR.EXE")));
  EXPECT_FALSE(installed("VLSECR_SQL.EXE")) << "an ISAM till takes no SQL program";
  const auto logs = NamesIn(remote("Client/Store/FTPLog"));
  ASSERT_EQ(logs.size(), 1u);
  // The one log for location 12 has a name starting with 012_.
  EXPECT_EQ(logs[0].substr(0, 4), "012_");
  const std::string log = ReadHostFile(remote("Client/Store/FTPLog") / logs[0]);
  EXPECT_NE(log.find("Main Street"), std::string::npos);
  // The summary line ends with the version in all its 15 characters.
  const std::string summary = log.substr(0, log.find("\r\n"));
  // "2307.18.1" is nine characters, padded here with six spaces to fifteen.
  EXPECT_EQ(summary.substr(summary.rfind(',') + 1), "2307.18.1      ") << log;
  // After a successful download the server loses location 12's update flags, while location 7's
  // flag is kept.
  for (const char* flag : {"CLIENT/BIN/SWUPD12.TXT", "CLIENT/BIN/POSID12.TXT", "Client/Store/Updates/POSID12.TPS"})
    EXPECT_FALSE(fsys::exists(remote(flag))) << flag;
  EXPECT_TRUE(fsys::exists(remote("Client/Store/Updates/POSID7.TPS"))) << "another location's flag stays";
  EXPECT_EQ(iniValue("AppKeyName", "LocalFTP"), "CLIENT/STORE");
  EXPECT_EQ(iniValue("AppKeyName", "UserName"), "Ann Till");
}

INSTANTIATE_TEST_SUITE_P(Protocols, HttpRobotFull, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "Https" : "Http"; });

TEST_F(HttpRobot, AByteMismatchInstallsNothing) {
  // Every getFile whose name ends in VLSECR.EXE is made 100 bytes off, so the size check fails
  // before anything is installed.
  sim->setFaults(R"([{"fault": "size_delta", "op": "getFile", "match": "*VLSECR.EXE", "delta": -100}])");
  const HeadlessResult r = download();
  expectEnded(r);
  EXPECT_TRUE(r.hasMessage("Incoming Internet file byte mismatch.")) << r.transcript;
  EXPECT_FALSE(r.hasMessage("Download complete.")) << r.transcript;
  for (const char* name : {"VLSECR.EXE", "Quenta.Exe", "C60RUNX.DLL"}) EXPECT_FALSE(installed(name)) << name;
  EXPECT_TRUE(NamesIn(remote("Client/Store/FTPLog")).empty());
  // The software flag stays on the server, so the update is still pending after the failed run.
  EXPECT_TRUE(fsys::exists(remote("CLIENT/BIN/SWUPD12.TXT")));
}

TEST_F(HttpRobot, AnInternetErrorNotRetriedEndsTheRunWithNothingInstalled) {
  // Every file fetch has its connection reset.
  sim->setFaults(R"([{"fault": "reset", "op": "getFile"}])");
  const HeadlessResult r = download(kNoRetry);
  expectEnded(r);
  const auto report = r.message("An Internet connection error has been detected:");
  ASSERT_TRUE(report.has_value()) << r.transcript;
  // The report's lines are joined with '|', and one of them names the built-in server address.
  EXPECT_NE(report->text().find("|Server address:" + std::string(kBuiltInAddress)), std::string::npos)
      << report->text();
  // The answer comes from kNoRetry's line, so the run ends after the first fault.
  EXPECT_EQ(report->answer(), "No");
  EXPECT_FALSE(r.hasMessage("Download complete.")) << r.transcript;
  EXPECT_FALSE(installed("VLSECR.EXE"));
  EXPECT_TRUE(NamesIn(remote("Client/Store/FTPLog")).empty());
  EXPECT_TRUE(fsys::exists(remote("CLIENT/BIN/SWUPD12.TXT")));
}

}  // namespace
}  // namespace vl::test
