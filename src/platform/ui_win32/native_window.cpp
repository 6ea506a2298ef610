// The top-level window of a runtime window: its class and procedure, its
// font and dialog-unit scale, and where it stands on the screen.
#include "platform/ui_win32/native_window.h"

#include <algorithm>

#include "platform/ui/screen_fit.h"

namespace vl::ui::win32 {
namespace {

constexpr char kClassName[] = "VLSInetWindow";

std::string faceOf(std::string_view face) { return face.empty() ? "MS Sans Serif" : std::string(face); }

}  // namespace

HFONT makeFont(std::string_view face, int points, bool bold) {
  HDC screen = GetDC(nullptr);
  const int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                     faceOf(face).c_str());
}

namespace {

// The average character width is measured over the alphabet, the way the
// system measures a dialog's font, so the window keeps its proportions.
DuScale measure(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SIZE size{};
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  GetTextExtentPoint32A(dc, kAlphabet, 52, &size);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DuScale s;
  s.cx = std::max(1, static_cast<int>((size.cx / 26 + 1) / 2));
  s.cy = std::max(1, static_cast<int>(tm.tmHeight));
  return s;
}

constexpr COLORREF kHeadingBand = RGB(128, 128, 128);

bool isHeading(const NativeWindow& nw, HWND child) {
  const int n = GetDlgCtrlID(child) - kFirstId;
  return n >= 1 && n <= nw.model.count() && nw.model.control(n).desc->kind == ControlKind::Heading;
}

enum class OnSheet { No, Label, Button };

// What a control on a sheet is, for the colour behind it.
OnSheet onSheet(const NativeWindow& nw, HWND child) {
  const int n = GetDlgCtrlID(child) - kFirstId;
  if (n < 1 || n > nw.model.count() || hostSheet(nw.model, n) == 0) return OnSheet::No;
  switch (nw.model.control(n).desc->kind) {
    case ControlKind::Entry: return OnSheet::No;
    case ControlKind::CheckBox:
    case ControlKind::Radio:
    case ControlKind::OptionGroup: return OnSheet::Button;
    default: return OnSheet::Label;
  }
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  NativeWindow* nw = nativeOf(hwnd);
  if (!nw || nw->closed) return DefWindowProcA(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_COMMAND: {
      const int n = LOWORD(wp) - kFirstId;
      if (n >= 1 && n <= nw->model.count() && lp != 0) onCommand(*nw, n, HIWORD(wp));
      return 0;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lp);
      const int n = static_cast<int>(header->idFrom) - kFirstId;
      if (n >= 1 && n <= nw->model.count()) onNotify(*nw, n, *header);
      return 0;
    }
    case WM_CLOSE:
      nw->model.userClose();
      return 0;
    case WM_MOVE:
      if (!nw->placing) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        nw->model.userMoved(nw->scale.dux(r.left), nw->scale.duy(r.top));
      }
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC:
      if (isHeading(*nw, reinterpret_cast<HWND>(lp))) {
        // A heading is a grey band with white text across the page.
        static HBRUSH band = CreateSolidBrush(kHeadingBand);
        SetTextColor(reinterpret_cast<HDC>(wp), RGB(255, 255, 255));
        SetBkColor(reinterpret_cast<HDC>(wp), kHeadingBand);
        return reinterpret_cast<LRESULT>(band);
      }
      switch (onSheet(*nw, reinterpret_cast<HWND>(lp))) {
        case OnSheet::Label:
          // Labels on a sheet show the sheet's face, not the window's.
          SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
          return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
        case OnSheet::Button:
          // Check boxes, radios and frames paint their own ground: the
          // sheet's face, or a grey patch would stand behind each.
          SetBkColor(reinterpret_cast<HDC>(wp), GetSysColor(COLOR_WINDOW));
          return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        case OnSheet::No: break;
      }
      break;
    default:
      break;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

void registerClass() {
  static bool done = false;
  if (done) return;
  WNDCLASSEXA wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = frameProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.hIcon = LoadIconA(wc.hInstance, MAKEINTRESOURCEA(1));
  wc.lpszClassName = kClassName;
  RegisterClassExA(&wc);
  done = true;
}

}  // namespace

NativeWindow* nativeOf(HWND frame) {
  if (!frame) return nullptr;
  return reinterpret_cast<NativeWindow*>(GetWindowLongPtrA(frame, GWLP_USERDATA));
}

std::string windowText(HWND hwnd) {
  std::string text(static_cast<std::size_t>(GetWindowTextLengthA(hwnd)) + 1, '\0');
  text.resize(static_cast<std::size_t>(GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::unique_ptr<NativeWindow> openNative(Window& model, HWND owner) {
  registerClass();
  auto nw = std::make_unique<NativeWindow>(model);
  const WindowDesc& d = model.desc();
  nw->owner = owner;
  nw->font = makeFont(d.font, d.fontSize, false);
  nw->bold = makeFont(d.font, d.fontSize, true);
  nw->scale = measure(nw->font);
  // No WS_CLIPCHILDREN: group frames and picture frames paint no inside of
  // their own, the window's face shows through them.
  const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  RECT r{0, 0, nw->scale.px(d.width), nw->scale.py(d.height)};
  AdjustWindowRectEx(&r, style, FALSE, WS_EX_DLGMODALFRAME);
  const std::string caption(d.caption);
  nw->frame = CreateWindowExA(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, kClassName, caption.c_str(), style,
                              0, 0, r.right - r.left, r.bottom - r.top, owner, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  SetWindowLongPtrA(nw->frame, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(nw.get()));
  nw->mirroring = true;
  for (int n = 1; n <= model.count(); ++n) nw->natives[static_cast<std::size_t>(n - 1)] = createControl(*nw, n);
  for (int n = 1; n <= model.count(); ++n) mirrorControl(*nw, n, Change::Value);
  mirrorStates(*nw);
  nw->mirroring = false;
  placeNative(*nw);
  ShowWindow(nw->frame, SW_SHOW);
  SetForegroundWindow(nw->frame);
  // The sheet paints its face after the controls on it: they paint again.
  RedrawWindow(nw->frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  if (model.focus() != 0) mirrorFocus(*nw, model.focus());
  return nw;
}

void closeNative(NativeWindow& nw) {
  nw.closed = true;
  if (nw.frame) {
    SetWindowLongPtrA(nw.frame, GWLP_USERDATA, 0);
    DestroyWindow(nw.frame);
    nw.frame = nullptr;
  }
  deletePictures(nw);
  for (HFONT font : nw.ownFonts) DeleteObject(font);
  nw.ownFonts.clear();
  if (nw.font) DeleteObject(nw.font);
  if (nw.bold) DeleteObject(nw.bold);
  nw.font = nw.bold = nullptr;
}

void placeNative(NativeWindow& nw) {
  RECT r{};
  GetWindowRect(nw.frame, &r);
  const SIZE size{r.right - r.left, r.bottom - r.top};
  POINT at{nw.scale.px(nw.model.x()), nw.scale.py(nw.model.y())};
  if (nw.model.x() == 0 && nw.model.y() == 0) {
    // Not placed by the program: centred on the window below, or the screen.
    RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    if (nw.owner) GetWindowRect(nw.owner, &around);
    at = {(around.left + around.right - size.cx) / 2, (around.top + around.bottom - size.cy) / 2};
  }
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const ScreenPoint fitted = fitOnScreen({at.x, at.y}, size.cx, size.cy,
                                         {work.left, work.top, work.right - work.left, work.bottom - work.top});
  at = {fitted.x, fitted.y};
  nw.placing = true;
  SetWindowPos(nw.frame, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  nw.placing = false;
}

}  // namespace vl::ui::win32
