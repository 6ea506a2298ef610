#include "platform/ui_wx/layout.h"

#include <string>

#include <wx/fontenum.h>
#include <wx/window.h>

#include "platform/ui/font_spec.h"

namespace vl::ui::wxb {
namespace {

// The windows were laid out for narrow sans-serif faces; where the named one
// is missing, a metric twin or a condensed face keeps the captions inside
// their controls better than a wide default would.
wxString faceOrStandIn(const wxString& face) {
  for (const wxString& candidate : {face, wxString("Liberation Sans")}) {
    if (!candidate.empty() && wxFontEnumerator::IsValidFacename(candidate)) return candidate;
  }
  // The enumerator lists only the main family names; the condensed DejaVu
  // face comes with the plain one.
  if (wxFontEnumerator::IsValidFacename("DejaVu Sans")) return "DejaVu Sans Condensed";
  return wxFont(wxFontInfo().Family(wxFONTFAMILY_SWISS)).GetFaceName();
}

}  // namespace

wxFont makeFont(std::string_view spec, std::string_view defaultFace, int defaultPoints) {
  const FontSpec font = parseFontSpec(spec, defaultFace, defaultPoints);
  wxFontInfo info(font.points);
  info.FaceName(faceOrStandIn(wxString::FromUTF8(font.face.data(), font.face.size())));
  if (font.bold) info.Bold();
  return wxFont(info);
}

wxFont windowFont(const WindowDesc& desc) {
  return makeFont(std::string(desc.font) + "," + std::to_string(desc.fontSize), "MS Sans Serif", 8);
}

DuScale measure(wxWindow* on, const wxFont& font) {
  int width = 0, height = 0;
  on->GetTextExtent("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz", &width, &height, nullptr, nullptr, &font);
  const int average = (width / 26 + 1) / 2;
  if (average <= 0 || height <= 0) return {};
  return {average / 4.0, height / 8.0};
}

}  // namespace vl::ui::wxb
