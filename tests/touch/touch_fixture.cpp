/*
 * Implements the touch fixture. Each test writes a frozen-clock platform.ini into its sandbox,
 * plays a robot script against a program through runHeadless, and then reads the JSON-lines
 * transcript back with plain string searches. StepBackend instead hands queued steps to each
 * window that waits.
 */
#include "touch_fixture.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace vl::touch::test {
namespace {

// The JSON string that starts at `at` (just after its opening quote).
std::string jsonStringAt(const std::string& line, std::size_t at) {
  std::string out;
  for (std::size_t i = at; i < line.size() && line[i] != '"'; ++i) {
    if (line[i] != '\\') {
      out += line[i];
      continue;
    }
    const char e = line[++i];
    if (e == 'u') {
      out += static_cast<char>(std::stoi(line.substr(i + 1, 4), nullptr, 16));
      i += 4;
    } else {
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
  }
  return out;
}

}  // namespace

TouchTest::TouchTest() {
  // Written before any run, so every run sees the same day. iniText reads the same file back as
  // drive_c/VLSInet.INI.
  sandbox.writePlatformIni(kFrozenClock);
  state.IniPath = "C:\\VLSInet.INI";
}

int TouchTest::run(const std::string& text, const std::function<void()>& program) {
  // The temporary stream is flushed and closed at the end of this statement, before runHeadless
  // reads the script.
  std::ofstream(script) << text;
  ui::RobotOptions options;
  options.stallTimeout = std::chrono::seconds(10);
  // The robot is given the frozen day's code as text, which matches the clock written above.
  options.accessCode = [] { return std::to_string(kFrozenDayCode); };
  return ui::runHeadless(
      script.string(), transcriptFile.string(),
      [&program] {
        program();
        return 0;
      },
      options);
}

std::vector<std::string> TouchTest::transcript() const {
  std::ifstream in(transcriptFile);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> TouchTest::linesWith(const std::vector<std::string>& pieces) const {
  std::vector<std::string> found;
  for (const std::string& line : transcript()) {
    bool all = true;
    for (const std::string& piece : pieces) all = all && line.find(piece) != std::string::npos;
    if (all) found.push_back(line);
  }
  return found;
}

std::vector<std::string> TouchTest::shown(const std::string& id) const {
  std::vector<std::string> texts;
  const std::string idField = "\"id\":\"" + id + "\"";
  for (const std::string& line : linesWith({"\"event\":\"state\"", idField})) {
    // The search for "text" starts at the id, so a line's earlier fields are skipped. The 8 skips
    // the eight characters of "text":" to reach the string itself.
    const std::size_t text = line.find("\"text\":\"", line.find(idField));
    texts.push_back(jsonStringAt(line, text + 8));
  }
  return texts;
}

std::string presses(const std::string& ids) {
  std::istringstream in(ids);
  std::string lines;
  // For example, "ONE TWO" gives "press ?ONE\npress ?TWO\n".
  for (std::string id; in >> id;) lines += "press ?" + id + "\n";
  return lines;
}

void StepBackend::waitForInput(ui::Window& w) {
  // A wait with no step left ends the test with an exception.
  if (steps_.empty()) throw std::runtime_error("window " + std::string(w.name()) + " waits, but no step is left");
  // The step is taken off the queue before it runs, so a window that the step itself makes wait
  // receives the next step.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(w);
}

}  // namespace vl::touch::test
