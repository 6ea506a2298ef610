#include "platform/base/platform_ini.h"

#include <windows.h>

#include <cstdlib>

namespace vl::platform::detail {
namespace {

// Read with the system's own profile call: the same rules as every other INI
// file the program reads on a till.
class ProfilePlatformIni : public PlatformIni {
 public:
  explicit ProfilePlatformIni(std::string file) : file_(std::move(file)) {}
  std::string value(const char* section, const char* key) const override {
    char buffer[1024];
    DWORD n = GetPrivateProfileStringA(section, key, "", buffer, sizeof buffer, file_.c_str());
    return std::string(buffer, n);
  }

 private:
  std::string file_;
};

}  // namespace

// A till's installation names no prefix and so reads no test settings; the
// tests under Wine point VLSINET_PREFIX at a throw-away folder (a Windows path).
std::optional<std::filesystem::path> prefixFromEnvironment() {
  if (const char* p = std::getenv("VLSINET_PREFIX"); p && *p) return std::filesystem::path(p);
  return std::nullopt;
}

std::unique_ptr<PlatformIni> openPlatformIni(const std::filesystem::path& file) {
  if (GetFileAttributesA(file.string().c_str()) == INVALID_FILE_ATTRIBUTES) return nullptr;
  return std::make_unique<ProfilePlatformIni>(file.string());
}

}  // namespace vl::platform::detail
