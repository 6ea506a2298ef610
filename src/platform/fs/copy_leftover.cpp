// The temporaries' name form is the same on both systems: ".~" + the
// target's name + "." + six letters or digits (mkstemp's on Linux, the
// layer's own on Windows).
#include <algorithm>

#include "platform/fs/files.h"

namespace vl::fs {

bool isCopyLeftover(std::string_view name) {
  constexpr std::string_view kTempStart = ".~";
  constexpr std::size_t kTempSuffix = 6;
  // ".~" + at least one character of the target's name + "." + the suffix.
  if (name.size() < kTempStart.size() + 2 + kTempSuffix || name.substr(0, kTempStart.size()) != kTempStart) return false;
  const std::string_view suffix = name.substr(name.size() - kTempSuffix);
  if (name[name.size() - kTempSuffix - 1] != '.') return false;
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
  });
}

}  // namespace vl::fs
