// The Windows sandbox: platform.ini in a fresh folder named by VLSINET_PREFIX,
// drive C: the real one, its new top-level entries removed afterwards.
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "platform/base/platform_config.h"
#include "platform/fs/paths.h"
#include "support/sandbox.h"

namespace vl::test {
namespace {

namespace stdfs = std::filesystem;

const stdfs::path kDriveC = "C:\\";

std::vector<stdfs::path> topLevelOfDriveC() {
  std::vector<stdfs::path> out;
  std::error_code ec;
  for (const auto& entry : stdfs::directory_iterator(kDriveC, ec)) out.push_back(entry.path());
  return out;
}

stdfs::path freshFolder() {
  auto base = stdfs::temp_directory_path();
  for (unsigned n = 0; n < 1000; ++n) {
    auto candidate = base / ("vlsinet-test-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(n));
    if (CreateDirectoryA(candidate.string().c_str(), nullptr)) return candidate;
  }
  throw std::runtime_error("no fresh test folder");
}

// remove_all cannot delete what a test made read-only.
void removeWhole(const stdfs::path& path) {
  std::error_code ec;
  for (const auto& entry : stdfs::recursive_directory_iterator(path, ec))
    SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
  SetFileAttributesA(path.string().c_str(), FILE_ATTRIBUTE_NORMAL);
  stdfs::remove_all(path, ec);
}

// The test program's own current directory: a test that moved into its
// folders is taken back out, or the folders could not be removed.
const std::string& startDirectory() {
  static const std::string start = vl::fs::currentDirectory();
  return start;
}

void setPrefixVariable(const std::string& value) { _putenv_s("VLSINET_PREFIX", value.c_str()); }

}  // namespace

Sandbox::Sandbox() {
  if (const char* old = std::getenv("VLSINET_PREFIX")) {
    hadPrefixEnv_ = true;
    savedPrefixEnv_ = old;
  }
  startDirectory();
  prefix_ = freshFolder();
  driveEntries_ = topLevelOfDriveC();
  setPrefixVariable(prefix_.string());
  vl::platform::reloadPlatformConfig();
}

Sandbox::~Sandbox() {
  vl::fs::setCurrentDirectory(startDirectory());
  for (const auto& entry : topLevelOfDriveC())
    if (std::find(driveEntries_.begin(), driveEntries_.end(), entry) == driveEntries_.end())
      removeWhole(entry);
  removeWhole(prefix_);
  setPrefixVariable(hadPrefixEnv_ ? savedPrefixEnv_ : "");
  vl::platform::reloadPlatformConfig();
}

stdfs::path Sandbox::hostPath(const stdfs::path& relative) const {
  auto it = relative.begin();
  if (it == relative.end() || *it != "drive_c") return prefix_ / relative;
  stdfs::path onDrive = kDriveC;
  for (++it; it != relative.end(); ++it) onDrive /= *it;
  return onDrive;
}

}  // namespace vl::test
