#pragma once
// The smoke test's hands on the system's windows: clicks and keys sent to the
// controls themselves (Alt and a letter through the keyboard's input), so the
// backend and the runtime take part as for a person.
#include "gui/smoke_hands.h"

namespace vl::gui {

class Win32Hands final : public SmokeHands {
 public:
  explicit Win32Hands(SmokeLog& log) : log_(log) {}
  bool isTop(const char* name) override;
  void click(const char* name, const char* id) override;
  void select(const char* name, const char* id) override;
  void showTabByKey(const char* name, const char* tab) override;
  void typeKeys(const char* keys) override;
  std::string entryShows(const char* name, const char* id) override;
  void selectAllOf(const char* name, const char* id) override;
  bool boxShown() override;
  std::string boxCaption() override;
  std::string boxText() override;
  void pressBoxOk() override;
  int listRows(ui::Window& window, int list) override;
  bool rowMarked(ui::Window& window, int list, int row) override;
  void chooseRow(ui::Window& window, int list, int row) override;

 private:
  SmokeLog& log_;
};

}  // namespace vl::gui
