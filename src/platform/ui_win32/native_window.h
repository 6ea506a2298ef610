#pragma once
// The native side of one open runtime window: a top-level Win32 window with
// one child window per control of the description. The runtime's Window stays
// the owner of all state; these procedures mirror it and turn a person's
// actions into the runtime's user* calls.
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/natural_size.h"
#include "platform/ui/window.h"

namespace vl::ui::win32 {

// Pixels per dialog unit: a quarter of the window font's average character
// width across and an eighth of its height down, as dialog templates measure.
struct DuScale {
  int cx = 6, cy = 13;  // average character width and height, pixels
  int px(int du) const { return MulDiv(du, cx, 4); }
  int py(int du) const { return MulDiv(du, cy, 8); }
  int dux(int px) const { return MulDiv(px, 4, cx); }
  int duy(int py) const { return MulDiv(py, 8, cy); }
};

// Child window identifiers are the control numbers moved clear of the ones
// the system's dialog keys send (IDOK, IDCANCEL ...).
constexpr int kFirstId = 1000;

struct NativeWindow {
  Window& model;
  HWND frame = nullptr;
  HWND owner = nullptr;
  HFONT font = nullptr;
  HFONT bold = nullptr;
  DuScale scale;
  std::vector<HWND> natives;  // natives[n - 1] for control n (nullptr: none)
  std::vector<HBITMAP> pictures;  // pictures[n - 1]: the picture control n shows, owned here
  std::vector<HIMAGELIST> buttonImages;  // buttonImages[n - 1]: a captioned button's picture, owned here
  std::vector<HFONT> ownFonts;    // the fonts controls name for themselves, owned here
  bool closed = false;        // the runtime window is gone; late native events are dropped
  bool mirroring = false;     // applying runtime state: native events it causes are not a person's
  bool placing = false;       // the program moves it: its own move events are not a person's

  explicit NativeWindow(Window& w)
      : model(w),
        natives(static_cast<std::size_t>(w.count()), nullptr),
        pictures(natives.size(), nullptr),
        buttonImages(natives.size(), nullptr) {}
  HWND native(int n) const { return natives[static_cast<std::size_t>(n - 1)]; }
};

// A font of the window system: face (empty: the descriptions' own), points, weight.
HFONT makeFont(std::string_view face, int points, bool bold);

// Builds, shows and places the window (centred on its owner, or on the
// screen, and always wholly on the screen).
std::unique_ptr<NativeWindow> openNative(Window& model, HWND owner);
void closeNative(NativeWindow& nw);
void placeNative(NativeWindow& nw);
// The native window of a frame handle (nullptr for any other window).
NativeWindow* nativeOf(HWND frame);

// Mirroring runtime state onto the native controls (native_mirror.cpp).
void mirrorControl(NativeWindow& nw, int n, Change change);
void mirrorStates(NativeWindow& nw);  // shown / enabled of every control
void mirrorFocus(NativeWindow& nw, int n);

// The picture of a picture button or an image, drawn at the control's size
// (native_pictures.cpp); the pictures of a list's icon column.
constexpr int kListIconSide = 16;
void mirrorPicture(NativeWindow& nw, int n);
// True when the list's icons were (re)made.
bool mirrorListIcons(NativeWindow& nw, int n);
void deletePictures(NativeWindow& nw);

// Building (native_controls.cpp): the child window of control n, placed.
HWND createControl(NativeWindow& nw, int n);
// The tabs of a sheet, in order.
std::vector<int> tabsOf(const Window& model, int sheet);

// A person's actions (native_input.cpp).
void onCommand(NativeWindow& nw, int n, int code);
void onNotify(NativeWindow& nw, int n, const NMHDR& header);
void commitEntry(NativeWindow& nw, int n);
// Alt and a letter: shows the tab whose caption marks that letter; false
// when no tab of the window does.
bool onTabMnemonic(NativeWindow& nw, char letter);
void subclassEntry(NativeWindow& nw, int n, HWND entry);

// The list view (native_list.cpp).
HWND createList(NativeWindow& nw, int n, const RECT& at);
void mirrorList(NativeWindow& nw, int n);
void mirrorListRows(NativeWindow& nw, int n, int first, int last);

// Text between the program's single-byte strings and the system.
std::string windowText(HWND hwnd);

}  // namespace vl::ui::win32
