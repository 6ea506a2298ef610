#pragma once
// The smoke test's hands on the wx backend's windows: every action goes
// through the X server (XTest), so the native controls, the backend and the
// runtime all take part.
#include "gui/smoke_hands.h"

namespace vl::gui {

class WxHands final : public SmokeHands {
 public:
  bool isTop(const char* name) override;
  void click(const char* name, const char* id) override;
  void select(const char* name, const char* id) override { click(name, id); }
  // GTK's notebook gives its tabs no marked letters: a click it is.
  void showTabByKey(const char* name, const char* tab) override { click(name, tab); }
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
};

}  // namespace vl::gui
