/*
 * Keeps the two per-thread last-error values and translates between three error vocabularies:
 * POSIX errno values to Windows error numbers, Windows numbers to the system's text, and Windows
 * numbers to the runtime's own file error codes. fileErrorFromWinError builds a FileError from
 * fileErrorDescription and, for the catch-all code 90, from describeWinError. setFileError then
 * stores that FileError for lastFileError to return.
 */
#include "platform/base/errors.h"

#include <cerrno>
#include <utility>

namespace vl::platform {
namespace {
// Both values are thread_local, so one thread's failure never overwrites the value another thread
// is about to read; both start as no error (0 and an empty FileError).
thread_local std::uint32_t tLastWinError = 0;
thread_local FileError tFileError;
}  // namespace

std::uint32_t lastWinError() { return tLastWinError; }
void setLastWinError(std::uint32_t code) { tLastWinError = code; }

// Several errno values collapse onto one Windows number, so this mapping cannot be reversed; for
// example EFBIG and ENOSPC both become 112.
std::uint32_t winErrorFromErrno(int err) {
  switch (err) {
    case 0: return kErrorSuccess;
    case ENOENT: return kErrorFileNotFound;
    case ENOTDIR: return kErrorPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return kErrorAccessDenied;
    case EBADF: return kErrorInvalidHandle;
    case EXDEV: return kErrorNotSameDevice;
    case EBUSY:
    case ETXTBSY: return kErrorSharingViolation;
    case EFBIG:
    case ENOSPC:
#ifdef EDQUOT  // no disk quotas in the Windows runtime's errno values
    case EDQUOT:
#endif
      return kErrorDiskFull;
    case EEXIST: return kErrorAlreadyExists;
    case ENAMETOOLONG: return kErrorFilenameExcedRange;
    case ENOTEMPTY: return kErrorDirNotEmpty;
    case EINVAL: return kErrorInvalidParameter;
    case EIO: return kErrorWriteFault;
    // Any errno not listed reads as access denied (5), so only err 0 ever yields success.
    default: return kErrorAccessDenied;
  }
}

// A number not listed gets generated text, e.g. 1450 yields "Error 1450.".
std::string describeWinError(std::uint32_t code) {
  switch (code) {
    case kErrorSuccess: return "The operation completed successfully.";
    case kErrorFileNotFound: return "The system cannot find the file specified.";
    case kErrorPathNotFound: return "The system cannot find the path specified.";
    case kErrorAccessDenied: return "Access is denied.";
    case kErrorInvalidHandle: return "The handle is invalid.";
    case kErrorNotSameDevice: return "The system cannot move the file to a different disk drive.";
    case kErrorNoMoreFiles: return "There are no more files.";
    case kErrorWriteFault: return "The system cannot write to the specified device.";
    case kErrorReadFault: return "The system cannot read from the specified device.";
    case kErrorSharingViolation:
      return "The process cannot access the file because it is being used by another process.";
    case kErrorLockViolation:
      return "The process cannot access the file because another process has locked a portion of the file.";
    case kErrorHandleDiskFull: return "The disk is full.";
    case kErrorBadNetPath: return "The network path was not found.";
    case kErrorBadNetName: return "The network name cannot be found.";
    case kErrorFileExists: return "The file exists.";
    case kErrorInvalidParameter: return "The parameter is incorrect.";
    case kErrorDiskFull: return "There is not enough space on the disk.";
    case kErrorInvalidName: return "The filename, directory name, or volume label syntax is incorrect.";
    case kErrorDirNotEmpty: return "The directory is not empty.";
    case kErrorAlreadyExists: return "Cannot create a file when that file already exists.";
    case kErrorFilenameExcedRange: return "The filename or extension is too long.";
    case kErrorFileTooLarge: return "The file size exceeds the limit allowed and cannot be saved.";
    case kErrorDirectory: return "The directory name is invalid.";
    default: return "Error " + std::to_string(code) + ".";
  }
}

// These are the runtime's numbers, not Windows ones, though 2, 3 and 5 mean the same in both; an
// unknown code gives an empty view of a literal, so the result never dangles.
std::string_view fileErrorDescription(int code) {
  switch (code) {
    case 2: return "File Not Found";
    case 3: return "Path Not Found";
    case 5: return "Access Denied";
    case 32: return "File Is Already Locked";
    case 33: return "Record Not Available";
    case 37: return "File Not Open";
    case 46: return "Key File Must Be Rebuilt";
    case 47: return "Invalid Record Declaration";
    case 52: return "File Already Open";
    case 80: return "Function Not Supported";
    case 90: return "File System Error";
    default: return "";
  }
}

FileError fileErrorFromWinError(std::uint32_t code) {
  switch (code) {
    // Success becomes an all-default FileError: code 0 and empty strings.
    case kErrorSuccess: return {};
    case kErrorFileNotFound:
    case kErrorPathNotFound:
    case kErrorAccessDenied:
      // These three Windows numbers are kept as runtime codes, e.g. 5 gives {5, "Access Denied"}
      // with no driver fields.
      return {static_cast<int>(code), std::string(fileErrorDescription(static_cast<int>(code))), {}, {}};
    case kErrorSharingViolation:
    case kErrorLockViolation:
      // Both sharing (32) and lock (33) violations report as runtime code 32, so a Windows 33
      // never shows as the runtime's 33 "Record Not Available".
      return {32, std::string(fileErrorDescription(32)), {}, {}};
    default:
      // Everything else, e.g. 112, becomes {90, "File System Error", "There is not enough space on
      // the disk.", "112"}: the driver fields carry the Windows number and its text.
      return {90, std::string(fileErrorDescription(90)), describeWinError(code), std::to_string(code)};
  }
}

// The reference points into this thread's storage; its contents change on the next set or clear on
// the same thread, so copy it if it must outlive them.
const FileError& lastFileError() { return tFileError; }
void setFileError(FileError error) { tFileError = std::move(error); }
// This overload leaves the driver fields empty, so it cannot produce code 90's full report.
void setFileError(int code, std::string description) {
  tFileError = FileError{code, std::move(description), {}, {}};
}
void clearFileError() { tFileError = FileError{}; }

}  // namespace vl::platform
