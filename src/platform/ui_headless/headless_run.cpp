/*
 * Runs the program under the headless robot and turns each way a run ends into the transcript's
 * closing lines and an exit code. runHeadless opens the transcript, parses the script, then builds
 * the backend and a watchdog whose expiry writes the closing lines itself and ends the process.
 * After the program returns or throws, the watchdog is stopped before the unfinished script is
 * checked.
 */
#include "platform/ui_headless/headless_run.h"

#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/window.h"

namespace vl::ui {
namespace {

// Installs the headless backend for the run and restores the silent state after.
class Installed {
 public:
  explicit Installed(HeadlessBackend& backend) {
    setBackend(&backend);
    setMessageBoxHandler(&backend);
  }
  ~Installed() {
    setBackend(nullptr);
    setMessageBoxHandler(nullptr);
  }
  Installed(const Installed&) = delete;
  Installed& operator=(const Installed&) = delete;
};

// A failure replaces the program's code with kRobotFailed: a failure with code 0 writes an error
// line, then {"event":"exit","code":3}.
int finish(Transcript& transcript, const std::string& failure, int code) {
  std::vector<JsonLine> last;
  if (!failure.empty()) {
    std::cerr << "vlsinet-headless: " << failure << '\n';
    last.push_back(JsonLine().add("event", "error").add("message", failure));
    code = kRobotFailed;
  }
  last.push_back(JsonLine().add("event", "exit").add("code", code));
  transcript.writeLast(last);
  return code;
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int runHeadless(const std::string& scriptPath, const std::string& transcriptPath,
                const std::function<int()>& program, RobotOptions options) {
  Transcript transcript(transcriptPath);
  if (!transcript.good()) {
    std::cerr << "vlsinet-headless: cannot write the transcript " << transcriptPath << '\n';
    return kRobotFailed;
  }
  std::string text;
  if (!readFile(scriptPath, text)) return finish(transcript, "cannot read the script " + scriptPath, 0);
  std::vector<ScriptCommand> script;
  try {
    script = parseScript(text);
  } catch (const ScriptError& e) {
    return finish(transcript, e.what(), 0);
  }
  // The bound is copied before options is moved into the backend, because the watchdog and its
  // message still need it.
  const auto bound = options.stallTimeout;
  HeadlessBackend backend(std::move(script), transcript, std::move(options));
  // Runs on the watchdog thread; _Exit ends the process without unwinding, since the program
  // thread may be stuck in a blocking call.
  Watchdog watchdog(bound, [&transcript, bound] {
    finish(transcript, "the program neither waited for input nor ended within " + std::to_string(bound.count()) + " ms", 0);
    std::_Exit(kRobotFailed);
  });
  backend.setWatchdog(&watchdog);
  Installed installed(backend);
  backend.takeLeadingAnswers();
  int code = 0;
  std::string failure;
  try {
    code = program();
  } catch (const RobotAbort& abort) {
    failure = abort.message;
  } catch (const std::exception& e) {
    failure = std::string("the program failed: ") + e.what();
  }
  // Stopping first keeps the watchdog from writing its own closing lines as well; writeLast would
  // drop a second set anyway.
  watchdog.stop();
  if (failure.empty()) failure = backend.unfinished();
  return finish(transcript, failure, code);
}

}  // namespace vl::ui
