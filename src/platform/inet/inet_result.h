#pragma once
// What every implementation of the Internet client shares: results that also
// set the Windows error number, and closing from destructors and moves.
#include <cstdint>

#include "platform/inet/internet.h"

namespace vl::net::detail {

// Runs a close from a destructor or a move: a status callback that throws
// there must not end the program.
template <class Close>
void closeQuietly(Close close) noexcept {
  try {
    close();
  } catch (...) {
  }
}

// Sets the Windows error number and returns it as a result.
InetResult fail(std::uint32_t error);
InetResult succeed();

}  // namespace vl::net::detail
