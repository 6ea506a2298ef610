// Pictures to pixels, the same for every backend: each shape is a signed
// distance from its edge (negative inside), each pixel the average of 4x4
// samples, so that edges are smooth at any size.
#include <algorithm>
#include <cmath>

#include "platform/ui/artwork.h"

namespace vl::ui {
namespace {

constexpr int kSamples = 4;  // per pixel, across and down

struct Point {
  double x = 0, y = 0;
};

struct Box {
  double x0, y0, x1, y1;
};

double length(double x, double y) { return std::sqrt(x * x + y * y); }

double segmentDistance(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  return length(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

// A shape placed at one picture size, in pixels.
struct Placed {
  const Shape* shape;
  std::vector<Point> points;
  Box box;
  double pen, radius;

  double distance(Point p) const {
    const double cx = (box.x0 + box.x1) / 2, cy = (box.y0 + box.y1) / 2;
    const double hx = (box.x1 - box.x0) / 2, hy = (box.y1 - box.y0) / 2;
    switch (shape->kind) {
      case Shape::Kind::Rect:
      case Shape::Kind::RoundRect: {
        const double r = std::min({radius, hx, hy});
        const double qx = std::abs(p.x - cx) - hx + r, qy = std::abs(p.y - cy) - hy + r;
        return length(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
      }
      case Shape::Kind::Ellipse: {
        if (hx <= 0 || hy <= 0) return 1;
        return (length((p.x - cx) / hx, (p.y - cy) / hy) - 1) * std::min(hx, hy);
      }
      case Shape::Kind::Polygon:
      case Shape::Kind::Polyline: return pathDistance(p);
      case Shape::Kind::Text: return 1;
    }
    return 1;
  }

  double pathDistance(Point p) const {
    const bool closed = shape->kind == Shape::Kind::Polygon;
    double best = 1e9;
    bool inside = false;
    const std::size_t n = points.size();
    for (std::size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
      const Point a = points[i], b = points[(i + 1) % n];
      best = std::min(best, segmentDistance(p, a, b));
      if (closed && (a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
    }
    return inside ? -best : best;
  }

  Rgb paintAt(Point p) const {
    const Paint& paint = shape->fill;
    double t = 0;
    const double w = box.x1 - box.x0, h = box.y1 - box.y0;
    if (paint.kind == Paint::Kind::Down && h > 0) t = (p.y - box.y0) / h;
    if (paint.kind == Paint::Kind::Radial) {
      const double reach = 0.75 * std::min(w, h);
      t = reach > 0 ? length(p.x - box.x0 - 0.35 * w, p.y - box.y0 - 0.3 * h) / reach : 0;
    }
    t = std::clamp(t, 0.0, 1.0);
    const auto mix = [t](std::uint8_t a, std::uint8_t b) {
      return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
    };
    return {mix(paint.from.r, paint.to.r), mix(paint.from.g, paint.to.g), mix(paint.from.b, paint.to.b)};
  }

  // The colour this shape gives the sample, if it covers it.
  bool colourAt(Point p, Rgb& out) const {
    if (p.x < box.x0 - pen || p.x > box.x1 + pen || p.y < box.y0 - pen || p.y > box.y1 + pen) return false;
    const double d = distance(p);
    if (pen > 0 && std::abs(d) <= pen / 2) {
      out = shape->pen;
      return true;
    }
    if (d < 0 && shape->fill.kind != Paint::Kind::None && shape->kind != Shape::Kind::Polyline) {
      out = paintAt(p);
      return true;
    }
    return false;
  }
};

Placed place(const Shape& s, int width, int height) {
  Placed placed{&s, {}, {1e9, 1e9, -1e9, -1e9}, penPixels(s, width, height), 0};
  for (const UnitPoint& u : s.points) {
    const Point p{u.x * width, u.y * height};
    placed.points.push_back(p);
    placed.box = {std::min(placed.box.x0, p.x), std::min(placed.box.y0, p.y), std::max(placed.box.x1, p.x),
                  std::max(placed.box.y1, p.y)};
  }
  placed.radius = s.radius * std::min(width, height);
  return placed;
}

}  // namespace

double penPixels(const Shape& shape, int width, int height) {
  return shape.penWidth > 0 ? std::max(1.0, shape.penWidth * std::min(width, height)) : 0.0;
}

double textPixels(const Shape& shape, int width, int height) {
  return std::max(6.0, shape.textHeight * std::min(width, height));
}

Pixels rasterise(const Artwork& art, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<Placed> shapes;
  for (const Shape& s : art.shapes) {
    if (s.kind != Shape::Kind::Text && !s.points.empty()) shapes.push_back(place(s, width, height));
  }
  Pixels out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 0)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      int covered = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const Point p{x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples};
          Rgb colour;
          bool any = false;
          for (const Placed& s : shapes) any = s.colourAt(p, colour) || any;
          if (!any) continue;
          ++covered, r += colour.r, g += colour.g, b += colour.b;
        }
      }
      if (!covered) continue;
      std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * width + x) * 4];
      px[0] = static_cast<std::uint8_t>(r / covered);
      px[1] = static_cast<std::uint8_t>(g / covered);
      px[2] = static_cast<std::uint8_t>(b / covered);
      px[3] = static_cast<std::uint8_t>(covered * 255 / (kSamples * kSamples));
    }
  }
  return out;
}

}  // namespace vl::ui
