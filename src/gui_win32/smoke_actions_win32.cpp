/*
 * Shared Win32 eyes and hands. A window name and control identifier lead through the runtime's
 * open windows to the native HWND. Actions then send the messages or input a person's click or
 * keys would cause. click and focus log a missing control as a failed check.
 */
#include "gui_win32/smoke_actions_win32.h"

// after windows.h, which it needs
#include <commctrl.h>

#include "platform/ui_win32/win32_backend.h"

namespace vl::gui {

ui::Window* window(const char* name) { return ui::findOpenWindow(name); }

bool isTop(const char* name) {
  const auto& open = ui::openWindows();
  if (open.empty() || !ui::sameIdentifier(open.back()->name(), name)) return false;
  HWND frame = static_cast<HWND>(ui::win32::nativeFrame(*open.back()));
  // Being top-most in the runtime is not enough: the native frame must also be visible and
  // enabled.
  return frame && IsWindowVisible(frame) && IsWindowEnabled(frame);
}

int number(const char* name, const char* id) {
  ui::Window* w = window(name);
  return w ? w->number(id) : -1;
}

std::string text(const char* name, const char* id) {
  ui::Window* w = window(name);
  return w && w->number(id) ? w->text(w->number(id)) : "<no such control>";
}

HWND control(const char* name, const char* id) {
  ui::Window* w = window(name);
  return w && w->number(id) ? static_cast<HWND>(ui::win32::nativeControl(*w, w->number(id))) : nullptr;
}

std::string shown(HWND hwnd) {
  char buffer[512] = {};
  // Text longer than 511 characters is cut, and the zeroed buffer gives "" if nothing is read.
  GetWindowTextA(hwnd, buffer, sizeof buffer);
  return buffer;
}

void click(SmokeLog& log, const char* name, const char* id) {
  HWND target = control(name, id);
  if (!target) return log.check(false, std::string("no native control ") + id + " in " + name);
  SendMessageA(target, BM_CLICK, 0, 0);
}

void focus(SmokeLog& log, const char* name, const char* id) {
  HWND target = control(name, id);
  if (!target) return log.check(false, std::string("no native control ") + id + " in " + name);
  SetFocus(target);
}

void typeKeys(const char* keys) {
  // Each character goes as its own WM_CHAR to whichever control has the focus at that moment, with
  // no key-down message.
  for (const char* k = keys; *k; ++k) SendMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*k), 1);
}

void pressAlt(char letter) {
  // The low byte of VkKeyScanA's result is the virtual key, and the shift state in the high byte
  // is dropped.
  const WORD key = static_cast<WORD>(VkKeyScanA(letter) & 0xFF);
  INPUT keys[4] = {};
  const WORD order[4] = {VK_MENU, key, key, VK_MENU};
  for (int i = 0; i < 4; ++i) {
    keys[i].type = INPUT_KEYBOARD;
    keys[i].ki.wVk = order[i];
    keys[i].ki.dwFlags = i >= 2 ? KEYEVENTF_KEYUP : 0;
  }
  SendInput(4, keys, sizeof(INPUT));
}

void showTab(SmokeLog& log, const char* name, const char* tab) {
  ui::Window* w = window(name);
  const int n = w ? w->number(tab) : 0;
  const int sheetNumber = n ? w->control(n).parent : 0;
  HWND sheet = sheetNumber ? static_cast<HWND>(ui::win32::nativeControl(*w, sheetNumber)) : nullptr;
  if (!sheet) return log.check(false, std::string("no sheet for ") + tab + " in " + name);
  int index = 0;  // the tab's place among the sheet's tabs
  // Counts the tabs of the same sheet numbered before this one, so a sheet's third tab gets index
  // 2.
  for (int m = 1; m < n; ++m) index += w->control(m).parent == sheetNumber && w->control(m).desc->kind == ui::ControlKind::Tab;
  // TCM_SETCURSEL alone sends no TCN_SELCHANGE, so the notification a click would send goes to the
  // sheet's parent by hand.
  SendMessageA(sheet, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
  NMHDR header{sheet, static_cast<UINT_PTR>(GetDlgCtrlID(sheet)), static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(GetParent(sheet), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
}

namespace {

// Returning FALSE stops the enumeration at the first visible window of the dialog class "#32770".
BOOL CALLBACK findBox(HWND hwnd, LPARAM out) {
  char cls[32] = {};
  GetClassNameA(hwnd, cls, sizeof cls);
  if (std::string(cls) != "#32770" || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(out) = hwnd;
  return FALSE;
}

}  // namespace

HWND messageBox() {
  HWND found = nullptr;
  // Only the calling thread's windows are searched.
  EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&found));
  return found;
}

std::string boxText(HWND box) { return shown(GetDlgItem(box, 0xFFFF)); }

}  // namespace vl::gui
