/*
 * Win32Hands carries out each SmokeHands request on the system's windows by handing it to the
 * shared Win32 action helpers, and passes its log along so they can record checks. Clicking a tab
 * control takes a separate path through showTab rather than a plain click. List queries go to the
 * native list-view found through nativeControl: callers count rows from 1, and the list-view
 * counts them from 0. Questions about the message box all go through messageBox().
 */
#include "gui_win32/smoke_hands_win32.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include "gui_win32/smoke_actions_win32.h"
#include "platform/ui_win32/win32_backend.h"

namespace vl::gui {
namespace {

// Callers treat a null handle as "no such list".
HWND listOf(ui::Window& window, int list) { return static_cast<HWND>(ui::win32::nativeControl(window, list)); }

// The tab's marked letter: "Internet &Account" gives 'a'.
char markedLetter(const char* name, const char* tab) {
  ui::Window* w = window(name);
  // The caption is empty when the window is not open or the tab has no number, and then no letter
  // is found.
  const std::string caption = w && w->number(tab) ? w->text(w->number(tab)) : "";
  const auto amp = caption.find('&');
  // The letter is returned with its case as it stands in the caption. The result is '\0' when
  // there is no '&' or when '&' is the last character.
  return amp == std::string::npos || amp + 1 >= caption.size() ? '\0' : caption[amp + 1];
}

}  // namespace

bool Win32Hands::isTop(const char* name) { return vl::gui::isTop(name); }

void Win32Hands::click(const char* name, const char* id) {
  ui::Window* w = window(name);
  // A tab is shown through showTab, the way its tab control would show it, and is not clicked like
  // a button.
  if (w && w->number(id) && w->control(w->number(id)).desc->kind == ui::ControlKind::Tab) return showTab(log_, name, id);
  vl::gui::click(log_, name, id);
}

void Win32Hands::select(const char* name, const char* id) { focus(log_, name, id); }

void Win32Hands::showTabByKey(const char* name, const char* tab) {
  const char letter = markedLetter(name, tab);
  // Without a letter, a failed check is logged and no key is pressed.
  if (!letter) return log_.check(false, std::string("no marked letter in ") + tab);
  pressAlt(letter);
}

void Win32Hands::typeKeys(const char* keys) { vl::gui::typeKeys(keys); }

std::string Win32Hands::entryShows(const char* name, const char* id) { return shown(control(name, id)); }

// Start 0 and end -1 select the edit control's whole text.
void Win32Hands::selectAllOf(const char* name, const char* id) { SendMessageA(control(name, id), EM_SETSEL, 0, -1); }

bool Win32Hands::boxShown() { return messageBox() != nullptr; }

std::string Win32Hands::boxCaption() { return shown(messageBox()); }

std::string Win32Hands::boxText() { return vl::gui::boxText(messageBox()); }

// Posted, not sent, so this returns at once and the box's own modal loop handles the OK.
void Win32Hands::pressBoxOk() { PostMessageA(messageBox(), WM_COMMAND, IDOK, 0); }

int Win32Hands::listRows(ui::Window& window, int list) {
  HWND native = listOf(window, list);
  // -1 means there is no native list, so it cannot be mistaken for an empty list, which gives 0.
  return native ? ListView_GetItemCount(native) : -1;
}

bool Win32Hands::rowMarked(ui::Window& window, int list, int row) {
  HWND native = listOf(window, list);
  // Row 1 is list-view index 0.
  return native && ListView_GetCheckState(native, row - 1);
}

void Win32Hands::chooseRow(ui::Window& window, int list, int row) {
  if (HWND native = listOf(window, list)) {
    // The mask and the state are the same, so both flags are set and no other state changes.
    ListView_SetItemState(native, row - 1, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
}

}  // namespace vl::gui
