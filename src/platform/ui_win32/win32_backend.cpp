// The backend object behind Win32Session: the runtime's Backend and its
// MessageBoxHandler over the system's own windows and message loop.
#include "platform/ui_win32/win32_backend.h"


#include <map>
#include <stdexcept>

#include "platform/ui_win32/message_box_win32.h"
#include "platform/ui_win32/native_window.h"

namespace vl::ui::win32 {

namespace {
Win32Backend* gBackend = nullptr;
}  // namespace

class Win32Backend final : public Backend, public MessageBoxHandler {
 public:
  ~Win32Backend() override {
    for (auto& [window, nw] : open_) closeNative(*nw);
  }

  void windowOpened(Window& window) override {
    HWND owner = topFrame();
    // Modal over every window below it, as a dialog is over its owner.
    for (auto& [w, nw] : open_) EnableWindow(nw->frame, FALSE);
    open_[&window] = openNative(window, owner);
  }

  void windowClosed(Window& window) override {
    const auto it = open_.find(&window);
    if (it == open_.end()) return;
    // The one below is enabled before this one goes, so the system hands it
    // the activation rather than some other program's window.
    std::unique_ptr<NativeWindow> nw = std::move(it->second);
    open_.erase(it);
    NativeWindow* top = find(openWindows().empty() ? nullptr : openWindows().back());
    if (top) EnableWindow(top->frame, TRUE);
    closeNative(*nw);
    if (top) {
      SetForegroundWindow(top->frame);
      mirrorFocus(*top, top->model.focus());
    }
  }

  void controlChanged(Window& window, int control, Change change) override {
    if (NativeWindow* nw = find(&window)) mirrorControl(*nw, control, change);
  }

  void listRowsChanged(Window& window, int control, int first, int last) override {
    if (NativeWindow* nw = find(&window)) mirrorListRows(*nw, control, first, last);
  }

  void focusChanged(Window& window, int control) override {
    if (NativeWindow* nw = find(&window)) mirrorFocus(*nw, control);
  }

  void windowMoved(Window& window) override {
    if (NativeWindow* nw = find(&window)) placeNative(*nw);
  }

  void waitForInput(Window& window) override {
    ++waiting_;
    struct Done {
      int& n;
      ~Done() { --n; }
    } done{waiting_};
    while (window.isOpen() && !window.hasPendingEvents()) {
      MSG msg{};
      const BOOL got = GetMessageA(&msg, nullptr, 0, 0);
      if (got <= 0) throw std::runtime_error("the window system ended the message loop");
      dispatch(msg);
    }
  }

  void yieldToWindows() override {
    MSG msg{};
    // Bounded, so that a flood of messages cannot hold up the transfer.
    for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      dispatch(msg);
    }
  }

  Button showMessageBox(const MessageBoxRequest& request) override {
    // A person reads a box with the normal cursor, whatever work is under way.
    HCURSOR was = SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW)));
    const Button answer = showSystemMessageBox(topFrame(), request);
    if (busy_) SetCursor(was);
    return answer;
  }

  void beep() override { MessageBeep(MB_OK); }

  void setCursor(Cursor cursor) override {
    busy_ = cursor == Cursor::Busy;
    SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(busy_ ? IDC_WAIT : IDC_ARROW)));
  }

  // A run's yields and message boxes lie outside any wait for input.
  bool waiting() const { return waiting_ > 0; }

  NativeWindow* find(const Window* window) const {
    const auto it = open_.find(window);
    return it == open_.end() ? nullptr : it->second.get();
  }

 private:
  HWND topFrame() const {
    for (auto w = openWindows().rbegin(); w != openWindows().rend(); ++w) {
      if (NativeWindow* nw = find(*w)) return nw->frame;
    }
    return nullptr;
  }

  // The active window's dialog keys (Tab, arrows, mnemonics) first.
  void dispatch(MSG& msg) {
    HWND top = topFrame();
    // Alt and a tab's marked letter shows that tab; the dialog keys know
    // buttons and labels but not the tabs of a sheet.
    if (msg.message == WM_SYSCHAR && top && IsWindowEnabled(top)) {
      NativeWindow* nw = nativeOf(top);
      if (nw && onTabMnemonic(*nw, static_cast<char>(msg.wParam))) return;
    }
    if (top && IsDialogMessageA(top, &msg)) return;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }

  std::map<const Window*, std::unique_ptr<NativeWindow>> open_;
  bool busy_ = false;
  int waiting_ = 0;
};

Win32Session::Win32Session() : backend_(std::make_unique<Win32Backend>()) {
  INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_TAB_CLASSES | ICC_LISTVIEW_CLASSES |
                                                                  ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  setBackend(backend_.get());
  setMessageBoxHandler(backend_.get());
  gBackend = backend_.get();
}

Win32Session::~Win32Session() {
  gBackend = nullptr;
  setMessageBoxHandler(nullptr);
  setBackend(nullptr);
}

}  // namespace vl::ui::win32

namespace vl::ui::win32 {

void* nativeFrame(const Window& window) {
  NativeWindow* nw = gBackend ? gBackend->find(&window) : nullptr;
  return nw ? nw->frame : nullptr;
}

bool waitingForInput() { return gBackend && gBackend->waiting(); }

void* nativeControl(const Window& window, int control) {
  NativeWindow* nw = gBackend ? gBackend->find(&window) : nullptr;
  return nw && control >= 1 && control <= window.count() ? nw->native(control) : nullptr;
}

}  // namespace vl::ui::win32
