// Server faults of the FTP side, one per case, each run through the real
// headless program and checked against the invariants; a second run without
// the fault must then reach a clean run's end state. The FTP run asks no
// questions: an operation that fails four times is reported in one box and
// ends the run, a file the server refuses is left out and the byte count
// tells, a refused flag deletion is reported and the run goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "fault_till.h"

namespace vl::test {
namespace {

constexpr const char* kShortTimeout = "ReceiveTimeout=1\r\n";
constexpr const char* kDone = "Download complete.";
constexpr const char* kShortTransfer = "The file update will not take place.";

struct FtpFault {
  const char* name;
  const char* rules;        // the simulator's fault rules
  const char* message;      // a part of a box the run must show
  bool completes = false;   // the run still ends with "Download complete."
  const char* networkIni = "";
};

void PrintTo(const FtpFault& fault, std::ostream* out) { *out << fault.name; }

class FtpFaults : public ::testing::TestWithParam<FtpFault> {};

// WinINet under Wine (Windows build): what it does with the same server
// faults where libcurl's checks, which the Linux client relies on, are not
// made; the reference for error numbers is WinINet's own.
const std::vector<UnderWine> kFtpUnderWine = {
    {"ResetMidFileEveryTry", "a reset data connection fails with the socket's error 10054",
     "Error: 10054 FTPGetFile"},
    {"ResetMidFileThreeTimes", "after a reset data connection the next tries fail too (10054), so four fail",
     "Error: 10054 FTPGetFile"},
    {"Greeting421", "WinINet does not look at the greeting's code: the run goes on and completes",
     "Successfully downloaded:", true},
    {"NeverGreets", "no receive timeout while waiting for the greeting", nullptr, false, true, true},
    {"LoginRefused", "a refused login is 12015 (login failure), not 12014", "Error: 12015 InternetConnect"},
    // The data connection would go to the address PASV names, off loopback.
    {"PasvNamesAnotherAddress", "WinINet connects to the address PASV names", nullptr, false, true, true},
    {"DataPortNeverAccepts", "WinINet sends PASV, never EPSV: the fault is never met",
     "Successfully downloaded:", true},
    {"DataCutShortThen226",
     "WinINet takes the transfer as done: only the run's size check refuses the update, and the short "
     "file stays in the inbox",
     "The file update will not take place.", false, false},
    {"MoreBytesThanListed",
     "WinINet takes every byte sent and the run refuses only a smaller total: the longer file is installed",
     "Successfully downloaded: 910,603 bytes", true, false},
    {"StallOnCommand", "the FTP receive timeout is not applied: the stall is waited out",
     "Successfully downloaded:", true},
    {"StallOnData", "the FTP receive timeout is not applied: the stall is waited out",
     "Successfully downloaded:", true},
    {"RepliesHoldingNul", "replies holding NUL are read as empty listings: no updates are found",
     "No Internet updates were found for this POS location.", true},
    {"ListingCutOff",
     "the cut last line is dropped from the listing: a partial update completes (its markers then differ)",
     "Successfully downloaded:", true, false},
    {"ListingEndsWithoutTheClosingReply",
     "WinINet does not wait for the listing's closing reply: the entries that came make a partial update",
     "Successfully downloaded:", true, false},
};

TEST_P(FtpFaults, EndAsReportedWithTheInvariantsIntact) {
  const FtpFault& fault = GetParam();
  const UnderWine* wine = FindUnderWine(kFtpUnderWine, fault.name);
  if (wine && wine->skip) GTEST_SKIP() << wine->why;
  FaultTill till(Transport::Ftp, TillOptions{{}, true, fault.networkIni});
  till.server().setFaults(fault.rules);
  const HeadlessResult r = till.download();
  const char* message = wine ? wine->message : fault.message;
  EXPECT_TRUE(r.hasMessage(message)) << (wine ? wine->why : "") << "\n" << r.transcript;
  EXPECT_EQ(r.hasMessage(kDone), wine ? wine->completes : fault.completes) << r.transcript;
  if (wine && !wine->invariantsHold) return;
  till.expectInvariants(r);
  till.collectServerLogs();
  till.expectSecondRunClean();
}

const FtpFault kFtpFaults[] = {
    // Four tries of one download, then the report; three failures are lived with.
    {"ResetMidFileEveryTry", R"([{"fault": "reset", "op": "RETR", "match": "*/VLSECR.EXE", "after": 65536}])",
     "Error: 12031 FTPGetFile|The internet connection was reset."},
    {"ResetMidFileThreeTimes",
     R"([{"fault": "reset", "op": "RETR", "match": "*/VLSECR.EXE", "after": 65536, "times": 3}])",
     "Successfully downloaded:", true},
    // libcurl takes a 421 for the server giving up: a timeout.
    {"Greeting421", R"([{"fault": "reply", "op": "greeting", "code": 421, "text": "Too many users."}])",
     "Error: 12002 InternetConnect|Internet timeout error."},
    {"NeverGreets", R"([{"fault": "stall", "op": "greeting"}])",
     "Error: 12002 InternetConnect|Internet timeout error.", false, kShortTimeout},
    {"LoginRefused", R"([{"fault": "reply", "op": "PASS", "code": 530, "text": "Login incorrect."}])",
     "Error: 12014 InternetConnect|Invalid Internet logon password."},
    // The data connection goes to the server whatever address PASV names.
    {"PasvNamesAnotherAddress",
     R"([{"fault": "reply", "op": "EPSV", "code": 500}, {"fault": "pasv_address", "op": "PASV", "address": "10.255.255.1"}])",
     "Successfully downloaded:", true, kShortTimeout},
    {"DataPortNeverAccepts", R"([{"fault": "no_data", "op": "EPSV", "skip": 2}])",
     "Error: 12002 FTPGetFile|Internet timeout error.", false, kShortTimeout},
    {"Retr550", R"([{"fault": "reply", "op": "RETR", "match": "*/VLSECR.EXE", "code": 550}])", kShortTransfer},
    {"Retr450", R"([{"fault": "reply", "op": "RETR", "match": "*/VLSECR.EXE", "code": 450}])", kShortTransfer},
    // The size the server announced for the transfer is what counts.
    {"DataCutShortThen226", R"([{"fault": "cut", "op": "RETR", "match": "*/VLSECR.EXE", "after": 1000}])",
     "Error: 12030 FTPGetFile"},
    {"MoreBytesThanListed", R"([{"fault": "size_delta", "op": "RETR", "match": "*/VLSECR.EXE", "delta": 100}])",
     "Successfully downloaded: 910,503 bytes", true},
    {"StallOnCommand", R"([{"fault": "stall", "op": "RETR", "match": "*/VLSECR.EXE", "seconds": 5}])",
     "Error: 12002 FTPGetFile|Internet timeout error.", false, kShortTimeout},
    {"StallOnData",
     R"([{"fault": "stall", "op": "RETR", "match": "*/VLSECR.EXE", "where": "data", "after": 1000, "seconds": 5}])",
     "Error: 12002 FTPGetFile|Internet timeout error.", false, kShortTimeout},
    {"RepliesWithBareLineFeeds", R"([{"fault": "odd_reply", "style": "lf"}])", "Successfully downloaded:", true},
    {"MultiLineReplies", R"([{"fault": "odd_reply", "style": "multiline"}])", "Successfully downloaded:", true},
    {"RepliesHoldingNul", R"([{"fault": "odd_reply", "style": "nul"}])", "Error: 12152 FTPFindFirstFile"},
    // Cut in the middle of a name: the stump is asked for and refused.
    {"ListingCutOff",
     R"([{"fault": "cut", "op": "LIST", "match": "*/BIN", "through": "C60RUNX.D", "text": "226 Output truncated"}])",
     kShortTransfer},
    // The same listing without the server's closing reply is no listing:
    // libcurl fails reading the reply (56), which is a broken connection.
    {"ListingEndsWithoutTheClosingReply",
     R"([{"fault": "cut", "op": "LIST", "match": "*/BIN", "through": "C60RUNX.D", "close": true}])",
     "Error: 12030 FTPFindFirstFile"},
    {"StorRefused", R"([{"fault": "reply", "op": "STOR", "code": 553, "text": "Could not create file."}])",
     "Error: 12003 FTPPutLog|553|553 Could not create file."},
    {"StorRefusedThreeTimes", R"([{"fault": "reply", "op": "STOR", "code": 553, "times": 3}])",
     "Successfully downloaded:", true},
    // Reported once per flag; the update goes on but is not done.
    {"Dele550", R"([{"fault": "reply", "op": "DELE", "code": 550}])", "Error: 12003 FTPDelete|550"},
};

INSTANTIATE_TEST_SUITE_P(Server, FtpFaults, ::testing::ValuesIn(kFtpFaults),
                         [](const ::testing::TestParamInfo<FtpFault>& p) { return std::string(p.param.name); });

// Names the server lists with a line break in them, raw or percent-encoded:
// none reaches a command, so the server sees only the program's own commands
// (a smuggled MKD would show in its command log and on its disk).
struct HostileName {
  const char* name;
  const char* listed;   // the name as the listing gives it
  const char* message;  // a part of a box the run must show
};

void PrintTo(const HostileName& hostile, std::ostream* out) { *out << hostile.name; }

class FtpHostileNames : public ::testing::TestWithParam<HostileName> {};

// WinINet under Wine leaves a listed name holding a blank out of its entries.
const std::vector<UnderWine> kHostileUnderWine = {
    {"PercentEncodedLineBreak", "the name is left out of WinINet's listing: the run completes without it",
     "Successfully downloaded:", true},
};

TEST_P(FtpHostileNames, NeverBecomeACommand) {
  const HostileName& hostile = GetParam();
  const UnderWine* wine = FindUnderWine(kHostileUnderWine, hostile.name);
  FaultTill till(Transport::Ftp);
  const std::string line = std::string("-rw-r--r--   1 owner    group          10 Jan 01 00:00 ") + hostile.listed;
  std::string escaped;
  for (char c : line) escaped += c == '\r' ? std::string("\\r") : std::string(1, c);
  till.server().setFaults(R"([{"fault": "listing_extra", "op": "LIST", "match": "*/BIN", "lines": [")" + escaped +
                          R"("]}])");
  const HeadlessResult r = till.download();
  EXPECT_TRUE(r.hasMessage(wine ? wine->message : hostile.message)) << r.transcript;
  EXPECT_EQ(r.hasMessage(kDone), wine && wine->completes) << r.transcript;
  for (const std::string& entry : till.server().requestLog())
    EXPECT_EQ(entry.find(R"("op": "MKD")"), std::string::npos) << entry;
  EXPECT_FALSE(std::filesystem::exists(till.remote("INJECTED")));
  EXPECT_FALSE(std::filesystem::exists(till.remote("CLIENT/BIN/INJECTED")));
  till.expectInvariants(r);
  till.collectServerLogs();
  till.expectSecondRunClean();
}

const HostileName kHostileNames[] = {
    {"CarriageReturn", "A.ZIP\rMKD INJECTED", kShortTransfer},
    {"PercentEncodedLineBreak", "B%0D%0AMKD INJECTED.ZIP", kShortTransfer},
};

INSTANTIATE_TEST_SUITE_P(Listing, FtpHostileNames, ::testing::ValuesIn(kHostileNames),
                         [](const ::testing::TestParamInfo<HostileName>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vl::test
