// Folder searches by the system's FindFirstFileA / FindNextFileA: its own
// wildcard rules, its own case-blindness and its own short names.
#include <windows.h>

#include <algorithm>

#include "platform/base/errors.h"
#include "platform/fs/file_status.h"
#include "platform/fs/files.h"
#include "platform/fs/win32_file_info.h"

namespace vl::fs {
namespace {

namespace plat = vl::platform;

// Owns one find handle: the constructor fills `data` with the first match, next() fills it with
// each later one, and copying is deleted so the handle is closed exactly once.
class Search {
 public:
  Search(const std::string& pattern, WIN32_FIND_DATAA& data) : h_(FindFirstFileA(pattern.c_str(), &data)) {}
  ~Search() {
    if (h_ != INVALID_HANDLE_VALUE) FindClose(h_);
  }
  Search(const Search&) = delete;
  Search& operator=(const Search&) = delete;
  bool found() const { return h_ != INVALID_HANDLE_VALUE; }
  // Returns false both at the end of the list and on failure; listFolder stops either way.
  bool next(WIN32_FIND_DATAA& data) { return FindNextFileA(h_, &data) != 0; }

 private:
  HANDLE h_;
};

FindEntry entryOf(const WIN32_FIND_DATAA& data) {
  FindEntry e;
  e.longName = data.cFileName;
  // The system's short name when it gives one, otherwise one derived from the long name.
  e.shortName = data.cAlternateFileName[0] ? std::string(data.cAlternateFileName) : shortNameOf(e.longName);
  bool folder = detail::isFolderAttribute(data.dwFileAttributes);
  // Folders report size 0; files join the two halves, so high 1 and low 5 give 4294967301.
  e.size = folder ? 0 : (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  e.attributes = static_cast<std::uint8_t>(data.dwFileAttributes & 0x37);
  e.lastWrite = detail::fileTimeOf(data.ftLastWriteTime);
  return e;
}

// True only for "." and "..": "..." and ".x" are kept.
bool isDotName(const char* name) { return name[0] == '.' && (!name[1] || (name[1] == '.' && !name[2])); }

std::string upperOf(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// No match in an existing folder is 2; a folder that is a file is 3 as on
// Windows (Wine says 123 for it).
DWORD searchError(std::string_view pattern, DWORD err) {
  if (err == ERROR_NO_MORE_FILES) return ERROR_FILE_NOT_FOUND;
  if (err != ERROR_INVALID_NAME) return err;
  // With no separator find_last_of gives npos, and substr then takes the whole pattern.
  std::string_view folder = pattern.substr(0, pattern.find_last_of("\\/"));
  auto data = detail::attributeData(folder);
  return data && !detail::isFolderAttribute(data->dwFileAttributes) ? ERROR_PATH_NOT_FOUND : err;
}

}  // namespace

std::vector<FindEntry> listFolder(std::string_view pattern) {
  std::vector<FindEntry> out;
  WIN32_FIND_DATAA data{};
  Search search(std::string(pattern), data);
  if (!search.found()) {
    detail::fail(searchError(pattern, GetLastError()));
    return out;
  }
  do {
    // The first entry was already filled in by the Search constructor, so the loop tests before
    // advancing.
    if (!isDotName(data.cFileName)) out.push_back(entryOf(data));
  } while (search.next(data));
  std::sort(out.begin(), out.end(),
            [](const FindEntry& a, const FindEntry& b) { return upperOf(a.longName) < upperOf(b.longName); });
  // A folder holding only "." and ".." still ends as file-not-found.
  detail::fail(out.empty() ? plat::kErrorFileNotFound : plat::kErrorSuccess);
  return out;
}

}  // namespace vl::fs
