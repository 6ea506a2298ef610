// FindFirstFile / FindNextFile over a folder listing, the same on both systems.
#include "platform/base/errors.h"
#include "platform/fs/file_status.h"
#include "platform/fs/files.h"

namespace vl::fs {

namespace plat = vl::platform;

bool findFirst(std::string_view pattern, FindState& state, FindEntry& entry) {
  state.entries = listFolder(pattern);
  state.next = 0;
  if (state.entries.empty()) return false;
  return findNext(state, entry);
}

bool findNext(FindState& state, FindEntry& entry) {
  if (state.next >= state.entries.size()) return detail::fail(plat::kErrorNoMoreFiles);
  entry = state.entries[state.next++];
  return detail::succeed();
}

}  // namespace vl::fs
