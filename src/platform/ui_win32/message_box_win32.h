#pragma once
// The program's message boxes as the system's own (MessageBoxA): the mapping
// is kept apart from the call so that it can be checked without a screen.
#include <string>
#include <string_view>

#include "platform/ui/message_box.h"

namespace vl::ui::win32 {

// MB_* flags: buttons, default button, icon; always task-modal and in front.
unsigned messageBoxStyle(const MessageBoxRequest& request);
// "|" is the program's line break.
std::string messageBoxText(std::string_view text);
// The button a MessageBoxA result stands for.
Button answerOf(int result, const MessageBoxRequest& request);

Button showSystemMessageBox(void* owner, const MessageBoxRequest& request);

}  // namespace vl::ui::win32
