/*
 * Computes each axis of a window's position separately.
 */
#include "platform/ui_win32/placement.h"

#include <algorithm>

namespace vl::ui::win32 {
namespace {

LONG fit(LONG pos, LONG extent, LONG lo, LONG hi) {
  // An extent of 900 on a 0–800 area gives −50, so the window overhangs equally on both sides.
  if (extent >= hi - lo) return lo + (hi - lo - extent) / 2;
  return std::clamp(pos, lo, hi - extent);
}

}  // namespace

POINT fitOnScreen(POINT at, SIZE size, const RECT& work) {
  return {fit(at.x, size.cx, work.left, work.right), fit(at.y, size.cy, work.top, work.bottom)};
}

}  // namespace vl::ui::win32
