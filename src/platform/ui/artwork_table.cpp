// The pictures as data. Coordinates are shares of the picture's width and
// height (0..1); the table at the end maps resource names to them.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "platform/ui/artwork.h"

namespace vl::ui {
namespace {

using Kind = Shape::Kind;

Paint solid(Rgb c) { return {Paint::Kind::Solid, c, c}; }
Paint down(Rgb from, Rgb to) { return {Paint::Kind::Down, from, to}; }

Rgb lighter(Rgb c) {
  const auto up = [](std::uint8_t v) { return static_cast<std::uint8_t>(v + (255 - v) * 6 / 10); };
  return {up(c.r), up(c.g), up(c.b)};
}
Rgb darker(Rgb c) {
  return {static_cast<std::uint8_t>(c.r * 55 / 100), static_cast<std::uint8_t>(c.g * 55 / 100),
          static_cast<std::uint8_t>(c.b * 55 / 100)};
}
Rgb grey(std::uint8_t v) { return {v, v, v}; }
constexpr Rgb kWhite{255, 255, 255};

Shape box(Kind kind, double x0, double y0, double x1, double y1, Paint fill, Rgb pen = {}, double penWidth = 0) {
  Shape s{.kind = kind, .points = {{x0, y0}, {x1, y1}}, .fill = fill, .pen = pen, .penWidth = penWidth};
  if (kind == Kind::RoundRect) s.radius = 0.1;
  return s;
}

// A polygon given in a unit square, placed into the box x, y, w, h.
Shape polygon(double x, double y, double w, double h, std::vector<UnitPoint> pts, Paint fill, Rgb pen, double penWidth) {
  for (UnitPoint& p : pts) p = {x + p.x * w, y + p.y * h};
  return {.kind = Kind::Polygon, .points = std::move(pts), .fill = fill, .pen = pen, .penWidth = penWidth};
}

Shape line(std::vector<UnitPoint> pts, Rgb pen, double penWidth) {
  return {.kind = Kind::Polyline, .points = std::move(pts), .pen = pen, .penWidth = penWidth};
}

Shape label(std::string text, double height, Rgb colour) {
  return {.kind = Kind::Text, .points = {{0.5, 0.5}}, .pen = colour, .text = std::move(text), .textHeight = height};
}

const std::vector<UnitPoint> kDownArrow{{0.3, 0}, {0.7, 0}, {0.7, 0.55}, {1, 0.55}, {0.5, 1}, {0, 0.55}, {0.3, 0.55}};

Artwork ball(Rgb colour) {
  return {{{.kind = Kind::Ellipse, .points = {{0.04, 0.04}, {0.96, 0.96}}, .fill = {Paint::Kind::Radial, lighter(colour), colour},
            .pen = darker(colour), .penWidth = 0.07}}};
}

Artwork arrowRight() {
  return {{polygon(0.06, 0.14, 0.88, 0.72, {{0, 0.3}, {0.5, 0.3}, {0.5, 0}, {1, 0.5}, {0.5, 1}, {0.5, 0.7}, {0, 0.7}},
                   solid({40, 120, 220}), {0, 60, 140}, 0.06)}};
}

Artwork tick() {
  return {{box(Kind::Rect, 0.1, 0.1, 0.9, 0.9, solid(kWhite), grey(120), 0.06),
           line({{0.22, 0.52}, {0.42, 0.74}, {0.8, 0.26}}, {0, 140, 40}, 0.14)}};
}

Artwork blueCross() {
  const Rgb blue{20, 70, 190};
  return {{line({{0.2, 0.2}, {0.8, 0.8}}, blue, 0.18), line({{0.8, 0.2}, {0.2, 0.8}}, blue, 0.18)}};
}

// A page with a green arrow coming down into it.
Artwork download() {
  Artwork art{{box(Kind::Rect, 0.18, 0.3, 0.82, 0.96, solid(kWhite), grey(90), 0.03)}};
  for (int row = 0; row < 4; ++row) art.shapes.push_back(line({{0.28, 0.5 + 0.12 * row}, {0.72, 0.5 + 0.12 * row}}, grey(170), 0.03));
  art.shapes.push_back(polygon(0.25, 0, 0.5, 0.7, kDownArrow, solid({30, 170, 60}), {0, 100, 30}, 0.03));
  return art;
}

Artwork keyboard() {
  Artwork art{{box(Kind::RoundRect, 0.03, 0.22, 0.97, 0.78, solid({205, 205, 210}), grey(70), 0.03)}};
  const double left = 0.06, kw = 0.11, top = 0.25, rowH = 0.125;
  for (int row = 0; row < 3; ++row) {
    for (int k = 0; k < (row == 2 ? 7 : 8); ++k) {
      const double x = left + k * kw + (row == 2 ? kw / 2 : 0), y = top + row * rowH;
      art.shapes.push_back(box(Kind::Rect, x, y, x + kw - 0.02, y + rowH - 0.025, solid(kWhite), grey(120), 0.02));
    }
  }
  const double y = top + 3 * rowH;
  art.shapes.push_back(box(Kind::Rect, left + 2 * kw, y, left + 6 * kw, y + rowH - 0.025, solid(kWhite), grey(120), 0.02));
  return art;
}

// The transfer window's side picture: from the cloud down to the till.
Artwork transferPicture() {
  return {{
      box(Kind::Rect, 0, 0, 1, 1, down({20, 60, 140}, {150, 195, 240})),
      box(Kind::Ellipse, 0.2, 0.1, 0.52, 0.22, solid(kWhite)),
      box(Kind::Ellipse, 0.38, 0.06, 0.764, 0.22, solid(kWhite)),
      box(Kind::Ellipse, 0.55, 0.11, 0.838, 0.222, solid(kWhite)),
      box(Kind::Rect, 0.28, 0.164, 0.78, 0.22, solid(kWhite)),
      polygon(0.3, 0.32, 0.4, 0.3, kDownArrow, solid({40, 190, 70}), {0, 100, 30}, 0.01),
      // The till: a screen on a stand and a cash drawer.
      box(Kind::RoundRect, 0.22, 0.68, 0.78, 0.82, solid({60, 60, 70}), grey(40), 0.01),
      box(Kind::Rect, 0.26, 0.695, 0.74, 0.805, solid({120, 200, 255})),
      box(Kind::Rect, 0.45, 0.82, 0.55, 0.86, solid({90, 90, 100})),
      box(Kind::RoundRect, 0.12, 0.86, 0.88, 0.94, solid({90, 90, 100}), grey(40), 0.01),
  }};
}

// A flat grey key of the keypad with its label.
Artwork flatKey(std::string text) {
  Shape face = box(Kind::RoundRect, 0.05, 0.05, 0.95, 0.95, down(grey(236), grey(200)), grey(150), 0.03);
  face.radius = 0.14;
  const double height = text.size() > 2 ? 0.26 : 0.42;
  return {{face, label(std::move(text), height, grey(40))}};
}

const std::map<std::string, Artwork>& artworks() {
  static const std::map<std::string, Artwork> table = [] {
    std::map<std::string, Artwork> t{
        {"greball.ico", ball({20, 170, 40})},
        {"bluball.ico", ball({30, 80, 220})},
        {"redball.ico", ball({210, 30, 30})},
        {"yelball.ico", ball({235, 200, 0})},
        {"barrow4.ico", arrowRight()},
        {"lstcheckon.ico", tick()},
        {"smallbluecross.ico", blueCross()},
        {"ftpupd.ico", download()},
        {"keybrd03.ico", keyboard()},
        {"ftpdownload.bmp", transferPicture()},
        {"decimalpoint_flat_grey.jpg", flatKey(".")},
        {"cancel_2wide_flat_grey.jpg", flatKey("Cancel")},
        {"c_flat_grey.jpg", flatKey("C")},
        {"plus_flat_grey.jpg", flatKey("+")},
        {"minus_flat_grey.jpg", flatKey("-")},
        {"clear_flat_grey.jpg", flatKey("Clear")},
        {"ok_3tall_flat_grey.jpg", flatKey("OK")},
    };
    for (char d = '0'; d <= '9'; ++d) t[std::string(1, d) + "_flat_grey.jpg"] = flatKey(std::string(1, d));
    return t;
  }();
  return table;
}

}  // namespace

std::string pictureKey(std::string_view resource) {
  if (!resource.empty() && resource.front() == '~') resource.remove_prefix(1);
  if (const auto slash = resource.find_last_of("\\/"); slash != std::string_view::npos) {
    resource.remove_prefix(slash + 1);
  }
  std::string key(resource);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return key;
}

const Artwork* findArtwork(std::string_view resource) {
  const auto found = artworks().find(pictureKey(resource));
  return found == artworks().end() ? nullptr : &found->second;
}

const Artwork& unknownArtwork() {
  static const Artwork art{{box(Kind::Rect, 0, 0, 1, 1, solid(grey(225)), grey(150), 0.04), label("?", 0.5, grey(120))}};
  return art;
}

}  // namespace vl::ui
