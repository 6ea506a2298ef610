#pragma once
// A second process for a test, in one of two forms: a program (a server, the
// headless program) or a function run in a forked copy of this process (a
// lock holder, a writer to kill mid-write). Every wait is bounded, and the
// object ends and reaps the child when it goes, so no test leaves a process
// behind. Linux only: the Windows tests run no second process.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vl::test {

struct ChildOptions {
  std::filesystem::path dir = {};         // working directory; empty: this one
  std::filesystem::path errorFile = {};   // standard error into this file; empty: this one's
  bool readOutput = false;                // standard output readable with readLine()
  bool ownGroup = false;                  // a process group of its own, ended as a whole
};

class ChildProcess {
 public:
  // Runs args[0] (looked up on PATH) with the rest as its arguments;
  // standard input is /dev/null. Throws std::runtime_error when it cannot fork.
  ChildProcess(std::vector<std::string> args, const ChildOptions& options);
  // Runs body in a forked child; body calls ready() once it is ready (holds a
  // lock, say), and the child ends with _exit(body's result).
  explicit ChildProcess(std::function<int(const std::function<void()>& ready)> body);
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // True when the child said it is ready within the time.
  bool waitReady(std::chrono::milliseconds limit);
  // The next line of the child's standard output (readOutput), without its
  // newline; nullopt at its end or when none came within the time.
  std::optional<std::string> readLine(std::chrono::milliseconds limit);
  // SIGKILL (to the group with ownGroup); the child is reaped by waitExit or stop.
  void kill();
  // Exit status as waitpid gives it; -1 when it did not end within the time.
  int waitExit(std::chrono::milliseconds limit);
  // SIGTERM, up to `grace` for it to end, then SIGKILL; reaped either way.
  void stop(std::chrono::milliseconds grace = std::chrono::seconds(2));

 private:
  void signal(int number) const;

  pid_t pid_ = -1;
  int pipeFd_ = -1;  // the ready byte, or the child's standard output
  std::string pending_;
  bool ownGroup_ = false;
  bool reaped_ = false;
};

}  // namespace vl::test
