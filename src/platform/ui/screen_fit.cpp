/*
 * Places a window's top-left corner one axis at a time: clamped so the window lies inside the work
 * area, or centred on it when the window is at least as large.
 */
#include "platform/ui/screen_fit.h"

#include <algorithm>

namespace vl::ui {
namespace {

int fit(int pos, int extent, int lo, int room) {
  if (extent >= room) return lo + (room - extent) / 2;
  return std::clamp(pos, lo, lo + room - extent);
}

}  // namespace

ScreenPoint fitOnScreen(ScreenPoint at, int width, int height, const ScreenArea& work) {
  return {fit(at.x, width, work.left, work.width), fit(at.y, height, work.top, work.height)};
}

}  // namespace vl::ui
