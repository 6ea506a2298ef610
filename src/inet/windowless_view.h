#pragma once
// The view of run steps that work without the transfer window: finishing an
// interrupted update's local steps at start-up or after a run ended inside
// them. Such steps work on a copy of the program state, so what they show
// never reached a window; the status is kept here and nothing is shown.
// The two questions are still asked, as message boxes.
#include <string>

#include "inet/run_view.h"

namespace vl::inet {

class WindowlessView final : public RunView {
 public:
  void open(TransferProtocol) override {}
  void close() override {}
  void redisplay() override {}
  void showStatus(std::string_view text) override { status_ = text; }
  std::string statusText() const override { return status_; }
  void showConnectionStatus(std::string_view) override {}
  void showConnectionPicture(std::string_view) override {}
  void showOverallProgress(std::uint8_t) override {}
  void showFileProgress(std::uint8_t) override {}
  void fileStarted(std::size_t) override {}
  void fileDone(std::size_t) override {}
  void showReview(bool) override {}
  void setListMarks(bool) override {}
  ViewEvent nextEvent() override { return ViewEvent::Ended; }
  void showErrorReport(std::string_view text) override;
  bool askRetry(std::string_view text) override;

 private:
  std::string status_;
};

}  // namespace vl::inet
