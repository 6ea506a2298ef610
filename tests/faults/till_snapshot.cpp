/*
 * Records a folder tree as three maps keyed by root-relative paths with forward slashes: file
 * contents, folder names and link targets. Lookups by file path ignore letter case.
 */
#include "till_snapshot.h"

#include <algorithm>
#include <cctype>

#include "support/host_files.h"

namespace vl::test {

namespace fsys = std::filesystem;

// The cast to unsigned char keeps toupper defined for bytes above 127.
std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Linear scan returning the first name equal up to case, or null.
const std::string* TreeSnapshot::findFile(const std::string& path) const {
  const std::string wanted = Upper(path);
  for (const auto& [name, bytes] : files) {
    if (Upper(name) == wanted) return &bytes;
  }
  return nullptr;
}

TreeSnapshot TakeSnapshot(const fsys::path& root, const std::vector<std::string>& skip) {
  TreeSnapshot snap;
  std::error_code ec;
  // A missing or non-folder root gives an empty snapshot; any later iteration error ends the walk
  // early.
  if (!fsys::is_directory(root, ec)) return snap;
  auto it = fsys::recursive_directory_iterator(root, fsys::directory_options::skip_permission_denied, ec);
  for (; !ec && it != fsys::recursive_directory_iterator(); it.increment(ec)) {
    const fsys::path relative = it->path().lexically_relative(root);
    // Skip names match only entries directly under root: "BIN" drops root/BIN and everything
    // below, not root/A/BIN.
    if (it.depth() == 0 && std::find(skip.begin(), skip.end(), relative.string()) != skip.end()) {
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    const std::string key = relative.generic_string();
    // symlink_status records a link by its target text without following it.
    const fsys::file_status status = it->symlink_status(ec);
    if (fsys::is_symlink(status)) {
      snap.links[key] = fsys::read_symlink(it->path(), ec).string();
    } else if (fsys::is_directory(status)) {
      snap.folders.insert(key);
    } else {
      snap.files[key] = ReadHostFile(it->path());
    }
  }
  return snap;
}

}  // namespace vl::test
