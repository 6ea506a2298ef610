#pragma once
// What an open DataFile holds. The members are destroyed in reverse order:
// the SQLite connection is closed before the lock's descriptor, because
// closing any descriptor of a file drops the process's POSIX locks on it,
// SQLite's own among them.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/records/file_lock.h"
#include "platform/records/keyed_store.h"
#include "platform/records/native_file.h"

namespace vl::records {

// This process's mark that a file is open: the name it was opened by and the
// file the descriptor holds.
struct OpenMark {
  std::filesystem::path name;  // the host path, lexically normal
  std::optional<FileIdentity> file;
};

struct OpenState {
  FileLock lock;
  KeyedStore keyed;
  OpenMark mark;
  std::int64_t currentSeq = 0;   // keyed: the record last read or added
  std::int64_t cursorSeq = 0;    // keyed: where next() goes on from
  std::uint64_t offset = 0;      // text and binary: where next() goes on from
};

// The process-wide set of open files, so that a second open by any name of
// the file gives 52.
bool markOpen(const OpenMark& mark);  // false when its name or file is marked
void unmarkOpen(const OpenMark& mark);
// Whether host names a marked file: by the same name (also when the file was
// removed or replaced behind the program's back), by another name of the same
// file, or by another name of the marked name's folder.
bool isMarkedOpen(const std::filesystem::path& host);

}  // namespace vl::records
