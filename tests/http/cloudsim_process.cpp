/*
 * Runs the Python cloud simulator as a child process for the HTTP tests, each run in its own
 * temporary folder. The constructor seeds the simulator's root, writes an empty fault list, then
 * starts the server and reads its output for port lines until it prints READY. While the server
 * runs, tests steer it through the control file with setFaults and read back its request log and
 * captured requests. stop ends the child and deletes the folder; the destructor and both failure
 * paths of the constructor call it. MakeCertificate makes the key and certificate that the HTTPS
 * side is started with.
 */
#include "cloudsim_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace vl::test {
namespace {

namespace fsys = std::filesystem;
// VL_SOURCE_DIR is a macro giving the source tree, so the tool is found wherever the test runs
// from.
const fsys::path kTool = fsys::path(VL_SOURCE_DIR) / "tools" / "cloudsim.py";

// Reads the whole file as bytes; a file that cannot be opened gives an empty string.
std::string readAll(const fsys::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Starts args[0] with the child's standard output sent into a pipe and hands back the pipe's read
// end. execv does no PATH search, so args[0] must be a full path. Exit status 127 means the exec
// itself failed.
pid_t spawn(const std::vector<std::string>& args, int& readEnd) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(pipeFds[1], 1);
    close(pipeFds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  // The parent drops its write end so that read reports end of file once the child stops writing.
  close(pipeFds[1]);
  readEnd = pipeFds[0];
  return pid;
}

}  // namespace

Cloudsim::Cloudsim(const CloudsimOptions& options) {
  // mkdtemp rewrites the XXXXXX in place, so the pattern must be a writable array, not a string
  // literal.
  char pattern[] = "/tmp/whttp-cloudsim-XXXXXX";
  dir_ = mkdtemp(pattern);
  root_ = dir_ / "root";
  // The seed step runs through the shell with each argument single-quoted. Its output is
  // discarded, and a non-zero exit aborts construction.
  std::string seed = "/usr/bin/python3 '" + kTool.string() + "' seed --root '" + root_.string() + "'";
  for (const auto& a : options.seedArgs) seed += " '" + a + "'";
  if (std::system((seed + " >/dev/null").c_str()) != 0) {
    stop();
    throw std::runtime_error("cloudsim seed failed");
  }
  // The control file exists before the server starts, so the server begins with no faults.
  setFaults("[]");
  std::vector<std::string> args{"/usr/bin/python3", kTool.string(), "--root", root_.string(),
                                "--log", (dir_ / "requests.jsonl").string(), "--capture-dir",
                                (dir_ / "capture").string(), "--control", (dir_ / "control.json").string()};
  if (!options.cert.empty()) {
    args.insert(args.end(), {"--cert", options.cert.string(), "--key", options.key.string()});
  }
  if (options.ftp) args.insert(args.end(), {"--ftp", "--ftp-user", options.ftpUser, "--ftp-password", options.ftpPassword});
  int out = -1;
  pid_ = spawn(args, out);
  std::string pending;
  // Polling in 200 ms slices keeps checking the 15-second deadline even while the child prints
  // nothing.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  bool ready = false;
  while (!ready && std::chrono::steady_clock::now() < deadline) {
    pollfd p{out, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buffer[256];
    const ssize_t n = read(out, buffer, sizeof buffer);
    if (n <= 0) break;
    pending.append(buffer, static_cast<std::size_t>(n));
    // Output may arrive in pieces, so only complete lines are taken from pending, and a partial
    // line waits for the next read.
    for (std::size_t eol; (eol = pending.find('\n')) != std::string::npos; pending.erase(0, eol + 1)) {
      const std::string line = pending.substr(0, eol);
      // Each port follows a fixed prefix: "HTTPSPORT 8443" skips 10 characters and gives 8443.
      if (line == "READY") ready = true;
      else if (line.rfind("PORT ", 0) == 0) port_ = std::atoi(line.c_str() + 5);
      else if (line.rfind("HTTPSPORT ", 0) == 0) httpsPort_ = std::atoi(line.c_str() + 10);
      else if (line.rfind("FTPPORT ", 0) == 0) ftpPort_ = std::atoi(line.c_str() + 8);
    }
  }
  close(out);
  if (!ready) {
    // A throwing constructor runs no destructor: release the child and the
    // folder here, without destroying the members a second time.
    stop();
    throw std::runtime_error("cloudsim did not start");
  }
}

Cloudsim::~Cloudsim() { stop(); }

// Asks the child to end, then checks every 100 ms for up to about 5 seconds before killing it
// outright. Clearing pid_ makes a second call leave the child alone. The error_code overload of
// remove_all reports failure instead of throwing, which matters when stop runs from the
// destructor.
void Cloudsim::stop() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    int status = 0;
    for (int i = 0; i < 50 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(100000);
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }
  std::error_code ignored;
  fsys::remove_all(dir_, ignored);
}

// Writes a temporary file and renames it over the control file, so the simulator reads either the
// old content or the new, never half of it. The unnamed ofstream closes at the end of its
// statement, before the rename.
void Cloudsim::setFaults(const std::string& jsonArray) const {
  const fsys::path temp = dir_ / "control.json.tmp";
  std::ofstream(temp) << "{\"faults\": " << jsonArray << "}";
  fsys::rename(temp, dir_ / "control.json");
}

std::vector<std::string> Cloudsim::requestLog() const {
  std::vector<std::string> lines;
  std::istringstream in(readAll(dir_ / "requests.jsonl"));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Captures are numbered with four zero-padded digits: 3 reads "0003.req".
std::string Cloudsim::capture(int n) const {
  std::ostringstream name;
  name << std::setw(4) << std::setfill('0') << n << ".req";
  return readAll(dir_ / "capture" / name.str());
}

// Makes a self-signed certificate valid for two days for host and localhost, with an unencrypted
// P-256 key, as key.pem and cert.pem in dir. The result is true only when openssl exits with 0.
bool MakeCertificate(const fsys::path& dir, const std::string& host) {
  const std::string command =
      "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj /CN=" + host +
      " -addext subjectAltName=DNS:" + host + ",DNS:localhost -keyout '" + (dir / "key.pem").string() +
      "' -out '" + (dir / "cert.pem").string() + "' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

}  // namespace vl::test
