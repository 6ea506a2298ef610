#pragma once
// Another process holding a data file's sharing lock (the POS programs on a
// till do), for as long as the object lives or for a set time. The child
// takes an exclusive whole-file lock, reports that it holds it, and keeps it
// until the object goes or the time is up.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "support/child_process.h"

namespace vl::test {

class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file, int holdSeconds = 60)
      : child_([file, holdSeconds](const std::function<void()>& ready) {
          const int fd = ::open(file.c_str(), O_RDWR);
          if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) return 1;
          ready();
          // The end of the child ends the lock with it.
          std::this_thread::sleep_for(std::chrono::seconds(holdSeconds));
          return 0;
        }) {
    if (!child_.waitReady(std::chrono::seconds(10))) {
      throw std::runtime_error("the lock holder could not lock " + file.string());
    }
  }

 private:
  ChildProcess child_;
};

}  // namespace vl::test
