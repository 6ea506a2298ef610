#pragma once
// The message-box handler of in-process tests: records every box, beep and
// cursor change in order, and answers boxes by rules as the headless robot
// answers them from a script's answer lines: the latest rule whose text occurs
// in the box's text wins (a rule without text matches every box), and a box no
// rule answers closes with its default button. Unlike the robot it gives a
// rule's button even when the box does not offer it, so that a test can see
// what a procedure makes of an answer that no real box gives.
//
// Installed for its lifetime; a test adds rules at any time, also between two
// boxes of one procedure, as a script's later answer lines do.
#include <string>
#include <vector>

#include "platform/ui/message_box.h"

namespace vl::test {

class RecordingMessageBoxes final : public ui::MessageBoxHandler {
 public:
  RecordingMessageBoxes() { ui::setMessageBoxHandler(this); }
  ~RecordingMessageBoxes() override { ui::setMessageBoxHandler(nullptr); }
  RecordingMessageBoxes(const RecordingMessageBoxes&) = delete;
  RecordingMessageBoxes& operator=(const RecordingMessageBoxes&) = delete;

  void answer(std::string textPart, ui::Button button) { rules_.push_back({std::move(textPart), button}); }

  ui::Button showMessageBox(const ui::MessageBoxRequest& request) override {
    shown.push_back(request);
    events.push_back("box:" + request.caption);
    for (auto rule = rules_.rbegin(); rule != rules_.rend(); ++rule) {
      if (request.text.find(rule->textPart) != std::string::npos) return rule->button;
    }
    return request.defaultButton;
  }
  void beep() override {
    ++beeps;
    events.push_back("beep");
  }
  void setCursor(ui::Cursor cursor) override {
    events.push_back(cursor == ui::Cursor::Normal ? "cursor:normal" : "cursor:busy");
  }

  // The texts shown, in order.
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const auto& box : shown) out.push_back(box.text);
    return out;
  }
  bool showed(const std::string& part) const {
    for (const auto& box : shown)
      if (box.text.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<ui::MessageBoxRequest> shown;
  std::vector<std::string> events;  // "box:CAPTION", "beep", "cursor:normal", "cursor:busy"
  int beeps = 0;

 private:
  struct Rule {
    std::string textPart;
    ui::Button button;
  };
  std::vector<Rule> rules_;
};

}  // namespace vl::test
