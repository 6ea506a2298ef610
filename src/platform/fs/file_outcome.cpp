// How every file operation leaves the two error channels, on both systems.
#include "platform/base/errors.h"
#include "platform/fs/file_status.h"

namespace vl::fs::detail {

namespace plat = vl::platform;

bool fail(std::uint32_t code) {
  plat::setLastWinError(code);
  return false;
}

bool succeed() {
  plat::setLastWinError(plat::kErrorSuccess);
  return true;
}

bool failRuntime(std::uint32_t code) {
  plat::setFileError(static_cast<int>(code), plat::describeWinError(code));
  return fail(code);
}

bool succeedRuntime() {
  plat::clearFileError();
  return succeed();
}

}  // namespace vl::fs::detail
