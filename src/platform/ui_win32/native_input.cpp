// A person's actions on the native controls, handed to the runtime's user*
// calls so that a click or a key does exactly what the headless robot's
// script line does. An action the runtime refuses leaves the control showing
// the runtime's state again.

#include <cctype>

#include "platform/ui_win32/native_window.h"

namespace vl::ui::win32 {
namespace {

constexpr UINT_PTR kEntrySubclass = 1;

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// The runtime refused or changed the action: show its state again.
void resync(NativeWindow& nw, int n, const std::string& refused) {
  if (refused.empty()) return;
  mirrorControl(nw, n, Change::Value);
  if (const int group = nw.model.control(n).parent) mirrorControl(nw, group, Change::Value);
}

void focusFromPerson(NativeWindow& nw, int n) {
  if (!nw.mirroring && nw.model.focus() != n) nw.model.userFocus(n);
}

// Enter leaves the entry for the next control, or raises the entry's alert.
void onEnter(NativeWindow& nw, int n, HWND entry) {
  if (nw.model.control(n).has(kAlertEnter)) {
    nw.model.setText(n, windowText(entry));
    nw.model.post(EventKind::AlertKey, n);
    return;
  }
  commitEntry(nw, n);
  if (HWND next = GetNextDlgTabItem(nw.frame, entry, FALSE)) SetFocus(next);
}

// What typing `key` at the caret does, the way the runtime types: case rules
// first, then the picture. Returns false when the key is consumed here.
bool onEntryChar(NativeWindow& nw, int n, HWND entry, WPARAM& key) {
  const ControlState& c = nw.model.control(n);
  if (key == '\r') {
    if (!c.has(kMultiLine)) {
      onEnter(nw, n, entry);
      return false;
    }
    return true;
  }
  if (key < ' ' || key >= 128 || c.has(kReadOnly) || c.has(kMultiLine)) return true;
  char ch = static_cast<char>(key);
  DWORD from = 0, to = 0;
  SendMessageA(entry, EM_GETSEL, reinterpret_cast<WPARAM>(&from), reinterpret_cast<LPARAM>(&to));
  const std::string text = windowText(entry);
  const std::string before = text.substr(0, std::min<std::size_t>(from, text.size()));
  if (c.has(kUpperCase) || (c.has(kCapitalised) && (before.empty() || before.back() == ' '))) ch = upper(ch);
  if (!acceptsChar(c.picture, before, ch)) {
    // The runtime decides what a refused key does (the program then beeps and
    // shows the variable again), exactly as for typed script input.
    nw.model.userType(n, before + ch);
    return false;
  }
  if (!fitsText(c.picture, before)) {
    if (c.picture.isNumber()) beep();  // the digits already typed stay
    return false;
  }
  key = static_cast<unsigned char>(ch);
  return true;
}

LRESULT CALLBACK entryProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR data) {
  const int n = static_cast<int>(data);
  NativeWindow* nw = nativeOf(GetParent(hwnd));
  if (nw && !nw->closed) {
    if (msg == WM_GETDLGCODE && lp != 0 && reinterpret_cast<const MSG*>(lp)->wParam == VK_RETURN) {
      return DLGC_WANTALLKEYS | DefSubclassProc(hwnd, msg, wp, lp);
    }
    if (msg == WM_CHAR && !onEntryChar(*nw, n, hwnd, wp)) return 0;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

void onListNotify(NativeWindow& nw, int n, const NMHDR& header) {
  if (header.code == NM_SETFOCUS) return focusFromPerson(nw, n);
  if (header.code != LVN_ITEMCHANGED || nw.mirroring) return;
  const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
  const int row = change.iItem + 1;
  if (row < 1) return;
  if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED)) {
    nw.model.userSelectRow(n, row);
  }
  const UINT oldMark = change.uOldState & LVIS_STATEIMAGEMASK, newMark = change.uNewState & LVIS_STATEIMAGEMASK;
  if (oldMark != 0 && newMark != 0 && oldMark != newMark) {
    resync(nw, n, nw.model.userMarkRow(n, row, newMark == INDEXTOSTATEIMAGEMASK(2)));
  }
}

}  // namespace

void commitEntry(NativeWindow& nw, int n) {
  HWND entry = nw.native(n);
  if (!entry || !SendMessageA(entry, EM_GETMODIFY, 0, 0) || nw.model.control(n).has(kReadOnly)) return;
  SendMessageA(entry, EM_SETMODIFY, FALSE, 0);
  nw.model.userType(n, windowText(entry));
}

void subclassEntry(NativeWindow&, int n, HWND entry) {
  SetWindowSubclass(entry, entryProc, kEntrySubclass, static_cast<DWORD_PTR>(n));
}

void onCommand(NativeWindow& nw, int n, int code) {
  const ControlKind kind = nw.model.control(n).desc->kind;
  if (code == EN_SETFOCUS || code == BN_SETFOCUS) return focusFromPerson(nw, n);
  if (code == EN_KILLFOCUS) return commitEntry(nw, n);
  if (code != BN_CLICKED || nw.mirroring) return;
  if (kind == ControlKind::Button) nw.model.userPress(n);
  if (kind == ControlKind::CheckBox || kind == ControlKind::Radio) {
    const std::string refused = nw.model.userPress(n);
    mirrorControl(nw, n, Change::Value);
    resync(nw, n, refused);
  }
}

bool onTabMnemonic(NativeWindow& nw, char letter) {
  const char wanted = upper(letter);
  for (int n = 1; n <= nw.model.count(); ++n) {
    const ControlState& c = nw.model.control(n);
    if (c.desc->kind != ControlKind::Sheet || c.has(kHidden)) continue;
    for (int tab : tabsOf(nw.model, n)) {
      const std::string& caption = nw.model.control(tab).text;
      const auto amp = caption.find('&');
      if (amp == std::string::npos || amp + 1 >= caption.size() || upper(caption[amp + 1]) != wanted) continue;
      // As a click on the tab: the runtime decides, the sheet shows its choice.
      nw.model.userPress(tab);
      const bool was = nw.mirroring;
      nw.mirroring = true;
      mirrorControl(nw, n, Change::Tab);
      nw.mirroring = was;
      return true;
    }
  }
  return false;
}

void onNotify(NativeWindow& nw, int n, const NMHDR& header) {
  const ControlKind kind = nw.model.control(n).desc->kind;
  if (kind == ControlKind::ListBox) return onListNotify(nw, n, header);
  if (kind != ControlKind::Sheet || nw.mirroring) return;
  if (header.code == TCN_SELCHANGE) {
    const std::vector<int> tabs = tabsOf(nw.model, n);
    const auto index = static_cast<std::size_t>(SendMessageA(nw.native(n), TCM_GETCURSEL, 0, 0));
    if (index < tabs.size()) nw.model.userPress(tabs[index]);
    mirrorControl(nw, n, Change::Tab);
  }
}

}  // namespace vl::ui::win32
