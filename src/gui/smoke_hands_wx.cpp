/*
 * Drives the wx backend's real controls for the smoke steps. Each call finds a runtime window by
 * name and maps a control number to its native wx control. It then reads that control or sends a
 * simulated pointer or key event to it. When a window or control is missing, actions do nothing
 * and reads give "", -1 or false.
 */
#include "gui/smoke_hands_wx.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>

#include "platform/ui_wx/wx_backend.h"

namespace vl::gui {
namespace {

// One simulator, made on first use, serves every click, row choice and keystroke.
wxUIActionSimulator& simulator() {
  static wxUIActionSimulator sim;
  return sim;
}

// Clicks the centre of the control's screen rectangle: a rectangle at x 100 with width 80 gets the
// pointer at x 140.
void clickAt(wxWindow* target) {
  const wxRect r = target->GetScreenRect();
  simulator().MouseMove(r.x + r.width / 2, r.y + r.height / 2);
  simulator().MouseClick();
}

wxWindow* nativeOf(const char* name, const char* id) {
  ui::Window* w = ui::findOpenWindow(name);
  return w && w->number(id) ? ui::wxb::nativeControl(*w, w->number(id)) : nullptr;
}

// The box is the first top-level window named "vl-message-box" that is shown on screen.
wxTopLevelWindow* messageBox() {
  for (wxWindow* w : wxTopLevelWindows) {
    if (w->GetName() == "vl-message-box" && w->IsShownOnScreen()) return static_cast<wxTopLevelWindow*>(w);
  }
  return nullptr;
}

wxListCtrl* listOf(ui::Window& window, int list) { return dynamic_cast<wxListCtrl*>(ui::wxb::nativeControl(window, list)); }

}  // namespace

bool WxHands::isTop(const char* name) {
  const auto& open = ui::openWindows();
  if (open.empty() || !ui::sameIdentifier(open.back()->name(), name)) return false;
  wxWindow* frame = ui::wxb::nativeFrame(*open.back());
  return frame && frame->IsShownOnScreen();
}

void WxHands::click(const char* name, const char* id) {
  if (wxWindow* target = nativeOf(name, id)) clickAt(target);
}

void WxHands::typeKeys(const char* keys) { simulator().Text(keys); }

std::string WxHands::entryShows(const char* name, const char* id) {
  auto* entry = dynamic_cast<wxTextCtrl*>(nativeOf(name, id));
  return entry ? entry->GetValue().ToStdString() : "";
}

void WxHands::selectAllOf(const char* name, const char* id) {
  if (auto* entry = dynamic_cast<wxTextCtrl*>(nativeOf(name, id))) entry->SelectAll();
}

bool WxHands::boxShown() { return messageBox() != nullptr; }

std::string WxHands::boxCaption() {
  wxTopLevelWindow* box = messageBox();
  return box ? box->GetTitle().ToStdString() : "";
}

std::string WxHands::boxText() {
  wxTopLevelWindow* box = messageBox();
  // The first static text child is taken as the message. With no box the loop runs over an empty
  // list and gives "".
  for (wxWindow* child : box ? box->GetChildren() : wxWindowList()) {
    if (auto* t = dynamic_cast<wxStaticText*>(child)) return t->GetLabel().ToStdString();
  }
  return "";
}

void WxHands::pressBoxOk() {
  wxTopLevelWindow* box = messageBox();
  for (wxWindow* child : box ? box->GetChildren() : wxWindowList()) {
    // Only a button labelled exactly "OK" is pressed; without one nothing happens.
    if (auto* b = dynamic_cast<wxButton*>(child); b && b->GetLabel() == "OK") return clickAt(b);
  }
}

int WxHands::listRows(ui::Window& window, int list) {
  wxListCtrl* native = listOf(window, list);
  return native ? native->GetItemCount() : -1;
}

bool WxHands::rowMarked(ui::Window& window, int list, int row) {
  wxListCtrl* native = listOf(window, list);
  // Runtime rows count from 1 and wx items from 0, so row 1 is item 0.
  return native && native->IsItemChecked(row - 1);
}

void WxHands::chooseRow(ui::Window& window, int list, int row) {
  wxListCtrl* native = listOf(window, list);
  wxRect r;
  // The item rectangle is in client coordinates, so its centre goes through ClientToScreen before
  // the pointer moves there.
  if (!native || !native->GetItemRect(row - 1, r)) return;
  simulator().MouseMove(native->ClientToScreen(wxPoint(r.x + r.width / 2, r.y + r.height / 2)));
  simulator().MouseClick();
}

}  // namespace vl::gui
