/*
 * Drives windows from a script instead of a person: whenever a window waits for input, script
 * lines are performed in order until one of them acts on that window. Answer lines add message-box
 * rules, wait lines check which window is waiting, and dump lines write state to the transcript. A
 * failure is stored once and thrown as RobotAbort; later waits throw it again, and unfinished()
 * reports it or the first line left over. During blocking work, yieldToWindows runs the lines
 * after a wait-progress once a progress bar on the named window has moved. Opens, closes, text,
 * progress, message boxes and beeps are written as JSON lines.
 */
#include "platform/ui_headless/headless_backend.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/window.h"
#include "platform/ui_headless/state_dump.h"

namespace vl::ui {
namespace {

// A plain number of a few digits, else 0 (never a valid control or row).
int smallNumber(const std::string& text) {
  // At most five digits keeps stoi within int range; "12" gives 12, while "123456", "-1" and ""
  // give 0.
  const bool digits = !text.empty() && text.size() < 6 &&
                      std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
  return digits ? std::stoi(text) : 0;
}

// A leading "?" marks a control identifier; a reference that is neither this nor a positive number
// is taken as a window name.
bool isControlRef(const std::string& ref) { return !ref.empty() && (ref[0] == '?' || smallNumber(ref) > 0); }

}  // namespace

HeadlessBackend::HeadlessBackend(std::vector<ScriptCommand> script, Transcript& transcript, RobotOptions options)
    : script_(std::move(script)), transcript_(transcript), options_(std::move(options)) {}

void HeadlessBackend::kick() {
  if (watchdog_) watchdog_->kick();
}

void HeadlessBackend::takeLeadingAnswers() {
  while (next_ < script_.size() && script_[next_].verb == "answer") addAnswer(script_[next_++]);
}

void HeadlessBackend::addAnswer(const ScriptCommand& cmd) {
  // The text argument is optional; leaving it out gives a rule that matches any box, and an
  // unknown button name makes parseButton throw.
  rules_.add({parseButton(cmd.args[0]), cmd.args.size() > 1 ? cmd.args[1] : std::string()});
}

std::string HeadlessBackend::unfinished() const {
  // Answer lines left at the end do not count as unfinished; only the first remaining line of any
  // other kind is reported.
  if (!failure_.empty()) return failure_;
  for (std::size_t i = next_; i < script_.size(); ++i) {
    const ScriptCommand& cmd = script_[i];
    if (cmd.verb == "answer") continue;
    return "script line " + std::to_string(cmd.line) + " (" + cmd.source + "): the program ended first";
  }
  return "";
}

void HeadlessBackend::fail(const ScriptCommand& cmd, const std::string& why) {
  failure_ = "script line " + std::to_string(cmd.line) + " (" + cmd.source + "): " + why;
  // fail always throws, so no code after a call to it runs.
  throw RobotAbort{failure_};
}

void HeadlessBackend::waitForInput(Window& window) {
  kick();
  if (!failure_.empty()) throw RobotAbort{failure_};
  while (next_ < script_.size()) {
    // Answer, wait and dump lines return false, so the loop goes on to the next line; a line that
    // acts returns true and gives control back to the program.
    if (perform(window, script_[next_++])) return;
  }
  // The script has nothing more to do: close what waits, as a person walking
  // away would, and give the program one bound to end.
  if (watchdog_) watchdog_->finalDeadline();
  // userClose queues CloseWindow, so the program's accept loop can end.
  window.userClose();
}

const ScriptCommand* HeadlessBackend::awaitedProgress() const {
  return next_ < script_.size() && script_[next_].verb == "wait-progress" ? &script_[next_] : nullptr;
}

// The robot's turn during a blocking operation: only once the awaited window
// showed progress, and only on that window while it is the top-most one.
void HeadlessBackend::yieldToWindows() {
  const ScriptCommand* awaited = awaitedProgress();
  // progressMoved_ is set by controlChanged for the awaited window; it is cleared below, so each
  // wait-progress needs fresh movement.
  if (!awaited || !progressMoved_ || !failure_.empty() || openWindows().empty()) return;
  Window& top = *openWindows().back();
  if (!sameIdentifier(top.name(), awaited->args[0])) return;
  // Skips the wait-progress line itself, then runs lines until the next wait-progress or until a
  // line acts on the top window.
  ++next_;
  progressMoved_ = false;
  while (next_ < script_.size() && script_[next_].verb != "wait-progress") {
    if (perform(top, script_[next_++])) return;
  }
}

int HeadlessBackend::resolve(const Window& window, const ScriptCommand& cmd, const std::string& ref) {
  // Any result outside 1 to the control count fails, naming the reference as written.
  const int n = ref.empty() || ref[0] != '?' ? smallNumber(ref) : window.number(ref);
  if (n < 1 || n > window.count()) fail(cmd, "window " + std::string(window.name()) + " has no control " + ref);
  return n;
}

// True when the line acted on the window, so that the program runs again.
bool HeadlessBackend::perform(Window& window, const ScriptCommand& cmd) {
  if (cmd.verb == "answer") {
    addAnswer(cmd);
  } else if (cmd.verb == "wait") {
    if (!sameIdentifier(window.name(), cmd.args[0])) {
      fail(cmd, "window " + std::string(window.name()) + " is waiting for input, not " + cmd.args[0]);
    }
  } else if (cmd.verb == "wait-progress") {
    // Reaching wait-progress while the window already waits for input means the program finished
    // its work without showing progress there.
    fail(cmd, "window " + std::string(window.name()) + " is waiting for input; no progress was shown on " +
                  cmd.args[0] + " while the program worked");
  } else if (cmd.verb == "dump") {
    dump(window, cmd);
  } else {
    if (std::string why = act(window, cmd); !why.empty()) fail(cmd, why);
    return true;
  }
  return false;
}

// What a person does for the line; "" or why it cannot be done.
std::string HeadlessBackend::act(Window& window, const ScriptCommand& cmd) {
  const std::vector<std::string>& a = cmd.args;
  if (cmd.verb == "close") {
    window.userClose();
    return "";
  }
  if (cmd.verb == "access-code") {
    if (!options_.accessCode) fail(cmd, "no access code procedure is installed");
    // Without an argument, the access code is typed into the focused control; 0 means no control
    // has the focus.
    const int n = a.empty() ? window.focus() : resolve(window, cmd, a[0]);
    if (n == 0) fail(cmd, "no control of " + std::string(window.name()) + " has the focus");
    return window.userType(n, options_.accessCode());
  }
  const int n = resolve(window, cmd, a[0]);
  if (cmd.verb == "type") return window.userType(n, a[1]);
  if (cmd.verb == "press") return window.userPress(n);
  if (cmd.verb == "focus") return window.userFocus(n);
  // A second argument that is not a small number gives row 0, which userSelectRow refuses.
  const int row = smallNumber(a[1]);
  if (cmd.verb == "select") return window.userSelectRow(n, row);
  const std::vector<bool>& marks = window.control(n).marks;
  // A click toggles the mark: a row outside the stored marks counts as unticked, so it gets
  // ticked.
  const bool ticked = row >= 1 && row <= static_cast<int>(marks.size()) && marks[static_cast<std::size_t>(row - 1)];
  return window.userMarkRow(n, row, !ticked);  // "mark": a click toggles
}

void HeadlessBackend::dump(Window& window, const ScriptCommand& cmd) {
  const std::string& target = cmd.args[0];
  if (isControlRef(target)) {
    transcript_.write(stateLine(window, {resolve(window, cmd, target)}));
    return;
  }
  const Window* named = findOpenWindow(target);
  if (!named) fail(cmd, "no open window " + target);
  // A named window is dumped with an empty control list.
  transcript_.write(stateLine(*named, {}));
}

void HeadlessBackend::windowOpened(Window& window) {
  transcript_.write(JsonLine().add("event", "open").add("window", window.name()).add("caption", window.desc().caption));
}

void HeadlessBackend::windowClosed(Window& window) {
  transcript_.write(JsonLine().add("event", "close").add("window", window.name()));
}

void HeadlessBackend::controlChanged(Window& window, int control, Change change) {
  const ControlState& c = window.control(control);
  // Text changes are reported only for bound Text controls, not for entries.
  if (change == Change::Text && c.desc->kind == ControlKind::Text && c.binding.bound()) {
    transcript_.write(JsonLine()
                          .add("event", "text")
                          .add("window", window.name())
                          .add("control", c.desc->id)
                          .add("text", screenText(window, control)));
  } else if (change == Change::Value && c.desc->kind == ControlKind::ProgressBar) {
    const ScriptCommand* awaited = awaitedProgress();
    // Progress counts toward the awaited wait-progress only on the window it names.
    if (awaited && sameIdentifier(window.name(), awaited->args[0])) progressMoved_ = true;
    transcript_.write(
        JsonLine().add("event", "progress").add("window", window.name()).add("control", c.desc->id).add("value", c.value));
  }
}

Button HeadlessBackend::showMessageBox(const MessageBoxRequest& request) {
  // Once a failure is stored, the rules are ignored and the box gets its default button.
  const Button answer = failure_.empty() ? rules_.choose(request) : request.defaultButton;
  std::string buttons = "[";
  for (Button b : request.buttons) {
    // Size greater than 1 means a button already follows the opening bracket, so a comma is needed
    // first.
    if (buttons.size() > 1) buttons += ",";
    buttons += jsonString(buttonName(b));
  }
  transcript_.write(JsonLine()
                        .add("event", "message")
                        .add("caption", request.caption)
                        .add("text", request.text)
                        .add("icon", iconName(request.icon))
                        .add("beep", request.beep)
                        .addRaw("buttons", buttons + "]")
                        .add("default", buttonName(request.defaultButton))
                        .add("answer", buttonName(answer)));
  return answer;
}

void HeadlessBackend::beep() { transcript_.write(JsonLine().add("event", "beep")); }

}  // namespace vl::ui
