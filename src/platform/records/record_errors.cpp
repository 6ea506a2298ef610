/*
 * Maps errno values from the POSIX file calls onto the record layer's outcomes, and takes
 * descriptions from the platform's shared table.
 */
#include "platform/records/record_errors.h"

#include <cerrno>
#include <system_error>

#include "platform/base/errors.h"
#include "platform/records/data_file.h"

namespace vl::records {

// One table for the layer and the runtime's copy, rename and remove.
std::string_view errorDescription(int code) { return platform::fileErrorDescription(code); }

Outcome outcomeFromErrno(int err, const std::filesystem::path& path) {
  switch (err) {
    case ENOENT: {
      std::error_code ec;
      // ENOENT is split by the parent folder: for /data/a.txt an existing /data gives
      // kFileNotFound, a missing one kPathNotFound; a failed check counts as missing.
      const bool folderThere = std::filesystem::is_directory(path.parent_path(), ec);
      return fail(folderThere ? kFileNotFound : kPathNotFound);
    }
    case ENOTDIR: return fail(kPathNotFound);
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return fail(kAccessDenied);
    case EBUSY:
    case ETXTBSY:
    case EWOULDBLOCK: return fail(kFileLocked);
    // Unmapped errors become kFileSystemError with the system's message and the number as text.
    default: return Outcome{kFileSystemError, std::generic_category().message(err), std::to_string(err), {}};
  }
}

}  // namespace vl::records
