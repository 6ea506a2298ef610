#pragma once
// Plays a script of the headless program's robot (platform/ui/robot_script.h)
// on the system's windows, as the smoke driver's steps: each acting line
// waits until the program waits for a person's input in its top-most window,
// then acts on that window's native controls (clicks and keys, so the
// backend and the runtime both take part). Message boxes are the system's
// own: each one shown is written to the log ("box: CAPTION: TEXT"), kept as
// a screenshot, and answered by the script's answer rules (the box's default
// button when none matches), as the headless robot answers.
//
// Lines played: wait, type, press, focus, close, answer, select. Lines that
// need the headless transcript or a scripted clock (dump, access-code,
// wait-progress, mark) are refused: the log fails at once.
#include <memory>
#include <string_view>
#include <vector>

#include "gui/smoke_log.h"

namespace vl::gui {

class RobotPlayer {
 public:
  RobotPlayer(SmokeLog& log, std::string_view script);
  ~RobotPlayer();
  RobotPlayer(const RobotPlayer&) = delete;
  RobotPlayer& operator=(const RobotPlayer&) = delete;

  // One step per line of the script.
  std::vector<SmokeStep> steps();
  // Answers the message box shown now, if the script has not answered it yet.
  void answerBoxes();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace vl::gui
