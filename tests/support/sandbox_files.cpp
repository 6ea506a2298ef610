// The sandbox's file helpers, the same on both systems.
#include <fstream>
#include <sstream>

#include "platform/base/platform_config.h"
#include "support/sandbox.h"

namespace vl::test {

// The file is written first so that the reload reads the new text.
void Sandbox::writePlatformIni(const std::string& text) {
  writeFile("platform.ini", text);
  vl::platform::reloadPlatformConfig();
}

void Sandbox::writeFile(const std::filesystem::path& relative, const std::string& bytes) {
  auto path = hostPath(relative);
  std::filesystem::create_directories(path.parent_path());
  // Truncating makes each write replace the whole file, and binary mode keeps the bytes exactly as
  // given.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::string Sandbox::readFile(const std::filesystem::path& relative) const {
  // A file that cannot be opened gives an empty string.
  std::ifstream in(hostPath(relative), std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace vl::test
