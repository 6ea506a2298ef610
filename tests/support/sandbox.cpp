/*
 * Sets up a throw-away prefix on POSIX systems. The constructor remembers any existing
 * VLSINET_PREFIX, makes a unique temporary folder containing drive_c, points the variable at it,
 * and reloads the configuration and the current directory. The destructor undoes each of these.
 */
#include "support/sandbox.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/base/platform_config.h"
#include "platform/fs/paths.h"

namespace vl::test {

Sandbox::Sandbox() {
  if (const char* old = std::getenv("VLSINET_PREFIX")) {
    hadPrefixEnv_ = true;
    savedPrefixEnv_ = old;
  }
  std::string tmpl = (std::filesystem::temp_directory_path() / "vlsinet-test-XXXXXX").string();
  // mkdtemp replaces the six X's in tmpl with a unique suffix and creates that folder, so tmpl
  // then names it.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  prefix_ = tmpl;
  std::filesystem::create_directories(driveC());
  setenv("VLSINET_PREFIX", prefix_.c_str(), 1);
  vl::platform::reloadPlatformConfig();
  vl::fs::resetCurrentDirectory();
}

Sandbox::~Sandbox() {
  std::error_code ec;
  std::filesystem::remove_all(prefix_, ec);
  // Restoring the variable before the reload lets later code see the setting from before the test.
  if (hadPrefixEnv_)
    setenv("VLSINET_PREFIX", savedPrefixEnv_.c_str(), 1);
  else
    unsetenv("VLSINET_PREFIX");
  vl::platform::reloadPlatformConfig();
  vl::fs::resetCurrentDirectory();
}

std::filesystem::path Sandbox::hostPath(const std::filesystem::path& relative) const { return prefix_ / relative; }

}  // namespace vl::test
