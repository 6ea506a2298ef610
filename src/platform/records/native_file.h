#pragma once
// The few file calls the record layer makes itself, below the runtime's own
// files: reading at an offset and appending through the descriptor that holds
// a file's sharing lock, and making, removing and replacing whole files. One
// implementation per system; failures come back as the layer's outcomes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "platform/records/record_errors.h"

namespace vl::records {

// Reads up to size bytes at offset; got is 0 at the end of the file.
Outcome readAt(int fd, std::uint64_t offset, std::uint8_t* into, std::size_t size, std::size_t& got);

// Writes all bytes at the end of the file in one piece (the descriptor of a
// FileLock is opened for appending).
Outcome writeAtEnd(int fd, std::span<const std::uint8_t> bytes);

// Makes a new empty file; an existing one is an error.
Outcome createNewFile(const std::filesystem::path& path);

// Removes a file. removeFileQuietly ignores every failure, a missing file too.
Outcome removeFile(const std::filesystem::path& path);
void removeFileQuietly(const std::filesystem::path& path);

// Puts the finished file `from` in place of `to` in one step, also while
// this process still holds `to` open under its sharing lock.
Outcome replaceFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Makes a rename in folder durable where the system needs it.
void syncFolder(const std::filesystem::path& folder);

// What a file is, whatever name reaches it: the volume and the file's number
// on it. Two names of one file (links, aliased folders) give the same.
struct FileIdentity {
  std::uint64_t volume = 0;
  std::uint64_t index = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file a name stands for now; none when nothing is there.
std::optional<FileIdentity> identityOf(const std::filesystem::path& path);
// The identity of the file a descriptor has open (no name lookup).
std::optional<FileIdentity> identityOf(int fd);

// A tag that no other running process uses, for temporary names.
std::string processTag();

}  // namespace vl::records
