/*
 * Builds the transcript's state line from a window's controls. stateLine collects one object per
 * control from controlJson, which adds the value, visibility and flags, and for list boxes splices
 * in the rows, marks and selected row from listJson. A masked entry shows one asterisk per
 * character instead of its text.
 */
#include "platform/ui_headless/state_dump.h"

namespace vl::ui {
namespace {

// Only these kinds carry a value of their own; a radio's value is derived from its group below.
bool hasValue(ControlKind kind) {
  return kind == ControlKind::CheckBox || kind == ControlKind::OptionGroup || kind == ControlKind::ProgressBar;
}

std::string listJson(const ControlState& c) {
  std::string rows = "[";
  for (const ListRow& row : c.rows) {
    if (rows.size() > 1) rows += ",";
    std::string columns = "[";
    for (const std::string& col : row.columns) {
      if (columns.size() > 1) columns += ",";
      columns += jsonString(col);
    }
    rows += JsonLine().add("icon", row.icon).addRaw("columns", columns + "]").str();
  }
  std::string marks = "[";
  for (std::size_t i = 0; i < c.marks.size(); ++i) {
    if (i > 0) marks += ",";
    marks += c.marks[i] ? "1" : "0";
  }
  // Starts with a comma so that it can be spliced straight into an object that already has
  // members.
  return ",\"rows\":" + rows + "],\"marks\":" + marks + "],\"selected\":" + std::to_string(c.selectedRow);
}

std::string controlJson(const Window& w, int n) {
  const ControlState& c = w.control(n);
  JsonLine line;
  line.add("id", c.desc->id).add("number", n).add("kind", kindName(c.desc->kind)).add("text", screenText(w, n));
  if (hasValue(c.desc->kind)) line.add("value", c.value);
  if (c.desc->kind == ControlKind::Radio && c.parent != 0) {
    // The group's value names the chosen radio: with group value 2, the radio whose own value is 2
    // reports 1 and the others report 0.
    line.add("value", w.control(c.parent).value == c.desc->value ? 1 : 0);  // 1: the chosen one
  }
  line.add("visible", w.visible(n)).add("enabled", w.enabled(n));
  line.add("required", c.has(kRequired)).add("readonly", c.has(kReadOnly));
  std::string json = line.str();
  // Goes in just before the closing brace of the finished object.
  if (c.desc->kind == ControlKind::ListBox) json.insert(json.size() - 1, listJson(c));
  return json;
}

}  // namespace

std::string screenText(const Window& window, int n) {
  const ControlState& c = window.control(n);
  if (c.desc->kind == ControlKind::Entry && c.has(kMasked)) return std::string(c.text.size(), '*');
  return c.text;
}

JsonLine stateLine(const Window& window, const std::vector<int>& controls) {
  std::string list = "[";
  auto add = [&](int n) {
    if (list.size() > 1) list += ",";
    list += controlJson(window, n);
  };
  if (controls.empty()) {
    // Controls are numbered from 1 through count().
    for (int n = 1; n <= window.count(); ++n) add(n);
  } else {
    for (int n : controls) add(n);
  }
  return JsonLine().add("event", "state").add("window", window.name()).addRaw("controls", list + "]");
}

}  // namespace vl::ui
