// Whole HTTP runs in this process against the cloud simulator, over HTTPS
// (the default) and HTTP, with the built-in host redirected to loopback.
#include <gtest/gtest.h>

#include <fstream>

#include "http/http_request_engine.h"
#include "http/http_run.h"
#include "http_run_fixture.h"
#include "support/host_files.h"

namespace vl::http {
namespace {

// A full HTTPS run that starts with STALE.TXT already in the inbox, and every question of the run
// answered No. The exact inbox list below leaves STALE.TXT out, so the run empties the inbox
// before it downloads.
TEST_F(HttpRunTest, FullUpdateOverHttps) {
  state.BUSESSL = 1;
  fsys::create_directories(inbox());
  std::ofstream(inbox() / "STALE.TXT") << "old";
  boxes.answer("", ui::Button::No);
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  EXPECT_EQ(test::NamesIn(inbox()),
            (std::vector<std::string>{"C60RUNX.DLL", "CUSTOMER.TPS", "FBCLIENT.DLL", "HVLSECR.EXE", "ITEMS.UPD",
                                      "MENU.ZIP", "POSID.TPS", "PRICES.UPD", "QUENTA.EXE", "SWUPD.TXT", "TPSFIX.EXE",
                                      "UPDFLAGS.INI", "UPDOK.TXT", "VLSECR.EXE", "VORPOS.INI"}));
  EXPECT_EQ(test::ReadHostFile(inbox() / "VLSECR.EXE"), test::ReadHostFile(remote("CLIENT/BIN/VLSECR.EXE")));
  // PRICES.UPD is checked only by its size, 65536 bytes, and not against the remote copy.
  EXPECT_EQ(test::ReadHostFile(inbox() / "PRICES.UPD").size(), 65536u);
  // The remote flags are gone; the log arrived in the log folder.
  EXPECT_FALSE(fsys::exists(remote("CLIENT/BIN/SWUPD12.TXT")));
  EXPECT_FALSE(fsys::exists(remote("CLIENT/BIN/POSID12.TXT")));
  // The POSID12 files are removed but POSID7.TPS stays, so only the flag files carrying this run's
  // number 12 are deleted on the server.
  EXPECT_FALSE(fsys::exists(remote("Client/Store/Updates/POSID12.TPS")));
  EXPECT_TRUE(fsys::exists(remote("Client/Store/Updates/POSID7.TPS")));
  const auto logs = test::NamesIn(remote("Client/Store/FTPLog"));
  ASSERT_EQ(logs.size(), 1u);
  // The uploaded log's name starts with the number padded to three digits and an underscore,
  // "012_".
  EXPECT_EQ(logs[0].substr(0, 4), "012_");
  const std::string log = test::ReadHostFile(remote("Client/Store/FTPLog") / logs[0]);
  // Log records are CRLF-separated and begin with a record number: the header line here starts
  // with 1, each file line with 2, and the end line with 3.
  EXPECT_EQ(log.substr(0, 37), "1,12,12,Store,TILL1,2307.18.1,D,I,Ann");
  EXPECT_NE(log.find("\r\n2,VLSECR.EXE\r\n"), std::string::npos);
  // Update kinds: 16, and 4 for MENU.ZIP, 2 for the programs, 1 for the .UPD file.
  // The last field is the version in all its 15 characters.
  EXPECT_NE(log.find(",0,23,2307.18.1      \r\n2,"), std::string::npos) << log;
  // The log always closes with an empty 2 record followed by 3,EOF, each ending in CRLF.
  const std::string end = "\r\n2,\r\n3,EOF\r\n";
  EXPECT_EQ(log.substr(log.size() - end.size()), end);
  // The log file is not left in the working directory once uploaded, but FTPLog.TXT there gains a
  // line with the cloud folder and the numbers.
  EXPECT_FALSE(fsys::exists(sandbox.driveC() / "VORLAN" / "T1" / logs[0]));
  EXPECT_NE(test::ReadHostFile(sandbox.driveC() / "VORLAN" / "T1" / "FTPLog.TXT").find(",Client/Store,1,12,12,"),
            std::string::npos);
  EXPECT_NE(test::ReadHostFile(inbox() / "UPDFLAGS.INI").find("NewMaster=1"), std::string::npos);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back().caption, "Internet Data Transfer");
  EXPECT_EQ(boxes.shown.back().text.substr(0, 25), "Successfully downloaded: ");
  // A finished run leaves transferPhase at kPhaseFinished, which the session tests use to get the
  // "OK" connect notices.
  EXPECT_EQ(state.transferPhase, kPhaseFinished);
}

// sim->capture(n) is the nth request on the wire, counted from 1. The first request must be the
// listFolder GET, sent as HTTP/1.0 with these exact headers, including Content-Type with no space
// after its colon.
TEST_F(HttpRunTest, RequestsGoOutByteForByte) {
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  const std::string host(kBuiltInAddress);
  const std::string first = sim->capture(1);
  EXPECT_EQ(first.substr(0, first.find("\r\n")),
            "GET /kwsync/listFolder.pyc?folder=/FTP/ASP/CLIENT/BIN/&displaymode=plain HTTP/1.0");
  EXPECT_NE(first.find("\r\nHost: " + host + "\r\n"), std::string::npos);
  EXPECT_NE(first.find("\r\nContent-Type:Text/Plain\r\n"), std::string::npos);
  EXPECT_NE(first.find("\r\nAccept: text/html\r\n"), std::string::npos);
  // The upload: the only POST of the run.
  std::string upload;
  // Looks through captures 1 to 39 for the first request that starts with "POST " and stops there;
  // rfind with position 0 is a starts-with test.
  for (int n = 1; n < 40 && upload.empty(); ++n)
    if (sim->capture(n).rfind("POST ", 0) == 0) upload = sim->capture(n);
  ASSERT_FALSE(upload.empty());
  EXPECT_EQ(upload.substr(0, upload.find("\r\n")), "POST /kwsync/putFile.pyc HTTP/1.0");
  const std::string marker = "\r\nContent-Type: multipart/form-data; boundary=";
  const std::size_t at = upload.find(marker);
  ASSERT_NE(at, std::string::npos);
  // The boundary is taken as the 47 characters after the marker. The check on 294 that a '\r'
  // follows fixes its length at exactly 47, of which the first 27 are dashes.
  const std::string boundary = upload.substr(at + marker.size(), 47);
  EXPECT_EQ(boundary.substr(0, 27), std::string(27, '-'));
  EXPECT_EQ(upload[at + marker.size() + 47], '\r');
  const std::string body = upload.substr(upload.find("\r\n\r\n") + 4);
  const auto logs = test::NamesIn(remote("Client/Store/FTPLog"));
  ASSERT_EQ(logs.size(), 1u);
  // The body is rebuilt from the same boundary, folder, log name and log contents, and it must
  // match byte for byte.
  EXPECT_EQ(body, UploadBody(boundary, "/FTP/ASP/Client/Store/FTPLog/", logs[0],
                             test::ReadHostFile(remote("Client/Store/FTPLog") / logs[0])));
}

TEST_F(HttpRunTest, PlainHttpWhenSslIsOff) {
  state.BUSESSL = 0;
  boxes.answer("", ui::Button::No);
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  EXPECT_TRUE(fsys::exists(inbox() / "VLSECR.EXE"));
}

// Two passes: VLSECR.EXE arrives 100 bytes short, or 2^24 bytes longer than the listed 204,817.
// Each pass must end with result 1 and a message naming the .FTP download file. The update is
// rolled back: no .FTP or .EXE in the inbox, no log uploaded, and the remote flag kept.
TEST_F(HttpRunTest, ByteMismatchRollsTheUpdateBack) {
  struct Case {
    int delta;
    const char* what;
  };
  for (const Case c : {Case{-100, "short"}, Case{1 << 24, "longer than listed"}}) {
    SCOPED_TRACE(c.what);
    // Both passes share one fixture, so the boxes are cleared to make back() this pass's message.
    boxes.shown.clear();
    sim->setFaults("[{\"fault\": \"size_delta\", \"op\": \"getFile\", \"match\": \"*VLSECR.EXE\", \"delta\": " +
                   std::to_string(c.delta) + "}]");
    EXPECT_EQ(RunHttpTransfer(state, view), 1);
    ASSERT_FALSE(boxes.shown.empty());
    const std::string text = boxes.shown.back().text;
    EXPECT_EQ(text.rfind("Incoming Internet file byte mismatch.||File: C:\\VORLAN\\T1\\INBOX\\VLSECR.FTP|", 0), 0u)
        << text;
    EXPECT_NE(text.find("|Remote byte size:    204,817||"), std::string::npos) << text;
    EXPECT_NE(text.find("will be rolled back."), std::string::npos);
    EXPECT_FALSE(fsys::exists(inbox() / "VLSECR.FTP"));
    EXPECT_FALSE(fsys::exists(inbox() / "VLSECR.EXE"));
    EXPECT_TRUE(test::NamesIn(remote("Client/Store/FTPLog")).empty());
    EXPECT_TRUE(fsys::exists(remote("CLIENT/BIN/SWUPD12.TXT")));
  }
}

// The std::ofstream creates an empty file on the server. Its listing gets exactly one size
// warning, the file is not downloaded, and the run still returns 0.
TEST_F(HttpRunTest, AListingWarningIsShownOncePerListedFile) {
  std::ofstream(remote("Client/Store/Updates/EMPTY.UPD"));
  boxes.answer("", ui::Button::No);
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  int sizeWarnings = 0;
  for (const std::string& text : boxes.texts())
    sizeWarnings += text.find("EMPTY.UPD|has an invalid byte size.") != std::string::npos;
  EXPECT_EQ(sizeWarnings, 1);
  EXPECT_FALSE(fsys::exists(inbox() / "EMPTY.UPD"));
}

// The putFile reply "OK\r\n" counts as a refused upload. The run returns 1 with the reply text at
// the end of the box, and the remote flag file is still there afterwards.
TEST_F(HttpRunTest, ARefusedUploadIsATransactionError) {
  sim->setFaults("[{\"fault\": \"put_reply\", \"text\": \"OK\\r\\n\"}]");
  EXPECT_EQ(RunHttpTransfer(state, view), 1);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back().caption, "HTTP Transaction Error");
  EXPECT_EQ(boxes.shown.back().text, "||Error: 1|Internet request: putFile     ||OK\r\n");
  EXPECT_TRUE(fsys::exists(remote("CLIENT/BIN/SWUPD12.TXT")));
}

class HttpRunUntrustedTest : public HttpRunTest {
 protected:
  HttpRunUntrustedTest() : HttpRunTest("", {}, false) {}
};

// With the fixture built with false as its third argument, the HTTPS run ends with 2 and error
// 12045. No request reaches the simulator's log, and nothing reaches the inbox.
TEST_F(HttpRunUntrustedTest, AnUntrustedCertificateIsReportedNeverIgnored) {
  state.BUSESSL = 1;
  boxes.answer("", ui::Button::No);
  EXPECT_EQ(RunHttpTransfer(state, view), 2);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_NE(boxes.shown.back().text.find("||Error: 12045 HTTPSendRequest|"), std::string::npos)
      << boxes.shown.back().text;
  EXPECT_TRUE(test::NamesIn(inbox()).empty());
  EXPECT_TRUE(sim->requestLog().empty());
}

class HttpRegisteredSqlTest : public HttpRunTest {
 protected:
  HttpRegisteredSqlTest() : HttpRunTest("", {"--registered"}) {}
};

// With the "--registered" fixture and the SQL RDBMS, VLSECR.EXE is fetched from VLSECR_SQL.EXE and
// the global data files arrive but LOCALDATA.DAT does not. UPDOK.TXT marks BIN and DAT, and
// Terminal.INI gets locationid=12.
TEST_F(HttpRegisteredSqlTest, SqlRegisteredLocationTakesTheGlobalFolder) {
  state.POSRDBMS = kRdbmsSql;
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  EXPECT_EQ(test::ReadHostFile(inbox() / "VLSECR.EXE"), test::ReadHostFile(remote("CLIENT/BIN/VLSECR_SQL.EXE")));
  EXPECT_TRUE(fsys::exists(inbox() / "TBL_REGISTRATION.TPS"));
  EXPECT_TRUE(fsys::exists(inbox() / "GLOBALITEMS.TPS"));
  EXPECT_TRUE(fsys::exists(inbox() / "PLU.UPD"));
  EXPECT_FALSE(fsys::exists(inbox() / "LOCALDATA.DAT"));
  const std::string marks = test::ReadHostFile(inbox() / "UPDOK.TXT");
  EXPECT_NE(marks.find("BIN=1"), std::string::npos);
  EXPECT_NE(marks.find("DAT=1"), std::string::npos);
  EXPECT_NE(test::ReadHostFile(sandbox.driveC() / "VORLAN" / "T1" / "Terminal.INI").find("locationid=12"), std::string::npos);
}

// For a client folder named QUILLAN, the first box is kQuillanNote, and C60RUNX.DLL is downloaded
// while LIBSSL-1_1.DLL is skipped.
TEST_F(HttpRunTest, QuillanClientNeverTakesTheCryptographyLibraries) {
  fsys::create_directories(remote("QUILLAN/BIN"));
  fsys::create_directories(remote("QUILLAN/Store/Updates"));
  std::ofstream(remote("QUILLAN/BIN") / "LIBSSL-1_1.DLL") << "ssl";
  std::ofstream(remote("QUILLAN/BIN") / "C60RUNX.DLL") << "run";
  state.FTP.LOCALFTP = "QUILLAN/Store";
  EXPECT_EQ(RunHttpTransfer(state, view), 0);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.front().text, std::string(kQuillanNote));
  EXPECT_TRUE(fsys::exists(inbox() / "C60RUNX.DLL"));
  EXPECT_FALSE(fsys::exists(inbox() / "LIBSSL-1_1.DLL"));
}

// A blank cloud folder ends the run with 1 before any request: the first box is kNotRegisteredText
// and the inbox is left untouched.
TEST_F(HttpRunTest, BlankCloudFolderIsNotRegistered) {
  state.FTP.LOCALFTP = "";
  fsys::create_directories(inbox());
  std::ofstream(inbox() / "KEEP.TXT") << "x";
  EXPECT_EQ(RunHttpTransfer(state, view), 1);
  EXPECT_EQ(boxes.shown.at(0).text, std::string(kNotRegisteredText));
  EXPECT_TRUE(fsys::exists(inbox() / "KEEP.TXT"));
  EXPECT_TRUE(sim->requestLog().empty());
}

}  // namespace
}  // namespace vl::http
