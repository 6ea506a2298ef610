#pragma once
// The pictures the windows name, rendered from their one description
// (platform/ui/artwork.h) as Win32 bitmaps: the shared pixels laid over the
// colour of what stands behind them, their texts drawn in the system's fonts.
#include <windows.h>

#include <string_view>

namespace vl::ui::win32 {

// A device-independent bitmap of width by height pixels (the caller deletes
// it); an unknown name gives a grey question mark. A faded picture is the
// one a disabled control shows.
HBITMAP drawPicture(std::string_view resource, int width, int height, COLORREF background, bool faded = false);

}  // namespace vl::ui::win32
