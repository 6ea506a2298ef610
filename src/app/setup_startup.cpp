// What the setup window does before it is shown, and when it first opens.
#include <cctype>
#include <cstdint>
#include <string>

#include "app/settings_file.h"
#include "app/setup_context.h"
#include "data/builtin_account.h"
#include "data/day_number.h"
#include "data/fixed_paths.h"
#include "data/ini_keys.h"
#include "data/control_flow.h"
#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "platform/inet/internet.h"
#include "platform/profile/profile.h"
#include "platform/sys/system.h"
#include "services/directory_path.h"
#include "services/messages.h"
#include "touch/keypad.h"

namespace vl::setup {
namespace {

constexpr std::string_view kDeveloperUserName = "Ilvo Test";
constexpr std::string_view kDeveloperLocation = "Test Location";
constexpr std::string_view kAccessPrompt = "Password:";
constexpr std::string_view kNoStartupDirectory = "Could not find the application startup directory:";
constexpr std::string_view kDefaultRecordFailed = "Error updating the local VLSInet.Tps file";
constexpr std::string_view kUndeterminedComputer = "Undetermined";

// Trailing spaces are trimmed and exactly one backslash joins the directory to the INI file name:
// "C:\App  " becomes "C:\App\" plus the name, and an empty directory gives a lone backslash plus
// the name.
std::string iniPathFrom(std::string directory) {
  while (!directory.empty() && directory.back() == ' ') directory.pop_back();
  // A root keeps its backslash ("C:\"); do not double it.
  if (directory.empty() || directory.back() != '\\') directory += '\\';
  return directory + std::string(ini::kIniFileName);
}

// The access prompt; true once today's code was entered.
bool askAccessCode(ProgramState& state) {
  // The keypad edits a plain copy limited to the field's width, and the copy is stored back even
  // when the entry is cancelled; the result depends only on WindowResult not being the cancelled
  // value.
  std::string text = state.accessText.str();
  touch::KeypadEntry(state, kAccessPrompt, text, decltype(state.accessText)::kWidth,
                     touch::KeypadKind::Decimal);
  state.accessText = text;
  return state.WindowResult != kWindowCancelled;
}

void readConnectionState(ProgramState& state) {
  std::uint32_t flags = 0;
  // If the connected state cannot be read, every connection field keeps its earlier value. Each
  // field holds its masked bit rather than 0 or 1, so flags 66 leave the LAN field at 2, the
  // configured field at 64 and the rest at 0.
  if (!net::getConnectedState(flags)) return;
  state.BCONNECTIONMODEM = static_cast<std::uint8_t>(flags & 1);
  state.BCONNECTIONLAN = static_cast<std::uint8_t>(flags & 2);
  state.BCONNECTIONPROXY = static_cast<std::uint8_t>(flags & 4);
  state.BCONNECTIONMODEMBUSY = static_cast<std::uint8_t>(flags & 8);
  state.BCONNECTIONRAS = static_cast<std::uint8_t>(flags & 16);
  state.BCONNECTIONOFFLINE = static_cast<std::uint8_t>(flags & 32);
  state.BCONNECTIONCONFIGURED = static_cast<std::uint8_t>(flags & 64);
}

void readComputerName(ProgramState& state) {
  // The name is upper-cased byte by byte, and an empty name is replaced by the undetermined text.
  std::string name = sys::computerName();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  state.ComputerName = name.empty() ? std::string(kUndeterminedComputer) : name;
}

// The settings remembered in the INI file; a key that is absent keeps the value in hand.
void readRememberedSettings(ProgramState& state) {
  const std::string ini = state.IniPath.str();
  // Both helpers read the application section of the file at IniPath, so PrepareRun must have set
  // IniPath first.
  const auto number = [&](std::string_view key, int inHand) {
    return profile::getInt(ini, ini::kSectionAppKeyName, key, inHand);
  };
  const auto text = [&](std::string_view key, std::string_view inHand) {
    return profile::getString(ini, ini::kSectionAppKeyName, key, inHand);
  };
  state.BSTOREOWNER = static_cast<std::uint8_t>(number(ini::kKeyStoreOwner, state.BSTOREOWNER));
  state.BUSESSL = static_cast<std::uint8_t>(number(ini::kKeyUseSSL, 1));
  state.USERLOCATION = text(ini::kKeyUserLocation, state.USERLOCATION.trimmed());
  state.LOCATIONID = static_cast<std::int16_t>(number(ini::kKeyLocationID, state.LOCATIONID));
  state.POSRDBMS = static_cast<std::uint8_t>(number(ini::kKeyPOSRDBMS, state.POSRDBMS));
  // The user name is remembered only until the end of the day of the last download.
  if (number(ini::kKeyLastDownload, 0) == Today()) {
    state.USERNAME = text(ini::kKeyUserName, state.USERNAME.trimmed());
  }
  state.FTP.LOCALFTP = text(ini::kKeyLocalFTP, "");
  state.FTP.GLOBALFTP = text(ini::kKeyGlobalFTP, "");
}

}  // namespace

// Two calls on the same local calendar day return the same number, which is what the last-download
// check compares.
std::int32_t Today() {
  const fs::CalendarTime now = sys::localNow();
  return dayNumber(now.year, now.month, now.day);
}

bool PrepareRun(ProgramState& state) {
  state.ProgramVersion = kProgramVersion;
  state.STRVERSION = std::string(kVersionPrefix) + state.ProgramVersion.str();
  // The version key is written before the developer switch or the access prompt is looked at, so
  // it is updated even when the prompt is then cancelled.
  state.IniPath = iniPathFrom(fs::currentDirectory());
  profile::writeString(state.IniPath.str(), ini::kSectionVLSInet, ini::kKeyVersion, state.ProgramVersion.str());
  if (profile::getInt(state.IniPath.str(), ini::kSectionVLSInet, ini::kKeyDevSwitch, 0) != 0) {
    state.USERNAME = kDeveloperUserName;
    state.USERLOCATION = kDeveloperLocation;
  } else if (!askAccessCode(state)) {
    return false;
  }
  // Reached only through developer mode or an accepted prompt; a cancelled prompt returns false
  // before this.
  state.BREMOVEUPDTOKENS = 1;
  return true;
}

void EnterWorkingDirectory() {
  (void)services::MakeDirectoryPath(paths::kTerminalDir);
  // The creation result is ignored; only failing to make the directory current stops the run.
  if (fs::setCurrentDirectory(paths::kTerminalDir)) return;
  // The runtime's error state carries the reason into the message.
  const std::uint32_t error = platform::lastWinError();
  platform::setFileError(platform::fileErrorFromWinError(error));
  services::ShowMessage(std::string(kNoStartupDirectory) + std::string(paths::kTerminalDir), "",
                        services::kMessageError, true);
  throw ProgramHalt{0};
}

void LoadSettings(ProgramState& state, records::DataFile& settings) {
  OpenSettingsFile(settings);
  const bool found = ReadSettingsRecord(settings, state);
  // A missing record or a blank address both get the built-in address, user name and password
  // written back; !found tells the write that no record existed. A failed write is reported, but
  // the run goes on.
  if (!found || state.FTP.ADDRESS.blank()) {
    state.FTP.ADDRESS = kBuiltInAddress;
    state.FTP.USERNAME = kBuiltInUserName;
    state.FTP.PASSWORD = kBuiltInPassword;
    if (!WriteSettingsRecord(settings, state, !found)) {
      services::ShowMessage(kDefaultRecordFailed, "", services::kMessageError, true);
    }
  }
  // Whatever the file holds, we connect to the built-in server.
  state.FTP.ADDRESS = kBuiltInAddress;
  state.STRFTPADDRESS = state.FTP.ADDRESS;
}

void InitialiseWindow(SetupContext& ctx) {
  // The store owner rule runs after the remembered settings because it works on the BSTOREOWNER
  // value just read; the window must already be open for the closing display.
  readConnectionState(ctx.state);
  readComputerName(ctx.state);
  readRememberedSettings(ctx.state);
  ApplyStoreOwnerRule(ctx);
  ctx.window.display();
}

}  // namespace vl::setup
