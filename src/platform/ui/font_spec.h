#pragma once
// A control's own font as the descriptions write it: "Face,points[,bold]";
// a part left out is the window's.
#include <string>
#include <string_view>

namespace vl::ui {

struct FontSpec {
  std::string face;
  int points = 8;
  bool bold = false;
};

FontSpec parseFontSpec(std::string_view spec, std::string_view defaultFace, int defaultPoints);

}  // namespace vl::ui
