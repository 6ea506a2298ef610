#pragma once
// Where a window may stand: wholly on the screen's work area, so that a
// person at a small till screen (1024 by 768) sees all of it. Pixels; the
// same arithmetic for every window backend.

namespace vl::ui {

struct ScreenPoint {
  int x = 0, y = 0;
};

struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
};

// The top left corner nearest `at` at which a window of width by height
// lies wholly on `work`; a window larger than the work area (across or
// down) is centred on it in that direction.
ScreenPoint fitOnScreen(ScreenPoint at, int width, int height, const ScreenArea& work);

}  // namespace vl::ui
