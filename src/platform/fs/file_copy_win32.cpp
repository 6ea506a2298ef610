// Copies go through a temporary in the target's folder (".~NAME.XXXXXX", the
// same leftover name as on the POSIX side), flushed and then moved over the
// target, so a failed copy leaves the old target as it was.
#include <windows.h>

#include <string>

#include "platform/base/errors.h"
#include "platform/fs/file_status.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "platform/fs/win32_file_info.h"

namespace vl::fs {
namespace {

namespace plat = vl::platform;
using detail::ansi;
using detail::failRuntime;

class Handle {
 public:
  explicit Handle(HANDLE h) : h_(h) {}
  ~Handle() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
  }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  HANDLE get() const { return h_; }
  bool valid() const { return h_ != INVALID_HANDLE_VALUE; }
  // Closes now so that a failing close is seen.
  bool close() {
    HANDLE h = h_;
    h_ = INVALID_HANDLE_VALUE;
    return CloseHandle(h) != 0;
  }

 private:
  HANDLE h_;
};

// A temporary beside the target, removed unless it was moved over it.
struct TempFile {
  std::string path;
  bool keep = false;
  ~TempFile() {
    if (path.empty() || keep) return;
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    DeleteFileA(path.c_str());
  }
};

std::string tempNameFor(const std::string& target, unsigned attempt) {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::size_t cut = target.find_last_of('\\') + 1;
  unsigned long seed = GetTickCount() ^ (GetCurrentProcessId() << 12) ^ (attempt * 2654435761u);
  std::string suffix;
  for (int i = 0; i < 6; ++i, seed /= 62) suffix += kChars[seed % 62];
  return target.substr(0, cut) + ".~" + target.substr(cut) + "." + suffix;
}

// Creates a fresh temporary beside the target (CREATE_NEW claims the name).
Handle createTemp(const std::string& target, TempFile& temp) {
  for (unsigned attempt = 0; attempt < 100; ++attempt) {
    std::string name = tempNameFor(target, attempt);
    HANDLE h = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      temp.path = name;
      return Handle(h);
    }
    if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  return Handle(INVALID_HANDLE_VALUE);
}

bool writeAll(HANDLE h, const char* data, std::size_t size) {
  while (size > 0) {
    DWORD chunk = size > 65536 ? 65536 : static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(h, data, chunk, &written, nullptr) || written == 0) return false;
    data += written;
    size -= written;
  }
  return true;
}

bool copyBytes(HANDLE from, HANDLE to) {
  char buffer[65536];
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(from, buffer, sizeof buffer, &n, nullptr)) return false;
    if (n == 0) return true;
    if (!writeAll(to, buffer, n)) return false;
  }
}

// Moves the finished temporary onto the target; returns the system's error.
DWORD commitTemp(TempFile& temp, const std::string& target, bool replace) {
  DWORD flags = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
  if (!MoveFileExA(temp.path.c_str(), target.c_str(), flags)) return GetLastError();
  temp.keep = true;
  return ERROR_SUCCESS;
}

// The source's bytes (or the given bytes) into a flushed temporary, then onto
// the target. CopyFile keeps the source's last-write time and attributes.
DWORD writeThroughTemp(const std::string& target, HANDLE source, std::string_view bytes, bool replace) {
  TempFile temp;
  Handle out = createTemp(target, temp);
  if (!out.valid()) return GetLastError();
  bool ok = source != INVALID_HANDLE_VALUE ? copyBytes(source, out.get())
                                           : writeAll(out.get(), bytes.data(), bytes.size());
  if (!ok) return GetLastError();
  BY_HANDLE_FILE_INFORMATION info{};
  if (source != INVALID_HANDLE_VALUE && GetFileInformationByHandle(source, &info))
    SetFileTime(out.get(), nullptr, nullptr, &info.ftLastWriteTime);
  if (!FlushFileBuffers(out.get()) || !out.close()) return GetLastError();
  if (source != INVALID_HANDLE_VALUE) SetFileAttributesA(temp.path.c_str(), info.dwFileAttributes);
  return commitTemp(temp, target, replace);
}

bool sameFile(HANDLE a, const std::string& otherPath) {
  Handle b(CreateFileA(otherPath.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (!b.valid() || !GetFileInformationByHandle(a, &ia) || !GetFileInformationByHandle(b.get(), &ib)) return false;
  return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
         ia.nFileIndexLow == ib.nFileIndexLow;
}

// What CopyFile says about the target before a byte moves: 5 for a folder or a
// read-only file, 80 when it must not be replaced, 32 when it is the source
// or in use.
DWORD targetRefusal(HANDLE source, const std::string& target, bool failIfExists) {
  auto data = detail::attributeData(target);
  if (!data) return ERROR_SUCCESS;
  if (detail::isFolderAttribute(data->dwFileAttributes)) return ERROR_ACCESS_DENIED;
  if (failIfExists) return ERROR_FILE_EXISTS;
  if (sameFile(source, target)) return ERROR_SHARING_VIOLATION;
  if (data->dwFileAttributes & FILE_ATTRIBUTE_READONLY) return ERROR_ACCESS_DENIED;
  // A program that is running, or a file another process holds: the
  // system's sharing rule, as CopyFile itself reports it (32).
  Handle probe(CreateFileA(target.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!probe.valid()) return GetLastError();
  return ERROR_SUCCESS;
}

// Another spelling of the same name: Windows changes the case of the stored
// name; Wine leaves it as it was unless the name moves away first.
bool renameCase(const std::string& source, const std::string& target) {
  std::string aside = tempNameFor(target, 0);
  if (!MoveFileExA(source.c_str(), aside.c_str(), 0)) return failRuntime(GetLastError());
  if (MoveFileExA(aside.c_str(), target.c_str(), 0)) return detail::succeedRuntime();
  DWORD err = GetLastError();
  MoveFileExA(aside.c_str(), source.c_str(), 0);
  return failRuntime(err);
}

}  // namespace

bool copyFile(std::string_view from, std::string_view to, bool failIfExists) {
  auto sourceData = detail::attributeData(from);
  if (!sourceData) return failRuntime(GetLastError());
  if (detail::isFolderAttribute(sourceData->dwFileAttributes)) return failRuntime(plat::kErrorAccessDenied);
  std::string target = fullPath(to);
  if (target.empty()) return failRuntime(plat::kErrorInvalidName);
  Handle in(CreateFileA(ansi(from).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
  if (!in.valid()) return failRuntime(GetLastError());
  if (DWORD refusal = targetRefusal(in.get(), target, failIfExists)) return failRuntime(refusal);
  if (DWORD err = writeThroughTemp(target, in.get(), {}, !failIfExists))
    return failRuntime(err == ERROR_ALREADY_EXISTS ? static_cast<DWORD>(plat::kErrorFileExists) : err);
  return detail::succeedRuntime();
}

bool moveFile(std::string_view from, std::string_view to, bool replaceExisting) {
  std::string source = fullPath(from), target = fullPath(to);
  if (source != target && sameName(source, target)) return renameCase(source, target);
  DWORD flags = MOVEFILE_COPY_ALLOWED | MOVEFILE_WRITE_THROUGH | (replaceExisting ? MOVEFILE_REPLACE_EXISTING : 0);
  if (MoveFileExA(ansi(from).c_str(), ansi(to).c_str(), flags)) return detail::succeedRuntime();
  return failRuntime(GetLastError());
}

bool renameFile(std::string_view from, std::string_view to) { return moveFile(from, to, false); }

bool replaceHostFileContents(const std::filesystem::path& hostFile, std::string_view bytes) {
  std::string target = fullPath(hostFile.string());
  auto folder = detail::attributeData(target.substr(0, target.find_last_of('\\') + 1));
  if (target.empty() || !folder || !detail::isFolderAttribute(folder->dwFileAttributes))
    return detail::fail(plat::kErrorPathNotFound);
  auto existing = detail::attributeData(target);
  if (existing && detail::isFolderAttribute(existing->dwFileAttributes)) return detail::fail(plat::kErrorAccessDenied);
  if (DWORD err = writeThroughTemp(target, INVALID_HANDLE_VALUE, bytes, true)) return detail::fail(err);
  return detail::succeed();
}

bool replaceFileContents(std::string_view windowsPath, std::string_view bytes) {
  return replaceHostFileContents(std::filesystem::path(std::string(windowsPath)), bytes);
}

}  // namespace vl::fs
