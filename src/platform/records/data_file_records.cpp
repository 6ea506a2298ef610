// The record operations of an open DataFile, by driver.
#include "platform/records/data_file.h"
#include "platform/records/open_state.h"
#include "platform/records/stream_file.h"

namespace vl::records {

bool DataFile::setToStart() {
  if (!state_) return finish(kFileNotOpen);
  // Both cursors are reset whatever the driver; currentSeq is kept, so put() after setToStart()
  // still rewrites the record last read or added.
  state_->cursorSeq = 0;
  state_->offset = 0;
  return finish(kNoError);
}

bool DataFile::next(std::span<std::uint8_t> record) {
  // Zeroed first so that any failed read reports 0 bytes.
  lastReadSize_ = 0;
  if (!state_) return finish(kFileNotOpen);
  if (record.empty()) return finish(kInvalidRecordDeclaration);  // would read nothing forever
  Outcome outcome;
  switch (driver_) {
    case Driver::Keyed: {
      if (record.size() != recordSize_) return finish(kInvalidRecordDeclaration);
      std::int64_t found = 0;
      // The store fills the record that follows cursorSeq and gives its sequence number, which
      // becomes both the read position and the record put() rewrites.
      outcome = state_->keyed.readAfter(state_->cursorSeq, record, found);
      if (outcome.ok()) {
        state_->cursorSeq = state_->currentSeq = found;
        lastReadSize_ = recordSize_;
      }
      break;
    }
    case Driver::Text:
      outcome = readLine(state_->lock.fd(), state_->offset, record, lastReadSize_);
      break;
    case Driver::Binary:
      outcome = readBlock(state_->lock.fd(), state_->offset, record, lastReadSize_);
      break;
  }
  return finish(outcome);
}

bool DataFile::add(std::span<const std::uint8_t> record) {
  // For text and binary files add is append of the whole buffer, which also does the open check.
  if (!keyed()) return append(record);
  if (!state_) return finish(kFileNotOpen);
  if (record.size() != recordSize_) return finish(kInvalidRecordDeclaration);
  std::int64_t seq = 0;
  const Outcome outcome = state_->keyed.add(record, seq);
  if (outcome.ok()) state_->currentSeq = seq;
  return finish(outcome);
}

bool DataFile::put(std::span<const std::uint8_t> record) {
  if (!state_) return finish(kFileNotOpen);
  if (!keyed()) return finish(kFunctionNotSupported);
  if (record.size() != recordSize_) return finish(kInvalidRecordDeclaration);
  // A sequence of 0 means nothing has been read or added since the open, so there is no record to
  // rewrite and the answer is 33.
  if (state_->currentSeq == 0) return finish(kRecordNotAvailable);
  return finish(state_->keyed.rewrite(state_->currentSeq, record));
}

bool DataFile::append(std::span<const std::uint8_t> bytes) {
  if (!state_) return finish(kFileNotOpen);
  switch (driver_) {
    case Driver::Text: return finish(appendLine(state_->lock.fd(), bytes));
    case Driver::Binary: return finish(appendBytes(state_->lock.fd(), bytes));
    case Driver::Keyed: break;
  }
  return finish(kFunctionNotSupported);
}

bool DataFile::appendWhole(std::span<const std::uint8_t> bytes) {
  // A closed file or a non-text driver goes through append(), giving 37, 80 for keyed, or a plain
  // byte append for binary.
  if (!state_ || driver_ != Driver::Text) return append(bytes);
  return finish(appendLine(state_->lock.fd(), bytes, true));
}

}  // namespace vl::records
