// Computer name and the desktop's drag setting, both kept by the emulated
// system in platform.ini.
#include <climits>
#include <unistd.h>

#include "platform/base/errors.h"
#include "platform/base/platform_config.h"
#include "platform/profile/profile.h"
#include "platform/sys/system.h"
#include "platform/sys/system_name.h"

namespace vl::sys {
namespace {

std::string hostName() {
  char buffer[HOST_NAME_MAX + 1] = {};
  if (::gethostname(buffer, sizeof buffer - 1) != 0) return {};
  std::string name = buffer;
  // A fully qualified host name: the computer name is its first label.
  return name.substr(0, name.find('.'));
}

}  // namespace

namespace detail {

std::string systemComputerName() { return hostName(); }

}  // namespace detail

bool dragFullWindows() { return vl::platform::platformConfig().dragFullWindows.value_or(0) != 0; }

bool setDragFullWindows(bool on) {
  const auto& config = vl::platform::platformConfig();
  if (!vl::profile::writeStringAt(config.iniFile, "System", "DragFullWindows", on ? "1" : "0")) return false;
  vl::platform::reloadPlatformConfig();
  return true;
}

}  // namespace vl::sys
