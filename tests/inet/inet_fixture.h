#pragma once
// What the Internet session tests share: message boxes in this process
// (recording message boxes, with the headless backend behind them), a fresh
// program state and the view a run shows itself in, in a throw-away
// platform prefix.
#include <gtest/gtest.h>

#include <string>

#include "data/program_state.h"
#include "support/headless_in_process.h"
#include "support/recording_view.h"
#include "support/sandbox.h"

namespace vl::test {

class InetTest : public ::testing::Test {
 protected:
  std::string transcriptText() const { return windows.transcriptText(); }

  Sandbox sandbox;
  HeadlessInProcess windows;
  RecordingMessageBoxes& boxes = windows.boxes;
  ProgramState state;
  RecordingView view;
};

}  // namespace vl::test
