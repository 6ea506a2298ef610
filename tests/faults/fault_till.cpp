/*
 * Sets up a till for one fault case: a sandbox prefix, a cloud simulator whose ports the platform
 * INI maps the built-in host onto over loopback, and runs of the headless program driven by a
 * robot script. download() records which update flags are on the server, a snapshot of the
 * server's log folder and the checker's "before" state. flagViolations, lostUpdateViolations and
 * logReachedServer compare against that record, so they only mean something after a download().
 * CleanState runs a fault-free till once per transport and caches its end state. violations and
 * expectSecondRunClean judge a run against that cached state.
 */
#include "fault_till.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "data/builtin_account.h"
#include "installer_script.h"
#include "support/host_files.h"
#include "wine_program.h"

namespace vl::test {

namespace fsys = std::filesystem;

const char* const kAnswerNo = kNoRetry;

namespace {

// The update flags of location 12 and the folder its transfer logs go to.
constexpr const char* kFlags[] = {"CLIENT/BIN/SWUPD12.TXT", "CLIENT/BIN/POSID12.TXT",
                                  "Client/Store/Updates/POSID12.TPS"};
// The transfer logs land here. Any new or changed file after a run means that run's log reached
// the server.
constexpr const char* kLogFolder = "Client/Store/FTPLog";

// Top-level names of the prefix that belong to the test, not to the till.
const std::vector<std::string> kNotTheTill = {"robot", "cert.pem", "key.pem", "platform.ini"};

// Https adds no lines, so the form is used as kInstallerForm leaves it. The other transports move
// to the third tab first. Ftp and FtpActive differ only in the ?FTPPASSIVEMODE press.
std::string transportLines(Transport transport) {
  switch (transport) {
    case Transport::Http: return "press ?TAB3\npress ?BUSESSL\n";
    case Transport::Https: return "";
    case Transport::Ftp: return "press ?TAB3\npress ?BPROTOCOLTYPE:RADIO2\npress ?FTPPASSIVEMODE\n";
    case Transport::FtpActive: return "press ?TAB3\npress ?BPROTOCOLTYPE:RADIO2\n";
  }
  // Reached only with a value outside the enum.
  return "";
}

std::string platformIni(const Cloudsim& sim, const TillOptions& options) {
  const std::string host(kBuiltInAddress);
  auto to = [&](int from, int port) {
    return host + ":" + std::to_string(from) + ":127.0.0.1:" + std::to_string(port);
  };
  const int http = options.httpPort != 0 ? options.httpPort : sim.port();
  const int https = options.httpsPort != 0 ? options.httpsPort : sim.httpsPort();
  std::string connect = to(80, http) + "," + to(443, https);
  // The FTP mapping is added only when the simulator opened an FTP port, which the constructor
  // requests for Ftp and FtpActive.
  if (sim.ftpPort() != 0) connect += "," + to(21, sim.ftpPort());
  return "[System]\r\nComputerName=till7\r\nDragFullWindows=0\r\n"
         "[Clock]\r\nNow=2026-12-11 10:00:00\r\n"
         "[Network]\r\nConnected=18\r\nConnectTo=" + connect + "\r\n" +
         (options.trustCertificate ? "CAFile=cert.pem\r\n" : "") + options.extraNetworkIni;
}

}  // namespace

const char* TransportName(Transport transport) {
  switch (transport) {
    case Transport::Http: return "Http";
    case Transport::Https: return "Https";
    case Transport::Ftp: return "Ftp";
    case Transport::FtpActive: return "FtpActive";
  }
  return "?";
}

// checker_ reads box_->prefix(), so box_ must stay declared before checker_ in the header; members
// are initialised in declaration order.
FaultTill::FaultTill(Transport transport, TillOptions options)
    : transport_(transport), options_(options), box_(std::make_unique<Sandbox>()), checker_(box_->prefix(), kNotTheTill) {
  // Clearing the proxy variables keeps a proxy configured on the host from sitting between the
  // program and the loopback simulator.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "ftp_proxy", "FTP_PROXY",
                           "all_proxy", "ALL_PROXY"})
    unsetenv(name);
  // A failed certificate is recorded against the case, but construction goes on.
  if (!MakeCertificate(box_->prefix(), std::string(kBuiltInAddress))) ADD_FAILURE() << "openssl failed";
  CloudsimOptions sim{options.seedArgs, box_->prefix() / "cert.pem", box_->prefix() / "key.pem"};
  sim.ftp = transport == Transport::Ftp || transport == Transport::FtpActive;
  sim.ftpUser = std::string(kBuiltInUserName);
  sim.ftpPassword = std::string(kBuiltInPassword);
  server_ = std::make_unique<Cloudsim>(sim);
  fsys::create_directories(box_->driveC() / "VLSInet");  // where the program starts
  box_->writePlatformIni(platformIni(*server_, options));
}

FaultTill::~FaultTill() = default;

fsys::path FaultTill::remote(const std::string& relative) const {
  return server_->root() / "FTP" / "ASP" / relative;
}

std::string FaultTill::script(const std::string& answers) const {
  return std::string(kInstallerForm) + transportLines(transport_) + answers + kDownloadAndClose;
}

// The flags, the log snapshot and the checker's before-state are taken before the run, because the
// run may delete flags and upload logs. flagsBefore_ is cleared so flags from an earlier run do
// not count.
HeadlessResult FaultTill::download(const std::string& answers, HeadlessRun run) {
  flagsBefore_.clear();
  for (const char* flag : kFlags) {
    if (fsys::exists(remote(flag))) flagsBefore_.push_back(flag);
  }
  logsBefore_ = TakeSnapshot(remote(kLogFolder));
  checker_.before();
  if (run.executable.empty()) run.executable = VL_HEADLESS_BIN;
  if (run.script.empty()) run.script = script(answers);
  return runHeadlessProgram(*box_, run);
}

// Leaves flagsBefore_, logsBefore_ and the checker untouched, so later checks still refer to the
// last download().
HeadlessResult FaultTill::start(HeadlessRun run) {
  if (run.executable.empty()) run.executable = VL_HEADLESS_BIN;
  run.script = std::string(kAccessCode) + "wait P1$FTPINSTALLER\npress ?CANCELBUTTON\n";
  return runHeadlessProgram(*box_, run);
}

// Empty while every recorded flag is still on the server. Once one is gone, the till must look
// like a clean run that applied the update.
std::vector<std::string> FaultTill::lostUpdateViolations() const {
  const bool flagGone =
      std::any_of(flagsBefore_.begin(), flagsBefore_.end(), [&](const std::string& f) { return !fsys::exists(remote(f)); });
  if (!flagGone) return {};
  std::vector<std::string> out;
  const CleanEndState now = ReadEndState(box_->prefix());
  const CleanEndState& clean = CleanState(transport_);
  // These inbox files must hold exactly the clean run's bytes, and only those that the clean run
  // has are checked.
  for (const char* applied : {"SWUPD.TXT", "POSID.TPS", "VORPOS.INI", "UPDOK.TXT"}) {
    const auto want = clean.inbox.find(applied);
    const auto have = now.inbox.find(applied);
    if (want != clean.inbox.end() && (have == now.inbox.end() || have->second != want->second))
      out.push_back(std::string("a flag is gone from the server but the inbox's ") + applied + " is not the applied one");
  }
  // Names still carrying the location number mean those flag files were never renamed when
  // applied.
  for (const char* located : {"SWUPD12.TXT", "POSID12.TPS", "VORPOS12.INI"}) {
    if (now.inbox.count(located)) out.push_back(std::string("a flag is gone from the server but ") + located + " was not applied");
  }
  if (now.bin != clean.bin) out.push_back("a flag is gone from the server but BIN does not hold the new programs");
  return out;
}

// A log reached the server when its log folder holds a new or changed file
// (with the fixed clock a later run's log can take an earlier one's name).
bool FaultTill::logReachedServer() const { return TakeSnapshot(remote(kLogFolder)).files != logsBefore_.files; }

// A flag goes only once the run has written its transfer log to the server.
std::vector<std::string> FaultTill::flagViolations() const {
  // A missing flag counts only when the log folder is unchanged since download().
  std::vector<std::string> out;
  for (const std::string& flag : flagsBefore_) {
    if (!fsys::exists(remote(flag)) && !logReachedServer())
      out.push_back("flag " + flag + " removed although no transfer log reached the server");
  }
  return out;
}

// The checker's list comes first, then the flag violations.
std::vector<std::string> FaultTill::violations(const InvariantOptions& options) const {
  std::vector<std::string> out = checker_.check(CleanState(transport_), options);
  for (std::string& v : flagViolations()) out.push_back(std::move(v));
  return out;
}

// The account password and the settings file's owner password stay out of
// everything a person or the server's staff can read: the transcript (boxes,
// window texts), standard error, the till's logs and INI files, the logs on
// the server. The settings file itself holds the account password by design.
std::vector<std::string> FaultTill::secretViolations(const HeadlessResult& r) const {
  std::vector<std::string> out;
  std::vector<std::pair<std::string, std::string>> readable = {{"transcript", r.transcript}, {"stderr", r.errors}};
  // The path is compared upper-cased, so the settings file is skipped whatever the case of its
  // name.
  for (const auto& [path, bytes] : TakeSnapshot(box_->driveC()).files) {
    if (Upper(path) != "VORLAN/T1/VLSINET.TPS") readable.emplace_back(path, bytes);
  }
  for (const auto& [path, bytes] : TakeSnapshot(remote(kLogFolder)).files) readable.emplace_back(path, bytes);
  // Every password is searched in every readable text, giving one message per place it shows.
  for (const std::string_view secret : {kBuiltInPassword, kSettingsOwnerPassword}) {
    for (const auto& [where, text] : readable) {
      if (text.find(secret) != std::string::npos) out.push_back("a password shows in " + where);
    }
  }
  return out;
}

void FaultTill::expectInvariants(const HeadlessResult& r, const InvariantOptions& options) const {
  ExpectEndedByItself(r);
  std::vector<std::string> broken = violations(options);
  for (std::string& v : secretViolations(r)) broken.push_back(std::move(v));
  EXPECT_TRUE(broken.empty()) << Describe(broken) << "\n" << r.transcript;
}

void FaultTill::collectServerLogs() const {
  for (const auto& log : fsys::directory_iterator(remote(kLogFolder))) fsys::remove(log.path());
}

// Ports go back to 0 and the certificate is trusted again, so this run reaches the simulator.
void FaultTill::expectSecondRunClean() {
  server_->setFaults("[]");
  TillOptions restored = options_;
  restored.trustCertificate = true;
  restored.httpPort = restored.httpsPort = 0;
  box_->writePlatformIni(platformIni(*server_, restored));
  // Read before the run, because the run may delete the flag.
  const bool flagged = fsys::exists(remote(kFlags[0]));
  const HeadlessResult r = download(kAnswerNo);
  ExpectEndedByItself(r);
  EXPECT_EQ(r.exitCode, 0) << r.transcript << r.errors;
  expectInvariants(r);
  const CleanEndState now = ReadEndState(box_->prefix());
  const CleanEndState& clean = CleanState(transport_);
  EXPECT_EQ(now.bin, clean.bin) << "BIN after the second run differs from a clean run's\n" << r.transcript;
  // The inbox is compared only when a flag was waiting, since only then does this run download an
  // update. BIN is compared in every case.
  if (flagged) {
    EXPECT_TRUE(r.hasMessage("Download complete.")) << r.transcript;
    EXPECT_EQ(now.inbox, clean.inbox) << "inbox after the second run differs from a clean run's\n" << r.transcript;
  }
}

// Cached for the whole process. A reference run that fails is still cached after the non-fatal
// failure.
const CleanEndState& FaultTill::CleanState(Transport transport) {
  static std::map<Transport, CleanEndState> cache;
  auto found = cache.find(transport);
  if (found != cache.end()) return found->second;
  CleanEndState state;
  {
    FaultTill clean(transport);
    const HeadlessResult r = clean.download(kAnswerNo);
    if (r.exitCode != 0 || !r.hasMessage("Download complete."))
      ADD_FAILURE() << "the clean reference run failed\n" << r.transcript << r.errors;
    state = ReadEndState(clean.box().prefix());
  }
  return cache.emplace(transport, std::move(state)).first->second;
}

void ExpectEndedByItself(const HeadlessResult& r) {
  EXPECT_FALSE(r.timedOut) << "the program did not end in time\n" << r.transcript;
  // transcriptExitCode() is -1 when the transcript has no exit line.
  EXPECT_NE(r.transcriptExitCode(), -1) << "the transcript has no exit line\n" << r.transcript << r.errors;
}

const UnderWine* FindUnderWine(const std::vector<UnderWine>& table, const std::string& caseName) {
  // Outside the Windows program no entry applies, so cases follow their own expectations.
  // Otherwise the first entry with a matching name is returned.
  if (!runningWindowsProgram()) return nullptr;
  for (const UnderWine& entry : table) {
    if (caseName == entry.caseName) return &entry;
  }
  return nullptr;
}

}  // namespace vl::test
