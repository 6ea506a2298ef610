// The status callback: notifications in, the view's connection status,
// per-file bar, picture and the transfer phase out. (How the transfer window
// shows them: transfer_window_test.cpp.)
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "inet/status_callback.h"
#include "inet_fixture.h"
#include "platform/sys/system.h"
#include "support/null_backend.h"

namespace vl::inet {
namespace {

using net::StatusEvent;

// Each test starts from an HTTP view whose connection line reads "before" and whose per-file bar
// shows 7. A test can then tell from those values alone whether a notification touched them.
// callback() hands one event to TransferStatusCallback together with the fixture's state and view,
// so its effects are read back from both.
class StatusCallback : public test::InetTest {
 protected:
  void SetUp() override {
    view.open(TransferProtocol::Http);
    view.connection = "before";
    view.file = 7;
  }
  void callback(const StatusEvent& event) { TransferStatusCallback(state, view, event); }
};

// One row of the text table: the notification's status code, text and value go in, and the
// connection line is checked afterwards.
struct TextCase {
  std::uint32_t status;
  std::string text;
  std::uint32_t value;
  std::string expected;  // the connection status line afterwards
};

TEST_F(StatusCallback, WritesTheConnectionStatusLineByStatusAndState) {
  // The 20-character prefix plus 300 x's is far longer than the line can hold, so the redirect
  // line is cut. The 28-character "HTTP request redirected to: " leaves 22 characters of the
  // target.
  const std::string longTarget = "http://example.test/" + std::string(300, 'x');
  const TextCase cases[] = {
      {net::kStatusConnectingToServer, "127.0.0.1", 0, "Connecting to server...127.0.0.1"},
      {net::kStatusConnectedToServer, "127.0.0.1", 0, "Connected to: 127.0.0.1"},
      // 50 characters in all: the first 22 of the target after the prefix.
      {net::kStatusRedirect, longTarget, 0, "HTTP request redirected to: http://example.test/xx"},
      {net::kStatusClosingConnection, "", 0, "Closing connection..."},
      {net::kStatusConnectionClosed, "", 0, "Connection closed"},
      {net::kStatusDetectingProxy, "", 0, "Detecting proxy..."},
      {net::kStatusRequestComplete, "", 1, "Request completed"},
      // The line holds 50 characters: even a fixed text can be cut.
      {net::kStatusIntermediateResponse, "", 0, "Received intermediate status message from the serv"},
      {net::kStatusUserInputRequired, "", 0, "The request requires user input to complete"},
      {net::kStatusStateChange, "", net::kStateDisconnected, "Disconnected from network"},
      {net::kStatusStateChange, "", net::kStateDisconnectedByUser, "Disconnected by user request"},
      {net::kStatusStateChange, "", net::kStateIdle, "No network requests are being made"},
      {net::kStatusStateChange, "", net::kStateBusy, "Network requests are being made"},
      // Compared as a whole: connected and busy together is no state of the table.
      {net::kStatusStateChange, "", net::kStateConnected | net::kStateBusy, "before"},
      // Notifications without an entry change nothing.
      {net::kStatusResolvingName, "host", 0, "before"},
      {net::kStatusSendingRequest, "", 0, "before"},
      {net::kStatusReceivingResponse, "", 0, "before"},
      {net::kStatusHandleClosing, "", 0, "before"},
  };
  // The line is reset before every case, so an entry that changes nothing reads "before" and not
  // the text the previous case left.
  for (const TextCase& c : cases) {
    // The status number labels any failure, because several cases share the same code.
    SCOPED_TRACE(c.status);
    view.connection = "before";
    callback(StatusEvent{c.status, c.text, c.value});
    EXPECT_EQ(view.connection, c.expected);
  }
  // No case in the table raises a message box. The state change that does (connected alone) is
  // left out, and the connected-and-busy combination does not match it.
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(view.file, 7) << "no text notification touches the bar";
  EXPECT_TRUE(view.fileBars.empty());
}

TEST_F(StatusCallback, InfoTextEndsAtItsTerminatingZero) {
  callback(StatusEvent{net::kStatusConnectedToServer, std::string("10.0.0.1\0junk", 13), 0});
  EXPECT_EQ(view.connection, "Connected to: 10.0.0.1");
}

// counts are sent one notification each, with the count as the event's value. bytesAfter is their
// running total.
struct ProgressCase {
  const char* name;
  std::uint8_t phase;
  std::uint32_t status;
  std::int32_t expected;  // bytes expected of the file
  std::vector<std::uint32_t> counts;
  std::int32_t bytesAfter;
  int barAfter;  // the per-file bar afterwards (starts at 7)
};

TEST_F(StatusCallback, CountsBytesOnlyInTheirPhase) {
  // Worked bars: receiving 100+150=250 of 1000 gives 25, and sending 100 of 400 gives 25. Bytes of
  // the other direction, or in the idle phase, add nothing and leave the bar at 7. 150 of 100
  // shows 150, 100 of 10 stops at 255, and with an expected size of 0 the 4096 bytes are still
  // counted while the bar stays put.
  const ProgressCase cases[] = {
      {"receiving", kPhaseReceiving, net::kStatusResponseReceived, 1000, {100, 150}, 250, 25},
      {"sending", kPhaseSending, net::kStatusRequestSent, 400, {100}, 100, 25},
      {"received while sending", kPhaseSending, net::kStatusResponseReceived, 1000, {500}, 0, 7},
      {"sent while receiving", kPhaseReceiving, net::kStatusRequestSent, 1000, {500}, 0, 7},
      {"idle", kPhaseIdle, net::kStatusResponseReceived, 1000, {500}, 0, 7},
      // Not capped: more bytes than the file's size go to the bar as they are.
      {"over the size", kPhaseReceiving, net::kStatusResponseReceived, 100, {100, 50}, 150, 150},
      // Past what the byte holds it stays at its largest value, not wrapping round.
      {"far over the size", kPhaseReceiving, net::kStatusResponseReceived, 10, {100}, 100, 255},
      // No size known yet (a listing request): the bar keeps what it shows.
      {"size unknown", kPhaseReceiving, net::kStatusResponseReceived, 0, {4096}, 4096, 7},
  };
  // Phase, running total, expected size and bar are all reset per case, so no case inherits
  // another's count.
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    state.transferPhase = c.phase;
    state.bytesSoFar = 0;
    state.bytesExpected = c.expected;
    view.file = 7;
    for (std::uint32_t n : c.counts) callback(StatusEvent{c.status, "", n});
    EXPECT_EQ(state.bytesSoFar, c.bytesAfter);
    EXPECT_EQ(view.file, c.barAfter);
    EXPECT_EQ(state.transferPhase, c.phase) << "the callback never changes the phase";
  }
}

// Once the phase is finished, every status gives "OK", a bar of 100 and the first picture. The bar
// reads 100 even though 5 of 1000 bytes would give 0, and the byte total stays at 5.
TEST_F(StatusCallback, FinishedRunShowsOkWhateverArrives) {
  // Four pictures in a fixed order. The green ball is first and is the one the finished phase
  // shows.
  state.StatusPictures = {FixedText<29>(kGreenBall), FixedText<29>(kBlueBall), FixedText<29>(kRedBall),
                          FixedText<29>(kYellowBall)};
  state.transferPhase = kPhaseFinished;
  state.bytesSoFar = 5;
  state.bytesExpected = 1000;
  for (std::uint32_t status : {net::kStatusConnectingToServer, net::kStatusResponseReceived,
                               net::kStatusRedirect, net::kStatusResolvingName}) {
    view.picture = "other";
    view.connection = "before";
    view.file = 7;
    // The event carries both a text and a byte count, so a status that would normally use either
    // still shows "OK".
    callback(StatusEvent{status, "127.0.0.1", 100});
    EXPECT_EQ(view.connection, "OK");
    EXPECT_EQ(view.file, 100);
    EXPECT_EQ(view.picture, std::string(kGreenBall));
  }
  EXPECT_EQ(state.bytesSoFar, 5);
  EXPECT_EQ(state.transferPhase, kPhaseFinished);
}

// The picture is picked afresh on these notifications. Seeding the random source makes the 200
// picks repeat from run to run. The check asks only that all four pictures, and nothing else, turn
// up.
TEST_F(StatusCallback, PicturesCycleThroughStatusPictures) {
  state.StatusPictures = {FixedText<29>(kGreenBall), FixedText<29>(kBlueBall), FixedText<29>(kRedBall),
                          FixedText<29>(kYellowBall)};
  sys::seedRandom(7);
  state.transferPhase = kPhaseReceiving;
  state.bytesExpected = 1'000'000;
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) {
    // Alternates between byte notifications and connection-closed notifications.
    const auto status = i % 2 ? net::kStatusResponseReceived : net::kStatusConnectionClosed;
    callback(StatusEvent{status, "", 1});
    seen.insert(view.picture);
  }
  EXPECT_EQ(seen, (std::set<std::string>{std::string(kGreenBall), std::string(kBlueBall), std::string(kRedBall),
                                         std::string(kYellowBall)}));

  // Outside their phase the byte notifications leave even the picture alone.
  view.picture = "unchanged";
  state.transferPhase = kPhaseSending;
  callback(StatusEvent{net::kStatusResponseReceived, "", 1});
  EXPECT_EQ(view.picture, "unchanged");
}

// StatusPictures is left as the fixture's state has it, and every one of 20 picks still yields the
// green ball.
TEST_F(StatusCallback, AtProgramStartEveryPictureIsTheGreenBall) {
  state.transferPhase = kPhaseReceiving;
  state.bytesExpected = 100;
  for (int i = 0; i < 20; ++i) {
    callback(StatusEvent{net::kStatusResponseReceived, "", 1});
    EXPECT_EQ(view.picture, std::string(kGreenBall));
  }
}

// The connected state on its own raises one information box with fixed caption and text. The
// connection line keeps "before".
TEST_F(StatusCallback, ConnectedStateChangeShowsOneBoxAndChangesNothing) {
  callback(StatusEvent{net::kStatusStateChange, "", net::kStateConnected});
  ASSERT_EQ(boxes.shown.size(), 1u);
  const ui::MessageBoxRequest& box = boxes.shown[0];
  EXPECT_EQ(box.caption, "INTERNET_STATUS_STATE_CHANGED");
  EXPECT_EQ(box.text, "Connected state moved between secure and nonsecure site.");
  EXPECT_EQ(box.icon, ui::Icon::Information);
  // Neither the box request nor the backend's counter records a beep.
  EXPECT_FALSE(box.beep);
  EXPECT_EQ(boxes.beeps, 0);
  EXPECT_EQ(view.connection, "before");
}

}  // namespace
}  // namespace vl::inet

namespace vl::inet {
namespace {

// No fixture here. A NullBackend is installed so its yield counter can be read. Three ordinary
// notifications, including two that change no text, plus one in the finished phase give four
// yields: one for each call.
TEST(StatusCallbackWork, LetsWindowWorkRunOnEveryNotification) {
  vl::test::NullBackend backend;
  ui::setBackend(&backend);
  ProgramState state;
  test::RecordingView view;
  for (std::uint32_t status : {net::kStatusResolvingName, net::kStatusConnectedToServer, net::kStatusHandleClosing})
    TransferStatusCallback(state, view, net::StatusEvent{status, "", 0});
  state.transferPhase = kPhaseFinished;
  TransferStatusCallback(state, view, net::StatusEvent{net::kStatusRequestComplete, "", 1});
  // The backend lives on this test's stack, so it is removed before it goes out of scope rather
  // than left installed for later tests.
  ui::setBackend(nullptr);
  EXPECT_EQ(backend.yields, 4);
}

}  // namespace
}  // namespace vl::inet
