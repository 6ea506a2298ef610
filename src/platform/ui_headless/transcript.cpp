/*
 * Writes transcript lines under a lock, either to a stream or to the file, and ignores every write
 * once the closing lines have been written.
 */
#include "platform/ui_headless/transcript.h"

#include <iostream>

namespace vl::ui {

Transcript::Transcript(const std::string& path) {
  if (path == "-") {
    out_ = &std::cout;
  } else {
    file_.open(path);
  }
}

void Transcript::put(const std::string& text) {
  // With no stream set, text goes to the file. A stream is flushed after each write, so a killed
  // run loses nothing.
  if (!out_) return file_.append(text);
  *out_ << text;
  out_->flush();
}

void Transcript::write(const JsonLine& line) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  put(line.str() + '\n');
}

void Transcript::writeLast(const std::vector<JsonLine>& lines) {
  std::lock_guard lock(mutex_);
  if (closed_) return;
  std::string text;
  for (const JsonLine& line : lines) text += line.str() + '\n';
  put(text);
  closed_ = true;
}

}  // namespace vl::ui
