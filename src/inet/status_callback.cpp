#include "inet/status_callback.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/sys/system.h"
#include "platform/ui/backend.h"
#include "services/messages.h"

namespace vl::inet {
namespace {

// The status information is taken into a 255-character buffer and read up to
// its terminating zero.
constexpr std::size_t kInfoCapacity = 255;

std::string infoText(const net::StatusEvent& e) {
  std::string_view text = e.text;
  text = text.substr(0, std::min(text.find('\0'), kInfoCapacity));
  return std::string(text);
}

// The program's state and the view the run shows itself in.
struct Target {
  ProgramState& s;
  RunView& view;
};

void setCallbackStatus(Target t, std::string_view text) { t.view.showConnectionStatus(text); }

void setPicture(Target t, int position) {
  t.view.showConnectionPicture(t.s.StatusPictures[static_cast<std::size_t>(position - 1)].trimmed());
}

void randomPicture(Target t) { setPicture(t, sys::random(1, 4)); }

void setFileProgress(Target t, double percent) {
  // Over 100 goes to the bar as it is; only what the byte cannot hold is
  // held at its largest value rather than wrapping round to a small one.
  const double held = std::clamp(percent, 0.0, static_cast<double>(std::numeric_limits<std::uint8_t>::max()));
  t.view.showFileProgress(static_cast<std::uint8_t>(held));
}

void addProgress(Target t, std::uint32_t count) {
  ProgramState& s = t.s;
  const std::int64_t sum = static_cast<std::int64_t>(s.bytesSoFar) + count;
  s.bytesSoFar = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  // Before a file's size is known (listing requests) there is nothing to
  // measure against: the bar keeps what it shows.
  if (s.bytesExpected <= 0) return;
  setFileProgress(t, static_cast<double>(s.bytesSoFar) * 100.0 / s.bytesExpected);
}

void onStateChange(Target t, std::uint32_t stateValue) {
  switch (stateValue) {
    case net::kStateConnected:
      services::ShowMessage(kStateChangeText, kStateChangeCaption, services::kMessageInformation, false);
      break;
    case net::kStateDisconnected: setCallbackStatus(t, "Disconnected from network"); break;
    case net::kStateDisconnectedByUser: setCallbackStatus(t, "Disconnected by user request"); break;
    case net::kStateIdle: setCallbackStatus(t, "No network requests are being made"); break;
    case net::kStateBusy: setCallbackStatus(t, "Network requests are being made"); break;
    default: break;  // combinations are not any one state
  }
}

void onStatus(Target t, const net::StatusEvent& e) {
  switch (e.status) {
    case net::kStatusRedirect: setCallbackStatus(t, "HTTP request redirected to: " + infoText(e)); break;
    case net::kStatusConnectingToServer: setCallbackStatus(t, "Connecting to server..." + infoText(e)); break;
    case net::kStatusConnectedToServer: setCallbackStatus(t, "Connected to: " + infoText(e)); break;
    case net::kStatusResponseReceived:
      if (t.s.transferPhase != kPhaseReceiving) break;
      randomPicture(t);
      addProgress(t, e.value);
      break;
    case net::kStatusRequestSent:
      if (t.s.transferPhase != kPhaseSending) break;
      randomPicture(t);
      addProgress(t, e.value);
      break;
    case net::kStatusClosingConnection:
      setCallbackStatus(t, "Closing connection...");
      randomPicture(t);
      break;
    case net::kStatusConnectionClosed:
      setCallbackStatus(t, "Connection closed");
      randomPicture(t);
      break;
    case net::kStatusDetectingProxy: setCallbackStatus(t, "Detecting proxy..."); break;
    case net::kStatusRequestComplete: setCallbackStatus(t, "Request completed"); break;
    case net::kStatusIntermediateResponse:
      setCallbackStatus(t, "Received intermediate status message from the server");
      break;
    case net::kStatusUserInputRequired: setCallbackStatus(t, "The request requires user input to complete"); break;
    case net::kStatusStateChange: onStateChange(t, e.value); break;
    default: break;
  }
}

}  // namespace

void TransferStatusCallback(ProgramState& state, RunView& view, const net::StatusEvent& event) {
  ui::yieldToWindows();
  const Target target{state, view};
  if (state.transferPhase == kPhaseFinished) {
    setCallbackStatus(target, "OK");
    setPicture(target, 1);
    setFileProgress(target, 100);
    return;
  }
  onStatus(target, event);
}

net::StatusCallback TransferStatusCallbackFor(ProgramState& state, RunView& view) {
  return [&state, &view](const net::StatusEvent& event) { TransferStatusCallback(state, view, event); };
}

}  // namespace vl::inet
