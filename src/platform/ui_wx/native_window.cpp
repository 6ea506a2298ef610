// Opening, placing and closing the native window, and mirroring the runtime's
// control state onto it.
#include "platform/ui_wx/native_window.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "platform/ui/screen_fit.h"
#include "platform/ui_wx/pictures.h"
#include "platform/ui_wx/widgets.h"

namespace vl::ui::wxb {
namespace {

// Entries are compared first and updated with ChangeValue, which raises no text event, so a
// person's unchanged typing keeps its caret and the runtime does not hear its own text back as an
// edit. After a real change the caret goes to the end.
void mirrorText(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  wxWindow* native = nw.native(n);
  if (auto* entry = dynamic_cast<wxTextCtrl*>(native)) {
    if (entry->GetValue() != toWx(c.text)) {
      entry->ChangeValue(toWx(c.text));
      entry->SetInsertionPointEnd();
    }
  } else if (auto* text = dynamic_cast<wxStaticText*>(native)) {
    // SetLabel reads '&' as a mnemonic mark, while SetLabelText shows it literally. Only an
    // unbound Prompt takes its text as a label with mnemonics.
    if (c.desc->kind == ControlKind::Prompt && !c.binding.bound()) text->SetLabel(toWx(c.text));
    else text->SetLabelText(toWx(c.text));
  } else if (native) {
    // Any other native control, such as a button, takes the text as its label and is redrawn.
    native->SetLabel(toWx(c.text));
    native->Refresh();
  }
}

void mirrorValue(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  wxWindow* native = nw.native(n);
  if (auto* box = dynamic_cast<wxCheckBox*>(native)) {
    box->SetValue(c.value != 0);
  } else if (auto* bar = dynamic_cast<ProgressBar*>(native)) {
    bar->setValue(c.value);
  } else if (c.desc->kind == ControlKind::OptionGroup) {
    // The group's hidden radio is the fallback. Selecting it clears every visible radio when no
    // radio carries the group's value.
    wxWindow* chosen = nw.noChoice[static_cast<std::size_t>(n)];
    // Every later control is scanned, and a radio of this group whose value equals the group's
    // value wins. If several match, the last one is chosen.
    for (int r = n + 1; r <= nw.model.count(); ++r) {
      const ControlState& radio = nw.model.control(r);
      if (radio.desc->kind == ControlKind::Radio && radio.parent == n && radio.desc->value == c.value) {
        chosen = nw.native(r);
      }
    }
    // Setting one radio of a wx group clears the others. A null choice changes nothing.
    if (auto* button = dynamic_cast<wxRadioButton*>(chosen)) button->SetValue(true);
  }
}

void mirrorIcon(NativeWindow& nw, int n) {
  const ControlState& c = nw.model.control(n);
  if (auto* picture = dynamic_cast<PictureBox*>(nw.native(n))) {
    picture->setPicture(c.icon);
  } else if (auto* button = dynamic_cast<wxButton*>(nw.native(n)); button && !c.icon.empty()) {
    const wxSize size = button->GetSize();
    // The picture leaves 4 pixels each side and is at most 32 pixels. A 40×30 button gives min(32,
    // 30 − 8) = 22.
    const int side = std::min(32, std::min(size.x, size.y) - 8);
    button->SetBitmap(drawPicture(c.icon, wxSize(side, side)));
  }
}

void mirrorEntryState(NativeWindow& nw, int n) {
  if (auto* entry = dynamic_cast<wxTextCtrl*>(nw.native(n))) {
    const ControlState& c = nw.model.control(n);
    showEditable(*entry, !c.has(kReadOnly));
    // The masking style is fixed when a GTK entry is made: make it again.
    if (c.has(kMasked) != entry->HasFlag(wxTE_PASSWORD)) {
      const bool focused = entry->HasFocus();
      // The new entry is built and stored in slot n − 1 before the old one is destroyed. Its
      // handlers are then bound again, and the focus is given back if the old entry had it.
      nw.natives[static_cast<std::size_t>(n - 1)] = createControl(nw, n);
      entry->Destroy();
      bindInput(nw, n);
      if (focused) nw.native(n)->SetFocus();
    }
  }
}

// Where a window the program has not placed goes: the first one in the
// middle of the screen; one opened over another just below it, so that the
// window it serves (the field a keyboard types into) stays in sight.
wxPoint unplacedAt(const wxTopLevelWindow& frame, const wxRect& screen) {
  const wxSize size = frame.GetSize();
  const wxWindow* below = frame.GetParent();
  // With no owner the window is centred on the screen. A 1024×768 screen and a 400×300 window give
  // (312, 234).
  if (!below) return {screen.x + (screen.width - size.x) / 2, screen.y + (screen.height - size.y) / 2};
  const wxRect under = below->GetScreenRect();
  // GetBottom is y + height − 1, so the + 1 puts the top edge on the first row below the owner.
  return {under.x + (under.width - size.x) / 2, under.GetBottom() + 1};
}

void bindFrame(NativeWindow& nw) {
  nw.frame->Bind(wxEVT_CLOSE_WINDOW, [&nw](wxCloseEvent& e) {
    // The native close is refused, so only closeNative removes the frame once the runtime agrees.
    // The runtime is told only while its window still exists.
    if (e.CanVeto()) e.Veto();
    if (!nw.closed) nw.model.userClose();
  });
  nw.frame->Bind(wxEVT_MOVE, [&nw](wxMoveEvent& e) {
    // Skip keeps wx's own move handling.
    e.Skip();
    // Moves made by placeNative, or arriving after close, are not reported as a person's.
    if (nw.closed || nw.placing) return;
    const wxPoint at = nw.frame->GetPosition();
    // The position is given back in the model's units, converted by the scale.
    nw.model.userMoved(nw.scale.dux(at.x), nw.scale.duy(at.y));
  });
}

}  // namespace

std::unique_ptr<NativeWindow> openNative(Window& model, wxWindow* below) {
  auto nw = std::make_unique<NativeWindow>(model);
  const WindowDesc& desc = model.desc();
  nw->frame = new wxDialog(below, wxID_ANY, toWx(std::string(desc.caption)), wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_DIALOG_STYLE | wxMINIMIZE_BOX);
  const wxFont font = windowFont(desc);
  nw->frame->SetFont(font);
  nw->client = new wxPanel(nw->frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
  nw->client->SetFont(font);
  // The scale is measured from the client's font before any sizing, because the description's
  // width, height and positions are in its units.
  nw->scale = measure(nw->client, font);
  nw->frame->SetClientSize(nw->scale.px(desc.width), nw->scale.py(desc.height));
  nw->client->SetSize(nw->frame->GetClientSize());
  // All controls exist before sizeGroups, which needs the radios, and before any handler is bound
  // or value mirrored.
  for (int n = 1; n <= model.count(); ++n) nw->natives[static_cast<std::size_t>(n - 1)] = createControl(*nw, n);
  sizeGroups(*nw);
  for (int n = 1; n <= model.count(); ++n) {
    bindInput(*nw, n);
    mirrorControl(*nw, n, Change::Value);
    if (model.control(n).desc->kind == ControlKind::ListBox) mirrorList(*nw, n);
  }
  // Change::Tab mirrors the shown and enabled state of every control, not just control 1.
  mirrorControl(*nw, 1, Change::Tab);
  bindFrame(*nw);
  // A window opened over another disables the windows below until closeNative resets the disabler.
  if (below) nw->disabler = std::make_unique<wxWindowDisabler>(nw->frame);
  placeNative(*nw);
  nw->frame->Show();
  nw->frame->Raise();
  // Focus comes after Show, because mirrorFocus ignores controls not yet shown on screen.
  mirrorFocus(*nw, model.focus());
  return nw;
}

// Wherever it was meant to go, a window lies wholly on the screen: one that
// does not fit below its owner moves up, one larger than the screen is
// centred on it.
void placeNative(NativeWindow& nw) {
  const wxRect screen = wxGetClientDisplayRect();
  // A model position of (0, 0) means the program has not placed the window.
  const bool placed = nw.model.x() != 0 || nw.model.y() != 0;
  const wxPoint at = placed ? wxPoint(nw.scale.px(nw.model.x()), nw.scale.py(nw.model.y())) : unplacedAt(*nw.frame, screen);
  const wxSize size = nw.frame->GetSize();
  const ScreenPoint fitted = fitOnScreen({at.x, at.y}, size.x, size.y, {screen.x, screen.y, screen.width, screen.height});
  // The flag spans the Move, so the move event it raises is not reported to the runtime.
  nw.placing = true;
  nw.frame->Move(fitted.x, fitted.y);
  nw.placing = false;
}

void closeNative(NativeWindow& nw) {
  // The window is marked closed first, so events raised while hiding and destroying are dropped.
  nw.closed = true;
  // Releasing the disabler re-enables the windows below before the owner is raised.
  nw.disabler.reset();
  nw.frame->Hide();
  nw.frame->Destroy();
  if (wxWindow* parent = nw.frame->GetParent()) parent->Raise();
}

void mirrorStates(NativeWindow& nw) {
  const Window& w = nw.model;
  for (int n = 1; n <= w.count(); ++n) {
    wxWindow* native = nw.native(n);
    if (!native) continue;
    const ControlState& c = w.control(n);
    bool shown = w.visible(n);
    if (c.desc->kind == ControlKind::Tab) {
      // A tab label is shown by its own hidden flag and its parent's visibility, not by w.visible.
      shown = !c.has(kHidden) && (c.parent == 0 || w.visible(c.parent));
      // It is drawn as selected only when its parent's shownTab is this control.
      if (auto* tab = dynamic_cast<TabLabel*>(native)) tab->setShown(c.parent != 0 && w.control(c.parent).shownTab == n);
    }
    native->Show(shown);
    native->Enable(w.enabled(n));
  }
}

void mirrorFocus(NativeWindow& nw, int n) {
  // A control number of 0 means no focus.
  if (n == 0 || nw.closed) return;
  // An option group shows the focus on its first radio that can take it.
  if (nw.model.control(n).desc->kind == ControlKind::OptionGroup) {
    // The group's radios follow it directly, so the scan stops at the first control with another
    // parent. If none can take focus, the group itself keeps n.
    for (int r = n + 1; r <= nw.model.count() && nw.model.control(r).parent == n; ++r) {
      if (nw.model.visible(r) && nw.model.enabled(r)) {
        n = r;
        break;
      }
    }
  }
  wxWindow* native = nw.native(n);
  // The mirroring flag marks the focus event it causes as the runtime's.
  if (!native || !native->IsShownOnScreen() || native->HasFocus()) return;
  nw.mirroring = true;
  native->SetFocus();
  nw.mirroring = false;
}

void mirrorControl(NativeWindow& nw, int n, Change change) {
  if (nw.closed) return;
  switch (change) {
    case Change::Text: mirrorText(nw, n); break;
    case Change::Value: mirrorValue(nw, n); break;
    case Change::State:
      mirrorEntryState(nw, n);
      // A state change can show, hide, enable or disable other controls, so all of them are
      // mirrored again.
      mirrorStates(nw);
      break;
    case Change::Icon: mirrorIcon(nw, n); break;
    case Change::List: mirrorList(nw, n); break;
    case Change::Tab: mirrorStates(nw); break;
  }
}

}  // namespace vl::ui::wxb
