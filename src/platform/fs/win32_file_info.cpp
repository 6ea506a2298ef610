/*
 * Reads a name's attribute data through GetFileAttributesExA, tells folders from files by their
 * attribute bits, and converts FILETIME values to and from FileTime (whole seconds since 1970 plus
 * nanoseconds) and back.
 */
#include "platform/fs/win32_file_info.h"

#include <cstdint>

namespace vl::fs::detail {

std::optional<WIN32_FILE_ATTRIBUTE_DATA> attributeData(std::string_view windowsPath) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExA(ansi(windowsPath).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
  return data;
}

bool isFolderAttribute(DWORD attributes) { return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0; }

namespace {
constexpr std::uint64_t kTicksPerSecond = 10'000'000;
constexpr std::uint64_t kTicksFrom1601To1970 = 116'444'736'000'000'000;
}  // namespace

FileTime fileTimeOf(const FILETIME& time) {
  std::uint64_t ticks = (static_cast<std::uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  // A time before 1970 wraps in the unsigned subtraction and comes out negative after the cast to
  // signed.
  auto since1970 = static_cast<std::int64_t>(ticks - kTicksFrom1601To1970);
  auto seconds = since1970 / static_cast<std::int64_t>(kTicksPerSecond);
  auto rest = since1970 % static_cast<std::int64_t>(kTicksPerSecond);
  // Division truncates toward zero, so a negative remainder is moved into range: -5 ticks gives
  // seconds 0, rest -5, then rest 9999995, seconds -1, and 999999500 ns.
  if (rest < 0) {
    rest += kTicksPerSecond;
    --seconds;
  }
  return FileTime{seconds, static_cast<std::uint32_t>(rest * 100)};
}

FILETIME toFiletime(const FileTime& time) {
  // Nanoseconds under 100 are dropped: 150 ns becomes 1 tick.
  auto ticks = static_cast<std::uint64_t>(time.seconds * static_cast<std::int64_t>(kTicksPerSecond) +
                                          time.nanoseconds / 100) +
               kTicksFrom1601To1970;
  // The low half comes first, as FILETIME declares dwLowDateTime before dwHighDateTime.
  return FILETIME{static_cast<DWORD>(ticks & 0xFFFFFFFFu), static_cast<DWORD>(ticks >> 32)};
}

}  // namespace vl::fs::detail
