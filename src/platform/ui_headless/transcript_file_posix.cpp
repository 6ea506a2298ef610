/*
 * Appends transcript text to a file descriptor with writev. It retries when interrupted and keeps
 * writing after partial writes.
 */
#include "platform/ui_headless/transcript_file.h"

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>

namespace vl::ui {

TranscriptFile::~TranscriptFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool TranscriptFile::open(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return fd_ >= 0;
}

void TranscriptFile::append(std::string_view text) {
  while (good() && !text.empty()) {
    iovec piece{const_cast<char*>(text.data()), text.size()};
    const ssize_t put = ::writev(fd_, &piece, 1);
    // An interrupted call wrote nothing, so it is retried.
    if (put < 0 && errno == EINTR) continue;
    // Any other error, or zero bytes written, marks the file failed; good() then stops every later
    // append.
    if (put <= 0) {
      failed_ = true;
      return;
    }
    // A partial write leaves the rest for the next round.
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace vl::ui
