#pragma once
// Internal to platform/sys: the name the system itself gives the computer,
// before the test setting and the NetBIOS rules of computerName() apply.
#include <string>

namespace vl::sys::detail {

// Empty when the system has none to give.
std::string systemComputerName();

}  // namespace vl::sys::detail
