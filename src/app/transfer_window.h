#pragma once
// The transfer window $FTPWINDOW: the one window that shows a transfer in
// progress, and the view the transfer runs show themselves through. It has
// no procedure of its own: a run opens it, writes its status, bars and list
// rows and closes it through inet::RunView; the Internet status callback
// writes the connection status (controls 6 and 7) and the per-file bar
// (control 8) the same way.
//
// The main procedure makes one for the whole run of the program and hands it
// to every transfer run. Closed, the window object lives on, so controls a
// run has shown or hidden keep that state; open() puts every control a run
// depends on into the state that run needs.
//
//   TransferWindow window(state);                  // program start
//   RunFtpTransfer(state, window);                 // opens and closes it
//                                                  // program end: destroyed
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "data/program_state.h"
#include "inet/run_view.h"
#include "platform/ui/window.h"
#include "platform/ui/window_desc.h"

namespace vl::transfer {

// Control numbers, in declaration order.
inline constexpr int kHeading = 1;                  // ?STRHEADINGFTPWINDOW
inline constexpr int kTransferStatusPrompt = 2;     // ?PRMTRANSFERSTATUS
inline constexpr int kStatus = 3;                   // ?STRFTPSTATUS      (STRFTPSTATUS)
inline constexpr int kOverallProgress = 4;          // ?PRGFTP            (PRGFTP)
inline constexpr int kConnectionStatusPrompt = 5;   // ?PRMCONNECTIONSTATUS
inline constexpr int kCallbackImage = 6;            // ?FTPCALLBACKSTATUSIMG
inline constexpr int kCallbackStatus = 7;           // ?FTPCALLBACKSTATUS (FTPCALLBACKSTATUS)
inline constexpr int kFileProgress = 8;             // ?PRGFILE           (PRGFILE)
inline constexpr int kContinue = 9;                 // ?CMDCONTINUE
inline constexpr int kCancel = 10;                  // ?CMDCANCEL
inline constexpr int kPicture = 11;                 // ?IMGFTP1
inline constexpr int kFileList = 12;                // ?LSTTRANSFERFILES  (LUF)
inline constexpr int kMultipleSelection = 13;       // ?BMULTIPLESELECTION
inline constexpr int kSelectAll = 14;               // ?CMDSELECTALL
inline constexpr int kDeselectAll = 15;             // ?CMDDESELECTALL
inline constexpr int kSortOrder = 16;               // ?BSORTORDER        (BSORTORDER)
inline constexpr int kSizeRadio = 17;               // ?SORTORDER:RADIO1  value 1
inline constexpr int kNameRadio = 18;               // ?SORTORDER:RADIO2  value 2
inline constexpr int kControlCount = 18;

inline constexpr std::string_view kWindowName = "$FTPWINDOW";
inline constexpr std::string_view kHeadingText = "Internet Data Transfer";
inline constexpr std::string_view kFtpSuffix = " - FTP";
inline constexpr std::string_view kHttpSuffix = " - HTTP";

// The list's icons: 1 the file being fetched, 2 a file done (LUF:ICON).
inline constexpr int kIconFetching = 1;
inline constexpr int kIconDone = 2;
inline constexpr std::string_view kArrowIcon = "~C:\\VLSDev\\Images\\BArrow4.ICO";
inline constexpr std::string_view kTickIcon = "~C:\\VLSDev\\Images\\lstCheckON.ICO";

extern const ui::WindowDesc kTransferWindow;

}  // namespace vl::transfer

namespace vl {

using inet::TransferProtocol;

class TransferWindow final : public inet::RunView {
 public:
  // Builds the window object with every control in its initial state and
  // binds its variables (STRFTPSTATUS, PRGFTP, FTPCALLBACKSTATUS, PRGFILE,
  // BMULTIPLESELECTION, BSORTORDER) and its list to LUF of this state.
  explicit TransferWindow(ProgramState& state);
  ~TransferWindow() override = default;  // the window closes with its object
  TransferWindow(const TransferWindow&) = delete;
  TransferWindow& operator=(const TransferWindow&) = delete;

  // The window object, open or not: for the smoke drivers and tests.
  ui::Window& window() { return window_; }

  // Heading "Internet Data Transfer - FTP" or "... - HTTP" (set, not
  // appended, so that a second run does not show the suffix twice);
  // connection picture shown for HTTP, hidden for FTP; review controls (9,
  // 10, 13 to 18) hidden, Select All and Deselect All disabled, list marks
  // off; list icons 1 arrow and 2 tick; everything redisplayed.
  void open(TransferProtocol protocol) override;
  void close() override;
  void redisplay() override;

  // The variables change whether or not the window is open; the window
  // shows them while it is.
  void showStatus(std::string_view text) override;
  std::string statusText() const override;
  void showConnectionStatus(std::string_view text) override;
  // Only while the window is open: a closed window keeps the picture it had.
  void showConnectionPicture(std::string_view picture) override;
  void showOverallProgress(std::uint8_t percent) override;
  void showFileProgress(std::uint8_t percent) override;

  // LUF:ICON of the row := 1 (with the row selected while open) or 2.
  void fileStarted(std::size_t row) override;
  void fileDone(std::size_t row) override;

  void showReview(bool shown) override;
  void setListMarks(bool on) override;
  inet::ViewEvent nextEvent() override;

  // Kind 1 "Internet Access Error" box; the Yes/No question with Yes first.
  void showErrorReport(std::string_view text) override;
  bool askRetry(std::string_view text) override;

  // What a row of the file list shows, as the list last read it.
  struct ShownRow {
    std::int16_t icon = 0;
    FixedText<1> column;
    FixedText<50> name;
    std::int32_t kb = 0;
    std::uint8_t mark = 0;
    explicit ShownRow(const UpdateFileEntry& e);
    bool shows(const UpdateFileEntry& e) const;
  };

 private:
  void setRowIcon(std::size_t row, std::int16_t icon);

  ProgramState& state_;
  ui::Window window_;
  std::vector<ShownRow> shown_;
  // A version of the list whose only differences from shown_ lie in the rows
  // pending_.first..second (none when first > last).
  std::uint64_t knownVersion_ = 0;
  std::pair<int, int> pending_{1, 0};
};

}  // namespace vl
