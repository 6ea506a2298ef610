// Where a window may stand on a small till screen, for every window backend.
#include <gtest/gtest.h>

#include "platform/ui/screen_fit.h"

namespace vl::ui {
namespace {

struct PlaceCase {
  const char* name;
  ScreenPoint at;
  int width, height;
  ScreenPoint expected;
};

TEST(ScreenFit, AWindowLiesWhollyOnTheWorkArea) {
  const ScreenArea work{0, 0, 1024, 740};  // 1024x768 less a task bar
  const PlaceCase cases[] = {
      {"fits where it is", {100, 50}, 400, 300, {100, 50}},
      {"off the right edge", {900, 50}, 400, 300, {624, 50}},
      {"below the bottom", {100, 600}, 400, 300, {100, 440}},
      {"above and left of the screen", {-30, -10}, 400, 300, {0, 0}},
      {"exactly the work area", {5, 5}, 1024, 740, {0, 0}},
      {"taller than the work area: centred down", {100, 0}, 400, 800, {100, -30}},
  };
  for (const PlaceCase& c : cases) {
    const ScreenPoint p = fitOnScreen(c.at, c.width, c.height, work);
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

TEST(ScreenFit, AWorkAreaAwayFromTheCornerKeepsItsOffset) {
  // A task bar on the left or at the top moves the work area's origin.
  const ScreenArea work{60, 30, 964, 738};
  const PlaceCase cases[] = {
      {"left of the work area", {0, 100}, 400, 300, {60, 100}},
      {"below it", {100, 700}, 400, 300, {100, 468}},
      {"wider than it: centred across", {0, 100}, 1000, 300, {42, 100}},
  };
  for (const PlaceCase& c : cases) {
    const ScreenPoint p = fitOnScreen(c.at, c.width, c.height, work);
    EXPECT_EQ(p.x, c.expected.x) << c.name;
    EXPECT_EQ(p.y, c.expected.y) << c.name;
  }
}

}  // namespace
}  // namespace vl::ui
