#pragma once
// The transfer window as the GUI smoke tests show it: no transfer can run
// there, so the driver opens the window itself with a few files, both bars
// part-way and the review controls shown. Shared by both window backends'
// smoke drivers, so they show the same window.
#include <memory>
#include <string>
#include <vector>

#include "app/transfer_window.h"
#include "platform/ui/window.h"

namespace vl::gui {

struct TransferShow {
  std::unique_ptr<ui::Window> window;
  std::string status = "Downloading POSDATA.ZIP...";
  std::string connection = "Receiving response from the server";
  int overall = 40, file = 70, multiple = 1, sort = 1;
  std::vector<ui::ListRow> rows{{transfer::kIconDone, {"", "VORPOS.INI", "4"}},
                                {transfer::kIconFetching, {"", "POSDATA.ZIP", "12,345"}},
                                {0, {"", "VLSECR.EXE", "2,048"}},
                                {0, {"", "SWUPD.TXT", "1"}}};
  std::vector<bool> marks{true, true, false, true};

  void open();
};

}  // namespace vl::gui
