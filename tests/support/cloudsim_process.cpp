/*
 * Runs tools/cloudsim.py under python3 for a test, with its log, captures and control file in a
 * fresh /tmp folder. Unless a root is given, it first seeds one in that folder. It writes an empty
 * fault list before the start, then reads PORT, HTTPSPORT and FTPPORT lines until READY. stop ends
 * the child, through ChildProcess's own stop, before removing the folder. Failure in the
 * constructor calls stop itself.
 */
#include "support/cloudsim_process.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "support/host_files.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;
const fsys::path kTool = fsys::path(VL_SOURCE_DIR) / "tools" / "cloudsim.py";

}  // namespace

Cloudsim::Cloudsim(const CloudsimOptions& options) {
  // mkdtemp fills the XXXXXX in place, so the pattern must be a writable array.
  char pattern[] = "/tmp/whttp-cloudsim-XXXXXX";
  dir_ = mkdtemp(pattern);
  root_ = options.root.empty() ? dir_ / "root" : options.root;
  if (options.root.empty() && !seed(options.seedArgs)) {
    stop();
    throw std::runtime_error("cloudsim seed failed");
  }
  // The server gets --control at start, so the file must exist first.
  setFaults("[]");
  std::vector<std::string> args{"/usr/bin/python3", kTool.string(), "--root", root_.string(),
                                "--log", (dir_ / "requests.jsonl").string(), "--capture-dir",
                                (dir_ / "capture").string(), "--control", (dir_ / "control.json").string()};
  if (!options.cert.empty()) {
    args.insert(args.end(), {"--cert", options.cert.string(), "--key", options.key.string()});
  }
  if (options.ftp) args.insert(args.end(), {"--ftp", "--ftp-user", options.ftpUser, "--ftp-password", options.ftpPassword});
  // readOutput, so readPorts can read the announced ports.
  child_ = std::make_unique<ChildProcess>(std::move(args), ChildOptions{.readOutput = true});
  if (!readPorts()) {
    // A throwing constructor runs no destructor: release the child and the
    // folder here, without destroying the members a second time.
    stop();
    throw std::runtime_error("cloudsim did not start");
  }
}

bool Cloudsim::seed(const std::vector<std::string>& seedArgs) const {
  // Each argument is wrapped in single quotes for the shell. Output is discarded, and only exit
  // status 0 counts.
  std::string command = "/usr/bin/python3 '" + kTool.string() + "' seed --root '" + root_.string() + "'";
  for (const auto& a : seedArgs) command += " '" + a + "'";
  return std::system((command + " >/dev/null").c_str()) == 0;
}

bool Cloudsim::readPorts() {
  // One 15-second limit for all lines together. Unknown lines are skipped, and a port never
  // announced stays 0.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    const std::optional<std::string> line = child_->readLine(left);
    if (!line) return false;
    if (*line == "READY") return true;
    // The offsets 5, 10 and 8 skip "PORT ", "HTTPSPORT " and "FTPPORT ".
    if (line->rfind("PORT ", 0) == 0) port_ = std::atoi(line->c_str() + 5);
    else if (line->rfind("HTTPSPORT ", 0) == 0) httpsPort_ = std::atoi(line->c_str() + 10);
    else if (line->rfind("FTPPORT ", 0) == 0) ftpPort_ = std::atoi(line->c_str() + 8);
  }
  return false;
}

Cloudsim::~Cloudsim() { stop(); }

void Cloudsim::stop() {
  child_.reset();  // SIGTERM, a bounded wait, then SIGKILL
  std::error_code ignored;
  // Errors ignored, so a second call on a folder already removed does nothing.
  fsys::remove_all(dir_, ignored);
}

void Cloudsim::setFaults(const std::string& jsonArray) const {
  const fsys::path temp = dir_ / "control.json.tmp";
  std::ofstream(temp) << "{\"faults\": " << jsonArray << "}";
  // Written beside the file and then renamed over it, so the server never reads a half-written
  // rule list.
  fsys::rename(temp, dir_ / "control.json");
}

std::vector<std::string> Cloudsim::requestLog() const {
  std::vector<std::string> lines;
  std::istringstream in(ReadHostFile(dir_ / "requests.jsonl"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Cloudsim::capture(int n) const {
  std::ostringstream name;
  // Worked: n = 7 gives "0007.req".
  name << std::setw(4) << std::setfill('0') << n << ".req";
  return ReadHostFile(dir_ / "capture" / name.str());
}

bool MakeCertificate(const fsys::path& dir, const std::string& host) {
  // A P-256 key without passphrase, valid two days, with host as its name and host and localhost
  // as alternative names; openssl's messages are discarded.
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" + host +
      " -addext subjectAltName=DNS:" + host + ",DNS:localhost -keyout '" + (dir / "key.pem").string() +
      "' -out '" + (dir / "cert.pem").string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace vl::test
