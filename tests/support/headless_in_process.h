#pragma once
// Windows and message boxes for tests that run program procedures in this
// process: the headless backend with its transcript kept in memory, and the
// recording message boxes of message_boxes.h.
// Header only; vl_test_support links the headless backend.
#include <sstream>
#include <string>
#include <vector>

#include "platform/ui/message_box.h"
#include "platform/ui_headless/headless_backend.h"
#include "support/message_boxes.h"

namespace vl::test {

// Installs the headless backend (no script: nothing may wait for a person)
// while it lives; the recording boxes answer what the program asks.
class HeadlessInProcess {
 public:
  HeadlessInProcess() { ui::setBackend(&backend_); }
  ~HeadlessInProcess() { ui::setBackend(nullptr); }
  HeadlessInProcess(const HeadlessInProcess&) = delete;
  HeadlessInProcess& operator=(const HeadlessInProcess&) = delete;

  // Windows opened and closed, status texts and progress values, one JSON
  // object a line.
  std::string transcriptText() const { return out_.str(); }
  void clearTranscript() { out_.str(""); }

  RecordingMessageBoxes boxes;

 private:
  std::ostringstream out_;
  ui::Transcript transcript_{out_};
  ui::HeadlessBackend backend_{{}, transcript_, {}};
};

}  // namespace vl::test
