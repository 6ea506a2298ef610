#pragma once
// Internal to the Windows file layer: the system's attribute data of a name,
// and its times in the program's own form.
#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/fs/files.h"

namespace vl::fs::detail {

// GetFileAttributesExA; nullopt (with the system's error number kept) when
// the name is not there.
std::optional<WIN32_FILE_ATTRIBUTE_DATA> attributeData(std::string_view windowsPath);

bool isFolderAttribute(DWORD attributes);

// A FILETIME (100 ns steps since 1601) as seconds since 1970 and the fraction.
FileTime fileTimeOf(const FILETIME& time);
FILETIME toFiletime(const FileTime& time);

// The path as a zero-terminated string for the ANSI calls.
inline std::string ansi(std::string_view path) { return std::string(path); }

}  // namespace vl::fs::detail
