/*
 * Reads and writes the apply journal as CR LF key=value lines between a fixed header and an End=1
 * line. A single table of fields drives both directions: FormatApplyJournal walks it to write each
 * key in order, and ParseApplyJournal checks a parsed key map against it. That map must hold every
 * field plus Version exactly once, or the whole journal is rejected. Values pass through escape
 * and unescape, so no value can split a line. Read, Write and Remove wrap the fixed journal file.
 * Take and Restore copy setup options between the program state and a journal, and BeginApply
 * writes the journal or reports the failure.
 */
#include "services/apply_journal.h"

#include <charconv>
#include <map>
#include <vector>

#include "data/program_state.h"
#include "platform/base/errors.h"
#include "platform/fs/files.h"
#include "services/messages.h"

namespace vl::services {
namespace {

constexpr std::string_view kHeader = "VLSInet apply journal";
// A journal is a few lines; anything larger is not one of ours.
constexpr std::size_t kJournalLimit = std::size_t{16} * 1024;

// Only '%', CR and LF are encoded. "A%B\n" becomes "A%25B%0A", which unescape turns back.
std::string escape(std::string_view value) {
  std::string out;
  for (const char c : value) {
    if (c == '%') out += "%25";
    else if (c == '\r') out += "%0D";
    else if (c == '\n') out += "%0A";
    else out += c;
  }
  return out;
}

std::optional<std::string> unescape(std::string_view value) {
  std::string out;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') {
      out += value[i];
      continue;
    }
    // Only the upper-case codes 25, 0D and 0A are accepted. A '%' followed by anything else, or by
    // fewer than two characters, rejects the value.
    const std::string_view code = value.substr(i + 1, 2);
    if (code == "25") out += '%';
    else if (code == "0D") out += '\r';
    else if (code == "0A") out += '\n';
    else return std::nullopt;
    i += 2;
  }
  return out;
}

template <class Int>
bool parseNumber(std::string_view text, Int& value) {
  const char* end = text.data() + text.size();
  // Signs, spaces and out-of-range numbers fail. For example, "300" does not fit a uint8_t field.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return !text.empty() && ec == std::errc{} && ptr == end;
}

bool parseFlag(std::string_view text, bool& value) {
  // Only the exact texts "0" and "1" are accepted.
  if (text != "0" && text != "1") return false;
  value = text == "1";
  return true;
}

// The keys in the order they are written, each with how it is read back.
struct Field {
  std::string_view key;
  std::string (*format)(const ApplyJournal&);
  bool (*parse)(std::string_view, ApplyJournal&);
};

std::string flag(bool value) { return value ? "1" : "0"; }

const std::vector<Field>& fields() {
  // The table order is the written order. A parse function returns false to reject the journal.
  static const std::vector<Field> table = {
      {"Protocol", [](const ApplyJournal& j) { return j.protocol; },
       [](std::string_view v, ApplyJournal& j) {
         j.protocol = v;
         // The text is stored before it is checked, but a false result discards the whole journal
         // anyway.
         return v.empty() || v == kJournalHttp || v == kJournalFtp;
       }},
      {"LocationID", [](const ApplyJournal& j) { return std::to_string(j.locationId); },
       [](std::string_view v, ApplyJournal& j) { return parseNumber(v, j.locationId); }},
      {"RemoveFlags", [](const ApplyJournal& j) { return flag(j.removeFlags); },
       [](std::string_view v, ApplyJournal& j) { return parseFlag(v, j.removeFlags); }},
      {"TrustedMode", [](const ApplyJournal& j) { return flag(j.trustedMode); },
       [](std::string_view v, ApplyJournal& j) { return parseFlag(v, j.trustedMode); }},
      {"TermID", [](const ApplyJournal& j) { return std::to_string(j.termId); },
       [](std::string_view v, ApplyJournal& j) { return parseNumber(v, j.termId); }},
      {"ComputerName", [](const ApplyJournal& j) { return j.computerName; },
       [](std::string_view v, ApplyJournal& j) { return j.computerName = v, true; }},
      {"SoftwareFlag", [](const ApplyJournal& j) { return j.softwareFlag; },
       [](std::string_view v, ApplyJournal& j) { return j.softwareFlag = v, true; }},
      {"DatabaseFlag", [](const ApplyJournal& j) { return j.databaseFlag; },
       [](std::string_view v, ApplyJournal& j) { return j.databaseFlag = v, true; }},
      {"DatabaseFlagFound", [](const ApplyJournal& j) { return flag(j.databaseFlagFound); },
       [](std::string_view v, ApplyJournal& j) { return parseFlag(v, j.databaseFlagFound); }},
      {"MarkerFile", [](const ApplyJournal& j) { return j.markerFile; },
       [](std::string_view v, ApplyJournal& j) { return j.markerFile = v, true; }},
      {"Names", [](const ApplyJournal& j) { return j.names; },
       [](std::string_view v, ApplyJournal& j) { return j.names = v, true; }},
      {"QueuedNames", [](const ApplyJournal& j) { return j.queuedNames; },
       [](std::string_view v, ApplyJournal& j) { return j.queuedNames = v, true; }},
      {"RegistrationMark", [](const ApplyJournal& j) { return std::to_string(j.registrationMark); },
       [](std::string_view v, ApplyJournal& j) { return parseNumber(v, j.registrationMark); }},
      {"POSRDBMS", [](const ApplyJournal& j) { return std::to_string(j.posRdbms); },
       [](std::string_view v, ApplyJournal& j) { return parseNumber(v, j.posRdbms); }},
      {"InstallBin", [](const ApplyJournal& j) { return flag(j.installBin); },
       [](std::string_view v, ApplyJournal& j) { return parseFlag(v, j.installBin); }},
  };
  return table;
}

// The lines of a text that ends in CR LF, without their ends; nullopt when a
// line ends otherwise (a cut or altered journal).
std::optional<std::vector<std::string_view>> crlfLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    // A final piece with no CR LF rejects the text. A lone LF inside a line stays part of that
    // line.
    const std::size_t end = text.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 2);
  }
  return lines;
}

// Key=value lines between the header and "End=1", each key once.
std::optional<std::map<std::string, std::string, std::less<>>> keyValues(std::string_view text) {
  const auto lines = crlfLines(text);
  // Three lines is the minimum: the header, at least one key line and End=1. Empty text yields no
  // lines and fails here.
  if (!lines || lines->size() < 3 || lines->front() != kHeader || lines->back() != "End=1") return std::nullopt;
  std::map<std::string, std::string, std::less<>> values;
  for (std::size_t n = 1; n + 1 < lines->size(); ++n) {
    const std::string_view line = (*lines)[n];
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const auto value = unescape(line.substr(eq + 1));
    // A repeated key, a line without '=', or a badly escaped value rejects the whole journal.
    if (!value || !values.emplace(std::string(line.substr(0, eq)), *value).second) return std::nullopt;
  }
  return values;
}

}  // namespace

std::string FormatApplyJournal(const ApplyJournal& journal) {
  // Version is written first but is not in the field table, so it is parsed separately.
  std::string text = std::string(kHeader) + "\r\nVersion=" + std::to_string(kApplyJournalVersion) + "\r\n";
  for (const Field& f : fields()) text += std::string(f.key) + "=" + escape(f.format(journal)) + "\r\n";
  return text + "End=1\r\n";
}

std::optional<ApplyJournal> ParseApplyJournal(std::string_view text) {
  const auto values = keyValues(text);
  // A journal of another version may mean other steps: it is not guessed at.
  if (!values || values->size() != fields().size() + 1) return std::nullopt;
  const auto version = values->find("Version");
  if (version == values->end() || version->second != std::to_string(kApplyJournalVersion)) return std::nullopt;
  ApplyJournal journal;
  for (const Field& f : fields()) {
    const auto found = values->find(f.key);
    // Fields are parsed in table order into a default journal, and the first failure rejects
    // everything.
    if (found == values->end() || !f.parse(found->second, journal)) return std::nullopt;
  }
  return journal;
}

JournalState ReadApplyJournal(ApplyJournal& journal) {
  // An absent file is told apart from a present one that is cut short or altered.
  if (!fs::exists(kApplyJournalFile)) return JournalState::None;
  const std::optional<std::string> text = fs::readFileContents(kApplyJournalFile, kJournalLimit);
  const std::optional<ApplyJournal> parsed = text ? ParseApplyJournal(*text) : std::nullopt;
  // A failed read and a failed parse both give Unreadable, and the caller's journal is left
  // untouched.
  if (!parsed) return JournalState::Unreadable;
  journal = *parsed;
  return JournalState::Found;
}

bool WriteApplyJournal(const ApplyJournal& journal) {
  return fs::replaceFileContents(kApplyJournalFile, FormatApplyJournal(journal));
}

// A missing file counts as removed.
bool RemoveApplyJournal() { return !fs::exists(kApplyJournalFile) || fs::deleteFile(kApplyJournalFile); }

// Only the setup options are copied. Protocol, names, flags and the other apply fields keep what
// the journal already holds.
void TakeApplyOptions(const ProgramState& state, ApplyJournal& journal) {
  journal.locationId = state.LOCATIONID;
  journal.removeFlags = state.BREMOVEUPDTOKENS != 0;
  journal.trustedMode = state.AUXTRUSTEDMODE != 0;
  journal.termId = state.TERMID;
  // The computer name is stored trimmed and given back unchanged by RestoreApplyOptions.
  journal.computerName = state.ComputerName.trimmed();
  journal.posRdbms = state.POSRDBMS;
}

void RestoreApplyOptions(ProgramState& state, const ApplyJournal& journal) {
  state.LOCATIONID = journal.locationId;
  state.BREMOVEUPDTOKENS = journal.removeFlags ? 1 : 0;
  state.AUXTRUSTEDMODE = journal.trustedMode ? 1 : 0;
  state.TERMID = journal.termId;
  state.ComputerName = journal.computerName;
  state.POSRDBMS = journal.posRdbms;
}

bool BeginApply(const ApplyJournal& journal) {
  if (WriteApplyJournal(journal)) return true;
  // The kind-2 message appends the runtime error; the whole-file write sets only the system's.
  const std::uint32_t error = platform::lastWinError();
  platform::setFileError(platform::fileErrorFromWinError(error));
  ShowMessage("Error writing the update journal file:|" + std::string(kApplyJournalFile) +
                  "||The remote update flags are kept on the server.",
              "", kMessageError, true);
  return false;
}

}  // namespace vl::services
