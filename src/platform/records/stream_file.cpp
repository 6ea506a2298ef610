#include "platform/records/stream_file.h"

#include <algorithm>
#include <vector>

#include "platform/records/data_file.h"
#include "platform/records/native_file.h"

namespace vl::records {
Outcome readLine(int fd, std::uint64_t& offset, std::span<std::uint8_t> out, std::size_t& lineSize) {
  // One byte more than fits, so that a CR LF right after a full record ends
  // that line instead of starting an empty one.
  std::vector<std::uint8_t> buffer(out.size() + 2);
  std::size_t got = 0;
  const Outcome read = readAt(fd, offset, buffer.data(), buffer.size(), got);
  if (!read.ok()) return read;
  if (got == 0) return fail(kRecordNotAvailable);
  const auto end = buffer.begin() + static_cast<std::ptrdiff_t>(got);
  const auto newline = std::find(buffer.begin(), end, std::uint8_t{'\n'});
  std::size_t length = static_cast<std::size_t>(newline - buffer.begin());
  std::size_t consumed = newline == end ? length : length + 1;
  if (length > 0 && buffer[length - 1] == '\r') --length;
  if (length > out.size()) {  // no line end within the record: a piece of a long line
    length = consumed = out.size();
  }
  std::fill(std::copy_n(buffer.begin(), length, out.begin()), out.end(), std::uint8_t{' '});
  offset += consumed;
  lineSize = length;
  return {};
}

Outcome readBlock(int fd, std::uint64_t& offset, std::span<std::uint8_t> out, std::size_t& blockSize) {
  std::size_t total = 0;
  while (total < out.size()) {
    std::size_t got = 0;
    const Outcome read = readAt(fd, offset + total, out.data() + total, out.size() - total, got);
    if (!read.ok()) return read;
    if (got == 0) break;
    total += got;
  }
  if (total == 0 && !out.empty()) return fail(kRecordNotAvailable);
  offset += total;
  blockSize = total;
  return {};
}

Outcome appendLine(int fd, std::span<const std::uint8_t> text, bool keepBlanks) {
  std::size_t length = text.size();
  while (!keepBlanks && length > 0 && (text[length - 1] == ' ' || text[length - 1] == '\0')) --length;
  std::vector<std::uint8_t> line(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
  line.push_back('\r');
  line.push_back('\n');
  return writeAtEnd(fd, line);
}

Outcome appendBytes(int fd, std::span<const std::uint8_t> bytes) { return writeAtEnd(fd, bytes); }

}  // namespace vl::records
