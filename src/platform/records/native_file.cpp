/*
 * POSIX versions of the record layer's own file calls: reads at an offset and appends through a
 * descriptor, creating, removing and renaming whole files, folder sync, file identities and a
 * process tag. Each failing system call hands its errno to outcomeFromErrno, with the path where
 * one is known.
 */
#include "platform/records/native_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace vl::records {

Outcome readAt(int fd, std::uint64_t offset, std::uint8_t* into, std::size_t size, std::size_t& got) {
  ssize_t read;
  // Retries only when a signal interrupts the read; any other error is returned at once, and got
  // is set only on success.
  do read = ::pread(fd, into, size, static_cast<off_t>(offset)); while (read < 0 && errno == EINTR);
  if (read < 0) return outcomeFromErrno(errno, {});
  got = static_cast<std::size_t>(read);
  return {};
}

Outcome writeAtEnd(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes without an error is reported as ENOSPC so the loop cannot spin; a
    // short write goes on from where it stopped, e.g. 100 bytes with 60 written sends the last 40.
    if (wrote <= 0) return outcomeFromErrno(wrote < 0 ? errno : ENOSPC, {});
    done += static_cast<std::size_t>(wrote);
  }
  return {};
}

Outcome createEmptyFile(const std::filesystem::path& path) {
  // O_TRUNC cuts an existing file to zero length instead of failing on it.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return outcomeFromErrno(errno, path);
  ::close(fd);
  return {};
}

Outcome createNewFile(const std::filesystem::path& path) {
  // O_EXCL makes the open fail with EEXIST when anything is already at path, which
  // outcomeFromErrno reports as kFileSystemError.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return outcomeFromErrno(errno, path);
  ::close(fd);
  return {};
}

Outcome removeFile(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0) return outcomeFromErrno(errno, path);
  return {};
}

void removeFileQuietly(const std::filesystem::path& path) { ::unlink(path.c_str()); }

Outcome replaceFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  // rename swaps the name in one step; a descriptor still open on the old file keeps referring to
  // that file.
  if (::rename(from.c_str(), to.c_str()) != 0) return outcomeFromErrno(errno, to);
  return {};
}

void syncFolder(const std::filesystem::path& folder) {
  // The caller gets no outcome: opening or syncing the folder may fail and the rename has already
  // happened.
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

namespace {

// Device and inode number name the file whatever path reached it.
FileIdentity identityFrom(const struct stat& st) {
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

std::optional<FileIdentity> identityOf(const std::filesystem::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return identityFrom(st);
}

std::optional<FileIdentity> identityOf(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return std::nullopt;
  return identityFrom(st);
}

// Process IDs differ among running processes, which is all a temporary name needs.
std::string processTag() { return std::to_string(::getpid()); }

}  // namespace vl::records
