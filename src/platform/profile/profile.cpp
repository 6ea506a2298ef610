/*
 * Reads and writes INI values by parsing the host file itself instead of calling the system. A
 * read loads the whole file, parses it and looks the key up; an empty path, an unreadable file or
 * a missing key all fall back to the default. A write loads and parses the file, sets the key and
 * hands the rendered text to replaceHostFileContents, so every write rewrites the whole file. The
 * program-path entry points map the Windows path to a host path and call the host-path variants.
 */
#include "platform/profile/profile.h"

#include <climits>
#include <fstream>
#include <sstream>

#include "platform/base/errors.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "platform/profile/ini_text.h"

namespace vl::profile {
namespace {

namespace stdfs = std::filesystem;

std::optional<std::string> readHostFile(const stdfs::path& hostFile) {
  std::ifstream in(hostFile, std::ios::binary);
  // A file that cannot be opened reads as absent, which callers treat like a missing key.
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return bytes.str();
}

std::optional<std::string> lookUp(const stdfs::path& hostFile, std::string_view section, std::string_view key) {
  if (hostFile.empty()) return std::nullopt;
  auto bytes = readHostFile(hostFile);
  if (!bytes) return std::nullopt;
  return detail::findValue(detail::parseIni(*bytes), section, key);
}

// What fits the caller's 1,024-byte buffer.
std::string fitBuffer(std::string_view text) { return std::string(text.substr(0, kProfileValueChars)); }

// The profile call cuts the default's trailing blanks.
std::string defaultText(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return fitBuffer(text);
}

// A line break inside a value would split it into lines of its own.
std::string_view singleLine(std::string_view value) { return value.substr(0, value.find_first_of("\r\n")); }

}  // namespace

std::string getStringAt(const stdfs::path& hostFile, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  auto value = lookUp(hostFile, section, key);
  // A found value is only cut to the buffer size, but the default also loses its trailing blanks,
  // so a default of "abc  " comes back as "abc".
  return value ? fitBuffer(*value) : defaultText(defaultValue);
}

int getIntAt(const stdfs::path& hostFile, std::string_view section, std::string_view key, int defaultValue) {
  auto value = lookUp(hostFile, section, key);
  // An empty value also takes the default, so "Count=" with default 7 gives 7 and not 0; other
  // text goes through the GetPrivateProfileInt-style conversion, so "0x1F" gives 31.
  if (!value || value->empty()) return defaultValue;
  return profileTextToInt(*value);
}

bool writeStringAt(const stdfs::path& hostFile, std::string_view section, std::string_view key,
                   std::string_view value) {
  if (hostFile.empty()) return false;
  auto bytes = readHostFile(hostFile);
  std::error_code ec;
  if (!bytes && stdfs::exists(hostFile, ec)) {
    // A file we cannot read must not be replaced by one holding only this key.
    vl::platform::setLastWinError(vl::platform::kErrorAccessDenied);
    return false;
  }
  // A missing file starts as an empty INI, so the write creates it holding just this section and
  // key.
  auto ini = detail::parseIni(bytes ? *bytes : std::string());
  detail::setValue(ini, section, key, singleLine(value));
  return vl::fs::replaceHostFileContents(hostFile, detail::renderIni(ini));
}

std::string getString(std::string_view iniPath, std::string_view section, std::string_view key,
                      std::string_view defaultValue) {
  return getStringAt(vl::fs::toHostPath(iniPath), section, key, defaultValue);
}

int getInt(std::string_view iniPath, std::string_view section, std::string_view key, int defaultValue) {
  return getIntAt(vl::fs::toHostPath(iniPath), section, key, defaultValue);
}

bool writeString(std::string_view iniPath, std::string_view section, std::string_view key,
                 std::string_view value) {
  // Unlike the readers, the writer maps the name with hostPathForFile and gives false when that
  // yields no host path.
  auto host = vl::fs::hostPathForFile(iniPath);
  return !host.empty() && writeStringAt(host, section, key, value);
}

bool writeInt(std::string_view iniPath, std::string_view section, std::string_view key, long value) {
  return writeString(iniPath, section, key, std::to_string(value));
}

}  // namespace vl::profile
