// The INI profile through the system's own calls. Paths are passed as they
// stand: the system resolves them (a bare file name means the Windows folder).
#include <windows.h>

#include "platform/base/errors.h"
#include "platform/profile/profile.h"

namespace vl::profile {
namespace {

// The system calls take zero-terminated strings and a string_view need not end in one, so each
// argument is copied into a std::string and its c_str() is passed.
std::string zeroTerminated(std::string_view text) { return std::string(text); }

// A line break inside a value would split it into lines of its own.
std::string_view singleLine(std::string_view value) { return value.substr(0, value.find_first_of("\r\n")); }

// Publishes the outcome as the last Windows error: the success code when the write worked,
// otherwise GetLastError() taken straight after the failed call.
bool reportWrite(BOOL ok) {
  vl::platform::setLastWinError(ok ? static_cast<DWORD>(vl::platform::kErrorSuccess) : GetLastError());
  return ok != 0;
}

}  // namespace

std::string getString(std::string_view iniPath, std::string_view section, std::string_view key,
                      std::string_view defaultValue) {
  // One byte more than the value limit leaves room for the terminating zero the call writes.
  char buffer[kProfileValueChars + 1];
  DWORD n = GetPrivateProfileStringA(zeroTerminated(section).c_str(), zeroTerminated(key).c_str(),
                                     zeroTerminated(defaultValue).c_str(), buffer, sizeof buffer,
                                     zeroTerminated(iniPath).c_str());
  // The call returns the number of characters copied without the terminator, so n bounds the
  // string exactly; a longer value comes back cut.
  return std::string(buffer, n);
}

int getInt(std::string_view iniPath, std::string_view section, std::string_view key, int defaultValue) {
  // The system answers with an unsigned number; the cast to int turns a wrapped negative back into
  // its signed value.
  return static_cast<int>(GetPrivateProfileIntA(zeroTerminated(section).c_str(), zeroTerminated(key).c_str(),
                                                defaultValue, zeroTerminated(iniPath).c_str()));
}

bool writeString(std::string_view iniPath, std::string_view section, std::string_view key,
                 std::string_view value) {
  return reportWrite(WritePrivateProfileStringA(zeroTerminated(section).c_str(), zeroTerminated(key).c_str(),
                                                zeroTerminated(singleLine(value)).c_str(),
                                                zeroTerminated(iniPath).c_str()));
}

// The number goes through writeString as decimal text, so it reports its error the same way.
bool writeInt(std::string_view iniPath, std::string_view section, std::string_view key, long value) {
  return writeString(iniPath, section, key, std::to_string(value));
}

// The host-path variants pass the path's text to the same calls, so on Windows a host path and a
// program path are handled alike.
std::string getStringAt(const std::filesystem::path& hostFile, std::string_view section, std::string_view key,
                        std::string_view defaultValue) {
  return getString(hostFile.string(), section, key, defaultValue);
}

int getIntAt(const std::filesystem::path& hostFile, std::string_view section, std::string_view key,
             int defaultValue) {
  return getInt(hostFile.string(), section, key, defaultValue);
}

bool writeStringAt(const std::filesystem::path& hostFile, std::string_view section, std::string_view key,
                   std::string_view value) {
  return writeString(hostFile.string(), section, key, value);
}

}  // namespace vl::profile
