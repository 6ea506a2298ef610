// Whole runs of the real program for the choices a support technician makes
// and the questions the run asks, over each transport. The same cases drive
// the Windows program under Wine (app/wine_program.h); where WinINet's own
// behaviour makes the outcome differ, the case says so.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "fault_till.h"
#include "support/host_files.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;

constexpr const char* kDone = "Download complete.";
constexpr const char* kRetryQuestion = "Do you want to retry the internet operation?";
constexpr const char* kFlag = "CLIENT/BIN/SWUPD12.TXT";
constexpr const char* kServerEcr = "CLIENT/BIN/VLSECR.EXE";
constexpr const char* kServerIdentity = "Client/Store/Updates/POSID12.TPS";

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
  const char* ecr = kServerEcr;    // the server's file that becomes BIN's VLSECR.EXE
  const char* mayStay = nullptr;   // a file below drive C: the run is meant to leave behind
  const char* notOnServer = nullptr;  // a file of the seed taken off the server first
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
  if (run.notOnServer) fsys::remove(till.remote(run.notOnServer));
  HeadlessRun headless;
  headless.script = scriptOf(till, run);
  const HeadlessResult r = till.download("", headless);
  EXPECT_EQ(r.exitCode, 0) << r.transcript << r.errors;
  if (run.message) {
    EXPECT_TRUE(r.hasMessage(run.message)) << r.transcript;
  }
  EXPECT_EQ(r.hasMessage(kDone), run.installs) << r.transcript;
  EXPECT_EQ(fsys::exists(till.driveC("VORLAN/BIN/VLSECR.EXE")), run.installs) << r.transcript;
  if (run.installs) {
    EXPECT_TRUE(ReadHostFile(till.driveC("VORLAN/BIN/VLSECR.EXE")) == ReadHostFile(till.remote(run.ecr)))
        << "VLSECR.EXE in BIN is not the server's " << run.ecr;
  }
  EXPECT_EQ(fsys::exists(till.remote(kFlag)), run.flagsRemain) << r.transcript;
  if (run.inInbox) {
    EXPECT_TRUE(fsys::exists(till.driveC(std::string("VORLAN/T1/INBOX/") + run.inInbox))) << run.inInbox;
  }
  InvariantOptions options;
  options.moreBinFiles["VLSECR.EXE"] = options.moreInboxFiles["VLSECR.EXE"] = ReadHostFile(till.remote(run.ecr));
  if (run.mayStay) options.mayStay.push_back(run.mayStay);
  options.identityWritten = run.notOnServer == kServerIdentity;
  till.expectInvariants(r, options);
}

const WholeRun kWholeRuns[] = {
    // Preview Update List: the run waits for Continue in the transfer window.
    {"PreviewThenContinue", Transport::Https, "press ?BPREVIEWUPDATELIST\n", "press ?CMDCONTINUE\n"},
    {"PreviewThenCancel", Transport::Http, "press ?BPREVIEWUPDATELIST\n", "press ?CMDCANCEL\n", kAnswerNo, "[]",
     nullptr, false, true},
    // An SQL location takes the SQL program in the ISAM one's place.
    {"SqlLocation", Transport::Http, "press ?TAB1\npress ?POSRDBMS:RADIO2\n", "", kAnswerNo, "[]", kDone, true, false,
     nullptr, "CLIENT/BIN/VLSECR_SQL.EXE"},
    {"SqlLocationOverFtp", Transport::Ftp, "press ?TAB1\npress ?POSRDBMS:RADIO2\n", "", kAnswerNo, "[]", kDone, true,
     false, nullptr, "CLIENT/BIN/VLSECR_SQL.EXE"},
    // "Remove remote update flags" cleared: the server keeps them.
    {"FlagsKept", Transport::Https, "press ?TAB1\npress ?BREMOVEUPDTOKENS\n", "", kAnswerNo, "[]", kDone, true, true},
    {"FlagsKeptOverFtp", Transport::FtpActive, "press ?TAB1\npress ?BREMOVEUPDTOKENS\n", "", kAnswerNo, "[]", kDone,
     true, true},
    // Trusted mode with a terminal ID and no identity file from the server:
    // the program writes POSID.TPS itself (the checker reads it back).
    {"TrustedMode", Transport::Http, "press ?TAB1\npress ?AUXTRUSTEDMODE\ntype ?TERMID 7\n", "", kAnswerNo, "[]",
     kDone, true, false, "POSID.TPS", kServerEcr, nullptr, kServerIdentity},
    {"TrustedModeOverFtp", Transport::Ftp, "press ?TAB1\npress ?AUXTRUSTEDMODE\ntype ?TERMID 7\n", "", kAnswerNo,
     "[]", "C:\\VORLAN\\T1\\INBOX\\POSID.TPS", true, false, "POSID.TPS", kServerEcr, nullptr, kServerIdentity},
    // The transfer log refused by the server: a transaction error, the local
    // copy of the log stays, the flags too.
    {"RefusedUpload", Transport::Https, "", "", kAnswerNo,
     R"([{"fault": "put_reply", "text": "ERROR:Upload refused", "store": false}])", "ERROR:Upload refused", false,
     true, nullptr, kServerEcr, "drive_c/VORLAN/T1/012_261211100000.TXT"},
    // The retry question comes after four failed tries of one request: Yes
    // tries again and the run completes; No ends it.
    {"RetryAnsweredYes", Transport::Https, "", "", "answer Yes \"Do you want to retry the internet operation?\"\n",
     R"([{"fault": "reset", "op": "getFile", "match": "*VLSECR.EXE", "times": 4}])", kRetryQuestion},
    {"RetryAnsweredNo", Transport::Http, "", "", kAnswerNo,
     R"([{"fault": "reset", "op": "getFile", "match": "*VLSECR.EXE", "times": 4}])", kRetryQuestion, false, true},
};

INSTANTIATE_TEST_SUITE_P(Choices, WholeRuns, ::testing::ValuesIn(kWholeRuns),
                         [](const ::testing::TestParamInfo<WholeRun>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vl::test
