/*
 * Renders a named artwork as a top-down 32-bit bitmap. The shared raster is blended over the
 * background colour, and faded pictures get weaker alpha. The artwork's text shapes are then drawn
 * on top with GDI through a temporary memory DC, so text always lies over the pixels.
 */
#include "platform/ui_win32/pictures_win32.h"

#include "platform/ui/artwork.h"

namespace vl::ui::win32 {
namespace {

void drawTexts(HDC dc, const Artwork& art, int width, int height, COLORREF background, bool faded) {
  SetBkMode(dc, TRANSPARENT);
  for (const Shape& s : art.shapes) {
    if (s.kind != Shape::Kind::Text || s.points.empty()) continue;
    HFONT font = CreateFontA(-static_cast<int>(textPixels(s, width, height)), 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE,
                             ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, "Arial");
    HGDIOBJ old = SelectObject(dc, font);
    // Faded text moves three fifths of the way to the background: pen 0 on background 255 gives (0
    // + 765) / 5 = 153.
    const auto tone = [&](int c, int bg) { return faded ? (c * 2 + bg * 3) / 5 : c; };
    SetTextColor(dc, RGB(tone(s.pen.r, GetRValue(background)), tone(s.pen.g, GetGValue(background)),
                         tone(s.pen.b, GetBValue(background))));
    const int cx = static_cast<int>(s.points[0].x * width), cy = static_cast<int>(s.points[0].y * height);
    // A box twice the picture's size, centred on the text's point, so that centring the text in
    // the box puts it at that point.
    RECT around{cx - width, cy - height, cx + width, cy + height};
    DrawTextA(dc, s.text.c_str(), static_cast<int>(s.text.size()), &around, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
    DeleteObject(font);
  }
}

}  // namespace

HBITMAP drawPicture(std::string_view resource, int width, int height, COLORREF background, bool faded) {
  width = width < 4 ? 4 : width;
  height = height < 4 ? 4 : height;
  const Artwork* found = findArtwork(resource);
  const Artwork& art = found ? *found : unknownArtwork();
  const Pixels pixels = rasterise(art, width, height);
  BITMAPINFO info{};
  // The negative height makes rows run top-down, matching the raster's order.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};  // rows from the top
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  // A failed allocation returns without drawing.
  if (!bitmap || !bits) return bitmap;
  auto* out = static_cast<BYTE*>(bits);
  const int bg[3] = {GetBValue(background), GetGValue(background), GetRValue(background)};
  for (std::size_t i = 0; i < static_cast<std::size_t>(width) * height; ++i) {
    // Faded pixels keep two fifths of their alpha, so 255 becomes 102.
    const int alpha = faded ? pixels.rgba[i * 4 + 3] * 2 / 5 : pixels.rgba[i * 4 + 3];
    for (int c = 0; c < 3; ++c) {  // the DIB holds blue, green, red
      const int colour = pixels.rgba[i * 4 + 2 - c];
      out[i * 4 + c] = static_cast<BYTE>((colour * alpha + bg[c] * (255 - alpha)) / 255);
    }
    // Alpha is already folded into the colour, so the bitmap is opaque.
    out[i * 4 + 3] = 255;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  drawTexts(dc, art, width, height, background, faded);
  SelectObject(dc, old);
  DeleteDC(dc);
  return bitmap;
}

}  // namespace vl::ui::win32
