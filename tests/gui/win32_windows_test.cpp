// The Windows backend's own decisions that need no screen: how a message
// box request becomes MessageBoxA's flags and back.
#include <windows.h>

#include <gtest/gtest.h>

#include "platform/ui_win32/message_box_win32.h"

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

}  // namespace
}  // namespace vl::ui::win32
