/*
 * Opens, closes and ends a transfer run's Internet session. Both open paths share beginOpen: it
 * closes old connections, dials when ShouldDial says so and drops the old session. They then set
 * host, port, account and service, register the status callback and connect, and each failure goes
 * to the matching error report. closeHandles releases the connections, the callback and the
 * session in that order. endRun restores the view and directory, hangs up, copies resultCode into
 * runResult and throws EndRun, which RunUntilEnded catches to return that value.
 */
#include "inet/session.h"

#include "data/control_flow.h"
#include "inet/error_report.h"
#include "inet/status_callback.h"
#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "platform/ui/backend.h"
#include "services/messages.h"

namespace vl::inet {
namespace {

constexpr int kFtpPort = 21;
constexpr int kHttpPort = 80;
constexpr int kHttpsPort = 443;
constexpr std::uint32_t kHttpConnectTimeoutMs = 3000;

// The message comes before the report, which must still see the error of
// the failed open.
void showNoSessionMessage() {
  const std::uint32_t error = platform::lastWinError();
  services::ShowMessage(kNoSessionText, "", services::kMessageWarning, true);
  platform::setLastWinError(error);
}

void takeAccount(RunContext& ctx) {
  ctx.user = ctx.state.FTP.USERNAME.trimmed();
  ctx.password = ctx.state.FTP.PASSWORD.trimmed();
}

// Steps 1 to 4 of both connect steps.
void beginOpen(RunContext& ctx) {
  // Any connection left from an earlier open is dropped before the session under it is replaced.
  ctx.ftp.close();
  ctx.http.close();
  ctx.view.showStatus(kConnectingText);
  DialIfNeeded(ctx);
  ctx.view.showStatus(kEstablishingText);
  ctx.session.close();
}

// Registers the callback; a refusal is reported and the connect goes on.
template <class Report>
void registerCallback(RunContext& ctx, Report report) {
  ctx.callbackRegistered = static_cast<bool>(ctx.session.setStatusCallback(TransferStatusCallbackFor(ctx.state, ctx.view)));
  if (ctx.callbackRegistered) return;
  // Both reports return for this operation instead of ending the run, so the connect goes on
  // without the callback whatever the answer.
  ctx.operationName = kOpSetStatusCallback;
  report(ctx);
}

void finishOpen(RunContext& ctx) {
  ctx.view.showStatus(kEstablishedText);
  ctx.view.redisplay();
}

void closeHandles(RunContext& ctx) {
  ctx.ftp.close();
  ctx.http.close();
  if (ctx.session.isOpen()) {
    // Removed before the session goes; the connection's closing notices
    // above have still reached it.
    (void)ctx.session.setStatusCallback({});
    ctx.session.close();
  }
  // Cleared even when no session was open, so the flag never outlasts a close.
  ctx.callbackRegistered = false;
}

[[noreturn]] void endRun(RunContext& ctx) {
  ctx.view.close();
  fs::setCurrentDirectory(ctx.savedDirectory);
  ctx.view.redisplay();
  ui::yieldToWindows();
  net::autodialHangup();
  // Set after the view and directory are restored, so RunUntilEnded returns the result code as it
  // stood at the end of the run.
  ctx.runResult = ctx.resultCode;
  throw EndRun{};
}

}  // namespace

bool ShouldDial(std::uint8_t dialMode, bool connected, std::uint32_t connectedFlags) {
  // Any other mode, including the default 0, may dial. Connected over a modem that is not flagged
  // busy makes idleModem true, so it dials; connected without the modem flag, it does not.
  if (dialMode == kDialNever) return false;
  const bool idleModem =
      (connectedFlags & net::kConnectionModem) != 0 && (connectedFlags & net::kConnectionModemBusy) == 0;
  return !connected || idleModem;
}

void DialIfNeeded(RunContext& ctx) {
  ctx.connectedFlags = 0;
  ctx.connectedResult = net::getConnectedState(ctx.connectedFlags) ? 1 : 0;
  if (ShouldDial(ctx.dialMode, ctx.connectedResult != 0, ctx.connectedFlags)) {
    net::autodial(net::kAutodialForceOnline, static_cast<std::uintptr_t>(ctx.state.MainWindowHandle));
  }
}

void OpenFtpSession(RunContext& ctx) {
  beginOpen(ctx);
  if (!ctx.session.open()) {
    showNoSessionMessage();
    ctx.operationName = kOpInternetOpen;
    // InternetOpen is not one of the operations the run goes on without, so this report ends the
    // run and the code below runs only with an open session.
    ReportFtpInternetError(ctx);
  }
  ctx.host = ctx.state.FTP.ADDRESS.trimmed();
  ctx.port = kFtpPort;
  takeAccount(ctx);
  ctx.service = kServiceFtp;
  ctx.connectFlags = ctx.state.FTPPASSIVEMODE != 0 ? net::kFlagPassive : 0;
  registerCallback(ctx, ReportFtpInternetError);
  ctx.context = 1;
  if (!ctx.ftp.connect(ctx.session, ctx.host.trimmed(), static_cast<int>(ctx.port), ctx.user.trimmed(),
                       ctx.password.trimmed(), ctx.connectFlags)) {
    ctx.operationName = kOpInternetConnect;
    ReportFtpInternetError(ctx);
  }
  finishOpen(ctx);
}

void OpenHttpSession(RunContext& ctx) {
  beginOpen(ctx);
  // Yes to the report of a failed open means: open again.
  while (!ctx.session.open()) {
    showNoSessionMessage();
    ctx.operationName = kOpInternetOpen;
    // A Yes returns here and the loop opens again; a No ends the run.
    ReportHttpInternetError(ctx);
  }
  (void)ctx.session.setOption(net::kOptionConnectTimeout, kHttpConnectTimeoutMs);
  const bool fromSetupWindow = ctx.dialMode == kDialHttp;
  // Dial mode kDialHttp takes the setup window's address; any other mode takes the settings
  // record's.
  ctx.host = fromSetupWindow ? ctx.state.STRFTPADDRESS.trimmed() : ctx.state.FTP.ADDRESS.trimmed();
  ctx.port = ctx.state.BUSESSL != 0 ? kHttpsPort : kHttpPort;
  takeAccount(ctx);
  ctx.service = kServiceHttp;
  ctx.connectFlags = 0;
  registerCallback(ctx, ReportHttpInternetError);
  ctx.context = 1;
  // The result is not checked: declining the report for InternetConnect ends the run, so
  // finishOpen is reached only when connected.
  TryHttpOperation(ctx, kOpInternetConnect, [&ctx] {
    return ctx.http.connect(ctx.session, ctx.host.trimmed(), static_cast<int>(ctx.port), ctx.user.trimmed(),
                            ctx.password.trimmed(), ctx.connectFlags);
  });
  finishOpen(ctx);
}

void CloseFtpSession(RunContext& ctx) {
  ctx.view.showStatus(kClosingText);
  closeHandles(ctx);
}

void CloseHttpSession(RunContext& ctx) { closeHandles(ctx); }

void EndFtpRun(RunContext& ctx) { endRun(ctx); }

void EndHttpRun(RunContext& ctx) {
  closeHandles(ctx);
  endRun(ctx);
}

int RunUntilEnded(RunContext& ctx, const std::function<void()>& steps) {
  try {
    steps();
  } catch (const EndRun&) {
    // Only EndRun is caught here; any other exception passes on to the caller.
    return ctx.runResult;
  }
  // A body that returns normally never reaches endRun, so runResult was not set and resultCode is
  // returned instead.
  return ctx.resultCode;
}

}  // namespace vl::inet
