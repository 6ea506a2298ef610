#include "platform/ui/font_spec.h"

#include <charconv>

namespace vl::ui {
namespace {

std::string_view nextField(std::string_view& spec) {
  const auto comma = spec.find(',');
  std::string_view field = spec.substr(0, comma);
  spec = comma == std::string_view::npos ? std::string_view() : spec.substr(comma + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

}  // namespace

FontSpec parseFontSpec(std::string_view spec, std::string_view defaultFace, int defaultPoints) {
  FontSpec font{std::string(defaultFace), defaultPoints, false};
  if (std::string_view face = nextField(spec); !face.empty()) font.face = face;
  if (std::string_view size = nextField(spec); !size.empty()) {
    std::from_chars(size.data(), size.data() + size.size(), font.points);
  }
  font.bold = nextField(spec) == "bold";
  if (font.points <= 0) font.points = 8;
  return font;
}

}  // namespace vl::ui
