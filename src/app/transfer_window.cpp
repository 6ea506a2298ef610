/*
 * Describes the transfer window's controls in one table and implements the view that transfer runs
 * draw through. Setters write ProgramState fields and redisplay just their control while the
 * window is open. The file list is read through a source that notes each row it reads in shown_.
 * redisplay then compares the list against shown_ and redraws only the changed range; setRowIcon
 * records in pending_ the single rows a download changes, together with the list version that
 * change produced, so a later redisplay can skip comparing altogether. Events from accept are
 * translated into inet::ViewEvent values for the run.
 */
#include "app/transfer_window.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inet/error_report.h"

namespace vl::transfer {
namespace {

using ui::ControlDesc;
using ui::ListColumn;
using enum ui::ControlKind;
using ui::kBold;
using ui::kBoxed;
using ui::kDisabled;
using ui::kHidden;

// The first column shows the row's icon; the other two give the file name and its size in
// kilobytes.
constexpr ListColumn kFileColumns[] = {
    {.heading = "", .width = 10, .icon = true, .centred = true},
    {.heading = "Remote File", .width = 100},
    {.heading = "Size (Kb)", .width = 20},
};

// Entry order is the control numbering: the first entry is control 1 (kHeading) and the twelfth is
// kFileList. The static_assert below checks only the count, not the order.
constexpr ControlDesc kControls[] = {
    {.id = "?STRHEADINGFTPWINDOW", .kind = Text, .text = kHeadingText, .at = {8, 8, 227, 14}, .attrs = kBold,
     .font = "MS Sans Serif,12,bold"},
    {.id = "?PRMTRANSFERSTATUS", .kind = Prompt, .text = "Transfer status:", .at = {8, 28}},
    {.id = "?STRFTPSTATUS", .kind = Text, .at = {8, 39, 227, 10}, .picture = "@s60", .variable = "STRFTPSTATUS"},
    {.id = "?PRGFTP", .kind = ProgressBar, .at = {8, 50, 283, 7}, .variable = "PRGFTP"},
    {.id = "?PRMCONNECTIONSTATUS", .kind = Prompt, .text = "Connection status:", .at = {10, 70}},
    {.id = "?FTPCALLBACKSTATUSIMG", .kind = Image, .at = {9, 78, 10, 9}, .attrs = kHidden, .icon = "BluBall.ico"},
    {.id = "?FTPCALLBACKSTATUS", .kind = Text, .at = {19, 79, 203, 10}, .picture = "@s50",
     .variable = "FTPCALLBACKSTATUS"},
    {.id = "?PRGFILE", .kind = ProgressBar, .at = {10, 90, 283, 7}, .variable = "PRGFILE"},
    {.id = "?CMDCONTINUE", .kind = Button, .text = "Continue", .at = {325, 8, 69, 20}, .attrs = kHidden},
    {.id = "?CMDCANCEL", .kind = Button, .text = "Cancel", .at = {326, 37, 69, 20}, .attrs = kHidden},
    {.id = "?IMGFTP1", .kind = Image, .at = {9, 104, 121, 238}, .icon = "ftpdownload.bmp"},
    {.id = "?LSTTRANSFERFILES", .kind = ListBox, .at = {136, 104, 157, 239}, .variable = "LUF",
     .columns = kFileColumns},
    {.id = "?BMULTIPLESELECTION", .kind = CheckBox, .text = "Enable Multiple Selection", .at = {299, 103},
     .attrs = kHidden, .variable = "BMULTIPLESELECTION"},
    {.id = "?CMDSELECTALL", .kind = Button, .text = "Select All", .at = {298, 115, 69, 20},
     .attrs = kHidden | kDisabled},
    {.id = "?CMDDESELECTALL", .kind = Button, .text = "Deselect All", .at = {298, 140, 69, 20},
     .attrs = kHidden | kDisabled},
    {.id = "?BSORTORDER", .kind = OptionGroup, .text = "Sort Order: ", .at = {299, 174, 101, 52},
     .attrs = kHidden | kBoxed, .variable = "BSORTORDER"},
    // The radios are hidden through their group.
    {.id = "?SORTORDER:RADIO1", .kind = Radio, .text = "By Size", .at = {313, 190}, .value = vl::kSortBySize},
    {.id = "?SORTORDER:RADIO2", .kind = Radio, .text = "By Name", .at = {313, 206}, .value = vl::kSortByName},
};
static_assert(std::size(kControls) == kControlCount);

}  // namespace

const ui::WindowDesc kTransferWindow{.name = kWindowName,
                                     .caption = "Internet Data Transfer",
                                     .width = 406,
                                     .height = 349,
                                     .modal = true,
                                     .controls = kControls};

}  // namespace vl::transfer

namespace vl {
namespace {

using namespace vl::transfer;

ui::ListRow fileRow(const UpdateFileEntry& e) {
  // The icon column's text comes from DUMMY; the size is written as plain decimal, so a count of
  // 1234 shows "1234".
  return {.icon = e.ICON, .columns = {std::string(e.DUMMY.trimmed()), std::string(e.UPDATEFILE.trimmed()),
                                      std::to_string(e.REMOTEKBCOUNT)}};
}

using ShownRows = std::vector<TransferWindow::ShownRow>;

// Reading every row costs a few allocations each; a download redisplays the
// window several times a file, so with many files only the entries that
// differ from what the list showed are read again, and the entries are not
// even compared while the list's version is one whose differences are known
// (see setRowIcon). A display of
// the whole list, whoever asks for it, counts the rows and then reads each
// one; a display of some rows reads just those: that is where the shown rows
// are noted.
ui::ListSource fileListSource(Queue<UpdateFileEntry>& list, ShownRows& shown) {
  return {.count =
              [&list, &shown] {
                // A whole-list display starts by counting, so clearing here lets the row reads
                // that follow rebuild shown_ from row 1.
                shown.clear();
                return static_cast<int>(list.count());
              },
          .row =
              [&list, &shown](int row) {
                const UpdateFileEntry& e = list.at(static_cast<std::size_t>(row));
                const auto at = static_cast<std::size_t>(row);
                // Rows are 1-based. A row already noted is overwritten and the next row in order
                // is appended; a row further on is not noted at all, which leaves shown_ shorter
                // than the list, so the next redisplay falls back to a full list display.
                if (at <= shown.size()) {
                  shown[at - 1] = TransferWindow::ShownRow(e);
                } else if (at == shown.size() + 1) {
                  shown.emplace_back(e);
                }
                return fileRow(e);
              },
          .mark = [&list](int row) { return list.at(static_cast<std::size_t>(row)).MARK != 0; },
          .setMark =
              [&list](int row, bool on) {
                // A row the queue cannot fetch is left unmarked; otherwise the fetched entry gets
                // its MARK changed and is put back.
                if (!list.get(static_cast<std::size_t>(row))) return;
                list.current.MARK = on ? 1 : 0;
                list.put();
              }};
}

// The rows that differ from what the list showed, as the range first..last
// (empty when first > last); none at all when the number of rows changed.
std::optional<std::pair<int, int>> changedRows(const Queue<UpdateFileEntry>& list, const ShownRows& shown) {
  // A different row count gives no range, which makes redisplay show the whole list. With 5 rows
  // where only rows 2 and 4 differ, the result is {2, 4}, and row 3 is read again as well.
  if (shown.size() != list.count()) return std::nullopt;
  int first = 1, last = 0;
  for (std::size_t row = 1; row <= shown.size(); ++row) {
    if (shown[row - 1].shows(list.at(row))) continue;
    if (first > last) first = static_cast<int>(row);
    last = static_cast<int>(row);
  }
  return std::pair{first, last};
}

void setReviewHidden(ui::Window& w, bool hidden) {
  // These are the controls a run shows for its review step; the two radios are hidden through
  // their group.
  for (int n : {kContinue, kCancel, kMultipleSelection, kSelectAll, kDeselectAll, kSortOrder}) {
    w.setHidden(n, hidden);
  }
}

inet::ViewEvent eventOfControl(int control) {
  switch (control) {
    case kContinue: return inet::ViewEvent::Continue;
    case kCancel: return inet::ViewEvent::Cancel;
    case kMultipleSelection: return inet::ViewEvent::MultipleSelection;
    case kSelectAll: return inet::ViewEvent::SelectAll;
    case kDeselectAll: return inet::ViewEvent::DeselectAll;
    // The group and both of its radios report the same event.
    case kSortOrder:
    case kSizeRadio:
    case kNameRadio: return inet::ViewEvent::SortOrder;
    default: return inet::ViewEvent::Other;
  }
}

}  // namespace

TransferWindow::ShownRow::ShownRow(const UpdateFileEntry& e)
    : icon(e.ICON), column(e.DUMMY), name(e.UPDATEFILE), kb(e.REMOTEKBCOUNT), mark(e.MARK) {}

bool TransferWindow::ShownRow::shows(const UpdateFileEntry& e) const {
  // A row counts as shown only when all five displayed fields match the entry.
  return icon == e.ICON && kb == e.REMOTEKBCOUNT && mark == e.MARK && column == e.DUMMY && name == e.UPDATEFILE;
}

TransferWindow::TransferWindow(ProgramState& state) : state_(state), window_(kTransferWindow) {
  window_.bindVariable("STRFTPSTATUS", ui::bindVar(state.STRFTPSTATUS));
  window_.bindVariable("PRGFTP", ui::bindVar(state.PRGFTP));
  window_.bindVariable("FTPCALLBACKSTATUS", ui::bindVar(state.FTPCALLBACKSTATUS));
  window_.bindVariable("PRGFILE", ui::bindVar(state.PRGFILE));
  window_.bindVariable("BMULTIPLESELECTION", ui::bindVar(state.BMULTIPLESELECTION));
  window_.bindVariable("BSORTORDER", ui::bindVar(state.BSORTORDER));
  // The source captures state.LUF and shown_ by reference, so it stays valid only while this
  // object and the state live.
  window_.bindList(kFileList, fileListSource(state.LUF, shown_));
}

void TransferWindow::open(TransferProtocol protocol) {
  const bool http = protocol == TransferProtocol::Http;
  window_.setText(kHeading, std::string(kHeadingText) + std::string(http ? kHttpSuffix : kFtpSuffix));
  window_.setHidden(kCallbackImage, !http);
  setReviewHidden(window_, true);
  window_.setDisabled(kSelectAll, true);
  window_.setDisabled(kDeselectAll, true);
  window_.setListMarks(kFileList, false);
  window_.setListIcons(kFileList, {std::string(kArrowIcon), std::string(kTickIcon)});
  window_.open();
  window_.display();
}

void TransferWindow::close() {
  // Checking isOpen makes a second close, or a close with no open, do nothing.
  if (window_.isOpen()) window_.close();
}

void TransferWindow::redisplay() {
  if (!window_.isOpen()) return;
  std::optional<std::pair<int, int>> changed = pending_;
  // pending_ is trusted only when the list is still at knownVersion_ and has as many rows as
  // shown_; otherwise every row is compared. For example, after setRowIcon on rows 3 and 4 with
  // nothing else changed, only rows 3 and 4 are read.
  if (state_.LUF.version() != knownVersion_ || shown_.size() != state_.LUF.count())
    changed = changedRows(state_.LUF, shown_);
  for (int n = 1; n <= window_.count(); ++n) {
    // Every other control is displayed in full. The list is displayed in full when there is no
    // range, only in its range when it has one, and is skipped when the range is empty.
    if (n != kFileList || !changed) {
      window_.display(n);
    } else if (changed->first <= changed->second) {
      window_.displayRows(n, changed->first, changed->second);
    }
  }
  // After this the list matches shown_, so the current version becomes known and no rows remain
  // pending.
  knownVersion_ = state_.LUF.version();
  pending_ = {1, 0};
}

void TransferWindow::showStatus(std::string_view text) {
  state_.STRFTPSTATUS = text;
  if (window_.isOpen()) window_.display(kStatus);
}

std::string TransferWindow::statusText() const { return std::string(state_.STRFTPSTATUS.trimmed()); }

void TransferWindow::showConnectionStatus(std::string_view text) {
  state_.FTPCALLBACKSTATUS = text;
  if (window_.isOpen()) window_.display(kCallbackStatus);
}

void TransferWindow::showConnectionPicture(std::string_view picture) {
  if (window_.isOpen()) window_.setIcon(kCallbackImage, picture);
}

void TransferWindow::showOverallProgress(std::uint8_t percent) {
  state_.PRGFTP = percent;
  if (window_.isOpen()) window_.display(kOverallProgress);
}

void TransferWindow::showFileProgress(std::uint8_t percent) {
  state_.PRGFILE = percent;
  if (window_.isOpen()) window_.display(kFileProgress);
}

// A download changes one row at a time; while the list is otherwise as last
// shown, the next redisplay is told which rows to read instead of comparing
// them all.
void TransferWindow::setRowIcon(std::size_t row, std::int16_t icon) {
  if (!state_.LUF.get(row)) return;
  // Whether the list was still at the known version is checked before the put, against the version
  // before this change.
  const bool known = state_.LUF.version() == knownVersion_;
  state_.LUF.current.ICON = icon;
  state_.LUF.put();
  // If the list was already unknown, the next redisplay compares every row, so there is no pending
  // range to keep.
  if (!known) return;
  const int at = static_cast<int>(row);
  // The range grows to cover this row: from empty {1, 0}, row 3 gives {3, 3}; a later row 5 then
  // gives {3, 5}.
  pending_ = pending_.first > pending_.second ? std::pair{at, at}
                                              : std::pair{std::min(pending_.first, at), std::max(pending_.second, at)};
  // The new version is adopted because its one further difference now lies inside pending_.
  knownVersion_ = state_.LUF.version();
}

void TransferWindow::fileStarted(std::size_t row) {
  // The row is selected before its icon changes, and only while the window is open; the icon is
  // stored either way.
  if (window_.isOpen()) window_.selectRow(kFileList, static_cast<int>(row));
  setRowIcon(row, kIconFetching);
}

void TransferWindow::fileDone(std::size_t row) { setRowIcon(row, kIconDone); }

void TransferWindow::showReview(bool shown) { setReviewHidden(window_, !shown); }

void TransferWindow::setListMarks(bool on) {
  window_.setListMarks(kFileList, on);
  window_.setDisabled(kSelectAll, !on);
  window_.setDisabled(kDeselectAll, !on);
  // With marks off, the selection is put back on the first row before the list is redisplayed.
  if (!on) window_.selectRow(kFileList, 1);
  window_.display(kFileList);
}

inet::ViewEvent TransferWindow::nextEvent() {
  const ui::Event event = window_.accept();
  // An empty event means the window has no more events, which the run sees as Ended.
  if (!event) return inet::ViewEvent::Ended;
  switch (event.kind) {
    case ui::EventKind::OpenWindow: return inet::ViewEvent::Opened;
    case ui::EventKind::Accepted: return eventOfControl(event.control);
    case ui::EventKind::CloseWindow: return inet::ViewEvent::Closed;
    default: return inet::ViewEvent::Other;
  }
}

void TransferWindow::showErrorReport(std::string_view text) { inet::ShowInternetErrorBox(text); }

bool TransferWindow::askRetry(std::string_view text) { return inet::AskInternetRetryBox(text); }

}  // namespace vl
