/*
 * Reads platform.ini with the SimpleIni library and finds the prefix from VLSINET_PREFIX or the
 * home folder.
 */
#include "platform/base/platform_ini.h"

#include <cstdlib>

#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace vl::platform::detail {
namespace {

class SimplePlatformIni : public PlatformIni {
 public:
  bool load(const std::filesystem::path& file) { return ini_.LoadFile(file.c_str()) >= 0; }
  std::string value(const char* section, const char* key) const override {
    return ini_.GetValue(section, key, "");
  }

 private:
  // Not UTF-8, no repeated keys, no multi-line values: a repeated key keeps only one value.
  CSimpleIniA ini_{false, false, false};
};

}  // namespace

// Linux always has a prefix: the emulated drive C: lives in it.
std::optional<std::filesystem::path> prefixFromEnvironment() {
  if (const char* p = std::getenv("VLSINET_PREFIX"); p && *p) return std::filesystem::path(p);
  const char* home = std::getenv("HOME");
  // With HOME unset or empty, the prefix is /tmp/.vlsinet.
  return std::filesystem::path(home && *home ? home : "/tmp") / ".vlsinet";
}

std::unique_ptr<PlatformIni> openPlatformIni(const std::filesystem::path& file) {
  auto ini = std::make_unique<SimplePlatformIni>();
  // A file that fails to load gives null, which the config loader treats as no ini.
  if (!ini->load(file)) return nullptr;
  return ini;
}

}  // namespace vl::platform::detail
