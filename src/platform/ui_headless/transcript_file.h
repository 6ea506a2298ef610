#pragma once
// The transcript's file, written line by line straight to the system: a run
// that is killed leaves every line written up to then.
//
// On Linux the lines go out with writev(2), never write(2). The fault tests
// make the program's N-th write(2) fail, N counted in a clean run, and how
// many transcript lines a run writes follows the network's timing (a status
// line for each piece of a reply); those lines must not move the count.
#include <string>
#include <string_view>

namespace vl::ui {

class TranscriptFile {
 public:
  TranscriptFile() = default;
  ~TranscriptFile();
  TranscriptFile(const TranscriptFile&) = delete;
  TranscriptFile& operator=(const TranscriptFile&) = delete;

  // Creates (replaces) the file.
  bool open(const std::string& path);
  // False once opening or a write failed.
  bool good() const { return fd_ >= 0 && !failed_; }
  void append(std::string_view text);

 private:
  int fd_ = -1;
  bool failed_ = false;
};

}  // namespace vl::ui
