#pragma once
// Where a window may stand: wholly on the screen's work area, so that a
// person at a small till screen sees all of it.
#include <windows.h>

namespace vl::ui::win32 {

// The top left corner nearest `at` at which a window of `size` lies wholly
// on `work`; a window larger than the work area (across or down) is centred
// on it in that direction.
POINT fitOnScreen(POINT at, SIZE size, const RECT& work);

}  // namespace vl::ui::win32
