// Server faults of the HTTP file service, one per case, each run through the
// real headless program and checked against the invariants; a second run
// without the fault must then reach a clean run's end state. A request that
// fails on the connection is tried four times, then the retry question is
// answered No; a reply the program cannot accept ends the run as an HTTP
// transaction error; a download whose size is not the listed one is rolled
// back.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fault_till.h"
#include "support/server_process.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;

constexpr const char* kShortTimeout = "ReceiveTimeout=1\r\n";
constexpr const char* kDone = "Download complete.";
constexpr const char* kInternetError = "An Internet connection error has been detected:";
constexpr const char* kMismatch = "Incoming Internet file byte mismatch.";

// The largest file a run fetches (VLSECR.EXE of the seed). No file the
// program writes may grow past it by more than the one byte that shows a
// reply to be longer than listed.
constexpr long kLargestListed = 200 * 1024 + 17;

enum class Route { Simulator, ClosedPort };

struct HttpFault {
  const char* name;
  const char* rules;        // the simulator's fault rules; "{port}" is its HTTP port
  const char* message;      // a part of a box the run must show
  const char* networkIni = "";
  Route route = Route::Simulator;
};

std::string withPort(std::string text, int port) {
  for (std::size_t at = text.find("{port}"); at != std::string::npos; at = text.find("{port}"))
    text.replace(at, 6, std::to_string(port));
  return text;
}

class HttpFaults : public ::testing::TestWithParam<HttpFault> {};

TEST_P(HttpFaults, EndAsReportedWithTheInvariantsIntact) {
  const HttpFault& fault = GetParam();
  TillOptions options{{}, true, fault.networkIni};
  if (fault.route == Route::ClosedPort) options.httpPort = unusedPort();
  FaultTill till(Transport::Http, options);
  till.server().setFaults(withPort(fault.rules, till.server().port()));
  const std::string cap = "--fsize=" + std::to_string(kLargestListed + 1);
  HeadlessRun capped;
  capped.wrapper = {"prlimit", cap, "--"};
  const HeadlessResult r = till.download(kAnswerNo, capped);
  EXPECT_TRUE(r.hasMessage(fault.message)) << r.transcript;
  EXPECT_FALSE(r.hasMessage(kDone)) << r.transcript;
  // A redirect is the server's answer, never a request to follow.
  for (const std::string& entry : till.server().requestLog())
    EXPECT_EQ(entry.find("redirected"), std::string::npos) << "a redirect was followed: " << entry;
  till.expectInvariants(r);
  till.expectSecondRunClean();
}

const HttpFault kHttpFaults[] = {
    // The connection itself.
    {"ConnectionRefused", "[]", kInternetError, "", Route::ClosedPort},
    {"ResetOnEveryGet", R"([{"fault": "reset", "op": "getFile"}])", kInternetError},
    {"ResetOnListing", R"([{"fault": "reset", "op": "listFolder"}])", kInternetError},
    {"ResetMidFile", R"([{"fault": "reset", "op": "getFile", "match": "*VLSECR.EXE", "after": 70000}])",
     kInternetError},
    {"ClosedWithoutReply", R"([{"fault": "no_reply", "op": "getFile"}])", kInternetError},
    {"AcceptedNeverAnswered", R"([{"fault": "stall", "op": "listFolder", "seconds": 60}])",
     "Internet timeout error.", kShortTimeout},
    {"StallMidFile",
     R"([{"fault": "stall", "op": "getFile", "match": "*VLSECR.EXE", "where": "body", "after": 1000, "seconds": 60}])",
     "Internet timeout error.", kShortTimeout},
    // The body against its Content-Length and the listed size.
    {"BodyShorterThanContentLength", R"([{"fault": "cut", "op": "getFile", "match": "*VLSECR.EXE", "after": 1000}])",
     kInternetError},
    {"BodyShorterThanListed", R"([{"fault": "size_delta", "op": "getFile", "match": "*VLSECR.EXE", "delta": -100}])",
     kMismatch},
    {"EndlessBody", R"([{"fault": "endless", "op": "getFile", "match": "*VLSECR.EXE"}])", kMismatch},
    {"NegativeContentLength", R"([{"fault": "content_length", "op": "getFile", "value": "-1"}])", kInternetError},
    {"HexContentLength", R"([{"fault": "content_length", "op": "getFile", "value": "0x32011"}])", kInternetError},
    {"HugeContentLength", R"([{"fault": "content_length", "op": "getFile", "value": "99999999999999999999"}])",
     kInternetError},
    {"TwoContentLengths", R"([{"fault": "content_length", "op": "getFile", "value": ["100", "204817"]}])",
     kInternetError},
    // Status codes with an HTML page: never taken for the file or the listing.
    {"NotFoundPage", R"([{"fault": "status", "op": "getFile", "code": 404, "reason": "Not Found"}])",
     "The server answered with HTTP status 404."},
    {"ServerErrorPage", R"([{"fault": "status", "op": "listFolder", "code": 500}])",
     "The server answered with HTTP status 500."},
    {"RedirectToAnotherHost",
     R"([{"fault": "redirect", "op": "getFile", "code": 302, "times": 1,
          "location": "http://127.0.0.1:{port}/kwsync/getFile.pyc?fullpath=/FTP/ASP/CLIENT/BIN/VLSECR.EXE&redirected=1"}])",
     "The server answered with HTTP status 302."},
    {"RedirectMovedPermanently",
     R"([{"fault": "redirect", "op": "listFolder", "code": 301, "times": 1,
          "location": "http://localhost:{port}/kwsync/listFolder.pyc?folder=/FTP/ASP/CLIENT/BIN/&displaymode=plain&redirected=1"}])",
     "The server answered with HTTP status 301."},
    // In-band refusals of the file service.
    {"ErrorInsteadOfFile", R"([{"fault": "get_error", "match": "*VLSECR.EXE", "text": "ERROR:Server is busy"}])",
     kMismatch},
    // A refusal longer than the small file it stands for is shown whole.
    {"LongErrorInsteadOfAFlag",
     R"([{"fault": "get_error", "match": "*SWUPD12.TXT", "text": "ERROR:Server is busy, please try again in a minute"}])",
     "ERROR:Server is busy, please try again in a minute"},
    {"ErrorInsteadOfListing", R"([{"fault": "listing_error", "text": "ERROR:Server is busy"}])",
     "ERROR:Server is busy"},
};

INSTANTIATE_TEST_SUITE_P(Server, HttpFaults, ::testing::ValuesIn(kHttpFaults),
                         [](const ::testing::TestParamInfo<HttpFault>& p) { return std::string(p.param.name); });

// Replies the run goes past: a file gone from the server between listing
// and fetch is left out without a word, and the reply to a flag's deletion
// is not examined. The run ends with the update applied on the till as far
// as the files allow; flags the server still holds bring their update the
// next time, which removes them.
struct HttpPassedReply {
  const char* name;
  const char* rules;
  std::vector<const char*> inbox;        // files the local update leaves in the inbox
  std::vector<const char*> notInInbox;
  std::vector<const char*> serverKeeps;  // flags still on the server
};

class HttpRepliesPassed : public ::testing::TestWithParam<HttpPassedReply> {};

TEST_P(HttpRepliesPassed, TheRunCompletesWithTheInvariantsIntact) {
  const HttpPassedReply& c = GetParam();
  FaultTill till(Transport::Http);
  till.server().setFaults(c.rules);
  const HeadlessResult r = till.download();
  EXPECT_TRUE(r.hasMessage(kDone)) << r.transcript;
  for (const TranscriptLine& box : r.messages()) {
    EXPECT_EQ(box.text().find("ERROR:"), std::string::npos) << box.text();
    EXPECT_NE(box.caption(), "HTTP Transaction Error") << box.text();
  }
  for (const char* name : c.inbox) EXPECT_TRUE(fsys::exists(till.driveC("VORLAN/T1/INBOX/") / name)) << name;
  for (const char* name : c.notInInbox) EXPECT_FALSE(fsys::exists(till.driveC("VORLAN/T1/INBOX/") / name)) << name;
  for (const char* flag : c.serverKeeps) EXPECT_TRUE(fsys::exists(till.remote(flag))) << flag;
  till.expectInvariants(r);

  till.collectServerLogs();
  till.server().setFaults("[]");
  const HeadlessResult again = till.download();
  EXPECT_TRUE(again.hasMessage(kDone)) << again.transcript;
  for (const char* flag : c.serverKeeps) EXPECT_FALSE(fsys::exists(till.remote(flag))) << flag;
  till.expectInvariants(again);
}

constexpr const char* kSoftwareFlag = "CLIENT/BIN/SWUPD12.TXT";
constexpr const char* kDatabaseFlagText = "CLIENT/BIN/POSID12.TXT";
constexpr const char* kDatabaseFlag = "Client/Store/Updates/POSID12.TPS";

const HttpPassedReply kPassedReplies[] = {
    // The flag files are smaller than the reply that says they are gone.
    {"SoftwareFlagGoneBeforeItsFetch",
     R"([{"fault": "get_error", "match": "*SWUPD12.TXT", "text": "ERROR:Specified file does not exist"}])",
     {"POSID.TPS"}, {"SWUPD.TXT", "SWUPD12.TXT", "SWUPD12.FTP"}, {kSoftwareFlag}},
    {"DatabaseFlagGoneBeforeItsFetch",
     R"([{"fault": "get_error", "match": "*POSID12.TPS", "text": "ERROR:Specified file does not exist"}])",
     {"SWUPD.TXT"}, {"POSID.TPS", "POSID12.TPS", "POSID12.FTP"}, {kDatabaseFlag, kDatabaseFlagText}},
    {"EveryDeleteAnsweredNotFound", R"([{"fault": "status", "op": "delFile", "code": 404, "reason": "Not Found"}])",
     {"SWUPD.TXT", "POSID.TPS"}, {}, {kSoftwareFlag, kDatabaseFlag, kDatabaseFlagText}},
    // The first flag is gone when the server starts failing: the update
    // must still reach the till.
    {"DeletesFailAfterTheFirstFlag", R"([{"fault": "status", "op": "delFile", "code": 500, "skip": 1}])",
     {"SWUPD.TXT", "POSID.TPS"}, {}, {kDatabaseFlag, kDatabaseFlagText}},
};

INSTANTIATE_TEST_SUITE_P(Server, HttpRepliesPassed, ::testing::ValuesIn(kPassedReplies),
                         [](const ::testing::TestParamInfo<HttpPassedReply>& p) { return std::string(p.param.name); });

// A server that is only slow is waited for: the run ends as a clean one.
TEST(HttpSlowServer, TrickledRepliesAreReceivedWhole) {
  FaultTill till(Transport::Http);
  till.server().setFaults(R"([{"fault": "trickle", "op": "listFolder", "rate": 2000},
                              {"fault": "trickle", "op": "getFile", "match": "*POSID12.TPS", "rate": 2000}])");
  const HeadlessResult r = till.download();
  EXPECT_TRUE(r.hasMessage(kDone)) << r.transcript;
  till.expectInvariants(r);
  till.expectSecondRunClean();
}

// The connection lost once the software flag is gone, the retry declined:
// the run ends with its error, and the apply it began is finished at once
// (local steps and BIN), or the update would be lost with the flag.
TEST(HttpApplyCut, AnApplyTheRunCouldNotFinishIsFinishedAtOnce) {
  FaultTill till(Transport::Http);
  till.server().setFaults(R"([{"fault": "reset", "op": "delFile", "match": "*POSID12.TPS"}])");
  const HeadlessResult r = till.download(kAnswerNo);
  EXPECT_TRUE(r.hasMessage(kInternetError)) << r.transcript;
  EXPECT_TRUE(r.hasMessage("The interrupted update has been completed.")) << r.transcript;
  EXPECT_FALSE(r.hasMessage(kDone)) << r.transcript;
  till.expectInvariants(r);
  const std::vector<std::string> lost = till.lostUpdateViolations();
  EXPECT_TRUE(lost.empty()) << Describe(lost) << "\n" << r.transcript;
  till.expectSecondRunClean();
}

}  // namespace
}  // namespace vl::test
