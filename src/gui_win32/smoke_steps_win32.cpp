// What the smoke test does, step by step, as a person at the till would:
// the tabs, the keyboard and keypad, a Download with fields missing and its
// warning box, then Close. Clicks and keys go to the controls themselves.
#include "gui_win32/smoke_steps_win32.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <fstream>
#include <memory>

#include "gui/transfer_show.h"
#include "gui_win32/smoke_actions_win32.h"
#include "platform/ui/window.h"
#include "platform/ui_win32/win32_backend.h"

namespace vl::gui {
namespace {

namespace ui = vl::ui;
// Window names passed to window(), isTop(), text() and the action helpers.
constexpr const char* kSetup = "P1$FTPINSTALLER";
constexpr const char* kKeyboard = "P1$TOUCHKEYPAD";
constexpr const char* kKeypad = "P1$MODALWINDOW";

// The index of the sheet's shown tab, or 0 while the setup window is not open.
int shownTab() {
  ui::Window* w = window(kSetup);
  return w ? w->control(w->number("?SHEET1")).shownTab : 0;
}

SmokeStep tabStep(SmokeLog& log, const char* tab) {
  // The lambda keeps the tab pointer, so tab must outlive the step; every caller passes a literal.
  return {std::string("show tab ") + tab, [] { return isTop(kSetup); }, [&log, tab] { showTab(log, kSetup, tab); }};
}

SmokeStep shotWhenTab(SmokeLog& log, const char* tab, const char* shot) {
  // The step waits until the sheet really shows the tab, so a tab switched by a key or a click is
  // captured only once the switch has taken effect.
  return {std::string("tab ") + tab + " shown", [tab] { return shownTab() == number(kSetup, tab); },
          [&log, shot] { log.screenshot(shot); }};
}

// Order matters: each screenshot step waits for the tab that the step before it asked for.
std::vector<SmokeStep> setupSteps(SmokeLog& log) {
  return {
      {"setup window open", [] { return isTop(kSetup); },
       [&log] {
         log.screenshot("01-setup-general");
         log.check(text(kSetup, "?USERNAME") == "Ilvo Test", "developer mode fills the user name");
       }},
      // Alt+A: the marked letter of "Internet &Account".
      {"Alt+A", [] { return isTop(kSetup); }, [] { pressAlt('a'); }},
      shotWhenTab(log, "?TAB2", "02-setup-account"),
      tabStep(log, "?TAB3"), shotWhenTab(log, "?TAB3", "03-setup-connection"),
      tabStep(log, "?TAB1"), shotWhenTab(log, "?TAB1", "01b-setup-general-again"),
  };
}

std::vector<SmokeStep> touchSteps(SmokeLog& log) {
  // A step with an empty ready condition runs on the first tick after the step before it has
  // acted.
  return {
      {"select the target location", {}, [&log] { focus(log, kSetup, "?USERLOCATION"); }},
      {"keyboard button", {}, [&log] { click(log, kSetup, "?CMDKEYBOARD"); }},
      {"keyboard open", [] { return isTop(kKeyboard); }, [&log] {
         log.screenshot("04-keyboard");
         click(log, kKeyboard, "?KBDCLEAR");
         // The keyboard line is cleared first, and the next step expects these four keys to leave
         // "Shop" in it.
         for (const char* key : {"?KBD14", "?KBD18", "?KBD9", "?KBD10"}) click(log, kKeyboard, key);
       }},
      {"enter", {}, [&log] {
         log.check(text(kKeyboard, "?RETSTRING") == "Shop", "keyboard line shows Shop: " + text(kKeyboard, "?RETSTRING"));
         log.screenshot("05-keyboard-typed");
         click(log, kKeyboard, "?KBDENTER");
       }},
      {"keyboard closed", [] { return isTop(kSetup); }, [&log] {
         log.check(text(kSetup, "?USERLOCATION") == "Shop", "target location from the keyboard: " +
                                                                text(kSetup, "?USERLOCATION"));
         // With the location ID focused, the same keyboard button brings up the keypad; the next
         // two steps click it and wait for kKeypad.
         focus(log, kSetup, "?LOCATIONID");
       }},
      {"keyboard button for the location ID", {}, [&log] { click(log, kSetup, "?CMDKEYBOARD"); }},
      {"keypad open", [] { return isTop(kKeypad); }, [&log] {
         log.screenshot("06-keypad");
         click(log, kKeypad, "?FOUR");
         click(log, kKeypad, "?TWO");
       }},
      {"keypad OK", {}, [&log] {
         log.check(text(kKeypad, "?OUTNUMBER") == "42", "keypad shows 42: " + text(kKeypad, "?OUTNUMBER"));
         click(log, kKeypad, "?OKKEY");
       }},
      {"keypad closed", [] { return isTop(kSetup); }, [&log] {
         log.check(text(kSetup, "?LOCATIONID") == "42", "location ID from the keypad: " + text(kSetup, "?LOCATIONID"));
         focus(log, kSetup, "?LOCATIONID");
         // The whole "42" is selected so that the typed digits replace it.
         SendMessageA(control(kSetup, "?LOCATIONID"), EM_SETSEL, 0, -1);
         // Five digits are typed, and the next step expects only four of them to be kept.
         typeKeys("12345");
       }},
      {"the fifth digit refused, the four kept", {}, [&log] {
         // shown() reads the native entry while it still has the focus. text() reads the window's
         // value, and that is checked only in the next step, after the focus has moved to the user
         // name.
         const std::string entry = shown(control(kSetup, "?LOCATIONID"));
         log.check(entry == "1234", "location ID entry shows 1234: " + entry);
         focus(log, kSetup, "?USERNAME");
       }},
      {"the four digits taken", {}, [&log] {
         log.check(text(kSetup, "?LOCATIONID") == "1234", "location ID took 1234: " + text(kSetup, "?LOCATIONID"));
       }},
  };
}

std::vector<SmokeStep> downloadSteps(SmokeLog& log) {
  return {
      {"type the local folder", {}, [&log] {
         focus(log, kSetup, "?FTP:LOCALFTP");
         // Typed in lower case. The next step becomes ready only once the value reads in upper
         // case.
         typeKeys("acme/shopf12");
         focus(log, kSetup, "?USERNAME");
       }},
      {"download with the global folder blank", [] { return text(kSetup, "?FTP:LOCALFTP") == "ACME/SHOPF12"; },
       [&log] {
         // This is reached only when the ready condition held, so the check just records the pass.
         log.check(true, "typed local folder shows in upper case");
         click(log, kSetup, "?OKBUTTON");
       }},
      {"required global folder gets the focus",
       [] { return window(kSetup) && window(kSetup)->focus() == number(kSetup, "?FTP:GLOBALFTP"); },
       [] { typeKeys("acme/acmehq"); }},
      {"download again", {}, [&log] { click(log, kSetup, "?OKBUTTON"); }},
      {"warning box", [] { return messageBox() != nullptr; }, [&log] {
         HWND box = messageBox();
         log.screenshot("07-message-box");
         log.check(shown(box) == "Message", "box caption: " + shown(box));
         log.check(boxText(box) == "You must select the POS RDBMS type.", "box text: " + boxText(box));
         // Posted so the box closes from its own loop; the next step waits until no box is found.
         PostMessageA(box, WM_COMMAND, IDOK, 0);
       }},
      {"box closed", [] { return messageBox() == nullptr && isTop(kSetup); }, [&log] {
         log.check(text(kSetup, "?FTP:GLOBALFTP") == "ACME/ACMEHQ", "global folder: " + text(kSetup, "?FTP:GLOBALFTP"));
         log.screenshot("08-setup-after-box");
       }},
  };
}

// The one TransferShow is shared by every lambda, so the window opened in the first step is the
// one examined and closed later.
std::vector<SmokeStep> transferSteps(SmokeLog& log, const std::shared_ptr<TransferShow>& show) {
  const char* name = "$FTPWINDOW";
  return {
      {"open the transfer window", {}, [show] { show->open(); }},
      {"transfer window shown", [name] { return isTop(name); }, [&log, show] {
         HWND list = static_cast<HWND>(ui::win32::nativeControl(*show->window, transfer::kFileList));
         const int rows = list ? ListView_GetItemCount(list) : -1;
         log.check(rows == 4, "the file list shows 4 rows: " + std::to_string(rows));
         // List-view indices count from 0: index 0 is row 1 and index 2 is row 3.
         log.check(list && ListView_GetCheckState(list, 0) && !ListView_GetCheckState(list, 2),
                   "rows 1 and 2 marked, row 3 not");
         log.screenshot("09-transfer-window");
         // Index 2 is row 3. The next step waits until the window reports selectedRow 3, which is
         // counted from 1.
         if (list) ListView_SetItemState(list, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
       }},
      {"row chosen", [show] { return show->window->selectedRow(transfer::kFileList) == 3; }, [&log, show] {
         log.check(true, "choosing row 3 of the list view selects it in the window");
         log.screenshot("10-transfer-row-chosen");
         show->window->close();
         // The window is closed before the pointer is reset.
         show->window.reset();
       }},
  };
}

// Adds the caption of a shown window that is not wholly on the screen.
BOOL CALLBACK offScreen(HWND hwnd, LPARAM out) {
  // Hidden windows are passed over. Every path returns TRUE so the enumeration goes on, and each
  // cut-off window appends its own text.
  if (!IsWindowVisible(hwnd)) return TRUE;
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (r.left < 0 || r.top < 0 || r.right > GetSystemMetrics(SM_CXSCREEN) || r.bottom > GetSystemMetrics(SM_CYSCREEN)) {
    *reinterpret_cast<std::string*>(out) += ": \"" + shown(hwnd) + "\" is cut off";
  }
  return TRUE;
}

// The whole screen as a 24-bit BMP.
bool writeScreen(const std::string& path) {
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
  // The bitmap is taken back out of the memory DC before GetDIBits, which needs a bitmap that is
  // not selected into any DC.
  SelectObject(memory, old);
  // A positive height asks for rows bottom-up, the usual BMP order.
  BITMAPINFOHEADER info{sizeof(BITMAPINFOHEADER), width, height, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // Each row is padded to a multiple of 4 bytes: a width of 1366 gives 4098 bytes, rounded up to
  // 4100.
  const DWORD stride = (static_cast<DWORD>(width) * 3 + 3) & ~3u;
  std::string pixels(stride * static_cast<DWORD>(height), '\0');
  GetDIBits(memory, bitmap, 0, static_cast<UINT>(height), pixels.data(), reinterpret_cast<BITMAPINFO*>(&info),
            DIB_RGB_COLORS);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  BITMAPFILEHEADER file{0x4D42, 0, 0, 0, sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER)};
  // The file size is the two headers plus the pixel rows.
  file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(&file), sizeof file);
  out.write(reinterpret_cast<const char*>(&info), sizeof info);
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
  // False if any of the three writes failed.
  return static_cast<bool>(out);
}

}  // namespace

void SmokeLog::screenshot(const std::string& name) {
  // Both outcomes are logged as checks, so a failed file or a cut-off window counts towards
  // log.failed().
  check(writeScreen(folder() + "/" + name + ".bmp"), "screenshot " + name);
  std::string cut;
  // Only the current thread's top-level windows are enumerated.
  EnumThreadWindows(GetCurrentThreadId(), offScreen, reinterpret_cast<LPARAM>(&cut));
  check(cut.empty(), "every window lies wholly on the screen" + cut);
}

// The steps run in this order: setup tabs, keyboard and keypad, download with its warning box,
// transfer window, then Close.
std::vector<SmokeStep> smokeSteps(SmokeLog& log) {
  std::vector<SmokeStep> steps = setupSteps(log);
  const auto show = std::make_shared<TransferShow>();
  for (auto part : {touchSteps(log), downloadSteps(log), transferSteps(log, show)}) {
    steps.insert(steps.end(), part.begin(), part.end());
  }
  // Close comes last. The driver's finish() checks that every step up to this one was done.
  steps.push_back({"close the setup window", [] { return isTop(kSetup); }, [&log] { click(log, kSetup, "?CANCELBUTTON"); }});
  return steps;
}

}  // namespace vl::gui
