/*
 * Builds the transfer window from TransferShow's fields. Its variables are bound to the status
 * texts, both bars and two switches, and its file list reads rows and marks through callbacks. The
 * review controls are unhidden and Select all and Deselect all enabled before the window opens;
 * list marks are switched on after it is displayed.
 */
#include "gui/transfer_show.h"

namespace vl::gui {

void TransferShow::open() {
  using namespace transfer;
  window = std::make_unique<ui::Window>(kTransferWindow);
  ui::Window& w = *window;
  w.bindVariable("STRFTPSTATUS", ui::bindVar(status));
  w.bindVariable("FTPCALLBACKSTATUS", ui::bindVar(connection));
  w.bindVariable("PRGFTP", ui::bindVar(overall));
  w.bindVariable("PRGFILE", ui::bindVar(file));
  w.bindVariable("BMULTIPLESELECTION", ui::bindVar(multiple));
  w.bindVariable("BSORTORDER", ui::bindVar(sort));
  // List rows count from 1, so row 1 reads rows[0] and marks[0]. The callbacks capture this and
  // read the vectors on each call.
  w.bindList(kFileList, {.count = [this] { return static_cast<int>(rows.size()); },
                         .row = [this](int r) { return rows[static_cast<std::size_t>(r - 1)]; },
                         .mark = [this](int r) -> bool { return marks[static_cast<std::size_t>(r - 1)]; },
                         .setMark = [this](int r, bool on) { marks[static_cast<std::size_t>(r - 1)] = on; }});
  w.setListIcons(kFileList, {std::string(kArrowIcon), std::string(kTickIcon)});
  w.setText(kHeading, std::string(kHeadingText) + std::string(kHttpSuffix));
  for (int n : {kCallbackImage, kContinue, kCancel, kMultipleSelection, kSelectAll, kDeselectAll, kSortOrder}) {
    w.setHidden(n, false);
  }
  w.setDisabled(kSelectAll, false);
  w.setDisabled(kDeselectAll, false);
  w.open();
  w.display();
  w.setListMarks(kFileList, true);
}

}  // namespace vl::gui
