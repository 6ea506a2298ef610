#pragma once
// The pictures the windows name, rendered from their one description
// (platform/ui/artwork.h) as wx bitmaps.
#include <string_view>

#include <wx/bitmap.h>

#include "platform/ui/artwork.h"

namespace vl::ui::wxb {

// Whether a picture of this name is linked in.
bool hasPicture(std::string_view resource);

// The picture drawn to fill size (pixels); an unknown name gives a grey
// question mark so that a missing picture shows rather than vanishes.
wxBitmap drawPicture(std::string_view resource, wxSize size);

}  // namespace vl::ui::wxb
