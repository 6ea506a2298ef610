#pragma once
// The size a control takes when its description gives none, in dialog units,
// as on the descriptions' home platform: entries as wide as their picture
// (within the page), headings and lines across the page. Every window
// backend places controls by these rules, so the builds cannot drift apart.
#include "platform/ui/window.h"

namespace vl::ui {

inline constexpr int kEntryHeight = 12;
inline constexpr int kHeadingHeight = 10;
inline constexpr int kButtonHeight = 14;
inline constexpr int kIconButtonWidth = 69, kIconButtonHeight = 40;
inline constexpr int kTabHeight = 13;
inline constexpr int kPageMargin = 6;

// The sheet control n lies on (through its tab), or 0.
int hostSheet(const Window& window, int n);
// The right edge (window coordinates) of what control n lies in: its sheet or the window.
int pageRightEdge(const Window& window, int n);
// An entry without a width: its picture's characters, within the page.
int naturalEntryWidth(const Window& window, int n);

}  // namespace vl::ui
