#include "wine_program.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

namespace vl::test {
namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

void writeText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) names.insert(entry.path().filename().string());
  return names;
}

// Moves a file or folder, also across file systems.
void moveEntry(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::rename(from, to, ec);
  if (!ec) return;
  fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
  fs::remove_all(from);
}

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// The value of the first "Key=" line of an INI text, "" when there is none.
std::string iniValue(const std::string& text, const std::string& key) {
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string value = line.substr(key.size() + 1);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ')) value.pop_back();
    return value;
  }
  return "";
}

std::string shellQuoted(const std::string& text) { return "'" + replaceAll(text, "'", "'\\''") + "'"; }

}  // namespace

std::optional<WineProgram> wineProgramFor(const HeadlessRun& run) {
  if (!runningWindowsProgram()) return std::nullopt;
  if (run.executable.filename() != "vlsinet-headless") return std::nullopt;
  const fs::path tree = environment("VL_WINE_TREE");
  return WineProgram{tree / "src" / "app" / "vlsinet-headless.exe", tree / "wineprefix-runs",
                     tree / "tests" / "vl-trust-certificate.exe"};
}

bool runningWindowsProgram() { return !environment("VL_WINE_TREE").empty(); }

std::string wineHostPath(const fs::path& host) {
  return "Z:" + replaceAll(fs::absolute(host).lexically_normal().string(), "/", "\\");
}

struct WineStage::State {
  WineProgram program;
  const Sandbox* sandbox = nullptr;
  int lock = -1;
  fs::path driveC;
  std::set<std::string> before;
  std::string iniText;
  bool iniChanged = false;

  fs::path stagedList() const { return program.prefix / ".vl-staged"; }
  void takeTurn();
  void clearLeftovers();
  void moveIn();
  void prepareNetwork();
  void trust(const fs::path& certificate) const;
};

// One run at a time per prefix: another test process may be using it.
void WineStage::State::takeTurn() {
  fs::create_directories(program.prefix);
  lock = ::open((program.prefix / ".vl-wine-runs.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock >= 0) ::flock(lock, LOCK_EX);
  // Made at the first run (4 to 8 s), 32-bit like the tills.
  if (!fs::exists(program.prefix / "system.reg")) {
    const std::string make = "WINEPREFIX=" + shellQuoted(program.prefix.string()) +
                             " WINEARCH=win32 WINEDEBUG=-all wine cmd /c exit >/dev/null 2>&1";
    (void)std::system(make.c_str());
  }
  // A running server makes each start 0.1 s instead of 1 s; it ends by itself
  // half a minute after the last program of the prefix.
  const std::string server = "WINEPREFIX=" + shellQuoted(program.prefix.string()) + " wineserver -p30 2>/dev/null";
  (void)std::system(server.c_str());
}

// Folders a run that was killed left in the prefix's drive C:.
void WineStage::State::clearLeftovers() {
  std::istringstream names(readText(stagedList()));
  std::error_code ec;
  for (std::string name; std::getline(names, name);) {
    if (!name.empty()) fs::remove_all(driveC / name, ec);
  }
  fs::remove(stagedList(), ec);
}

void WineStage::State::moveIn() {
  const std::set<std::string> names = namesIn(sandbox->driveC());
  before = namesIn(driveC);
  std::string staged;
  for (const std::string& name : names) {
    before.erase(name);
    staged += name + "\n";
  }
  writeText(stagedList(), staged);
  for (const std::string& name : names) moveEntry(sandbox->driveC() / name, driveC / name);
}

// Wine refuses TLS to an address given as a number: the redirects name the
// loopback host instead, which the test certificates hold.
void WineStage::State::prepareNetwork() {
  const fs::path ini = sandbox->prefix() / "platform.ini";
  if (!fs::exists(ini)) return;
  iniText = readText(ini);
  const std::string named = replaceAll(iniText, ":127.0.0.1:", ":localhost:");
  if (named != iniText) {
    writeText(ini, named);
    iniChanged = true;
  }
  const std::string caFile = iniValue(iniText, "CAFile");
  if (!caFile.empty()) trust(fs::path(caFile).is_absolute() ? fs::path(caFile) : sandbox->prefix() / caFile);
}

void WineStage::State::trust(const fs::path& certificate) const {
  const std::string helper = program.trustHelper.string();
  if (!fs::exists(program.trustHelper) || !fs::exists(certificate)) return;
  const std::string command = "WINEPREFIX=" + shellQuoted(program.prefix.string()) + " WINEDEBUG=-all wine " +
                              shellQuoted(helper) + " " + shellQuoted(wineHostPath(certificate)) + " >/dev/null 2>&1";
  (void)std::system(command.c_str());
}

WineStage::WineStage(const WineProgram& program, const Sandbox& sandbox) : state_(std::make_unique<State>()) {
  state_->program = program;
  state_->sandbox = &sandbox;
  state_->driveC = program.prefix / "drive_c";
  state_->takeTurn();
  state_->clearLeftovers();
  state_->moveIn();
  state_->prepareNetwork();
}

WineStage::~WineStage() {
  // Everything the run left in drive C: beside the prefix's own folders goes
  // back to the sandbox, where the test looks.
  for (const std::string& name : namesIn(state_->driveC)) {
    if (!state_->before.contains(name)) moveEntry(state_->driveC / name, state_->sandbox->driveC() / name);
  }
  std::error_code ec;
  fs::remove(state_->stagedList(), ec);
  if (state_->iniChanged) writeText(state_->sandbox->prefix() / "platform.ini", state_->iniText);
  if (state_->lock >= 0) ::close(state_->lock);
}

std::vector<std::string> WineStage::command() const {
  return {"env",
          "WINEPREFIX=" + state_->program.prefix.string(),
          "WINEDEBUG=-all",
          "VLSINET_PREFIX=" + wineHostPath(state_->sandbox->prefix()),
          "wine",
          state_->program.executable.string()};
}

fs::path WineStage::startDir(const fs::path& relative) const { return state_->driveC / relative; }

}  // namespace vl::test
