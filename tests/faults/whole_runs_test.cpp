// Whole runs of the real program for the choices a support technician makes
// and the questions the run asks, over each transport. The same cases drive
// the Windows program under Wine (app/wine_program.h); where WinINet's own
// behaviour makes the outcome differ, the case says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "fault_till.h"
#include "host_files.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;

constexpr const char* kDone = "Download complete.";
constexpr const char* kRetryQuestion = "Do you want to retry the internet operation?";
constexpr const char* kFlag = "CLIENT/BIN/SWUPD12.TXT";

struct WholeRun {
  const char* name;
  Transport transport;
  const char* setup = "";          // robot lines on the setup window before Download
  const char* duringRun = "";      // robot lines for the transfer window after Download
  const char* answers = kAnswerNo; // answer rules, given before Download
  const char* faults = "[]";       // the simulator's fault rules
  const char* message = kDone;     // a part of a box the run must show
  bool installs = true;            // the new programs reach BIN
  bool flagsRemain = false;        // the server still holds the location's update flag
  const char* inInbox = nullptr;   // a file the run must leave in the inbox
};

void PrintTo(const WholeRun& run, std::ostream* out) { *out << run.name; }

// The robot script of the case: the setup lines before Download, the
// transfer window's lines right after it.
std::string scriptOf(const FaultTill& till, const WholeRun& run) {
  std::string script = till.script(std::string(run.answers) + run.setup);
  const std::string download = "press ?OKBUTTON\n";
  script.insert(script.rfind(download) + download.size(), run.duringRun);
  return script;
}

class WholeRuns : public ::testing::TestWithParam<WholeRun> {};

TEST_P(WholeRuns, EndAsChosenWithTheInvariantsIntact) {
  const WholeRun& run = GetParam();
  FaultTill till(run.transport);
  till.server().setFaults(run.faults);
  HeadlessRun headless;
  headless.script = scriptOf(till, run);
  const HeadlessResult r = till.download("", headless);
  EXPECT_EQ(r.exitCode, 0) << r.transcript << r.errors;
  EXPECT_TRUE(r.hasMessage(run.message)) << r.transcript;
  EXPECT_EQ(r.hasMessage(kDone), run.installs) << r.transcript;
  EXPECT_EQ(fsys::exists(till.driveC("VORLAN/BIN/VLSECR.EXE")), run.installs) << r.transcript;
  if (run.installs) {
    EXPECT_EQ(ReadHostFile(till.driveC("VORLAN/BIN/VLSECR.EXE")), ReadHostFile(till.remote("CLIENT/BIN/VLSECR.EXE")));
  }
  EXPECT_EQ(fsys::exists(till.remote(kFlag)), run.flagsRemain) << r.transcript;
  if (run.inInbox) EXPECT_TRUE(fsys::exists(till.driveC(std::string("VORLAN/T1/INBOX/") + run.inInbox))) << run.inInbox;
  till.expectInvariants(r);
}

const WholeRun kWholeRuns[] = {
    // Preview Update List: the run waits for Continue in the transfer window.
    {"PreviewThenContinue", Transport::Https, "press ?BPREVIEWUPDATELIST\n", "press ?CMDCONTINUE\n"},
    {"PreviewThenCancel", Transport::Http, "press ?BPREVIEWUPDATELIST\n", "press ?CMDCANCEL\n", kAnswerNo, "[]",
     "", false, true},
    // An SQL location takes the SQL program in the ISAM one's place.
    {"SqlLocation", Transport::Http, "press ?TAB1\npress ?POSRDBMS:RADIO2\n"},
    {"SqlLocationOverFtp", Transport::Ftp, "press ?TAB1\npress ?POSRDBMS:RADIO2\n"},
    // "Remove remote update flags" cleared: the server keeps them.
    {"FlagsKept", Transport::Https, "press ?TAB1\npress ?BREMOVEUPDTOKENS\n", "", kAnswerNo, "[]", kDone, true, true},
    {"FlagsKeptOverFtp", Transport::FtpActive, "press ?TAB1\npress ?BREMOVEUPDTOKENS\n", "", kAnswerNo, "[]", kDone,
     true, true},
    // Trusted mode with a terminal ID.
    {"TrustedMode", Transport::Http, "press ?TAB1\npress ?AUXTRUSTEDMODE\ntype ?TERMID 7\n", "", kAnswerNo, "[]",
     kDone, true, false, "POSID.TPS"},
    {"TrustedModeOverFtp", Transport::Ftp, "press ?TAB1\npress ?AUXTRUSTEDMODE\ntype ?TERMID 7\n", "", kAnswerNo,
     "[]", kDone, true, false, "POSID.TPS"},
    // The transfer log refused by the server.
    {"RefusedUpload", Transport::Https, "", "", kAnswerNo,
     R"([{"fault": "put_reply", "text": "ERROR:Upload refused", "store": false}])", "ERROR:Upload refused", false,
     true},
    // The retry question: Yes tries again and the run completes; No ends it.
    {"RetryAnsweredYes", Transport::Https, "", "", "answer Yes \"Do you want to retry the internet operation?\"\n",
     R"([{"fault": "reset", "op": "getFile", "match": "*VLSECR.EXE", "times": 1}])", kRetryQuestion},
    {"RetryAnsweredNo", Transport::Http, "", "", kAnswerNo,
     R"([{"fault": "reset", "op": "getFile", "match": "*VLSECR.EXE", "times": 1}])", kRetryQuestion, false, true},
};

INSTANTIATE_TEST_SUITE_P(Choices, WholeRuns, ::testing::ValuesIn(kWholeRuns),
                         [](const ::testing::TestParamInfo<WholeRun>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vl::test
