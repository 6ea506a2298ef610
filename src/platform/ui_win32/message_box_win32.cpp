// Message boxes are the system's own: the program's icon, buttons, default
// button and beep mapped onto MessageBoxA.
#include "platform/ui_win32/message_box_win32.h"

#include <windows.h>

#include <algorithm>

namespace vl::ui::win32 {
namespace {

bool has(const MessageBoxRequest& r, Button b) {
  return std::find(r.buttons.begin(), r.buttons.end(), b) != r.buttons.end();
}

}  // namespace

unsigned messageBoxStyle(const MessageBoxRequest& request) {
  unsigned style = MB_TASKMODAL | MB_SETFOREGROUND;
  const bool yesNo = has(request, Button::Yes) && has(request, Button::No);
  style |= yesNo ? MB_YESNO : MB_OK;
  if (yesNo && request.defaultButton == Button::No) style |= MB_DEFBUTTON2;
  switch (request.icon) {
    case Icon::Information: style |= MB_ICONINFORMATION; break;
    case Icon::Exclamation: style |= MB_ICONEXCLAMATION; break;
    case Icon::Question: style |= MB_ICONQUESTION; break;
    case Icon::None: break;
  }
  return style;
}

std::string messageBoxText(std::string_view text) {
  std::string shown(text);
  std::replace(shown.begin(), shown.end(), '|', '\n');
  return shown;
}

Button answerOf(int result, const MessageBoxRequest& request) {
  if (result == IDYES) return Button::Yes;
  if (result == IDNO) return Button::No;
  if (result == IDOK) return Button::Ok;
  // Closed some other way: what a dialog's Escape gives.
  return has(request, Button::No) ? Button::No : Button::Ok;
}

Button showSystemMessageBox(void* owner, const MessageBoxRequest& request) {
  // The box makes its own sound for its icon; a beep the program asks for
  // comes first, as the program's own MessageBeep.
  if (request.beep) MessageBeep(MB_OK);
  const std::string text = messageBoxText(request.text);
  const int result = MessageBoxA(static_cast<HWND>(owner), text.c_str(), request.caption.c_str(),
                                 messageBoxStyle(request));
  return answerOf(result, request);
}

}  // namespace vl::ui::win32
