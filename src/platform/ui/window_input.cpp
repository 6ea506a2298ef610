// What a person does to a window, turned into the events the program sees.
// The headless robot calls these for its script lines; the wx backend calls
// them from the native controls' handlers.
#include <cctype>

#include "platform/ui/backend.h"
#include "platform/ui/window.h"

namespace vl::ui {
namespace {

char upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

std::string describe(const ControlState& c) {
  return std::string(kindName(c.desc->kind)) + " " + std::string(c.desc->id) + " (" + std::to_string(c.number) + ")";
}

}  // namespace

// Walks from the control up through its parents and reports the first hidden, unshown-tab or
// disabled link; hidden is tested before the tab, and the tab before disabled, at each level.
std::string Window::cannotAct(int control) const {
  const ControlState& target = this->control(control);
  for (int n = control; n != 0; n = this->control(n).parent) {
    const ControlState& c = this->control(n);
    if (c.has(kHidden)) return describe(target) + (n == control ? " is hidden" : " lies in hidden " + describe(c));
    // The tab test skips the target itself, so only controls lying on a tab its sheet does not
    // show are refused.
    if (c.desc->kind == ControlKind::Tab && c.parent != 0 && this->control(c.parent).shownTab != n && n != control) {
      return describe(target) + " lies on " + describe(c) + ", which is not shown: press that tab first";
    }
    if (c.has(kDisabled)) {
      return describe(target) + (n == control ? " is disabled" : " lies in disabled " + describe(c));
    }
  }
  return "";
}

std::string Window::userFocus(int control) {
  if (std::string why = cannotAct(control); !why.empty()) return why;
  // Focusing the control that already has the focus queues no second Selected.
  if (focus_ == control) return "";
  moveFocus(control);
  queue({EventKind::Selected, control});
  return "";
}

std::string Window::userType(int control, std::string_view typed) {
  const ControlState& c = this->control(control);
  if (c.desc->kind != ControlKind::Entry) return describe(c) + " is not an entry";
  if (c.has(kReadOnly)) return describe(c) + " is read-only";
  if (std::string why = userFocus(control); !why.empty()) return why;
  std::string text;
  for (char key : typed) {
    // Upper case applies to every key; capitalising applies only to the first key and any key
    // after a space, so "ab cd" becomes "Ab Cd".
    if (c.has(kUpperCase) || (c.has(kCapitalised) && (text.empty() || text.back() == ' '))) key = upper(key);
    if (!acceptsChar(c.picture, text, key)) {
      // A refused key leaves the keys typed before it on screen, but the variable is not updated
      // and Accepted is not queued.
      setScreenText(at(control), text);
      queue({EventKind::Rejected, control});
      return "";
    }
    // A full field takes no more keys and keeps what was typed; a number
    // refuses the extra digit audibly.
    if (!fitsText(c.picture, text)) {
      // With "@n2", typing "123" keeps "12", beeps and still ends with Accepted.
      if (c.picture.isNumber()) beep();
      break;
    }
    text += key;
  }
  setScreenText(at(control), text);
  // The screen text is set first because update() reads the variable's new value from it.
  update(control);
  queue({EventKind::Accepted, control});
  return "";
}

std::string Window::userPress(int control) {
  ControlState& c = at(control);
  const ControlKind kind = c.desc->kind;
  if (kind == ControlKind::Tab) {
    // A tab can act only when its sheet can; the tab's own hidden and disabled flags are then
    // checked here, since cannotAct skips them for the target.
    if (std::string why = cannotAct(c.parent != 0 ? c.parent : control); !why.empty()) return why;
    if (c.has(kHidden) || c.has(kDisabled)) return describe(c) + (c.has(kHidden) ? " is hidden" : " is disabled");
    ControlState& sheet = at(c.parent);
    if (sheet.shownTab == control) return "";
    // TabChanging is queued before the sheet shows the new tab, and NewSelection after it;
    // pressing a tab does not move the focus.
    queue({EventKind::TabChanging, sheet.number});
    showTabOf(control);
    queue({EventKind::NewSelection, sheet.number});
    return "";
  }
  if (kind != ControlKind::Button && kind != ControlKind::CheckBox && kind != ControlKind::Radio) {
    return describe(c) + " cannot be pressed";
  }
  if (std::string why = userFocus(control); !why.empty()) return why;
  if (kind == ControlKind::Button) {
    // A kChecksRequired button flags its Accepted so that the required-entries check runs before
    // the event is handed out.
    queue({EventKind::Accepted, control}, c.has(kChecksRequired));
  } else if (kind == ControlKind::CheckBox) {
    // The ticked value is the description's value, or 1 when that is 0; with a value of 5, one
    // press stores 5 and shows 1, and a second press stores 0.
    const long long ticked = c.desc->value != 0 ? c.desc->value : 1;
    const long long now = c.value != 0 ? 0 : ticked;
    c.binding.setNumber(now);
    setValue(c, now != 0 ? 1 : 0);
    queue({EventKind::Accepted, control});
  } else if (c.parent != 0) {
    ControlState& group = at(c.parent);
    // Choosing the radio that is already chosen only moves the focus; otherwise the group takes
    // the radio's value and Accepted is queued for the radio, then for the group.
    if (group.value == c.desc->value) return "";
    group.binding.setNumber(c.desc->value);
    setValue(group, c.desc->value);
    queue({EventKind::Accepted, control});
    queue({EventKind::Accepted, group.number});
  }
  return "";
}

void Window::userClose() { queue({EventKind::CloseWindow, 0}); }

std::string Window::userSelectRow(int control, int row) {
  ControlState& c = at(control);
  if (c.desc->kind != ControlKind::ListBox) return describe(c) + " is not a list box";
  // Valid rows are 1 to the number of stored rows; choosing the row already selected only focuses
  // the list.
  if (row < 1 || row > static_cast<int>(c.rows.size())) return describe(c) + " has no row " + std::to_string(row);
  if (std::string why = userFocus(control); !why.empty()) return why;
  if (c.selectedRow == row) return "";
  selectRow(control, row);
  queue({EventKind::NewSelection, control});
  return "";
}

std::string Window::userMarkRow(int control, int row, bool on) {
  ControlState& c = at(control);
  // The row is selected, with its events, before the marks are checked; the source stores the mark
  // and displayList reads it back.
  if (std::string why = userSelectRow(control, row); !why.empty()) return why;
  if (!c.marksOn || !c.list.setMark) return describe(c) + " has no row marks";
  c.list.setMark(row, on);
  displayList(c);
  return "";
}

}  // namespace vl::ui
