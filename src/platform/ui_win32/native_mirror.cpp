// Showing the runtime's state on the native controls. Every change the
// program makes arrives here; native notifications it causes are marked as
// the program's own (mirroring) so they are not taken for a person's.

#include "platform/ui_win32/native_window.h"

namespace vl::ui::win32 {
namespace {

// A tab has no window of its own: its caption is the sheet's tab item at the same index as the
// tab's place in tabsOf, so the sheet's control is updated instead.
void mirrorText(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  HWND hwnd = nw.native(n);
  if (c.desc->kind == ControlKind::Tab) {
    const int sheet = c.parent;
    const std::vector<int> tabs = tabsOf(nw.model, sheet);
    for (std::size_t i = 0; i < tabs.size(); ++i) {
      if (tabs[i] != n || !nw.native(sheet)) continue;
      std::string caption = c.text;
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = caption.data();
      SendMessageA(nw.native(sheet), TCM_SETITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
    return;
  }
  // A button without a caption shows only its picture, so its empty text is never written over
  // that picture.
  if (!hwnd || (c.desc->kind == ControlKind::Button && c.text.empty())) return;
  // Equal text is left alone, so the control is not reset when nothing changed.
  if (windowText(hwnd) == c.text) return;
  SetWindowTextA(hwnd, c.text.c_str());
  if (c.desc->kind == ControlKind::Entry) {
    // Clearing the modify flag keeps commitEntry, which acts only on a modified entry, from
    // handing the program's own text back as a person's typing.
    SendMessageA(hwnd, EM_SETMODIFY, FALSE, 0);
  } else if (hostSheet(nw.model, n) != 0) {
    // A see-through label: what stood under the old text is painted again.
    RECT r{};
    GetWindowRect(hwnd, &r);
    // The two corners are mapped from screen to frame coordinates, because the frame is repainted
    // rather than the label.
    MapWindowPoints(nullptr, nw.frame, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(nw.frame, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
}

void mirrorValue(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  switch (c.desc->kind) {
    case ControlKind::CheckBox:
      SendMessageA(nw.native(n), BM_SETCHECK, c.value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
      break;
    case ControlKind::OptionGroup:
      // A group's radios follow it directly, and the walk stops at the first control whose parent
      // is not the group.
      for (int r = n + 1; r <= nw.model.count() && nw.model.control(r).parent == n; ++r) {
        const ControlState& radio = nw.model.control(r);
        if (radio.desc->kind != ControlKind::Radio || !nw.native(r)) continue;
        SendMessageA(nw.native(r), BM_SETCHECK, radio.desc->value == c.value ? BST_CHECKED : BST_UNCHECKED, 0);
      }
      break;
    case ControlKind::Radio:
      // A radio defers to its group, so that every sibling's check follows the group's value.
      if (c.parent != 0) mirrorValue(nw, c.parent);
      break;
    case ControlKind::ProgressBar:
      SendMessageA(nw.native(n), PBM_SETPOS, static_cast<WPARAM>(c.value), 0);
      break;
    default:
      mirrorText(nw, n);
      break;
  }
}

void mirrorTab(NativeWindow& nw, int sheet) {
  const std::vector<int> tabs = tabsOf(nw.model, sheet);
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == nw.model.control(sheet).shownTab) SendMessageA(nw.native(sheet), TCM_SETCURSEL, i, 0);
  }
  // After the selection moves, every control's shown, enabled and entry state is refreshed from
  // the runtime.
  mirrorStates(nw);
}

}  // namespace

void mirrorStates(NativeWindow& nw) {
  for (int n = 1; n <= nw.model.count(); ++n) {
    HWND hwnd = nw.native(n);
    if (!hwnd) continue;
    const ControlState& c = nw.model.control(n);
    const bool shown = nw.model.visible(n);
    // SW_SHOWNA shows a control without activating it, and only controls whose visibility differs
    // are touched.
    if ((IsWindowVisible(hwnd) != FALSE) != shown) ShowWindow(hwnd, shown ? SW_SHOWNA : SW_HIDE);
    EnableWindow(hwnd, nw.model.enabled(n));
    if (c.desc->kind == ControlKind::Entry) {
      SendMessageA(hwnd, EM_SETREADONLY, c.has(kReadOnly), 0);
      if (!c.has(kMultiLine)) SendMessageA(hwnd, EM_SETPASSWORDCHAR, c.has(kMasked) ? '*' : 0, 0);
    }
  }
  RedrawWindow(nw.frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void mirrorControl(NativeWindow& nw, int n, Change change) {
  // The flag is restored rather than cleared, so a call made while openNative has already set
  // mirroring leaves it set.
  const bool was = nw.mirroring;
  nw.mirroring = true;
  switch (change) {
    case Change::Text: mirrorText(nw, n); break;
    case Change::Value: mirrorValue(nw, n); break;
    case Change::State: mirrorStates(nw); break;
    case Change::Icon: mirrorPicture(nw, n); break;
    case Change::List: mirrorList(nw, n); break;
    case Change::Tab: mirrorTab(nw, n); break;
  }
  nw.mirroring = was;
}

void mirrorFocus(NativeWindow& nw, int n) {
  if (n < 1 || n > nw.model.count() || !nw.native(n)) return;
  if (GetFocus() == nw.native(n)) return;
  const bool was = nw.mirroring;
  nw.mirroring = true;
  // Under mirroring, the focus notification this causes reaches focusFromPerson but is not passed
  // on as userFocus.
  SetFocus(nw.native(n));
  nw.mirroring = was;
}

}  // namespace vl::ui::win32
