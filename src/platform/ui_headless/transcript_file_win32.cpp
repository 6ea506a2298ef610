/*
 * Appends transcript text through the C runtime's _write. The file is opened in binary mode, so
 * each line ends in a single newline.
 */
#include "platform/ui_headless/transcript_file.h"

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace vl::ui {

TranscriptFile::~TranscriptFile() {
  if (fd_ >= 0) ::_close(fd_);
}

bool TranscriptFile::open(const std::string& path) {
  fd_ = ::_open(path.c_str(), _O_WRONLY | _O_CREAT | _O_TRUNC | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
  return fd_ >= 0;
}

void TranscriptFile::append(std::string_view text) {
  while (good() && !text.empty()) {
    const int put = ::_write(fd_, text.data(), static_cast<unsigned>(text.size()));
    // A failed or empty write marks the file failed and stops later appends; after a partial write
    // the loop sends the rest.
    if (put <= 0) {
      failed_ = true;
      return;
    }
    text.remove_prefix(static_cast<std::size_t>(put));
  }
}

}  // namespace vl::ui
