// Building the child window of each control kind at its place. A control the
// description gives no size takes the size its kind has on the descriptions'
// home platform: entries as wide as their picture (within the page), headings
// and lines across the page, option groups around their radios.

#include <algorithm>

#include "platform/ui/font_spec.h"
#include "platform/ui/natural_size.h"
#include "platform/ui_win32/native_window.h"

namespace vl::ui::win32 {
namespace {

const ControlDesc& descOf(const Window& w, int n) { return *w.control(n).desc; }

int textWidth(std::string_view text) { return static_cast<int>(text.size()) * 4 + 4; }

// An option group without a size frames its radios.
Rect groupBox(const Window& w, int group) {
  Rect box = descOf(w, group).at;
  int right = box.x + 40, bottom = box.y + 20;
  for (int n = group + 1; n <= w.count() && w.control(n).parent == group; ++n) {
    const ControlDesc& r = descOf(w, n);
    right = std::max(right, r.at.x + (r.at.width ? r.at.width : textWidth(r.text) + 12) + 8);
    bottom = std::max(bottom, r.at.y + 12);
  }
  box.width = right - box.x;
  box.height = bottom - box.y;
  return box;
}

// The size a control has when its description gives none, in DU.
Rect sized(const Window& w, int n) {
  const ControlState& c = w.control(n);
  Rect at = c.desc->at;
  const auto fill = [&](int width, int height) {
    if (at.width == 0) at.width = width;
    if (at.height == 0) at.height = height;
  };
  switch (c.desc->kind) {
    case ControlKind::Entry: fill(naturalEntryWidth(w, n), kEntryHeight); break;
    case ControlKind::Heading: fill(pageRightEdge(w, n) - at.x - kPageMargin, kHeadingHeight); break;
    case ControlKind::Line: fill(pageRightEdge(w, n) - at.x - kPageMargin, 2); break;
    case ControlKind::Button:
      // A picture key or a button with a picture is as large as the keyboard button.
      if (c.has(kFlat) || !c.icon.empty()) fill(kIconButtonWidth, kIconButtonHeight);
      else fill(std::max(40, textWidth(c.text) + 8), kButtonHeight);
      break;
    case ControlKind::OptionGroup:
      if (at.width == 0 || at.height == 0) at = groupBox(w, n);
      break;
    case ControlKind::Text:
    case ControlKind::Prompt:
      // A variable's text is as wide as its picture, not as what it shows at first.
      fill(std::min(std::max(textWidth(c.text), c.picture.width * 4 + 4), w.desc().width - at.x), 10);
      break;
    default: fill(textWidth(c.text) + 12, 10); break;
  }
  return at;
}

struct Native {
  const char* cls;
  DWORD style;
  DWORD exStyle = 0;
};

Native nativeKind(const ControlState& c) {
  switch (c.desc->kind) {
    case ControlKind::Text:
    case ControlKind::Prompt: return {"STATIC", SS_LEFT};
    case ControlKind::Heading: return {"STATIC", SS_LEFT | SS_CENTERIMAGE};
    case ControlKind::Entry: {
      DWORD style = WS_TABSTOP | ES_AUTOHSCROLL;
      if (c.has(kMultiLine)) style = WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | ES_WANTRETURN;
      if (c.has(kMasked)) style |= ES_PASSWORD;
      return {"EDIT", style, WS_EX_CLIENTEDGE};
    }
    case ControlKind::Button: {
      // A picture key shows its picture only; a button with a caption shows both.
      const DWORD picture = c.text.empty() && !c.icon.empty() ? BS_BITMAP : 0;
      return {"BUTTON", WS_TABSTOP | BS_PUSHBUTTON | BS_MULTILINE | BS_NOTIFY | picture};
    }
    case ControlKind::CheckBox: return {"BUTTON", WS_TABSTOP | BS_CHECKBOX | BS_NOTIFY};
    case ControlKind::OptionGroup: return {"BUTTON", BS_GROUPBOX | WS_GROUP};
    case ControlKind::Radio: return {"BUTTON", WS_TABSTOP | BS_RADIOBUTTON | BS_NOTIFY};
    case ControlKind::Sheet: return {WC_TABCONTROLA, WS_TABSTOP | WS_CLIPSIBLINGS};
    case ControlKind::Line: return {"STATIC", SS_ETCHEDHORZ};
    case ControlKind::Image: return {"STATIC", static_cast<DWORD>(c.icon.empty() ? SS_ETCHEDFRAME : SS_BITMAP | SS_REALSIZECONTROL)};
    case ControlKind::ProgressBar: return {PROGRESS_CLASSA, 0};
    default: return {nullptr, 0};
  }
}


void addTabs(NativeWindow& nw, HWND sheet, int n) {
  int index = 0;
  for (int tab : tabsOf(nw.model, n)) {
    std::string caption = nw.model.control(tab).text;
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = caption.data();
    SendMessageA(sheet, TCM_INSERTITEMA, static_cast<WPARAM>(index++), reinterpret_cast<LPARAM>(&item));
  }
}

// A control's own font (the big headings, the keypad's lines), or the window's.
HFONT fontOf(NativeWindow& nw, const ControlState& c) {
  const bool bold = c.has(kBold) || c.desc->kind == ControlKind::Heading;
  if (c.desc->font.empty()) return bold ? nw.bold : nw.font;
  const WindowDesc& w = nw.model.desc();
  const FontSpec spec = parseFontSpec(c.desc->font, w.font, w.fontSize);
  nw.ownFonts.push_back(makeFont(spec.face, spec.points, spec.bold || bold));
  return nw.ownFonts.back();
}

// A text in a font of its own (a big heading) is as large as it needs,
// within the window, so that it is never cut off.
void fitText(const NativeWindow& nw, HWND hwnd, HFONT font, const std::string& text) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE extent{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  RECT at{}, room{};
  GetWindowRect(hwnd, &at);
  MapWindowPoints(nullptr, nw.frame, reinterpret_cast<POINT*>(&at), 2);
  GetClientRect(nw.frame, &room);
  const LONG width = std::min<LONG>(std::max<LONG>(at.right - at.left, extent.cx + 4), room.right - at.left);
  const LONG height = std::max<LONG>(at.bottom - at.top, extent.cy + 2);
  SetWindowPos(hwnd, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::vector<int> tabsOf(const Window& model, int sheet) {
  std::vector<int> tabs;
  for (int t = 1; t <= model.count(); ++t) {
    if (model.control(t).desc->kind == ControlKind::Tab && model.control(t).parent == sheet) tabs.push_back(t);
  }
  return tabs;
}

HWND createControl(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  const Rect du = sized(nw.model, n);
  const RECT at{nw.scale.px(du.x), nw.scale.py(du.y), nw.scale.px(du.x + du.width), nw.scale.py(du.y + du.height)};
  if (c.desc->kind == ControlKind::ListBox) return createList(nw, n, at);
  const Native kind = nativeKind(c);
  if (!kind.cls) return nullptr;
  HWND hwnd = CreateWindowExA(kind.exStyle, kind.cls, c.text.c_str(), WS_CHILD | kind.style, at.left, at.top,
                              at.right - at.left, at.bottom - at.top, nw.frame,
                              reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstId + n)),
                              GetModuleHandleA(nullptr), nullptr);
  HFONT font = fontOf(nw, c);
  SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (font != nw.font && font != nw.bold) fitText(nw, hwnd, font, c.text);
  switch (c.desc->kind) {
    case ControlKind::Sheet:
      addTabs(nw, hwnd, n);
      [[fallthrough]];
    case ControlKind::OptionGroup:
      // Frames and sheets stand behind the controls that lie on them.
      SetWindowPos(hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      break;
    case ControlKind::ProgressBar: SendMessageA(hwnd, PBM_SETRANGE32, 0, 100); break;
    case ControlKind::Entry: subclassEntry(nw, n, hwnd); break;
    default: break;
  }
  nw.natives[static_cast<std::size_t>(n - 1)] = hwnd;
  mirrorPicture(nw, n);
  return hwnd;
}

}  // namespace vl::ui::win32
