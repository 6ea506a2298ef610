#pragma once
// What every implementation of the Internet client shares: results that also
// set the Windows error number (closing from destructors and moves is
// handles.h's, which internet.h brings along).
#include <cstdint>

#include "platform/inet/internet.h"

namespace vl::net::detail {

// Sets the Windows error number and returns it as a result.
InetResult fail(std::uint32_t error);
InetResult succeed();

}  // namespace vl::net::detail
