// What the smoke test does, step by step, as a person at the till would:
// the tabs, the keyboard and keypad, a Download with fields missing and its
// warning box, the transfer window and its list, then Close. The same steps
// for every window backend: the hands are the backend driver's.
#include <memory>
#include <string>
#include <vector>

#include "app/transfer_window.h"
#include "gui/smoke_hands.h"
#include "gui/transfer_show.h"
#include "platform/ui/window.h"

namespace vl::gui {
namespace {

// Runtime names of the setup window, the on-screen keyboard and the keypad, matched by
// findOpenWindow and isTop.
constexpr const char* kSetup = "P1$FTPINSTALLER";
constexpr const char* kKeyboard = "P1$TOUCHKEYPAD";
constexpr const char* kKeypad = "P1$MODALWINDOW";

ui::Window* window(const char* name) { return ui::findOpenWindow(name); }

// A missing window or control gives "<no such control>", which matches no expected value, so the
// check fails and the log line shows why.
std::string text(const char* name, const char* id) {
  ui::Window* w = window(name);
  return w && w->number(id) ? w->text(w->number(id)) : "<no such control>";
}

int number(const char* name, const char* id) {
  ui::Window* w = window(name);
  return w ? w->number(id) : -1;
}

// Returns the control number of the tab ?SHEET1 shows, or 0 when the setup window is closed.
int shownTab() {
  ui::Window* w = window(kSetup);
  return w ? w->control(w->number("?SHEET1")).shownTab : 0;
}

// Waits until the sheet shows the tab's control number, then takes the screenshot. The log is held
// by reference and must outlive the step.
SmokeStep shotWhenTab(SmokeLog& log, const char* tab, const char* shot) {
  return {std::string("tab ") + tab + " shown", [tab] { return shownTab() == number(kSetup, tab); },
          [&log, shot] { log.screenshot(shot); }};
}

std::vector<SmokeStep> setupSteps(SmokeLog& log, SmokeHands& h) {
  const auto top = [&h] { return h.isTop(kSetup); };
  return {
      {"setup window open", top,
       [&log] {
         log.screenshot("01-setup-general");
         log.check(text(kSetup, "?USERNAME") == "Ilvo Test", "developer mode fills the user name");
       }},
      {"show tab ?TAB2 from the keyboard", top, [&h] { h.showTabByKey(kSetup, "?TAB2"); }},
      shotWhenTab(log, "?TAB2", "02-setup-account"),
      {"show tab ?TAB3", top, [&h] { h.click(kSetup, "?TAB3"); }},
      shotWhenTab(log, "?TAB3", "03-setup-connection"),
      {"show tab ?TAB1", top, [&h] { h.click(kSetup, "?TAB1"); }},
      shotWhenTab(log, "?TAB1", "01b-setup-general-again"),
  };
}

// Makes a step with no wait: it clicks as soon as the previous step has acted.
SmokeStep press(SmokeHands& h, const char* name, const char* id, std::string what) {
  return {std::move(what), {}, [&h, name, id] { h.click(name, id); }};
}

std::vector<SmokeStep> touchSteps(SmokeLog& log, SmokeHands& h) {
  return {
      {"select the target location", {}, [&h] { h.select(kSetup, "?USERLOCATION"); }},
      press(h, kSetup, "?CMDKEYBOARD", "keyboard button"),
      {"keyboard open", [&h] { return h.isTop(kKeyboard); }, [&log, &h] {
         log.screenshot("04-keyboard");
         // The keyboard line is cleared first, so the four letters below give exactly "Shop".
         h.click(kKeyboard, "?KBDCLEAR");
       }},
      press(h, kKeyboard, "?KBD14", "type S"), press(h, kKeyboard, "?KBD18", "type h"),
      press(h, kKeyboard, "?KBD9", "type o"), press(h, kKeyboard, "?KBD10", "type p"),
      {"enter", {}, [&log, &h] {
         log.check(text(kKeyboard, "?RETSTRING") == "Shop", "keyboard line shows Shop: " + text(kKeyboard, "?RETSTRING"));
         log.screenshot("05-keyboard-typed");
         h.click(kKeyboard, "?KBDENTER");
       }},
      {"keyboard closed", [&h] { return h.isTop(kSetup); }, [&log, &h] {
         log.check(text(kSetup, "?USERLOCATION") == "Shop", "target location taken from the keyboard: " +
                                                                text(kSetup, "?USERLOCATION"));
         // With the location ID chosen, the same keyboard button is expected to bring up the
         // keypad instead of the keyboard.
         h.select(kSetup, "?LOCATIONID");
       }},
      press(h, kSetup, "?CMDKEYBOARD", "keyboard button for the location ID"),
      {"keypad open", [&h] { return h.isTop(kKeypad); }, [&log, &h] {
         log.screenshot("06-keypad");
         h.click(kKeypad, "?FOUR");
       }},
      press(h, kKeypad, "?TWO", "keypad 2"),
      {"keypad OK", {}, [&log, &h] {
         log.check(text(kKeypad, "?OUTNUMBER") == "42", "keypad shows 42: " + text(kKeypad, "?OUTNUMBER"));
         h.click(kKeypad, "?OKKEY");
       }},
      {"keypad closed", [&h] { return h.isTop(kSetup); }, [&log, &h] {
         log.check(text(kSetup, "?LOCATIONID") == "42", "location ID taken from the keypad: " + text(kSetup, "?LOCATIONID"));
         h.select(kSetup, "?LOCATIONID");
       }},
      {"a letter typed into the location ID", {}, [&h] { h.typeKeys("x"); }},
      {"the number picture refused it", {}, [&log, &h] {
         const std::string shown = h.entryShows(kSetup, "?LOCATIONID");
         // Both the runtime's value and the native entry must still be 42, so the letter was kept
         // out of the entry itself.
         log.check(text(kSetup, "?LOCATIONID") == "42" && shown == "42", "location ID still shows 42: " + shown);
         h.selectAllOf(kSetup, "?LOCATIONID");
       }},
      {"five digits typed over it", {}, [&h] { h.typeKeys("12345"); }},
      {"the fifth digit refused, the four kept", {}, [&log, &h] {
         const std::string shown = h.entryShows(kSetup, "?LOCATIONID");
         // Of the five digits typed over the selection, only four are kept in the entry.
         log.check(shown == "1234", "location ID entry shows 1234: " + shown);
         // Leaving the entry is what makes the runtime take its text, which the next step checks.
         h.select(kSetup, "?USERNAME");
       }},
      {"the four digits taken", {}, [&log] {
         log.check(text(kSetup, "?LOCATIONID") == "1234", "location ID took 1234: " + text(kSetup, "?LOCATIONID"));
       }},
  };
}

std::vector<SmokeStep> downloadSteps(SmokeLog& log, SmokeHands& h) {
  return {
      {"select the local cloud folder", {}, [&h] { h.select(kSetup, "?FTP:LOCALFTP"); }},
      {"type the local folder", {}, [&h] { h.typeKeys("acme/shopf12"); }},
      {"leave it", {}, [&h] { h.select(kSetup, "?USERNAME"); }},
      {"download with the global folder blank", [] { return text(kSetup, "?FTP:LOCALFTP") == "ACME/SHOPF12"; },
       [&log, &h] {
         // The wait already required the folder in upper case after leaving the entry, so this
         // check is logged as passed.
         log.check(true, "typed local folder shows in upper case");
         // OK with the global folder blank. The next step waits for the focus to land on that
         // folder, then types into it.
         h.click(kSetup, "?OKBUTTON");
       }},
      {"required global folder gets the focus",
       [] { return window(kSetup) && window(kSetup)->focus() == number(kSetup, "?FTP:GLOBALFTP"); },
       [&h] { h.typeKeys("acme/acmehq"); }},
      press(h, kSetup, "?OKBUTTON", "download again"),
      {"warning box", [&h] { return h.boxShown(); }, [&log, &h] {
         // The second Download is expected to stop at a box about the POS RDBMS type, which these
         // steps never choose.
         log.screenshot("07-message-box");
         log.check(h.boxCaption() == "Message", "box caption: " + h.boxCaption());
         log.check(h.boxText() == "You must select the POS RDBMS type.", "box text: " + h.boxText());
         h.pressBoxOk();
       }},
      {"box closed", [&h] { return !h.boxShown() && h.isTop(kSetup); }, [&log] {
         // After the box, the global folder must still hold the typed text, in upper case.
         log.check(text(kSetup, "?FTP:GLOBALFTP") == "ACME/ACMEHQ", "global folder typed: " + text(kSetup, "?FTP:GLOBALFTP"));
         log.screenshot("08-setup-after-box");
       }},
  };
}

// The lambdas hold the TransferShow by shared pointer, so it stays alive as long as these steps
// after transferSteps returns.
std::vector<SmokeStep> transferSteps(SmokeLog& log, SmokeHands& h, const std::shared_ptr<TransferShow>& show) {
  return {
      {"open the transfer window", {}, [show] { show->open(); }},
      {"transfer window shown", [&h] { return h.isTop("$FTPWINDOW"); }, [&log, &h, show] {
         ui::Window& w = *show->window;
         const int rows = h.listRows(w, transfer::kFileList);
         log.check(rows == 4, "the file list shows 4 rows: " + std::to_string(rows));
         // Rows 1 and 2 must be marked and row 3 not, as TransferShow's marks say. A wrong row
         // count fails this check too.
         log.check(rows == 4 && h.rowMarked(w, transfer::kFileList, 1) && h.rowMarked(w, transfer::kFileList, 2) &&
                       !h.rowMarked(w, transfer::kFileList, 3),
                   "rows 1 and 2 marked, row 3 not");
         log.screenshot("09-transfer-window");
         h.chooseRow(w, transfer::kFileList, 3);
       }},
      {"row chosen", [show] { return show->window->selectedRow(transfer::kFileList) == 3; }, [&log, show] {
         // The wait already proved the runtime selected row 3, so this check is logged as passed.
         log.check(true, "choosing row 3 of the file list selects it in the window");
         log.screenshot("10-transfer-row-chosen");
         // Closed and released here, so the setup window is top-most again for the last step's
         // wait.
         show->window->close();
         show->window.reset();
       }},
  };
}

}  // namespace

std::vector<SmokeStep> smokeSteps(SmokeLog& log, SmokeHands& hands) {
  std::vector<SmokeStep> steps = setupSteps(log, hands);
  // The parts follow the setup steps in this order, and the transfer part gets its own
  // TransferShow.
  for (auto part : {touchSteps(log, hands), downloadSteps(log, hands),
                    transferSteps(log, hands, std::make_shared<TransferShow>())}) {
    steps.insert(steps.end(), part.begin(), part.end());
  }
  steps.push_back({"close the setup window", [&hands] { return hands.isTop(kSetup); },
                   [&hands] { hands.click(kSetup, "?CANCELBUTTON"); }});
  return steps;
}

}  // namespace vl::gui
