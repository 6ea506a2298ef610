// The file operations as the system itself performs them: the error numbers
// are the system's own.
#include <windows.h>

#include "platform/base/errors.h"
#include "platform/fs/file_status.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "platform/fs/win32_file_info.h"

namespace vl::fs {
namespace {

namespace plat = vl::platform;
using detail::ansi;
using detail::fail;
using detail::succeed;

// Reads GetLastError at once, so it must be called straight after the failing system call, before
// anything else can overwrite the code.
bool failWithSystemError() { return fail(GetLastError()); }

}  // namespace

bool exists(std::string_view windowsPath) {
  // On failure, lastWinError takes whatever code attributeData's lookup left, such as 2 or 3.
  return detail::attributeData(windowsPath) ? succeed() : failWithSystemError();
}

bool isDirectory(std::string_view windowsPath) {
  auto data = detail::attributeData(windowsPath);
  if (!data) return failWithSystemError();
  return detail::isFolderAttribute(data->dwFileAttributes) ? succeed() : fail(plat::kErrorDirectory);
}

bool createDirectory(std::string_view windowsPath) {
  // A root has no name of its own to create; Windows says 5 (Wine says 183).
  if (isRootPath(windowsPath)) return fail(plat::kErrorAccessDenied);
  // Every other outcome, including an existing name or a missing parent, carries the system's own
  // code.
  return CreateDirectoryA(ansi(windowsPath).c_str(), nullptr) ? succeed() : failWithSystemError();
}

bool removeDirectory(std::string_view windowsPath) {
  return RemoveDirectoryA(ansi(windowsPath).c_str()) ? succeed() : failWithSystemError();
}

bool deleteFile(std::string_view windowsPath) {
  // Also sets or clears the runtime file error.
  if (DeleteFileA(ansi(windowsPath).c_str())) return detail::succeedRuntime();
  return detail::failRuntime(GetLastError());
}

std::optional<std::uint64_t> fileSize(std::string_view windowsPath) {
  auto data = detail::attributeData(windowsPath);
  if (!data) {
    failWithSystemError();
    return std::nullopt;
  }
  succeed();
  if (detail::isFolderAttribute(data->dwFileAttributes)) return 0;
  // The two 32-bit halves make one size: high 1 and low 5 give 4294967301.
  return (static_cast<std::uint64_t>(data->nFileSizeHigh) << 32) | data->nFileSizeLow;
}

std::optional<FileTime> lastWriteTime(std::string_view windowsPath) {
  auto data = detail::attributeData(windowsPath);
  if (!data) {
    failWithSystemError();
    return std::nullopt;
  }
  succeed();
  return detail::fileTimeOf(data->ftLastWriteTime);
}

std::filesystem::path hostPathForFile(std::string_view windowsPath) {
  std::string full = fullPath(windowsPath);
  if (full.empty()) {
    fail(plat::kErrorInvalidName);
    return {};
  }
  // Keeps the trailing backslash: "C:\DIR\F.TXT" gives the folder "C:\DIR\".
  std::string folder = full.substr(0, full.find_last_of('\\') + 1);
  auto data = detail::attributeData(folder);
  // Only the folder is checked, and a missing folder and a file in its place both give 3.
  if (!data || !detail::isFolderAttribute(data->dwFileAttributes)) {
    fail(plat::kErrorPathNotFound);
    return {};
  }
  succeed();
  // The full Windows path is returned as the host path unchanged, whether or not the file exists.
  return full;
}

}  // namespace vl::fs
