/*
 * Maps a Windows path to its host path and, when a lookup misses, picks the Windows error a real
 * system would give. resolve records kErrorInvalidName when there is no host form; missingError
 * separates a bad server, bad share, missing file and missing folder by checking the parents on
 * the host.
 */
#include "platform/fs/file_status.h"

#include <cerrno>

#include "platform/base/errors.h"
#include "platform/fs/paths.h"

namespace vl::fs::detail {

namespace plat = vl::platform;

bool statHost(const std::filesystem::path& host, struct stat& st) {
  return ::stat(host.c_str(), &st) == 0;
}

std::uint32_t missingError(std::string_view windowsPath, const std::filesystem::path& host) {
  struct stat st {};
  if (isUncPath(windowsPath)) {
    // host is PREFIX/unc/server/share/...: find the share folder above it.
    std::filesystem::path share = host;
    std::string full = fullPath(windowsPath);
    if (full.back() == '\\') full.pop_back();
    // Counts backslashes after the leading pair so that share climbs to the share folder: for
    // "\\SRV\SHARE\DIR\F.TXT" the third backslash brings host up from F.TXT to SHARE.
    for (std::size_t below = 0, i = 2; (i = full.find('\\', i)) != std::string::npos; ++i) {
      if (++below > 1) share = share.parent_path();
    }
    if (!statHost(share.parent_path(), st) || !S_ISDIR(st.st_mode)) return plat::kErrorBadNetPath;
    if (!statHost(share, st) || !S_ISDIR(st.st_mode)) return plat::kErrorBadNetName;
  }
  // An existing UNC share falls through here too, so a missing name inside it gets the same file
  // or path answer.
  if (statHost(host.parent_path(), st) && S_ISDIR(st.st_mode)) return plat::kErrorFileNotFound;
  return plat::kErrorPathNotFound;
}

std::filesystem::path resolve(std::string_view windowsPath) {
  auto host = toHostPath(windowsPath);
  if (host.empty()) fail(plat::kErrorInvalidName);
  return host;
}

}  // namespace vl::fs::detail
