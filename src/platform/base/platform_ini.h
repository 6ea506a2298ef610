#pragma once
// Internal to platform/base: where the test settings come from on each system.
// platform_config.cpp turns the values into a PlatformConfig the same way on
// both; only finding the prefix and reading platform.ini differ.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vl::platform::detail {

// The prefix folder, or nullopt when this system reads no test settings at
// all (Windows without VLSINET_PREFIX: a till's own installation).
std::optional<std::filesystem::path> prefixFromEnvironment();

// The values of one platform.ini; a missing file or key reads as "".
class PlatformIni {
 public:
  virtual ~PlatformIni() = default;
  virtual std::string value(const char* section, const char* key) const = 0;
};

// Null when the file cannot be read (then every setting keeps its default).
std::unique_ptr<PlatformIni> openPlatformIni(const std::filesystem::path& file);

}  // namespace vl::platform::detail
