#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <chrono>
#include <thread>

#include "platform/records/data_file.h"
#include "platform/records/file_lock.h"
#include "platform/records/outcome_win32.h"

namespace vl::records {
namespace {

// Byte-range locks on Windows are mandatory: they stop other handles from
// reading and writing the locked bytes. The sharing lock therefore takes one
// byte far beyond any real content, where it only meets other sharing locks
// (and never the ranges SQLite locks inside a keyed file).
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;

bool sameFile(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION first{}, second{};
  if (!::GetFileInformationByHandle(a, &first) || !::GetFileInformationByHandle(b, &second)) return false;
  return first.dwVolumeSerialNumber == second.dwVolumeSerialNumber &&
         first.nFileIndexHigh == second.nFileIndexHigh && first.nFileIndexLow == second.nFileIndexLow;
}

// True when handle still stands for what path names now (the file was not
// replaced or removed between our open and our lock).
bool stillNamed(HANDLE handle, const std::filesystem::path& path) {
  HANDLE byName = ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (byName == INVALID_HANDLE_VALUE) return false;
  const bool same = sameFile(handle, byName);
  ::CloseHandle(byName);
  return same;
}

bool lockRange(HANDLE handle, bool exclusive) {
  OVERLAPPED at{};
  at.OffsetHigh = kLockOffsetHigh;
  const DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  return ::LockFileEx(handle, flags, 0, 1, 0, &at) != 0;
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    (void)release();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

Outcome FileLock::release() {
  if (fd_ >= 0) ::_close(fd_);  // closing the handle drops the lock
  fd_ = -1;
  return {};
}

Outcome FileLock::acquire(const std::filesystem::path& path, bool exclusive, int waitSeconds) {
  (void)release();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(waitSeconds);
  for (;;) {
    // Append access without write access: every write lands at the end. The
    // file stays open to others for reading, writing and deleting, as on
    // POSIX; the lock alone says who may have it.
    HANDLE handle = ::CreateFileW(path.c_str(), GENERIC_READ | FILE_APPEND_DATA,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return outcomeFromWinError(::GetLastError(), path);
    const bool locked = lockRange(handle, exclusive);
    const DWORD error = locked ? 0 : ::GetLastError();
    if (locked && stillNamed(handle, path)) {
      fd_ = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_APPEND);
      if (fd_ < 0) {
        ::CloseHandle(handle);
        return fail(kFileSystemError);
      }
      return {};
    }
    ::CloseHandle(handle);
    if (locked) continue;  // replaced under us: lock the new file
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) return outcomeFromWinError(error, path);
    if (std::chrono::steady_clock::now() >= deadline) return fail(kFileLocked);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace vl::records
