// The smoke test's screenshots on Windows: the whole screen as a BMP (the
// test turns it into PNG), and the check that every window lies on it.
#include <windows.h>

#include <fstream>
#include <string>

#include "gui/smoke_log.h"
#include "gui_win32/smoke_actions_win32.h"

namespace vl::gui {
namespace {

// Adds the caption of a shown window that is not wholly on the screen.
BOOL CALLBACK offScreen(HWND hwnd, LPARAM out) {
  if (!IsWindowVisible(hwnd)) return TRUE;
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN)) {
    *reinterpret_cast<std::string*>(out) += ": \"" + shown(hwnd) + "\" is cut off";
  }
  return TRUE;
}

// The whole screen as a 24-bit BMP.
bool writeScreen(const std::string& path) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  std::string pixels(stride * static_cast<DWORD>(height), '\0');
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  return static_cast<bool>(out);
}

}  // namespace

void SmokeLog::screenshot(const std::string& name) {
  check(writeScreen(folder() + "/" + name + ".bmp"), "screenshot " + name);
  std::string cut;
  EnumThreadWindows(GetCurrentThreadId(), offScreen, reinterpret_cast<LPARAM>(&cut));
  check(cut.empty(), "every window lies wholly on the screen" + cut);
}

}  // namespace vl::gui
