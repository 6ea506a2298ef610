#pragma once
// What a driver playing a person on the system's windows does and sees,
// shared by the smoke steps and the robot-script player: clicks and keys go
// to the native controls themselves, so the backend and the runtime both
// take part as they do for a person.
#include <windows.h>

#include <string>

#include "gui/smoke_log.h"
#include "platform/ui/window.h"

namespace vl::gui {

ui::Window* window(const char* name);
// The runtime's top-most open window is `name`, shown and enabled.
bool isTop(const char* name);
int number(const char* name, const char* id);
// What the runtime holds as the control's text ("<no such control>").
std::string text(const char* name, const char* id);
HWND control(const char* name, const char* id);
std::string shown(HWND hwnd);  // the native window's own text

void click(SmokeLog& log, const char* name, const char* id);
void focus(SmokeLog& log, const char* name, const char* id);
// Keys typed into the control that has the focus, one character at a time.
void typeKeys(const char* keys);
// Alt and a letter, as keys pressed on the keyboard.
void pressAlt(char letter);
// Shows the tab `tab` of its sheet as a click on the tab would.
void showTab(SmokeLog& log, const char* name, const char* tab);

// The system's message box, while one is shown (nullptr otherwise).
HWND messageBox();
std::string boxText(HWND box);

}  // namespace vl::gui
