// The pictures on picture buttons, images and a list's icon column, drawn
// from the shared descriptions at the size each control has.
#include "platform/ui_win32/native_window.h"
#include "platform/ui_win32/pictures_win32.h"

namespace vl::ui::win32 {
namespace {

constexpr int kButtonIconMost = 32;  // a captioned button's picture beside its text

void keep(NativeWindow& nw, int n, HBITMAP picture) {
  HBITMAP& slot = nw.pictures[static_cast<std::size_t>(n - 1)];
  if (slot) DeleteObject(slot);
  slot = picture;
}

// A captioned button's picture above its caption, through the common
// controls' image list: one picture per state of the button (normal, hot,
// pressed, disabled, default, focused), the disabled one faded.
void buttonPicture(NativeWindow& nw, int n, HWND button, int width, int height, UINT align) {
  constexpr int kStates = 6, kDisabled = 3;
  HIMAGELIST images = ImageList_Create(width, height, ILC_COLOR32, kStates, 0);
  for (int state = 0; state < kStates; ++state) {
    HBITMAP picture = drawPicture(nw.model.control(n).icon, width, height, GetSysColor(COLOR_BTNFACE), state == kDisabled);
    ImageList_Add(images, picture, nullptr);
    DeleteObject(picture);
  }
  BUTTON_IMAGELIST layout{images, {1, 1, 1, 1}, align};
  SendMessageA(button, BCM_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(&layout));
  HIMAGELIST& slot = nw.buttonImages[static_cast<std::size_t>(n - 1)];
  if (slot) ImageList_Destroy(slot);
  slot = images;
}

}  // namespace

void mirrorPicture(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  HWND hwnd = nw.native(n);
  const ControlKind kind = c.desc->kind;
  if (!hwnd || c.icon.empty() || (kind != ControlKind::Button && kind != ControlKind::Image)) return;
  RECT r{};
  GetClientRect(hwnd, &r);
  int width = r.right, height = r.bottom;
  if (kind == ControlKind::Button && !c.text.empty()) {
    const int side = std::max(8, std::min(kButtonIconMost, height - nw.scale.cy - 12));
    return buttonPicture(nw, n, hwnd, side, side, BUTTON_IMAGELIST_ALIGN_TOP);
  }
  if (kind == ControlKind::Button) width -= 6, height -= 6;  // inside the button's edge
  HBITMAP picture = drawPicture(c.icon, width, height, GetSysColor(COLOR_BTNFACE));
  const UINT message = kind == ControlKind::Image ? STM_SETIMAGE : BM_SETIMAGE;
  SendMessageA(hwnd, message, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  keep(nw, n, picture);
}

bool mirrorListIcons(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  HWND list = nw.native(n);
  if (!list || c.listIcons.empty()) return false;
  HIMAGELIST have = ListView_GetImageList(list, LVSIL_SMALL);
  if (have && ImageList_GetImageCount(have) == static_cast<int>(c.listIcons.size())) return false;
  HIMAGELIST icons = ImageList_Create(kListIconSide, kListIconSide, ILC_COLOR32, static_cast<int>(c.listIcons.size()), 0);
  for (const std::string& name : c.listIcons) {
    HBITMAP picture = drawPicture(name, kListIconSide, kListIconSide, GetSysColor(COLOR_WINDOW));
    ImageList_Add(icons, picture, nullptr);
    DeleteObject(picture);
  }
  // The list view owns its image list and destroys it with itself.
  if (HIMAGELIST old = ListView_SetImageList(list, icons, LVSIL_SMALL)) ImageList_Destroy(old);
  return true;
}

void deletePictures(NativeWindow& nw) {
  for (HIMAGELIST& images : nw.buttonImages) {
    if (images) ImageList_Destroy(images);
    images = nullptr;
  }
  for (HBITMAP& picture : nw.pictures) {
    if (picture) DeleteObject(picture);
    picture = nullptr;
  }
}

}  // namespace vl::ui::win32
