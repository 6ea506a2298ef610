// Every picture a window or the program names is described, so no window
// ever shows the stand-in question mark; and the shared rasteriser puts a
// description's shapes and colours where it says, for every backend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/setup_window_desc.h"
#include "app/transfer_window.h"
#include "data/program_state.h"
#include "platform/ui/artwork.h"
#include "touch/keyboard_window.h"
#include "touch/keypad_window.h"

namespace vl::ui {
namespace {

// True when findArtwork returns a description for the name, so a picture with no description fails
// here instead of being drawn as the question mark.
bool hasPicture(std::string_view name) { return findArtwork(name) != nullptr; }

// Every control in these four window descriptions that names an icon must resolve; controls with
// an empty icon are passed over. A failure names the window, the control id and the missing icon.
TEST(Pictures, EveryPictureTheWindowsNameIsLinkedIn) {
  for (const WindowDesc* desc : {&setup::kSetupWindow, &transfer::kTransferWindow, &touch::kKeypadWindow,
                                 &touch::kKeyboardWindow}) {
    for (const ControlDesc& c : desc->controls) {
      if (!c.icon.empty()) {
        EXPECT_TRUE(hasPicture(c.icon)) << desc->name << " " << c.id << " names " << c.icon;
      }
    }
  }
}

// These pictures are named in code rather than by any window description, so the window walk above
// would never reach them.
TEST(Pictures, TheStatusBallsAndListIconsAreLinkedIn) {
  for (std::string_view name : {kGreenBall, kBlueBall, kRedBall, kYellowBall, transfer::kArrowIcon, transfer::kTickIcon}) {
    EXPECT_TRUE(hasPicture(name)) << name;
  }
}

// The key is the lower-cased last path component, whichever separator or leading tilde the name
// carries. A well-formed path with no description must still not be found.
TEST(Pictures, NamesAreFoundWhateverTheirFolderMarkOrCase) {
  struct Case {
    std::string_view name;
    std::string key;
  };
  const std::vector<Case> cases{
      {"~C:\\VLSDev\\Images\\BluBall.ico", "bluball.ico"},
      {"BluBall.ico", "bluball.ico"},
      {"~C:\\VLSDev\\Images\\POSNumKeypads\\Grey\\OK_3tall_flat_grey.jpg", "ok_3tall_flat_grey.jpg"},
      {"images/FTPUpd.ICO", "ftpupd.ico"},
  };
  for (const Case& c : cases) EXPECT_EQ(pictureKey(c.name), c.key) << c.name;
  EXPECT_FALSE(hasPicture("~C:\\VLSDev\\Images\\nosuch.ico"));
}

// One expected pixel: where it is, what it should look like, and a label for the failure message.
struct PixelCase {
  const char* what;
  int x, y;
  Rgb colour;
  int alpha;  // 0 transparent .. 255 covered
};

// The pixel at x, y of a picture, compared with some slack for the blend.
void expectPixels(const Pixels& p, const std::vector<PixelCase>& cases) {
  // Pixels are stored row after row, four bytes each in RGBA order. For x 5, y 5 in a 20-wide
  // picture the offset is (5 * 20 + 5) * 4 = 420. The cast to size_t comes before the multiply.
  for (const PixelCase& c : cases) {
    const std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(c.y) * p.width + c.x) * 4];
    EXPECT_NEAR(px[3], c.alpha, 8) << c.what;
    // A transparent pixel's colour channels carry nothing, so only its alpha is checked.
    if (c.alpha == 0) continue;
    EXPECT_NEAR(px[0], c.colour.r, 8) << c.what;
    EXPECT_NEAR(px[1], c.colour.g, 8) << c.what;
    EXPECT_NEAR(px[2], c.colour.b, 8) << c.what;
  }
}

// Points are fractions of the picture. At 20 by 20 the rectangle runs from 2,2 to 10.5,10, so
// pixel column 10 (10..11) is half covered and its alpha is near 128. The line sits at x 12 with a
// pen 2 pixels wide, so it covers pixel 11 fully. Pixel 16,16 lies beside the unfilled line and
// outside the rectangle.
TEST(Artwork, ShapesFillAndOutlineWhereTheDescriptionPutsThem) {
  const Rgb red{200, 0, 0}, black{0, 0, 0};
  const Artwork art{{
      {.kind = Shape::Kind::Rect, .points = {{0.1, 0.1}, {0.525, 0.5}}, .fill = {Paint::Kind::Solid, red, red}},
      {.kind = Shape::Kind::Polyline, .points = {{0.6, 0.0}, {0.6, 1.0}}, .pen = black, .penWidth = 0.1},
  }};
  const Pixels p = rasterise(art, 20, 20);
  ASSERT_EQ(p.rgba.size(), 20u * 20u * 4u);
  expectPixels(p, {{"inside the rectangle", 5, 5, red, 255},
                   {"outside every shape", 15, 3, {}, 0},
                   {"on the line", 11, 10, black, 255},
                   {"half over the rectangle's edge", 10, 5, red, 128},
                   {"a line has no inside", 16, 16, {}, 0}});
}

// Samples are taken at pixel centres down 50 rows from black to 250. Row 0 sits at 0.01 of the
// height, giving about 2. Row 25 sits at 0.51, giving about 127. Row 49 sits at 0.99, giving about
// 247.
TEST(Artwork, BlendsRunDownTheShape) {
  const Artwork art{{{.kind = Shape::Kind::Rect, .points = {{0, 0}, {1, 1}},
                      .fill = {Paint::Kind::Down, {0, 0, 0}, {250, 250, 250}}}}};
  const Pixels p = rasterise(art, 4, 50);
  expectPixels(p, {{"top", 1, 0, {2, 2, 2}, 255}, {"middle", 1, 25, {127, 127, 127}, 255}, {"bottom", 1, 49, {247, 247, 247}, 255}});
}

// At 40 by 40 the triangle spans x 16..24 and y 16..24, inside the disc. Pixel 20,18 must show the
// later white triangle, not the blue beneath it. Pixel 1,1 lies in the square's corner, outside
// the disc.
TEST(Artwork, LaterShapesLieOverEarlierOnes) {
  const Rgb blue{0, 0, 200}, white{255, 255, 255};
  const Artwork art{{
      {.kind = Shape::Kind::Ellipse, .points = {{0, 0}, {1, 1}}, .fill = {Paint::Kind::Solid, blue, blue}},
      {.kind = Shape::Kind::Polygon, .points = {{0.4, 0.4}, {0.6, 0.4}, {0.5, 0.6}}, .fill = {Paint::Kind::Solid, white, white}},
  }};
  const Pixels p = rasterise(art, 40, 40);
  expectPixels(p, {{"the ellipse", 10, 20, blue, 255}, {"the triangle over it", 20, 18, white, 255},
                   {"outside the ellipse's corner", 1, 1, {}, 0}});
}

}  // namespace
}  // namespace vl::ui
