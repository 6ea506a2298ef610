// Which files this process has open. Most opens meet no other open file, and
// then no name is looked up at all; otherwise the name as given, the file it
// names now and, for a file of the same name, the folder it is in are
// compared: one or two lookups of the path instead of resolving every
// component of it.
#include <list>
#include <mutex>

#include "platform/records/open_state.h"

namespace vl::records {
namespace {

struct Marked {
  OpenMark mark;
  std::optional<FileIdentity> folder;  // looked up when first compared
  bool folderKnown = false;
};

std::mutex gOpenMutex;
std::list<Marked> gOpenFiles;

const std::optional<FileIdentity>& folderOf(Marked& marked) {
  if (!marked.folderKnown) {
    marked.folder = identityOf(marked.mark.name.parent_path());
    marked.folderKnown = true;
  }
  return marked.folder;
}

}  // namespace

bool markOpen(const OpenMark& mark) {
  std::lock_guard guard(gOpenMutex);
  for (const auto& marked : gOpenFiles) {
    if (marked.mark.name == mark.name || (mark.file && marked.mark.file == mark.file)) return false;
  }
  gOpenFiles.push_back({mark, std::nullopt, false});
  return true;
}

void unmarkOpen(const OpenMark& mark) {
  std::lock_guard guard(gOpenMutex);
  gOpenFiles.remove_if([&](const Marked& marked) { return marked.mark.name == mark.name; });
}

bool isMarkedOpen(const std::filesystem::path& host) {
  const auto name = host.lexically_normal();
  std::lock_guard guard(gOpenMutex);
  if (gOpenFiles.empty()) return false;
  for (const auto& marked : gOpenFiles) {
    if (marked.mark.name == name) return true;
  }
  if (const auto file = identityOf(name)) {
    for (const auto& marked : gOpenFiles) {
      if (marked.mark.file == file) return true;
    }
  }
  // Removed or replaced behind the program's back, and named through another
  // name of its folder.
  std::optional<FileIdentity> folder;
  bool folderLooked = false;
  for (auto& marked : gOpenFiles) {
    if (marked.mark.name.filename() != name.filename()) continue;
    if (!folderLooked) {
      folder = identityOf(name.parent_path());
      folderLooked = true;
    }
    if (folder && folderOf(marked) == folder) return true;
  }
  return false;
}

}  // namespace vl::records
