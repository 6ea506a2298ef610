/*
 * Runs a second process for a test: fork and exec of a program, or fork and run a function. The
 * parent keeps the read end of one pipe, which carries either the child's ready byte or its
 * standard output. waitReady and readLine poll that pipe against a deadline. signal, kill,
 * waitExit and stop end and reap the child. reaped_ keeps a reaped pid, which the system may
 * reuse, from being signalled or waited for again. The destructor stops the child and closes the
 * pipe.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

namespace vl::test {
namespace {

// A test that dies (a sanitizer's abort, a crash) must not leave its server
// behind: the server would hold the test's output open and the test runner
// would wait for it until its timeout.
void dieWithParent() { ::prctl(PR_SET_PDEATHSIG, SIGKILL); }

// Runs only in the child after fork. Exit 126 means the directory change failed, and 127 means
// exec failed, both visible through waitExit's status.
[[noreturn]] void execInChild(std::vector<char*>& argv, const ChildOptions& options, int outputFd) {
  dieWithParent();
  if (options.ownGroup) ::setpgid(0, 0);
  if (!options.dir.empty() && ::chdir(options.dir.c_str()) != 0) ::_exit(126);
  if (!options.errorFile.empty()) {
    const int err = ::open(options.errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) ::dup2(err, 2);
  }
  const int null = ::open("/dev/null", O_RDONLY);
  if (null >= 0) ::dup2(null, 0);
  // dup2 leaves the copy without O_CLOEXEC, so standard output survives exec while the pipe's own
  // ends close. Without readOutput, outputFd is -1 and standard output is inherited.
  if (outputFd >= 0) ::dup2(outputFd, 1);
  ::execvp(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> args, const ChildOptions& options) : ownGroup_(options.ownGroup) {
  // Built before the fork: the child only execs.
  std::vector<char*> argv;
  // The pointers point into args, which this constructor owns by value and keeps until after the
  // fork.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int fds[2] = {-1, -1};
  if (options.readOutput && ::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) execInChild(argv, options, fds[1]);
  // The parent drops its write end so that readLine sees end of file once the child closes its
  // copy.
  if (fds[1] >= 0) ::close(fds[1]);
  pipeFd_ = fds[0];
  if (pid_ < 0) throw std::runtime_error("fork");
  // Also here, so that a kill right after the fork finds the group.
  if (ownGroup_) ::setpgid(pid_, pid_);
}

ChildProcess::ChildProcess(std::function<int(const std::function<void()>& ready)> body) {
  int fds[2];
  // No O_CLOEXEC here: the child never execs.
  if (::pipe(fds) != 0) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) {
    dieWithParent();
    ::close(fds[0]);
    const int writeFd = fds[1];
    const int result = body([writeFd] {
      const char byte = 'r';
      [[maybe_unused]] auto wrote = ::write(writeFd, &byte, 1);
    });
    ::_exit(result);
  }
  ::close(fds[1]);
  pipeFd_ = fds[0];
  if (pid_ < 0) throw std::runtime_error("fork");
}

ChildProcess::~ChildProcess() {
  stop();
  if (pipeFd_ >= 0) ::close(pipeFd_);
}

// If the child ends without calling ready, poll still reports the pipe, read returns 0, and the
// result is false.
bool ChildProcess::waitReady(std::chrono::milliseconds limit) {
  pollfd entry{pipeFd_, POLLIN, 0};
  if (::poll(&entry, 1, static_cast<int>(limit.count())) != 1) return false;
  char byte = 0;
  return ::read(pipeFd_, &byte, 1) == 1;
}

// Reads in blocks into pending_, and lines are cut from it. Bytes after the first newline wait for
// the next call. A last line without a newline is never returned.
std::optional<std::string> ChildProcess::readLine(std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (const auto eol = pending_.find('\n'); eol != std::string::npos) {
      std::string line = pending_.substr(0, eol);
      pending_.erase(0, eol + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (pipeFd_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd entry{pipeFd_, POLLIN, 0};
    // A timeout or an interrupted poll loops back, and the deadline check then ends the wait.
    if (::poll(&entry, 1, static_cast<int>(left.count())) != 1) continue;
    char buffer[256];
    const ssize_t n = ::read(pipeFd_, buffer, sizeof buffer);
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<std::size_t>(n));
  }
}

void ChildProcess::signal(int number) const {
  if (pid_ <= 0 || reaped_) return;
  // The group first, then the pid itself, in case the child is not yet its group's leader.
  if (ownGroup_) ::kill(-pid_, number);
  ::kill(pid_, number);
}

void ChildProcess::kill() { signal(SIGKILL); }

// Polls waitpid without blocking every 5 ms. Once the child is reaped, later calls return -1.
int ChildProcess::waitExit(std::chrono::milliseconds limit) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!reaped_) {
    int status = 0;
    const pid_t got = ::waitpid(pid_, &status, WNOHANG);
    if (got == pid_) {
      reaped_ = true;
      return status;
    }
    if (got < 0 || std::chrono::steady_clock::now() >= deadline) return -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return -1;
}

void ChildProcess::stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0 || reaped_) return;
  signal(SIGTERM);
  if (waitExit(grace) != -1) return;
  // After SIGKILL, waitpid without a limit cannot hang on the child.
  kill();
  // After SIGKILL the end is the kernel's, not the child's: waiting is safe.
  int status = 0;
  ::waitpid(pid_, &status, 0);
  reaped_ = true;
}

}  // namespace vl::test
