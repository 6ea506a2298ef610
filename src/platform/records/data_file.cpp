/*
 * Opens, closes, creates, removes and rebuilds a declared data file, and takes its driver
 * commands; every public operation ends in finish(), which keeps the code and text and publishes
 * them as the file error. An open resolves the Windows name, takes the sharing lock, opens the
 * keyed store when keyed and only then registers the file as open in this process; close undoes
 * these steps in reverse. Create, remove and buildKeys hold an exclusive lock of their own for the
 * length of the call.
 */
#include "platform/records/data_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <system_error>
#include <utility>

#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "platform/records/file_lock.h"
#include "platform/records/keyed_store.h"
#include "platform/records/native_file.h"
#include "platform/records/open_state.h"
#include "platform/records/stream_file.h"

namespace vl::records {
namespace {

// "Recover=N" with any case and blanks around the parts; the wait in seconds.
bool parseRecover(std::string_view command, int& seconds) {
  auto trim = [](std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
  };
  const auto equals = command.find('=');
  if (equals == std::string_view::npos) return false;
  const auto word = trim(command.substr(0, equals));
  const auto value = trim(command.substr(equals + 1));
  if (!vl::fs::sameName(word, "Recover")) return false;
  int parsed = 0;
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), parsed);
  // The whole value must be a non-negative decimal number: "5s", "+5", an empty value and "-1" are
  // all refused, and a refusal makes sendCommand report 80.
  if (ec != std::errc() || end != value.data() + value.size() || parsed < 0) return false;
  // Longer waits are capped at an hour, so "Recover=5000" waits 3600 seconds.
  seconds = std::min(parsed, 3600);
  return true;
}

}  // namespace

DataFile::DataFile(std::string label, Driver driver, std::string layoutSignature,
                   std::size_t recordSize, std::string ownerPassword)
    : label_(std::move(label)),
      driver_(driver),
      layoutSignature_(std::move(layoutSignature)),
      recordSize_(recordSize),
      ownerPassword_(std::move(ownerPassword)) {}

DataFile::DataFile(DataFile&&) noexcept = default;

DataFile::~DataFile() {
  if (state_) unmarkOpen(state_->mark);
}

void DataFile::setName(std::string windowsPath) { name_ = std::move(windowsPath); }

bool DataFile::isOpen() const { return state_ != nullptr; }

bool DataFile::finish(int code) { return finish(fail(code)); }

bool DataFile::finish(const Outcome& outcome) {
  errorCode_ = outcome.code;
  // A driver's own description wins; otherwise the runtime's text for the code is used, e.g. "File
  // Not Found" for 2.
  errorText_ = outcome.description.empty() ? std::string(errorDescription(outcome.code))
                                           : outcome.description;
  if (outcome.code == 0) {
    vl::platform::clearFileError();
  } else if (outcome.code == kFileSystemError) {
    vl::platform::setFileError({outcome.code, errorText_, outcome.driverMessage, outcome.driverCode});
  } else {
    vl::platform::setFileError(outcome.code, errorText_);
  }
  return outcome.code == 0;
}

Outcome DataFile::resolve(std::filesystem::path& host) const {
  // An empty or all-blank name gives 2 before any path mapping; a name the mapping rejects gives
  // 3.
  if (name_.find_first_not_of(' ') == std::string::npos) return fail(kFileNotFound);
  host = vl::fs::toHostPath(name_);
  if (host.empty()) return fail(kPathNotFound);
  return {};
}

bool DataFile::open(Access access) {
  if (state_) return finish(kFileAlreadyOpen);
  auto state = std::make_unique<OpenState>();
  std::filesystem::path host;
  Outcome outcome = resolve(host);
  if (!outcome.ok()) return finish(outcome);
  // Another DataFile of this process holding the same path is caught before the lock is tried, so
  // that clash reports 52 rather than a lock error.
  if (isMarkedOpen(host)) return finish(kFileAlreadyOpen);
  const int wait = std::exchange(recoverSeconds_, 0);  // a recovery wait is for one open
  outcome = state->lock.acquire(host, access == Access::ReadWriteDenyWrite, wait);
  if (outcome.ok() && keyed()) {
    outcome = state->keyed.open(host, {layoutSignature_, recordSize_, ownerPassword_});
  }
  if (!outcome.ok()) return finish(outcome);
  // The file is registered only after the lock and store succeed, under its normalized path and
  // what identityOf gives for the locked descriptor; if markOpen refuses, the local state and its
  // lock are dropped and the open gives 52.
  state->mark = {host.lexically_normal(), identityOf(state->lock.fd())};
  if (!markOpen(state->mark)) return finish(kFileAlreadyOpen);
  state_ = std::move(state);
  return finish(kNoError);
}

bool DataFile::close() {
  // Closing a file that is not open succeeds with code 0.
  Outcome outcome;
  if (state_) {
    unmarkOpen(state_->mark);
    // The keyed store goes before the lock's descriptor (see OpenState); the
    // descriptor's close is the last word on what was written.
    FileLock lock = std::move(state_->lock);
    state_.reset();
    outcome = lock.release();
  }
  return finish(outcome);
}

// Replacing, removing and rebuilding need the file to themselves: not open
// here, and no other process holding it (32). A missing file is 2 unless the
// operation makes it.
Outcome DataFile::takeWholeFile(std::filesystem::path& host, FileLock& lock, bool mayBeMissing) const {
  Outcome outcome = resolve(host);
  if (!outcome.ok()) return outcome;
  if (state_ || isMarkedOpen(host)) return fail(kFileAlreadyOpen);
  std::error_code ec;
  // When the file is absent and may be, no lock is taken and the caller goes on without one; a
  // failing existence check counts as absent.
  if (mayBeMissing && !std::filesystem::exists(host, ec)) return {};
  // No wait here: another process holding the file gives 32 at once, even after a Recover command.
  return lock.acquire(host, true, 0);
}

bool DataFile::create() {
  std::filesystem::path host;
  FileLock lock;
  const Outcome outcome = takeWholeFile(host, lock, true);
  if (!outcome.ok()) return finish(outcome);
  if (keyed()) return finish(createKeyedFile(host, {layoutSignature_, recordSize_, ownerPassword_}));
  return finish(createEmptyFile(host));
}

bool DataFile::remove() {
  std::filesystem::path host;
  FileLock lock;
  const Outcome outcome = takeWholeFile(host, lock, false);
  if (!outcome.ok()) return finish(outcome);
  const Outcome removed = removeFile(host);
  if (!removed.ok()) return finish(removed);
  if (keyed()) removeKeyedSideFiles(host);
  return finish(kNoError);
}

bool DataFile::buildKeys() {
  // Text and binary files have no keys, so this succeeds without looking at the file, even with no
  // name set.
  if (!keyed()) return finish(kNoError);
  std::filesystem::path host;
  FileLock lock;
  const Outcome outcome = takeWholeFile(host, lock, false);
  if (!outcome.ok()) return finish(outcome);
  return finish(rebuildKeyedFile(host, {layoutSignature_, recordSize_, ownerPassword_}));
}

bool DataFile::sendCommand(std::string_view command) {
  int seconds = 0;
  if (!parseRecover(command, seconds)) return finish(kFunctionNotSupported);
  // Kept for the next open only; open resets it to 0 whether or not it succeeds.
  recoverSeconds_ = seconds;
  return finish(kNoError);
}

}  // namespace vl::records
