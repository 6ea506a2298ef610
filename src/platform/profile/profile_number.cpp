// GetPrivateProfileInt's conversion of a value's text: the Linux profile reads
// numbers with it, and callers on both systems read INI-like text with it.
#include <cctype>
#include <cstdint>

#include "platform/profile/profile.h"

namespace vl::profile {
namespace {

int toDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

}  // namespace

int profileTextToInt(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // Wraps around in 32 bits like the system's unsigned conversion does.
  std::uint32_t value = 0;
  for (; i < text.size() && toDigit(text[i]) < base; ++i)
    value = value * static_cast<std::uint32_t>(base) + static_cast<std::uint32_t>(toDigit(text[i]));
  if (negative) value = 0u - value;
  return static_cast<int>(value);
}

}  // namespace vl::profile
