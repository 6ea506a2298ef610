// The computer name as the program sees it on both systems: the test setting
// when there is one, else the system's own name, in NetBIOS form.
#include <cctype>

#include "platform/base/errors.h"
#include "platform/base/platform_config.h"
#include "platform/sys/system.h"
#include "platform/sys/system_name.h"

namespace vl::sys {
namespace {

// The NetBIOS name the system reports has at most 15 characters.
constexpr std::size_t kComputerNameChars = 15;

}  // namespace

std::string computerName() {
  std::string name = vl::platform::platformConfig().computerName;
  if (name.empty()) name = detail::systemComputerName();
  if (name.empty()) {
    vl::platform::setLastWinError(vl::platform::kErrorFileNotFound);
    return {};
  }
  name = name.substr(0, kComputerNameChars);
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  vl::platform::setLastWinError(vl::platform::kErrorSuccess);
  return name;
}

}  // namespace vl::sys
