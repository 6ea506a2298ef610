#include "platform/ui/natural_size.h"

#include <algorithm>

namespace vl::ui {

int hostSheet(const Window& window, int n) {
  for (int p = window.control(n).parent; p != 0; p = window.control(p).parent) {
    if (window.control(p).desc->kind == ControlKind::Sheet) return p;
  }
  return 0;
}

int pageRightEdge(const Window& window, int n) {
  const int sheet = hostSheet(window, n);
  if (sheet == 0) return window.desc().width;
  const Rect& r = window.control(sheet).desc->at;
  return r.x + r.width;
}

int naturalEntryWidth(const Window& window, int n) {
  const ControlState& c = window.control(n);
  const int room = pageRightEdge(window, n) - c.desc->at.x - kPageMargin;
  if (c.picture.isNumber()) return std::min(room, c.picture.width * 4 + 12);
  const int chars = c.picture.width > 0 ? c.picture.width : 25;
  return std::max(20, std::min(room, chars * 4 + 8));
}

}  // namespace vl::ui
