// The shared pixels of a picture, with its texts drawn over them in wx's
// own fonts.
#include "platform/ui_wx/pictures.h"

#include <memory>

#include <wx/graphics.h>
#include <wx/image.h>

namespace vl::ui::wxb {
namespace {

void drawTexts(wxImage& image, const Artwork& art) {
  std::unique_ptr<wxGraphicsContext> g(wxGraphicsContext::Create(image));
  g->SetAntialiasMode(wxANTIALIAS_DEFAULT);
  const int w = image.GetWidth(), h = image.GetHeight();
  for (const Shape& s : art.shapes) {
    if (s.kind != Shape::Kind::Text || s.points.empty()) continue;
    const wxString text = wxString::FromUTF8(s.text);
    // Pixels to points: the graphics context measures fonts at 72 per inch.
    g->SetFont(wxFont(wxFontInfo(textPixels(s, w, h) * 0.75).Family(wxFONTFAMILY_SWISS).Bold()),
               wxColour(s.pen.r, s.pen.g, s.pen.b));
    double tw = 0, th = 0;
    g->GetTextExtent(text, &tw, &th);
    g->DrawText(text, s.points[0].x * w - tw / 2, s.points[0].y * h - th / 2);
  }
}  // the context writes the image back when it goes

}  // namespace

bool hasPicture(std::string_view resource) { return findArtwork(resource) != nullptr; }

wxBitmap drawPicture(std::string_view resource, wxSize size) {
  size.IncTo(wxSize(4, 4));
  const Artwork* found = findArtwork(resource);
  const Artwork& art = found ? *found : unknownArtwork();
  const Pixels pixels = rasterise(art, size.x, size.y);
  wxImage image(size);
  image.InitAlpha();
  unsigned char* rgb = image.GetData();
  unsigned char* alpha = image.GetAlpha();
  for (std::size_t i = 0; i < static_cast<std::size_t>(size.x) * size.y; ++i) {
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = pixels.rgba[i * 4 + c];
    alpha[i] = pixels.rgba[i * 4 + 3];
  }
  drawTexts(image, art);
  return wxBitmap(image);
}

}  // namespace vl::ui::wxb
