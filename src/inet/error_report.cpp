/*
 * Turns the Windows error number of a failed Internet operation into a report a technician can
 * quote, and decides by operation name whether the run ends. composeReport fills the context's
 * error fields and builds the box text. InternetErrorDetail supplies the detail, and for the
 * extended-error code it asks for the server's last response. The FTP report shows the text once,
 * while the HTTP report asks whether to retry and puts the status line back on Yes.
 * tryUntilGivenUp uses CountFailedAttempt to retry silently until the attempt counter passes the
 * limit, then hands each failure to the report.
 */
#include "inet/error_report.h"

#include <string>

#include "inet/session.h"
#include "platform/base/errors.h"
#include "platform/fs/paths.h"
#include "services/messages.h"

namespace vl::inet {
namespace {

constexpr std::string_view kFtpOpening =
    "The system has detected an Internet connection error.|Contact your system administrator and quote the "
    "following message:";
constexpr std::string_view kHttpOpening = "An Internet connection error has been detected:";
constexpr std::string_view kDirectoryLine = "||Currrent database directory:|";
constexpr std::string_view kRetryQuestion = "||Do you want to retry the internet operation?|";
constexpr std::string_view kPathNotFound = "Internet path not found.";

struct DetailEntry {
  std::uint32_t code;
  std::string_view text;
};

// InternetErrorDetail searches this table in order; a code that is not listed gives an empty
// detail.
constexpr DetailEntry kDetails[] = {
    {net::kErrorInternetTimeout, "Internet timeout error.|The internet server may be down.||Try connecting again later."},
    {net::kErrorInternetNameNotResolved,
     "Internet name not resolved.|The internet server may be down.||Try connecting again later."},
    {net::kErrorInternetIncorrectPassword, "Invalid Internet logon password."},
    {net::kErrorInternetCannotConnect, "Cannot connect to the internet."},
    {net::kErrorInternetConnectionReset, "The internet connection was reset."},
    {12159, "Internet TCP/IP not installed."},
    {net::kErrorInternetDisconnected,
     "Internet disconnected.||Ensure that you have a current open connection to the internet."},
    {12164, "Internet server unreachable."},
    {12165, "Internet proxy server unreachable."},
};

// Stores the response number, the text and its trimmed length in ctx, then returns the number, "|"
// and the trimmed text. When no response can be had, the path-not-found text is returned and the
// response fields keep their earlier values.
std::string lastResponseDetail(RunContext& ctx) {
  net::LastResponse response;
  if (!net::lastResponseInfo(response)) return std::string(kPathNotFound);
  ctx.responseError = response.error;
  ctx.responseText = response.text;
  ctx.responseLength = static_cast<std::uint32_t>(ctx.responseText.trimmed().size());
  return std::to_string(ctx.responseError) + "|" + std::string(ctx.responseText.trimmed());
}

// Steps 2 to 5 of the report: error number, detail, message line, and the
// text of the box (without the HTTP question).
std::string composeReport(RunContext& ctx, std::uint32_t code, std::string_view opening) {
  ctx.lastError = code;
  ctx.detailText = InternetErrorDetail(ctx, code);
  const SettingsRecord& settings = ctx.state.FTP;
  // The line has the shape "||Error: <code> <operation>|<detail>|Server address:<ADDRESS>".
  // Operation and detail are trimmed, but the address is taken at its full fixed width, padding
  // included.
  ctx.messageLine = "||Error: " + std::to_string(code) + " " + std::string(ctx.operationName.trimmed()) + "|" +
                    std::string(ctx.detailText.trimmed()) + "|Server address:" +
                    std::string(settings.ADDRESS.data(), decltype(settings.ADDRESS)::kWidth);
  // The box text is the opening, then the message line, then the directory line, then the full
  // path of the current directory.
  return std::string(opening) + std::string(ctx.messageLine.trimmed()) + std::string(kDirectoryLine) +
         fs::fullPath(fs::currentDirectory());
}

// Tries until success; past the attempt limit every failure is reported,
// and the report says whether to try again.
bool tryUntilGivenUp(RunContext& ctx, std::string_view operationName,
                     const std::function<net::InetResult()>& operation,
                     const std::function<bool(RunContext&)>& reportAndRetry) {
  // The counter is reset for each operation, so failures of an earlier operation never count here.
  // With limit 3, failures one to three retry silently and the fourth is reported.
  ctx.attempts = 0;
  while (!operation()) {
    if (!CountFailedAttempt(ctx)) continue;
    ctx.operationName = operationName;
    // Under HTTP a Yes keeps the loop going without resetting the counter, so every later failure
    // is reported at once.
    if (!reportAndRetry(ctx)) return false;
  }
  return true;
}

}  // namespace

void ShowInternetErrorBox(std::string_view text) {
  services::ShowMessage(text, kReportCaption, services::kMessageWarning, false);
}

bool AskInternetRetryBox(std::string_view text) {
  return services::AskYesNo(text, "", true, services::kButtonYes, true);
}

bool EndsRun(std::string_view operationName) {
  const FixedText<20> name(operationName);
  // Both sides are compared as 20-character fixed text, so the callback operation name, which is
  // stored cut to 20, still matches.
  return !(name == FixedText<20>(kOpSetStatusCallback) || name == kOpDelete);
}

std::string InternetErrorDetail(RunContext& ctx, std::uint32_t code) {
  if (code == net::kErrorInternetExtendedError) return lastResponseDetail(ctx);
  for (const DetailEntry& d : kDetails) {
    if (d.code == code) return std::string(d.text);
  }
  return {};
}

void ReportFtpInternetError(RunContext& ctx) {
  // The number is read before any view call, so the report carries the number the failed operation
  // left.
  const std::uint32_t code = platform::lastWinError();
  ctx.view.showStatus(kInternetErrorStatus);
  ctx.view.showErrorReport(composeReport(ctx, code, kFtpOpening));
  ctx.resultCode = kResultInternetError;
  // For the callback registration and FTPDelete the report just returns; every other operation
  // closes the session and ends the run.
  if (!EndsRun(ctx.operationName.trimmed())) return;
  CloseFtpSession(ctx);
  EndFtpRun(ctx);
}

bool ReportHttpInternetError(RunContext& ctx) {
  const std::uint32_t code = platform::lastWinError();
  // Saved before the error status replaces it, so that a Yes can put the line back.
  ctx.savedStatus = ctx.view.statusText();
  ctx.view.showStatus(kInternetErrorStatus);
  if (ctx.view.askRetry(composeReport(ctx, code, kHttpOpening) + std::string(kRetryQuestion))) {
    ctx.view.showStatus(ctx.savedStatus.trimmed());
    return true;
  }
  ctx.resultCode = kResultInternetError;
  // Declining sets the result code even when the run goes on, so the run later returns 2.
  if (!EndsRun(ctx.operationName.trimmed())) return false;
  EndHttpRun(ctx);
}

bool CountFailedAttempt(RunContext& ctx) {
  ++ctx.attempts;
  // The comparison is strictly greater, so with limit 3 the fourth failure is the first to return
  // true.
  return ctx.attempts > ctx.attemptLimit;
}

bool TryFtpOperation(RunContext& ctx, std::string_view operationName,
                     const std::function<net::InetResult()>& operation) {
  // The FTP report never asks; when it returns at all, the loop stops with false.
  return tryUntilGivenUp(ctx, operationName, operation, [](RunContext& c) {
    ReportFtpInternetError(c);
    return false;
  });
}

bool TryHttpOperation(RunContext& ctx, std::string_view operationName,
                      const std::function<net::InetResult()>& operation) {
  return tryUntilGivenUp(ctx, operationName, operation, ReportHttpInternetError);
}

}  // namespace vl::inet
