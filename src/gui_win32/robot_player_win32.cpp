#include "gui_win32/robot_player_win32.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <cctype>
#include <stdexcept>

#include "gui_win32/smoke_actions_win32.h"
#include "platform/ui_headless/answer_rules.h"
#include "platform/ui_headless/robot_script.h"
#include "platform/ui_win32/win32_backend.h"

namespace vl::gui {
namespace {

// The window a person would act on now: the top-most, waiting for input,
// with no message box over it.
ui::Window* waitingWindow() {
  if (!ui::win32::waitingForInput() || messageBox() || ui::openWindows().empty()) return nullptr;
  ui::Window* top = ui::openWindows().back();
  return isTop(std::string(top->name()).c_str()) ? top : nullptr;
}

// A control named by identifier or by number, 0 when the window has none.
int controlOf(const ui::Window& w, const std::string& name) {
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name[0]))) {
    const int n = std::stoi(name);
    return n >= 1 && n <= w.count() ? n : 0;
  }
  return w.number(name);
}

HWND nativeOf(ui::Window& w, int n) { return static_cast<HWND>(ui::win32::nativeControl(w, n)); }

// Selects the entry, types the text over what it holds, and leaves it.
void typeInto(ui::Window& w, HWND entry, const std::string& text) {
  SetFocus(entry);
  SendMessageA(entry, EM_SETSEL, 0, -1);
  typeKeys(text.c_str());
  HWND frame = static_cast<HWND>(ui::win32::nativeFrame(w));
  HWND next = GetNextDlgTabItem(frame, entry, FALSE);
  SetFocus(next && next != entry ? next : frame);
}

ui::Button buttonOf(int id) { return id == IDYES ? ui::Button::Yes : id == IDNO ? ui::Button::No : ui::Button::Ok; }
int idOf(ui::Button button) { return button == ui::Button::Yes ? IDYES : button == ui::Button::No ? IDNO : IDOK; }

// The box as the answer rules see it: its text, its buttons, its default.
ui::MessageBoxRequest requestOf(HWND box) {
  ui::MessageBoxRequest request{.caption = shown(box), .text = boxText(box), .buttons = {}};
  for (int id : {IDOK, IDYES, IDNO}) {
    if (GetDlgItem(box, id)) request.buttons.push_back(buttonOf(id));
  }
  const LRESULT def = SendMessageA(box, DM_GETDEFID, 0, 0);
  request.defaultButton = HIWORD(def) == DC_HASDEFID ? buttonOf(LOWORD(def))
                          : request.buttons.empty()  ? ui::Button::Ok
                                                     : request.buttons.front();
  return request;
}

}  // namespace

struct RobotPlayer::State {
  SmokeLog& log;
  std::vector<ui::ScriptCommand> commands;
  ui::AnswerRules rules;
  int boxes = 0;

  SmokeStep step(const ui::ScriptCommand& c);
  void act(const ui::ScriptCommand& c);
};

void RobotPlayer::State::act(const ui::ScriptCommand& c) {
  ui::Window* w = waitingWindow();
  const int n = w && !c.args.empty() ? controlOf(*w, c.args[0]) : 0;
  HWND target = n ? nativeOf(*w, n) : nullptr;
  if (c.verb == "close") {
    if (w) PostMessageA(static_cast<HWND>(ui::win32::nativeFrame(*w)), WM_CLOSE, 0, 0);
    return;
  }
  // A tab is a part of its sheet's native control, not a window of its own.
  if (n && c.verb == "press" && w->control(n).desc->kind == ui::ControlKind::Tab) {
    return showTab(log, std::string(w->name()).c_str(), c.args[0].c_str());
  }
  if (!target) return log.check(false, "no native control for: " + c.source);
  if (c.verb == "type") return typeInto(*w, target, c.args.size() > 1 ? c.args[1] : "");
  if (c.verb == "focus") return (void)SetFocus(target);
  if (c.verb == "select") {
    const int row = c.args.size() > 1 ? std::stoi(c.args[1]) - 1 : 0;
    ListView_SetItemState(target, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    return;
  }
  SendMessageA(target, BM_CLICK, 0, 0);
}

SmokeStep RobotPlayer::State::step(const ui::ScriptCommand& c) {
  const std::string what = "line " + std::to_string(c.line) + ": " + c.source;
  if (c.verb == "answer") {
    return {what, {}, [this, c] {
              rules.add({ui::parseButton(c.args.at(0)), c.args.size() > 1 ? c.args[1] : std::string()});
            }};
  }
  if (c.verb == "wait") {
    const std::string name = c.args.at(0);
    return {what, [name] { return waitingWindow() && isTop(name.c_str()); }, {}};
  }
  for (const char* verb : {"type", "press", "focus", "close", "select"}) {
    if (c.verb == verb) return {what, [] { return waitingWindow() != nullptr; }, [this, c] { act(c); }};
  }
  throw ui::ScriptError("script line " + std::to_string(c.line) + ": not played on the system's windows: " + c.verb);
}

RobotPlayer::RobotPlayer(SmokeLog& log, std::string_view script) : state_(std::make_unique<State>(State{log, {}, {}})) {
  state_->commands = ui::parseScript(script);
}

RobotPlayer::~RobotPlayer() = default;

std::vector<SmokeStep> RobotPlayer::steps() {
  std::vector<SmokeStep> steps;
  for (const ui::ScriptCommand& c : state_->commands) steps.push_back(state_->step(c));
  return steps;
}

void RobotPlayer::answerBoxes() {
  HWND box = messageBox();
  // A mark on the box itself: a later box may get the same handle.
  if (!box || GetPropA(box, "vl-answered")) return;
  SetPropA(box, "vl-answered", reinterpret_cast<HANDLE>(1));
  const ui::MessageBoxRequest request = requestOf(box);
  std::string text = request.text;
  for (char& ch : text) ch = ch == '\n' ? '|' : ch == '\r' ? ' ' : ch;
  const ui::Button answer = state_->rules.choose(request);
  state_->log.note("box: " + request.caption + ": " + text + " -> " + ui::buttonName(answer));
  RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);  // painted for the picture
  state_->log.screenshot("robot-box-" + std::to_string(++state_->boxes));
  PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(idOf(answer)), 0);
}

}  // namespace vl::gui
