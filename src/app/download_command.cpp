#include "app/download_command.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/bin_install.h"
#include "app/interrupted_update.h"
#include "app/setup_context.h"
#include "data/control_flow.h"
#include "data/day_number.h"
#include "data/fixed_paths.h"
#include "data/ini_keys.h"
#include "platform/fs/files.h"
#include "platform/fs/paths.h"
#include "platform/profile/profile.h"
#include "services/directory_path.h"
#include "services/apply_journal.h"
#include "services/messages.h"

namespace vl {
namespace {

constexpr std::string_view kTillProgram = "Quenta.Exe";
constexpr std::string_view kSqlTemplate = "VL_SQLPOS.TPL";
constexpr std::string_view kTillProgramFailed =
    "Error updating new ECR software version.||Contact your software manufacturer.";
constexpr std::string_view kCopyFailed = "Error copying the update file ";
constexpr std::string_view kCopyFailedDirectory = "|to the directory ";
constexpr std::string_view kDownloadComplete = "Download complete.";
// The program's stand-in for the setup window's system handle (there is one
// setup window, and the dial-up layer only needs to know it exists).
constexpr std::int32_t kSetupWindowHandle = 1;

std::string inboxFile(std::string_view name) { return std::string(paths::kInboxDir) + std::string(name); }

void saveSettings(const ProgramState& s) {
  const std::string ini = s.IniPath.str();
  const auto section = ini::kSectionAppKeyName;
  profile::writeInt(ini, section, ini::kKeyStoreOwner, s.BSTOREOWNER);
  profile::writeString(ini, section, ini::kKeyUserName, s.USERNAME.trimmed());
  profile::writeString(ini, section, ini::kKeyUserLocation, s.USERLOCATION.trimmed());
  profile::writeInt(ini, section, ini::kKeyLocationID, s.LOCATIONID);
  profile::writeInt(ini, section, ini::kKeyPOSRDBMS, s.POSRDBMS);
  profile::writeInt(ini, section, ini::kKeyLastDownload, setup::Today());
  profile::writeString(ini, section, ini::kKeyLocalFTP, s.FTP.LOCALFTP.trimmed());
  profile::writeString(ini, section, ini::kKeyGlobalFTP, s.FTP.GLOBALFTP.trimmed());
}

void makeDirectoryTree() {
  if (services::MakeDirectoryPath(paths::kInboxDir) != services::kPathMade) throw ProgramHalt{0};
  (void)services::MakeDirectoryPath(paths::kBinDir);
  (void)services::MakeDirectoryPath(paths::kOutboxDir);
  (void)services::MakeDirectoryPath(paths::kSentDir);
  (void)services::MakeDirectoryPath(paths::kZedBackUpDir);
}

int runTransfer(ProgramState& s, const TransferRuns& runs, inet::RunView& view) {
  const TransferRun& run = s.BPROTOCOLTYPE == kProtocolFtp ? runs.ftp : runs.http;
  return run ? run(s, view) : kRunNotDone;
}

// A new SQL database starts from the template; an existing one is never replaced.
void installSqlTemplate(const ProgramState& s) {
  if (s.POSRDBMS != kRdbmsSql || !fs::exists(inboxFile(kSqlTemplate))) return;
  const std::string templateDir = std::string(paths::kTerminalDir) + std::string(paths::kSqlTemplateSubdir);
  if (services::MakeDirectoryPath(templateDir) != services::kPathMade) return;
  (void)fs::copyFile(inboxFile(kSqlTemplate), templateDir + "\\" + std::string(kSqlTemplate), false);
  if (!fs::exists(paths::kSqlDatabaseFile)) {
    (void)fs::copyFile(inboxFile(kSqlTemplate), paths::kSqlDatabaseFile, false);
  }
}

void listInbox(Queue<FileListEntry>& listing, std::string_view pattern) {
  constexpr std::uint8_t kSkipped = fs::kAttrHidden | fs::kAttrSystem | fs::kAttrDirectory;
  for (const fs::FindEntry& found : fs::listFolder(std::string(paths::kInboxDir) + std::string(pattern))) {
    if (found.attributes & kSkipped) continue;
    FileListEntry& e = listing.current;
    e = FileListEntry{};
    e.LONGNAME = found.longName;
    e.FILENAME = found.shortName.empty() ? found.longName : found.shortName;
    const fs::CalendarTime local = fs::localTimeFromUtc(found.lastWrite);
    e.DATE = dayNumber(local.year, local.month, local.day);
    e.TIME = timeOfDay(local.hour, local.minute, local.second, local.millisecond / 10);
    e.SIZE = static_cast<std::int32_t>(found.size & 0xFFFFFFFFu);
    e.ATTRIB = found.attributes;
    listing.add();
  }
}

// Whole-file copies go through a temporary next to the file they replace; a
// program killed in between leaves it behind. Only names of that exact form
// are the program's, and only in the folders it copies into.
void removeLeftoverCopies(const std::string& folder) {
  for (const fs::FindEntry& found : fs::listFolder(folder + ".~*")) {
    if (!(found.attributes & fs::kAttrDirectory) && fs::isCopyLeftover(found.longName))
      (void)fs::deleteFile(folder + found.longName);
  }
}

bool sameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
         });
}

// The set for BIN: the listing's files, the till program among them under
// its own spelling (it is an .EXE of the inbox too, and is installed once).
std::vector<BinFile> binSet(const Queue<FileListEntry>& listing, bool& tillProgram) {
  std::vector<BinFile> files;
  tillProgram = false;
  for (std::size_t n = 1; n <= listing.count(); ++n) {
    const std::string name = listing.at(n).LONGNAME.str();
    const bool till = sameName(name, kTillProgram);
    tillProgram = tillProgram || till;
    files.push_back({till ? std::string(kTillProgram) : name, inboxFile(name)});
  }
  return files;
}

// A failed set is reported as the failed copy of the file it stopped at; the
// till program keeps its own message.
void reportFailedSet(const std::string& failed) {
  if (sameName(failed, kTillProgram)) {
    services::ShowMessage(kTillProgramFailed, "", services::kMessageError, true);
    return;
  }
  services::ShowMessage(std::string(kCopyFailed) + failed + std::string(kCopyFailedDirectory) +
                            std::string(paths::kBinDir),
                        "", services::kMessageError, true);
}

}  // namespace

void RemoveLeftovers(const ProgramState& s) {
  const std::string ini(s.IniPath.trimmed());
  removeLeftoverCopies(ini.substr(0, ini.find_last_of('\\') + 1));
  const std::string terminal(paths::kTerminalDir);
  for (const std::string& folder : {terminal, std::string(paths::kInboxDir), std::string(paths::kBinDir),
                                    terminal + std::string(paths::kSqlSubdir),
                                    terminal + std::string(paths::kSqlTemplateSubdir) + "\\"})
    removeLeftoverCopies(folder);
  SettleBinLeftovers();
}

void DownloadCommand(ProgramState& s, const TransferRuns& runs, inet::RunView& view) {
  s.MainWindowHandle = kSetupWindowHandle;
  RemoveLeftovers(s);
  saveSettings(s);
  makeDirectoryTree();
  if (runTransfer(s, runs, view) != kRunDone) {
    CloseUnfinishedApply(s, runs);
    return;
  }
  fs::setCurrentDirectory(paths::kInboxDir);
  JournalInstall(s);
  InstallUpdate(s);
  (void)services::RemoveApplyJournal();
  services::ShowMessage(kDownloadComplete, "", services::kMessageInformation, true);
}

void InstallUpdate(ProgramState& s) {
  installSqlTemplate(s);
  s.inboxListing.free();
  listInbox(s.inboxListing, "*.DLL");
  listInbox(s.inboxListing, "*.SYS");
  listInbox(s.inboxListing, "*.EXE");
  InstallDownloadedPrograms(s);
}

void InstallDownloadedPrograms(ProgramState& s) {
  bool tillProgram = false;
  const std::vector<BinFile> files = binSet(s.inboxListing, tillProgram);
  if (files.empty()) return;
  if (services::MakeDirectoryPath(paths::kBinDir) != services::kPathMade) {
    // The till program is reported as before, when its copy failed on its own.
    if (tillProgram) reportFailedSet(std::string(kTillProgram));
    return;
  }
  SettleBinLeftovers();
  std::string failed;
  if (!InstallBinSet(files, failed)) reportFailedSet(failed);
}

}  // namespace vl
