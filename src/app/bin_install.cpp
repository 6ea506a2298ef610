#include "app/bin_install.h"

#include <utility>

#include "data/fixed_paths.h"
#include "platform/base/errors.h"
#include "platform/fs/files.h"

namespace vl {
namespace {

constexpr std::string_view kMarkStart = ".~";
constexpr std::string_view kStagedEnd = ".~new";
constexpr std::string_view kBackupEnd = ".~old";

std::string inBin(std::string_view name) { return std::string(paths::kBinDir) + std::string(name); }

struct Step {
  BinFile file;
  std::string target;   // BIN + the name as the previous file spells it, else as given
  bool hadOld = false;  // the previous file is under its backup name
  bool placed = false;  // the new file has the target name
};

// The names are the same without regard to case; a replaced program keeps
// its spelling, as a copy over it would.
std::string targetOf(const BinFile& file) {
  const std::vector<fs::FindEntry> found = fs::listFolder(inBin(file.name));
  return inBin(found.empty() || (found.front().attributes & fs::kAttrDirectory) ? file.name : found.front().longName);
}

// A read-only program or a folder at its name is refused, as a copy over it
// would be (a rename alone would take either aside).
bool replaceable(const std::string& target) {
  for (const fs::FindEntry& e : fs::listFolder(target)) {
    if (!(e.attributes & (fs::kAttrReadOnly | fs::kAttrDirectory))) continue;
    platform::setLastWinError(platform::kErrorAccessDenied);
    platform::setFileError(platform::fileErrorFromWinError(platform::kErrorAccessDenied));
    return false;
  }
  return true;
}

bool stageAll(const std::vector<Step>& steps, std::string& failed) {
  for (const Step& s : steps) {
    const std::string target = inBin(s.file.name);
    if (!replaceable(target) || !fs::copyFile(s.file.source, inBin(StagedName(s.file.name)), false)) {
      failed = s.file.name;
      return false;
    }
  }
  return true;
}

bool commitAll(std::vector<Step>& steps, std::string& failed) {
  for (Step& s : steps) {
    s.target = targetOf(s.file);
    const std::string& target = s.target;
    if (fs::exists(target)) {
      if (!fs::moveFile(target, inBin(BackupName(s.file.name)), true)) return failed = s.file.name, false;
      s.hadOld = true;
    }
    // Replacing: a dangling link at the name is taken away with it.
    if (!fs::moveFile(inBin(StagedName(s.file.name)), target, true)) return failed = s.file.name, false;
    s.placed = true;
  }
  return true;
}

void rollBack(const std::vector<Step>& steps) {
  // Last first, so that each name is free again before its file goes back.
  for (std::size_t n = steps.size(); n-- > 0;) {
    const Step& s = steps[n];
    if (s.placed) (void)fs::deleteFile(s.target);
    if (s.hadOld) (void)fs::moveFile(inBin(BackupName(s.file.name)), s.target, true);
    const std::string staged = inBin(StagedName(s.file.name));
    if (fs::exists(staged)) (void)fs::deleteFile(staged);
  }
}

bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// NAME of ".~NAME" + end, or empty when the name has another form.
std::string markedName(std::string_view leftover, std::string_view end) {
  if (leftover.size() <= kMarkStart.size() + end.size() || leftover.substr(0, kMarkStart.size()) != kMarkStart ||
      !endsWith(leftover, end))
    return {};
  return std::string(leftover.substr(kMarkStart.size(), leftover.size() - kMarkStart.size() - end.size()));
}

}  // namespace

std::string StagedName(std::string_view name) { return std::string(kMarkStart) + std::string(name) + std::string(kStagedEnd); }
std::string BackupName(std::string_view name) { return std::string(kMarkStart) + std::string(name) + std::string(kBackupEnd); }

bool InstallBinSet(const std::vector<BinFile>& files, std::string& failed) {
  std::vector<Step> steps;
  steps.reserve(files.size());
  for (const BinFile& f : files) steps.push_back({f, inBin(f.name)});
  if (stageAll(steps, failed) && commitAll(steps, failed)) {
    for (const Step& s : steps)
      if (s.hadOld) (void)fs::deleteFile(inBin(BackupName(s.file.name)));  // in use: stays until the next start
    return true;
  }
  // A copy: the undoing below sets the file error again.
  platform::FileError error = platform::lastFileError();
  const std::uint32_t winError = platform::lastWinError();
  rollBack(steps);
  platform::setFileError(std::move(error));
  platform::setLastWinError(winError);
  return false;
}

void SettleBinLeftovers() {
  for (const fs::FindEntry& e : fs::listFolder(inBin(std::string(kMarkStart) + "*"))) {
    if (e.attributes & fs::kAttrDirectory) continue;
    const std::string leftover = inBin(e.longName);
    if (const std::string name = markedName(e.longName, kBackupEnd); !name.empty()) {
      if (fs::exists(inBin(name))) (void)fs::deleteFile(leftover);
      else (void)fs::moveFile(leftover, inBin(name), false);
    } else if (!markedName(e.longName, kStagedEnd).empty()) {
      (void)fs::deleteFile(leftover);
    }
  }
}

}  // namespace vl
