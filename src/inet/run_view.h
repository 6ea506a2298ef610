#pragma once
// What a transfer run shows and asks while it works, and the only way it
// reaches a window. The run does not know the transfer window: its caller
// hands it a view (the application's transfer window, a test's recording
// view) through the run context, and the run speaks to that.
//
// Values a run sets are shown at once while the window is open and kept for
// when it opens otherwise (all but the connection picture, which a closed
// window leaves as it was); showing a value the window already shows changes
// nothing on the screen. Rows of the file list are numbered from 1, in the
// order of the program state's update-file list (LUF).
//
//   ctx.view.open(TransferProtocol::Http);
//   ctx.view.showStatus("Downloading updates...");
//   ctx.view.fileStarted(row);  ...  ctx.view.fileDone(row);
//   ctx.view.showOverallProgress(percent);
//   ctx.view.redisplay();
//   ctx.view.close();
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vl::inet {

enum class TransferProtocol { Ftp, Http };

// What the window of the HTTP preview reports to the run's event loop.
enum class ViewEvent {
  Ended,              // the window's event loop is over: nothing more comes
  Opened,             // the window is open and waits for the run's first step
  Continue,           // download the files shown (the marked ones with marks on)
  Cancel,             // leave without downloading
  MultipleSelection,  // "Enable Multiple Selection" was switched
  SelectAll,
  DeselectAll,
  SortOrder,          // the sort order (by size, by name) was chosen again
  Closed,             // the window was closed: taken as Cancel
  Other,              // anything the run does not act on
};

class RunView {
 public:
  virtual ~RunView() = default;

  // --- the window ----------------------------------------------------------
  // Opens the window for a run of this protocol with the review controls
  // hidden, the list's marks off and everything shown afresh.
  virtual void open(TransferProtocol protocol) = 0;
  // Closes it when open; the view stays usable for the next run.
  virtual void close() = 0;
  // Every part of the window shows its value again.
  virtual void redisplay() = 0;

  // --- status and progress -------------------------------------------------
  // The transfer status line ("Transfer status:"), cut to 60 characters.
  virtual void showStatus(std::string_view text) = 0;
  // What the transfer status line holds now.
  virtual std::string statusText() const = 0;
  // The connection status line under it (the status callback's), cut to 50.
  virtual void showConnectionStatus(std::string_view text) = 0;
  // The connection picture beside that line (one of the run's status
  // pictures, by file name).
  virtual void showConnectionPicture(std::string_view picture) = 0;
  // The two bars: the whole transfer, and the file or request under way.
  virtual void showOverallProgress(std::uint8_t percent) = 0;
  virtual void showFileProgress(std::uint8_t percent) = 0;

  // --- the file list ---------------------------------------------------------
  // The row's file is being fetched: the row is selected and shows the arrow.
  virtual void fileStarted(std::size_t row) = 0;
  // The row's file is fetched: the row shows the tick.
  virtual void fileDone(std::size_t row) = 0;

  // --- the HTTP preview ------------------------------------------------------
  // Shows (or hides) Continue, Cancel, "Enable Multiple Selection" and the
  // sort order.
  virtual void showReview(bool shown) = 0;
  // Row marks on or off, Select All and Deselect All with them; turning
  // marks off selects the first row.
  virtual void setListMarks(bool on) = 0;
  // Waits for the next thing the technician does in the open window.
  virtual ViewEvent nextEvent() = 0;

  // --- the two questions -----------------------------------------------------
  // The report of an Internet error that ends an FTP run (or that it goes on
  // after): shown and acknowledged.
  virtual void showErrorReport(std::string_view text) = 0;
  // The HTTP form of that report, which ends in "Do you want to retry the
  // internet operation?": true for Yes.
  virtual bool askRetry(std::string_view text) = 0;
};

}  // namespace vl::inet
