// On Windows a path is what it says: the system resolves drives, shares,
// case and the current directory itself.
#include <windows.h>

#include <string>

#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "platform/fs/win32_file_info.h"

namespace vl::fs {
namespace {

char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool isSep(char c) { return c == '\\' || c == '/'; }

// The length of the root: "C:\" is 3, "\\server\share\" up to its last
// separator; 0 when the path has no root of either form.
std::size_t rootLength(const std::string& full) {
  if (full.size() >= 3 && full[1] == ':' && isSep(full[2])) return 3;
  if (full.size() < 2 || !isSep(full[0]) || !isSep(full[1])) return 0;
  std::size_t server = full.find('\\', 2);
  if (server == std::string::npos) return 0;
  std::size_t share = full.find('\\', server + 1);
  return share == std::string::npos ? full.size() : share + 1;
}

}  // namespace

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (upper(a[i]) != upper(b[i])) return false;
  return true;
}

std::string fullPath(std::string_view windowsPath) {
  char buffer[MAX_PATH * 4];
  std::string path = detail::ansi(windowsPath.empty() ? "." : windowsPath);
  DWORD n = GetFullPathNameA(path.c_str(), sizeof buffer, buffer, nullptr);
  if (n == 0 || n >= sizeof buffer) return {};
  std::string full(buffer, n);
  if (full.size() >= 2 && full[1] == ':') full[0] = upper(full[0]);
  std::size_t root = rootLength(full);
  if (root == 0) return {};
  // As the POSIX side gives it: only a drive root keeps its backslash.
  while (full.size() > root && full.back() == '\\') full.pop_back();
  if (root > 3 && full.back() == '\\') full.pop_back();
  return full;
}

std::filesystem::path toHostPath(std::string_view windowsPath) { return fullPath(windowsPath); }

std::string toWindowsPath(const std::filesystem::path& hostPath) { return fullPath(hostPath.string()); }

std::string currentDirectory() {
  char buffer[MAX_PATH * 4];
  DWORD n = GetCurrentDirectoryA(sizeof buffer, buffer);
  if (n == 0 || n >= sizeof buffer) return "C:\\";
  return fullPath(std::string_view(buffer, n));
}

bool setCurrentDirectory(std::string_view windowsPath) {
  if (SetCurrentDirectoryA(detail::ansi(windowsPath).c_str())) {
    vl::platform::setLastWinError(vl::platform::kErrorSuccess);
    return true;
  }
  vl::platform::setLastWinError(GetLastError());
  return false;
}

// The process's own current directory is the only one there is.
void resetCurrentDirectory() {}

bool isRootPath(std::string_view windowsPath) {
  std::string full = fullPath(windowsPath);
  if (full.empty()) return false;
  return full.size() <= rootLength(full);
}

bool isUncPath(std::string_view windowsPath) { return rootLength(fullPath(windowsPath)) > 3; }

}  // namespace vl::fs
