#pragma once
// The layer's outcome for a Windows error number from a file call on path.
#include <cstdint>
#include <filesystem>

#include "platform/records/record_errors.h"

namespace vl::records {

// 2, 3 and 5 as the system names them, 32 for a file another process holds
// (sharing or lock violation), otherwise 90 with the system's message.
Outcome outcomeFromWinError(std::uint32_t code, const std::filesystem::path& path);

}  // namespace vl::records
