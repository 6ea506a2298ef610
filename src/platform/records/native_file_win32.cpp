#include <windows.h>

#include <io.h>

#include "platform/base/errors.h"
#include "platform/records/data_file.h"
#include "platform/records/native_file.h"
#include "platform/records/outcome_win32.h"

namespace vl::records {
namespace {

HANDLE handleOf(int fd) { return reinterpret_cast<HANDLE>(::_get_osfhandle(fd)); }

Outcome lastError(const std::filesystem::path& path) { return outcomeFromWinError(::GetLastError(), path); }

}  // namespace

Outcome outcomeFromWinError(std::uint32_t code, const std::filesystem::path&) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND: return fail(kFileNotFound);
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_DIRECTORY: return fail(kPathNotFound);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return fail(kAccessDenied);
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION: return fail(kFileLocked);
    default:
      return Outcome{kFileSystemError, vl::platform::describeWinError(code), std::to_string(code), {}};
  }
}

Outcome readAt(int fd, std::uint64_t offset, std::uint8_t* into, std::size_t size, std::size_t& got) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD read = 0;
  got = 0;
  if (!::ReadFile(handleOf(fd), into, static_cast<DWORD>(size), &read, &at)) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_HANDLE_EOF) return {};
    return outcomeFromWinError(error, {});
  }
  got = read;
  return {};
}

Outcome writeAtEnd(int fd, std::span<const std::uint8_t> bytes) {
  // The handle has append access only, so the system puts every write at
  // the end in one piece, as O_APPEND does.
  std::size_t done = 0;
  while (done < bytes.size()) {
    DWORD wrote = 0;
    if (!::WriteFile(handleOf(fd), bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &wrote,
                     nullptr)) {
      return lastError({});
    }
    if (wrote == 0) return outcomeFromWinError(ERROR_DISK_FULL, {});
    done += wrote;
  }
  return {};
}

Outcome createEmptyFile(const std::filesystem::path& path) {
  // Opened and cut rather than created afresh: the file keeps its attributes,
  // and our own sharing-lock handle on it stays valid.
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError(path);
  Outcome outcome;
  if (!::SetEndOfFile(file)) outcome = lastError(path);
  ::CloseHandle(file);
  return outcome;
}

Outcome createNewFile(const std::filesystem::path& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return lastError(path);
  ::CloseHandle(file);
  return {};
}

Outcome removeFile(const std::filesystem::path& path) {
  if (!::DeleteFileW(path.c_str())) return lastError(path);
  return {};
}

void removeFileQuietly(const std::filesystem::path& path) { ::DeleteFileW(path.c_str()); }

// A file that is open cannot be replaced by a rename on Windows, even when
// every handle allows deletion, but it can be renamed: the old file goes
// aside, the new one takes its name, and the aside name is deleted (it
// vanishes when the last handle on it closes).
Outcome replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return {};
  const std::filesystem::path aside = to.wstring() + L".vlold." + std::to_wstring(::GetCurrentProcessId());
  ::DeleteFileW(aside.c_str());
  if (!::MoveFileExW(to.c_str(), aside.c_str(), MOVEFILE_WRITE_THROUGH)) return lastError(to);
  if (!::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) {
    const Outcome outcome = lastError(to);
    ::MoveFileExW(aside.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH);
    return outcome;
  }
  ::DeleteFileW(aside.c_str());
  return {};
}

// MOVEFILE_WRITE_THROUGH already waits for the rename to reach the disk.
void syncFolder(const std::filesystem::path&) {}

namespace {

std::optional<FileIdentity> identityOfHandle(HANDLE handle) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  return FileIdentity{info.dwVolumeSerialNumber,
                      (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  // A handle without access rights shares everything and takes no lock.
  HANDLE handle = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  const auto identity = identityOfHandle(handle);
  ::CloseHandle(handle);
  return identity;
}

std::optional<FileIdentity> identityOf(int fd) { return identityOfHandle(handleOf(fd)); }

std::string processTag() { return std::to_string(::GetCurrentProcessId()); }

}  // namespace vl::records
