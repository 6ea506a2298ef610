#pragma once
// The pictures the windows name (icons, the transfer bitmap, the keypad's key
// faces), each described once as data: shapes in a unit box, their colours
// and pen widths. Every window backend renders the same description, so the
// builds cannot drift; nothing is loaded from disk at run time.
//
// A name is looked up the way the descriptions write it: a leading "~" and
// any folder are dropped and case does not matter, so
// "~C:\VLSDev\Images\bluball.ico" and "BluBall.ico" are the same picture.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vl::ui {

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
};

// How a shape is filled: not at all, one colour, or a blend from `from` to
// `to` down the shape or outwards from a light spot near its top left.
struct Paint {
  enum class Kind { None, Solid, Down, Radial };
  Kind kind = Kind::None;
  Rgb from = {}, to = {};
};

struct UnitPoint {
  double x = 0, y = 0;  // 0..1 across and down the picture
};

struct Shape {
  enum class Kind { Rect, RoundRect, Ellipse, Polygon, Polyline, Text };
  Kind kind = Kind::Rect;
  // Rect, RoundRect, Ellipse: two opposite corners; Polygon, Polyline: the
  // points in order; Text: the centre of the text.
  std::vector<UnitPoint> points = {};
  Paint fill = {};
  Rgb pen = {};
  double penWidth = 0;  // pixels at least 1 when set, growing with the picture: a share of its smaller side
  double radius = 0;    // RoundRect corners, share of the smaller side
  std::string text = {};  // Text: drawn by the backend in a bold sans-serif face
  double textHeight = 0;  // share of the smaller side
};

struct Artwork {
  std::vector<Shape> shapes;  // drawn in order
};

// The resource's key: "bluball.ico" for "~C:\VLSDev\Images\BluBall.ico".
std::string pictureKey(std::string_view resource);
// The description of a picture; nullptr when none is linked in.
const Artwork* findArtwork(std::string_view resource);
// What a name without a picture shows: a grey question mark, so that a
// missing picture shows rather than vanishes.
const Artwork& unknownArtwork();

// The picture as pixels (RGBA, straight alpha, rows from the top), every
// shape but the texts, which the backend draws over it with its own fonts.
struct Pixels {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};
Pixels rasterise(const Artwork& art, int width, int height);

// Pixels of a pen width or a text height at this picture size.
double penPixels(const Shape& shape, int width, int height);
double textPixels(const Shape& shape, int width, int height);

}  // namespace vl::ui
