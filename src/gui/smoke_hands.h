#pragma once
// What the smoke steps need of a window backend's driver: a person's hands
// and eyes on the real windows. The steps (smoke_steps.cpp) are the same for
// every backend; each backend's driver implements these over its own native
// controls, so that a click or a key goes through the backend and the
// runtime as a person's would.
#include <string>
#include <vector>

#include "gui/smoke_log.h"
#include "platform/ui/window.h"

namespace vl::gui {

class SmokeHands {
 public:
  virtual ~SmokeHands() = default;
  // The runtime's top-most open window is `name`, shown and taking input.
  virtual bool isTop(const char* name) = 0;
  // A click on a button, check box, radio or tab of the window.
  virtual void click(const char* name, const char* id) = 0;
  // An entry chosen to type into (a click into it, or the focus put there).
  virtual void select(const char* name, const char* id) = 0;
  // The tab shown the way a keyboard user shows it where the backend knows
  // one (Alt and the tab's marked letter), else by a click.
  virtual void showTabByKey(const char* name, const char* tab) = 0;
  // Keys typed into the control that has the focus.
  virtual void typeKeys(const char* keys) = 0;
  // What the native entry shows (typed but perhaps not yet taken), and all
  // of it selected so that typing replaces it.
  virtual std::string entryShows(const char* name, const char* id) = 0;
  virtual void selectAllOf(const char* name, const char* id) = 0;
  // The system's or the backend's message box, while one is shown.
  virtual bool boxShown() = 0;
  virtual std::string boxCaption() = 0;
  virtual std::string boxText() = 0;
  virtual void pressBoxOk() = 0;
  // The native list of a window: its rows, a row's mark, a click on a row.
  virtual int listRows(ui::Window& window, int list) = 0;
  virtual bool rowMarked(ui::Window& window, int list, int row) = 0;
  virtual void chooseRow(ui::Window& window, int list, int row) = 0;
};

// The smoke test, step by step.
std::vector<SmokeStep> smokeSteps(SmokeLog& log, SmokeHands& hands);

}  // namespace vl::gui
