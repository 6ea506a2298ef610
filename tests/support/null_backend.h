#pragma once
// A window backend that shows nothing, for in-process tests of procedures that
// open windows but must never wait for a person: waiting throws. It counts the
// times a blocking operation let window work run.
#include <stdexcept>

#include "platform/ui/backend.h"

namespace vl::test {

class NullBackend final : public ui::Backend {
 public:
  int yields = 0;

  void windowOpened(ui::Window&) override {}
  void windowClosed(ui::Window&) override {}
  void controlChanged(ui::Window&, int, ui::Change) override {}
  void focusChanged(ui::Window&, int) override {}
  void windowMoved(ui::Window&) override {}
  void waitForInput(ui::Window&) override { throw std::logic_error("no person at this window"); }
  void yieldToWindows() override { ++yields; }
};

}  // namespace vl::test
