#pragma once
// A throw-away platform prefix for one test: VLSINET_PREFIX points at a fresh
// folder with an empty drive_c, the platform configuration and the emulated
// current directory are reloaded, and everything is removed afterwards.
// On Windows drive C: is the real one: "drive_c/..." names it, and what a
// test adds at its top level is removed afterwards (the Windows test programs
// take turns on it, see tests/CMakeLists.txt).
#include <filesystem>
#include <string>
#include <vector>

namespace vl::test {

class Sandbox {
 public:
  Sandbox();
  ~Sandbox();
  Sandbox(const Sandbox&) = delete;
  Sandbox& operator=(const Sandbox&) = delete;

  const std::filesystem::path& prefix() const { return prefix_; }
  std::filesystem::path driveC() const { return hostPath("drive_c"); }

  // Replaces platform.ini and reloads the configuration.
  void writePlatformIni(const std::string& text);

  // Writes a host file below the prefix (folders made as needed).
  void writeFile(const std::filesystem::path& relative, const std::string& bytes);
  std::string readFile(const std::filesystem::path& relative) const;

  // Where a name below the prefix ("platform.ini", "drive_c/VORLAN") is.
  std::filesystem::path hostPath(const std::filesystem::path& relative) const;

 private:
  std::filesystem::path prefix_;
  std::string savedPrefixEnv_;
  bool hadPrefixEnv_ = false;
  std::vector<std::filesystem::path> driveEntries_;  // Windows: drive C:'s top level before the test
};

}  // namespace vl::test
