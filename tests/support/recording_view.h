#pragma once
// A run view for tests of a run: keeps what the run showed, with no window
// behind it. Values are kept as the window would hold them (the status line
// cut to 60 characters, the connection line to 50); every call is also noted
// in `steps`, in order, for tests that pin down a sequence. The two questions
// are asked as the transfer window asks them, as message boxes, so a test
// answers them and reads them back with its message-box fake. Like the
// window, the view reports Opened first after each open(); the HTTP
// preview's further events come from `events`, in order; when none is left
// the window's event loop is over.
// Header only; the test links vl_inet.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "inet/error_report.h"
#include "inet/run_view.h"

namespace vl::test {

class RecordingView : public inet::RunView {
 public:
  bool isOpen = false;
  int opened = 0;  // how many times open() was called
  inet::TransferProtocol protocol = inet::TransferProtocol::Ftp;
  std::string status;
  std::vector<std::string> statuses;  // every status line shown, in order
  std::string connection;
  std::vector<std::string> connections;  // every connection line shown, in order
  std::string picture;
  int overall = 0;
  int file = 0;
  std::vector<int> fileBars;  // every value the per-file bar was given
  std::vector<std::size_t> started, done;
  bool reviewShown = false;
  bool marksOn = false;
  std::deque<inet::ViewEvent> events;
  std::vector<std::string> steps;

  void open(inet::TransferProtocol p) override {
    isOpen = true;
    openedPending_ = true;
    ++opened;
    protocol = p;
    note(p == inet::TransferProtocol::Http ? "open HTTP" : "open FTP");
  }
  void close() override {
    isOpen = false;
    note("close");
  }
  void redisplay() override { note("redisplay"); }

  void showStatus(std::string_view text) override {
    status = std::string(text.substr(0, 60));
    statuses.push_back(status);
    note("status " + status);
  }
  std::string statusText() const override { return status; }
  void showConnectionStatus(std::string_view text) override {
    connection = std::string(text.substr(0, 50));
    connections.push_back(connection);
    note("connection " + connection);
  }
  void showConnectionPicture(std::string_view name) override {
    picture = std::string(name);
    note("picture " + picture);
  }
  void showOverallProgress(std::uint8_t percent) override {
    overall = percent;
    note("overall " + std::to_string(overall));
  }
  void showFileProgress(std::uint8_t percent) override {
    file = percent;
    fileBars.push_back(file);
    note("file " + std::to_string(file));
  }

  void fileStarted(std::size_t row) override {
    started.push_back(row);
    note("started " + std::to_string(row));
  }
  void fileDone(std::size_t row) override {
    done.push_back(row);
    note("done " + std::to_string(row));
  }

  void showReview(bool shown) override {
    reviewShown = shown;
    note(shown ? "review shown" : "review hidden");
  }
  void setListMarks(bool on) override {
    marksOn = on;
    note(on ? "marks on" : "marks off");
  }
  inet::ViewEvent nextEvent() override {
    if (openedPending_) {
      openedPending_ = false;
      return inet::ViewEvent::Opened;
    }
    if (events.empty()) return inet::ViewEvent::Ended;
    const inet::ViewEvent next = events.front();
    events.pop_front();
    return next;
  }

  void showErrorReport(std::string_view text) override {
    note("report");
    inet::ShowInternetErrorBox(text);
  }
  bool askRetry(std::string_view text) override {
    note("retry?");
    return inet::AskInternetRetryBox(text);
  }

  // The status line was shown with this text at some time.
  bool showedStatus(std::string_view text) const {
    for (const std::string& s : statuses)
      if (s == text) return true;
    return false;
  }

 private:
  void note(std::string step) { steps.push_back(std::move(step)); }

  bool openedPending_ = false;
};

}  // namespace vl::test
