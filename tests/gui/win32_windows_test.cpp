// The Windows backend's own decisions that need no screen: how a message
// box request becomes MessageBoxA's flags and back, and where a window may
// stand on a small till screen.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui_win32/message_box_win32.h"
#include "platform/ui_win32/placement.h"

namespace vl::ui::win32 {
namespace {

struct StyleCase {
  const char* name;
  MessageBoxRequest request;
  unsigned style;
};

TEST(Win32MessageBox, IconButtonsAndDefaultBecomeTheSystemFlags) {
  const unsigned base = MB_TASKMODAL | MB_SETFOREGROUND;
  const StyleCase cases[] = {
      {"plain OK", {.icon = Icon::None}, base | MB_OK},
      {"warning", {.icon = Icon::Exclamation}, base | MB_OK | MB_ICONEXCLAMATION},
      {"information", {.icon = Icon::Information}, base | MB_OK | MB_ICONINFORMATION},
      {"question, Yes first",
       {.icon = Icon::Question, .buttons = {Button::Yes, Button::No}, .defaultButton = Button::Yes},
       base | MB_YESNO | MB_ICONQUESTION},
      {"question, No the default",
       {.icon = Icon::Question, .buttons = {Button::Yes, Button::No}, .defaultButton = Button::No},
       base | MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2},
  };
  for (const StyleCase& c : cases) EXPECT_EQ(messageBoxStyle(c.request), c.style) << c.name;
}

TEST(Win32MessageBox, ResultsBecomeTheProgramsButtons) {
  const MessageBoxRequest ok{};
  const MessageBoxRequest yesNo{.buttons = {Button::Yes, Button::No}};
  EXPECT_EQ(answerOf(IDOK, ok), Button::Ok);
  EXPECT_EQ(answerOf(IDYES, yesNo), Button::Yes);
  EXPECT_EQ(answerOf(IDNO, yesNo), Button::No);
  // Escape or the close box: what the box's cancel would give.
  EXPECT_EQ(answerOf(IDCANCEL, yesNo), Button::No);
  EXPECT_EQ(answerOf(IDCANCEL, ok), Button::Ok);
}

TEST(Win32MessageBox, BarIsTheLineBreak) {
  EXPECT_EQ(messageBoxText("Cannot connect.|Check the line."), "Cannot connect.\nCheck the line.");
}

struct PlaceCase {
  const char* name;
  POINT at;
  SIZE size;
  POINT expected;
};

TEST(Win32Placement, AWindowLiesWhollyOnTheWorkArea) {
  const RECT work{0, 0, 1024, 740};  // 1024x768 less a task bar
  const PlaceCase cases[] = {
      {"fits where it is", {100, 50}, {400, 300}, {100, 50}},
      {"off the right edge", {900, 50}, {400, 300}, {624, 50}},
      {"below the bottom", {100, 600}, {400, 300}, {100, 440}},
      {"above and left of the screen", {-30, -10}, {400, 300}, {0, 0}},
      {"exactly the work area", {5, 5}, {1024, 740}, {0, 0}},
      {"taller than the work area: centred down", {100, 0}, {400, 800}, {100, -30}},
  };
  for (const PlaceCase& c : cases) {
    const POINT p = fitOnScreen(c.at, c.size, work);
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

}  // namespace
}  // namespace vl::ui::win32
