#pragma once
// The apply journal: a small text file in C:\VORLAN\T1\ that says an update is
// being applied and what is still to be done, so that a program killed (or a
// till switched off) between the deletion of the remote update flags and the
// end of the installation into BIN loses nothing. A run writes it before the
// first remote flag goes; the Download command removes it once BIN has the
// new programs, and the next start finishes whatever a journal still names.
//
// Format (CR LF lines, one key each, every key exactly once, in any order):
//   VLSInet apply journal
//   Version=1
//   Protocol=HTTP            HTTP, FTP, or empty: nothing but the installation
//   LocationID=12  RemoveFlags=1  TrustedMode=0  TermID=0  ComputerName=TILL7
//   SoftwareFlag=SWUPD12.TXT  DatabaseFlag=POSID12.TPS  DatabaseFlagFound=1
//   MarkerFile=C:\VORLAN\T1\INBOX\\UPDOK.TXT
//   Names=VLSECR.EXE|...     the transferred (HTTP) or downloaded (FTP) names
//   QueuedNames=...|         HTTP: the names queued for download
//   RegistrationMark=1  POSRDBMS=1  InstallBin=1
//   End=1                    last line: a journal without it was cut short
// Values are escaped (%25 '%', %0D CR, %0A LF) so a name cannot break a line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vl {
struct ProgramState;
}

namespace vl::services {

inline constexpr std::string_view kApplyJournalFile = "C:\\VORLAN\\T1\\VLSApply.JNL";
inline constexpr int kApplyJournalVersion = 1;
inline constexpr std::string_view kJournalHttp = "HTTP";
inline constexpr std::string_view kJournalFtp = "FTP";

struct ApplyJournal {
  std::string protocol;  // kJournalHttp, kJournalFtp, or empty: no local update to finish
  std::int16_t locationId = 0;
  bool removeFlags = false;
  bool trustedMode = false;
  std::int16_t termId = 0;
  std::string computerName;
  std::string softwareFlag;
  std::string databaseFlag;
  bool databaseFlagFound = false;  // the database flag was in the inbox when the apply began
  std::string markerFile;
  std::string names;
  std::string queuedNames;
  std::uint8_t registrationMark = 1;
  std::uint8_t posRdbms = 0;
  bool installBin = false;
  friend bool operator==(const ApplyJournal&, const ApplyJournal&) = default;
};

std::string FormatApplyJournal(const ApplyJournal& journal);
// nullopt when the text is not a whole journal of a version this program knows.
std::optional<ApplyJournal> ParseApplyJournal(std::string_view text);

enum class JournalState { None, Found, Unreadable };
// Reads kApplyJournalFile into `journal` when it is there and whole.
JournalState ReadApplyJournal(ApplyJournal& journal);
// Written whole or not at all (a temporary renamed over the journal). False
// with the file error set when it could not be written.
bool WriteApplyJournal(const ApplyJournal& journal);
// Removes the journal; true also when there was none.
bool RemoveApplyJournal();

// The setup window's values a local update depends on (location ID, the flag
// and trusted-mode options, terminal ID, computer name, database kind), taken
// into a journal and given back to a state when the journal is finished.
void TakeApplyOptions(const ProgramState& state, ApplyJournal& journal);
void RestoreApplyOptions(ProgramState& state, const ApplyJournal& journal);

// A run's start of the apply, before the first remote flag is deleted: true
// when the journal is written. Otherwise an error message says the flags stay
// on the server, and the run keeps them (the next Download fetches the update
// again) while it still applies what it has.
bool BeginApply(const ApplyJournal& journal);

}  // namespace vl::services
