#include "local_checks.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vl::test {

// The leak check of a sanitizer build stops the program's threads with
// ptrace, which a program already traced by strace refuses: it then dies at
// exit with no exit line. Under strace the leak check is off; the same runs
// without strace keep it.
const std::vector<std::string> kUntracedLeakCheck = {"env", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1"};

std::vector<std::string> Strace(std::vector<std::string> options) {
  std::vector<std::string> wrapper = kUntracedLeakCheck;
  wrapper.insert(wrapper.end(), {"strace", "-f", "-qq", "-o", "/dev/null"});
  wrapper.insert(wrapper.end(), options.begin(), options.end());
  return wrapper;
}

namespace {

std::vector<TracedCall> TraceRun(void (*plant)(FaultTill&), Transport transport = Transport::Http) {
  FaultTill probe(transport);
  if (plant) plant(probe);
  const std::filesystem::path trace = probe.box().prefix() / "robot-trace.txt";
  HeadlessRun run;
  run.wrapper = kUntracedLeakCheck;
  run.wrapper.insert(run.wrapper.end(), {"strace", "-f", "-qq", "-y", "-o", trace.string(), "-e",
                                         "trace=rename,renameat2,unlink,fsync,close,write"});
  const HeadlessResult r = probe.download(kAnswerNo, run);
  EXPECT_TRUE(r.hasMessage("Download complete.")) << r.transcript;
  std::vector<TracedCall> calls;
  std::string mainPid;
  std::ifstream in(trace);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string pid;
    std::string call;
    words >> pid >> call;
    if (mainPid.empty()) mainPid = pid;
    // strace counts per process; the program's own calls are those of its first.
    if (pid != mainPid || call.find('(') == std::string::npos) continue;
    calls.push_back({call.substr(0, call.find('(')), line});
  }
  return calls;
}

}  // namespace

const std::vector<TracedCall>& CleanRunCalls() {
  static const std::vector<TracedCall> calls = TraceRun(nullptr);
  return calls;
}

void PlantOldPrograms(FaultTill& till) {
  for (const auto& [name, bytes] : FaultTill::CleanState(Transport::Http).bin)
    till.box().writeFile("drive_c/VORLAN/BIN/" + name, "old " + name + "\r\n");
}

const std::vector<TracedCall>& FtpRunCalls() {
  static const std::vector<TracedCall> calls = TraceRun(nullptr, Transport::Ftp);
  return calls;
}

const std::vector<TracedCall>& UpdateRunCalls() {
  static const std::vector<TracedCall> calls = TraceRun(PlantOldPrograms);
  return calls;
}

int CallNumber(const std::string& call, const std::string& part) {
  int n = 0;
  for (const TracedCall& c : CleanRunCalls()) {
    if (c.call != call) continue;
    ++n;
    if (c.line.find(part) != std::string::npos) return n;
  }
  return 0;
}

int CallCount(const std::string& call) {
  const auto& calls = CleanRunCalls();
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const TracedCall& c) { return c.call == call; }));
}

}  // namespace vl::test
