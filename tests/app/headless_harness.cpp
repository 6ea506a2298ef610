/*
 * Runs a program under test as a child process that follows a robot script, then turns the
 * JSON-lines transcript it writes into TranscriptLine records for tests to query.
 * runHeadlessProgram writes the script into a work folder below the sandbox prefix and builds the
 * command line, through a Wine stage when wineProgramFor returns a program. It waits up to the
 * run's limit, then reads back the transcript and the stderr file. A small JSON reader parses each
 * line as one flat object whose values are kept as text: strings are unescaped, and anything else,
 * including nested arrays and objects, is kept as its raw text. HeadlessResult's queries search
 * the parsed lines by event or message text, and dumps parses a state line's "controls" array a
 * second time.
 */
#include "headless_harness.h"

#include <sys/wait.h>

#include <fstream>
#include <sstream>

#include "support/child_process.h"
#include "support/host_files.h"
#include "wine_program.h"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// Advances i past JSON whitespace and stops at the end of the text, so callers still check i
// against the size.
void skipBlanks(const std::string& s, std::size_t& i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r' || s[i] == '\n')) ++i;
}

void appendUtf8(std::string& out, unsigned code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// A string starting at s[i] == '"'; leaves i after the closing quote.
std::string readString(const std::string& s, std::size_t& i) {
  std::string out;
  for (++i; i < s.size(); ++i) {
    char c = s[i];
    if (c == '"') {
      ++i;
      return out;
    }
    // An ordinary character, or a backslash that is the last character, is copied as it stands.
    if (c != '\\' || i + 1 >= s.size()) {
      out += c;
      continue;
    }
    c = s[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'u':
        // std::stoul throws on text that is not hex, and parseTranscriptLine turns that into
        // nullopt. After i += 4, i sits on the last hex digit, so the loop's ++i moves past it.
        appendUtf8(out, static_cast<unsigned>(std::stoul(s.substr(i + 1, 4), nullptr, 16)));
        i += 4;
        break;
      default: out += c; break;
    }
  }
  // Reached only when the text ends before a closing quote.
  throw std::runtime_error("unterminated string");
}

// Any other value: its raw text (nested arrays and objects balanced).
std::string readRaw(const std::string& s, std::size_t& i) {
  // Scans to the comma or bracket that ends the value at depth 0. Strings are skipped whole
  // through readString, so commas or brackets inside them do not count. For example, starting at
  // '[' in {"a":[1,{"b":2}],"c":3} it returns [1,{"b":2}] and leaves i on the following comma.
  const std::size_t start = i;
  int depth = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == '"') {
      readString(s, i);
      continue;
    }
    if (c == '[' || c == '{') ++depth;
    if (c == ']' || c == '}') {
      // A closer at depth 0 belongs to the enclosing object or array, so it is left unconsumed for
      // the caller.
      if (depth == 0) break;
      --depth;
    }
    if (c == ',' && depth == 0) break;
    ++i;
    // The closer that brings a nested value back to depth 0 has just been consumed, and it ends
    // the value.
    if (depth == 0 && (c == ']' || c == '}')) break;
  }
  std::string raw = s.substr(start, i - start);
  while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\r')) raw.pop_back();
  return raw;
}

// Parses one object into a key-to-text map and leaves i after its '}'. It throws on a missing
// brace, key or colon. A comma between members is skipped when present but not required.
std::map<std::string, std::string> readObject(const std::string& s, std::size_t& i) {
  std::map<std::string, std::string> fields;
  skipBlanks(s, i);
  if (i >= s.size() || s[i] != '{') throw std::runtime_error("not an object");
  ++i;
  for (;;) {
    skipBlanks(s, i);
    if (i < s.size() && s[i] == '}') {
      ++i;
      return fields;
    }
    if (i >= s.size() || s[i] != '"') throw std::runtime_error("expected a key");
    std::string key = readString(s, i);
    skipBlanks(s, i);
    if (i >= s.size() || s[i] != ':') throw std::runtime_error("expected a colon");
    ++i;
    skipBlanks(s, i);
    // A repeated key overwrites the earlier value, so the last one wins.
    fields[key] = i < s.size() && s[i] == '"' ? readString(s, i) : readRaw(s, i);
    skipBlanks(s, i);
    if (i < s.size() && s[i] == ',') ++i;
  }
}

// The objects of a JSON array of objects.
std::vector<std::map<std::string, std::string>> readObjects(const std::string& array) {
  std::vector<std::map<std::string, std::string>> objects;
  std::size_t i = 0;
  skipBlanks(array, i);
  if (i >= array.size() || array[i] != '[') return objects;
  ++i;
  for (;;) {
    skipBlanks(array, i);
    if (i >= array.size() || array[i] != '{') return objects;
    objects.push_back(readObject(array, i));
    skipBlanks(array, i);
    if (i < array.size() && array[i] == ',') ++i;
  }
}

}  // namespace

std::optional<TranscriptLine> parseTranscriptLine(const std::string& line) {
  try {
    std::size_t i = 0;
    TranscriptLine parsed{readObject(line, i), line};
    return parsed;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// Copies, in transcript order, every line whose event equals the argument.
std::vector<TranscriptLine> HeadlessResult::events(const std::string& event) const {
  std::vector<TranscriptLine> found;
  for (const TranscriptLine& l : lines) {
    if (l.event() == event) found.push_back(l);
  }
  return found;
}

// Returns the first "message" line whose text contains part as a substring; an empty part matches
// the first message.
std::optional<TranscriptLine> HeadlessResult::message(const std::string& part) const {
  for (const TranscriptLine& l : lines) {
    if (l.event() == "message" && l.text().find(part) != std::string::npos) return l;
  }
  return std::nullopt;
}

int HeadlessResult::transcriptExitCode() const {
  // Returns -1 when the transcript does not end with an exit event, for example after a timeout
  // kill. std::stoi throws if the "code" field is not numeric.
  if (lines.empty() || lines.back().event() != "exit") return -1;
  return std::stoi(lines.back().get("code"));
}

// Each state line in order adds one value for each control whose id matches, so the vector holds
// one entry per dump of that control. A dump without the key adds an empty string.
std::vector<std::string> HeadlessResult::dumps(const std::string& id, const std::string& key) const {
  std::vector<std::string> values;
  for (const TranscriptLine& l : lines) {
    if (l.event() != "state") continue;
    for (const auto& control : readObjects(l.get("controls"))) {
      auto found = control.find("id");
      if (found == control.end() || found->second != id) continue;
      auto value = control.find(key);
      values.push_back(value == control.end() ? std::string() : value->second);
    }
  }
  return values;
}

std::string HeadlessResult::dumped(const std::string& id, const std::string& key) const {
  const std::vector<std::string> values = dumps(id, key);
  // The last dump wins. An empty result means either that the control was never dumped or that the
  // value was empty.
  return values.empty() ? std::string() : values.back();
}

HeadlessResult runHeadlessProgram(const Sandbox& sandbox, const HeadlessRun& run) {
  // The work folder lies below the sandbox prefix and the start folder below drive C; both are
  // created if absent.
  const fs::path work = sandbox.prefix() / run.robotDir;
  fs::create_directories(work);
  const fs::path startDir = sandbox.driveC() / run.startDir;
  fs::create_directories(startDir);
  const fs::path script = work / "script.txt";
  const fs::path transcript = work / "transcript.jsonl";
  const fs::path errors = work / "stderr.txt";
  // The temporary stream is flushed and closed at the end of this statement, before the child
  // starts.
  std::ofstream(script, std::ios::binary | std::ios::trunc) << run.script;

  HeadlessResult result;
  std::vector<std::string> args = run.wrapper;
  // The native command is the wrapper's words, then the executable, script and transcript paths.
  for (const fs::path& a : {run.executable, script, transcript}) args.push_back(a.string());
  fs::path dir = startDir;
  std::optional<WineStage> wine;
  // Under Wine the arguments are rebuilt from the wrapper: the stage's command replaces the
  // executable, the two paths go through wineHostPath, and the stage chooses the start folder.
  if (auto program = wineProgramFor(run)) {
    wine.emplace(*program, sandbox);
    args = run.wrapper;
    for (std::string& word : wine->command()) args.push_back(std::move(word));
    args.push_back(wineHostPath(script));
    args.push_back(wineHostPath(transcript));
    dir = wine->startDir(run.startDir);
  }
  {
    // Its own process group, so that a wrapper and the program end together.
    ChildProcess program(std::move(args), ChildOptions{.dir = dir, .errorFile = errors, .ownGroup = true});
    // waitExit returns -1 once the limit passes, and the child is then killed. exitCode is set
    // only on a normal exit, so a child ended by a signal leaves it at its default.
    const int status = program.waitExit(run.limit);
    result.timedOut = status == -1;
    if (result.timedOut) program.kill();
    else if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  }
  // The Wine stage is torn down only after the child's scope has ended, and before the output
  // files are read.
  wine.reset();
  result.transcript = ReadHostFile(transcript);
  result.errors = ReadHostFile(errors);
  std::istringstream in(result.transcript);
  for (std::string line; std::getline(in, line);) {
    // Lines that do not parse are dropped, so lines can hold fewer entries than the transcript
    // has.
    if (auto parsed = parseTranscriptLine(line)) result.lines.push_back(std::move(*parsed));
  }
  return result;
}

}  // namespace vl::test
