// The transfer window: its description, what a run gets when it opens it,
// what the window keeps between runs, and how it shows what a run and the
// status callback tell it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/transfer_window.h"
#include "inet/status_callback.h"
#include "inet_fixture.h"

namespace vl {
namespace {

using namespace vl::transfer;
using ::testing::HasSubstr;

// Wraps a TransferWindow built on the fixture's state. addFile appends list entries through the
// state's LUF queue, and shownControls reports which of the window's numbered controls are
// visible. kShownAtStart is the set a freshly prepared window shows: the review and sort controls
// are not in it.
class TransferWindowTest : public test::InetTest {
 protected:
  ui::Window& w() { return transferWindow.window(); }
  void addFile(const char* name, std::int32_t kb, std::int16_t icon = 0) {
    // Clearing current first keeps fields this helper does not set, such as MARK, from carrying
    // over from the previous file.
    state.LUF.current = {};
    state.LUF.current.UPDATEFILE = name;
    state.LUF.current.REMOTEKBCOUNT = kb;
    state.LUF.current.ICON = icon;
    // add() appends what current holds as the next entry of the list.
    state.LUF.add();
  }
  std::vector<int> shownControls() {
    std::vector<int> shown;
    // Controls are numbered from 1 to count(), not from 0.
    for (int n = 1; n <= w().count(); ++n) {
      if (w().visible(n)) shown.push_back(n);
    }
    return shown;
  }
  const std::vector<int> kShownAtStart{kHeading, kTransferStatusPrompt, kStatus, kOverallProgress,
                                       kConnectionStatusPrompt, kCallbackStatus, kFileProgress, kPicture,
                                       kFileList};
  // Declared in the derived class, so it is built after the base fixture has made state. The
  // window therefore reads and writes that same state.
  TransferWindow transferWindow{state};
};

// Checks the window description and its 18 controls before any run opens it.
TEST_F(TransferWindowTest, PreparedWithEveryControlInItsInitialState) {
  const ui::WindowDesc& d = kTransferWindow;
  EXPECT_EQ(d.name, "$FTPWINDOW");
  EXPECT_EQ(d.caption, "Internet Data Transfer");
  EXPECT_EQ(d.width, 406);
  EXPECT_EQ(d.height, 349);
  ASSERT_EQ(w().count(), 18);
  const char* ids[] = {"?STRHEADINGFTPWINDOW", "?PRMTRANSFERSTATUS", "?STRFTPSTATUS", "?PRGFTP",
                       "?PRMCONNECTIONSTATUS", "?FTPCALLBACKSTATUSIMG", "?FTPCALLBACKSTATUS", "?PRGFILE",
                       "?CMDCONTINUE", "?CMDCANCEL", "?IMGFTP1", "?LSTTRANSFERFILES", "?BMULTIPLESELECTION",
                       "?CMDSELECTALL", "?CMDDESELECTALL", "?BSORTORDER", "?SORTORDER:RADIO1",
                       "?SORTORDER:RADIO2"};
  // Each id's control number is its position in the list above: "?STRHEADINGFTPWINDOW" is 1 and
  // "?SORTORDER:RADIO2" is 18.
  for (int n = 1; n <= 18; ++n) EXPECT_EQ(w().number(ids[n - 1]), n);
  EXPECT_EQ(shownControls(), kShownAtStart);
  // Select-all and deselect-all start disabled and are enabled only once marks are turned on.
  EXPECT_TRUE(w().control(kSelectAll).has(ui::kDisabled));
  EXPECT_TRUE(w().control(kDeselectAll).has(ui::kDisabled));
  EXPECT_EQ(w().text(kHeading), "Internet Data Transfer");
  EXPECT_EQ(w().control(kCallbackImage).icon, "BluBall.ico");

  // Three columns: an icon column 10 wide, the remote file name 100 wide and the size in Kb 20
  // wide.
  const auto columns = w().control(kFileList).desc->columns;
  ASSERT_EQ(columns.size(), 3u);
  EXPECT_TRUE(columns[0].icon);
  EXPECT_EQ(columns[0].width, 10);
  EXPECT_EQ(columns[1].heading, "Remote File");
  EXPECT_EQ(columns[1].width, 100);
  EXPECT_EQ(columns[2].heading, "Size (Kb)");
  EXPECT_EQ(columns[2].width, 20);
  // The two sort radios carry the values 1 and 2.
  EXPECT_EQ(w().control(kSizeRadio).desc->value, 1);
  EXPECT_EQ(w().control(kNameRadio).desc->value, 2);
}

TEST_F(TransferWindowTest, OpensForEachProtocolWithItsVariablesAndList) {
  addFile("VLSECR.EXE", 2048, 1);
  addFile("POSID12.TPS", 1, 2);
  // Status text and overall progress are set in the state before open, to show that open takes
  // them from these variables.
  state.STRFTPSTATUS = "Connecting...";
  state.PRGFTP = 40;
  transferWindow.open(TransferProtocol::Http);
  ui::Window& open = w();
  EXPECT_TRUE(open.isOpen());
  EXPECT_EQ(open.text(kHeading), "Internet Data Transfer - HTTP");
  EXPECT_TRUE(open.visible(kCallbackImage));
  EXPECT_EQ(open.text(kStatus), "Connecting...");
  EXPECT_EQ(open.control(kOverallProgress).value, 40);
  // The list carries two icon files. The rows keep the ICON number given to each entry.
  EXPECT_EQ(open.control(kFileList).listIcons,
            (std::vector<std::string>{"~C:\\VLSDev\\Images\\BArrow4.ICO", "~C:\\VLSDev\\Images\\lstCheckON.ICO"}));
  const auto& rows = open.control(kFileList).rows;
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].icon, 1);
  // The first column holds no text, since it shows only the icon. The size column is REMOTEKBCOUNT
  // written as a decimal number.
  EXPECT_EQ(rows[0].columns, (std::vector<std::string>{"", "VLSECR.EXE", "2048"}));
  EXPECT_EQ(rows[1].icon, 2);
  EXPECT_EQ(rows[1].columns, (std::vector<std::string>{"", "POSID12.TPS", "1"}));
  EXPECT_THAT(transcriptText(), HasSubstr(R"("event":"open","window":"$FTPWINDOW")"));

  // While the window is open, showStatus reaches the status control directly.
  transferWindow.showStatus("Downloading updates...");
  EXPECT_EQ(open.text(kStatus), "Downloading updates...");
  transferWindow.close();
  EXPECT_FALSE(w().isOpen());
  EXPECT_THAT(transcriptText(), HasSubstr(R"("event":"close","window":"$FTPWINDOW")"));

  // Visibility of the picture is set again at every open: the HTTP run before does not leave it
  // showing for FTP.
  transferWindow.open(TransferProtocol::Ftp);
  EXPECT_EQ(w().text(kHeading), "Internet Data Transfer - FTP");
  EXPECT_FALSE(w().visible(kCallbackImage)) << "an HTTP run before does not show it to an FTP run";
}

// The object keeps its controls' state between runs. open resets only what a run needs: heading,
// review controls, marks and the list rows.
TEST_F(TransferWindowTest, KeepsItsStateBetweenRunsButEachRunGetsTheStateItNeeds) {
  transferWindow.open(TransferProtocol::Http);
  // Review shows the continue, cancel, selection and sort controls. Marks enable select-all.
  transferWindow.showReview(true);
  transferWindow.setListMarks(true);
  transferWindow.showConnectionPicture(kRedBall);
  EXPECT_TRUE(w().visible(kContinue));
  EXPECT_TRUE(w().visible(kNameRadio));
  EXPECT_TRUE(w().enabled(kSelectAll));
  transferWindow.close();

  // Closed, the object keeps what the run left.
  EXPECT_TRUE(w().visible(kContinue));
  EXPECT_EQ(w().control(kCallbackImage).icon, std::string(kRedBall));

  // A second run without preview: review controls hidden for the whole run,
  // heading not suffixed twice, the list of this run only.
  addFile("OLD.ZIP", 3);
  state.LUF.free();
  addFile("NEW.ZIP", 4);
  transferWindow.open(TransferProtocol::Http);
  // Opening twice for HTTP still gives one " - HTTP" suffix.
  EXPECT_EQ(w().text(kHeading), "Internet Data Transfer - HTTP");
  // showReview is not called in this run, so every review and sort control stays hidden.
  for (int n : {kContinue, kCancel, kMultipleSelection, kSelectAll, kDeselectAll, kSortOrder, kSizeRadio,
                kNameRadio}) {
    EXPECT_FALSE(w().visible(n)) << n;
  }
  EXPECT_FALSE(w().control(kFileList).marksOn);
  EXPECT_EQ(w().control(kCallbackImage).icon, std::string(kRedBall)) << "the picture stays until the callback sets it";
  ASSERT_EQ(w().control(kFileList).rows.size(), 1u);
  EXPECT_EQ(w().control(kFileList).rows[0].columns[1], "NEW.ZIP");
}

// A user mark on a row is written into the matching entry's MARK. Row 2 marked sets entry 2 to 1
// and leaves entry 1 at 0.
TEST_F(TransferWindowTest, RowMarksAreTheEntriesMarks) {
  addFile("A.ZIP", 1);
  addFile("B.ZIP", 2);
  transferWindow.open(TransferProtocol::Http);
  transferWindow.showReview(true);
  transferWindow.setListMarks(true);
  EXPECT_EQ(w().userMarkRow(kFileList, 2, true), "");
  EXPECT_EQ(state.LUF.at(1).MARK, 0);
  EXPECT_EQ(state.LUF.at(2).MARK, 1);

  // Turning marks off disables both selection buttons again, and row 1 is the list's selection
  // afterwards.
  transferWindow.setListMarks(false);
  EXPECT_FALSE(w().enabled(kSelectAll));
  EXPECT_FALSE(w().enabled(kDeselectAll));
  EXPECT_EQ(w().selectedRow(kFileList), 1);
}

// Two states, two window objects. Opening one leaves the other closed. A status shown on the
// closed one lands only in its own STRFTPSTATUS, and the open window's status control stays empty.
TEST_F(TransferWindowTest, EachProgramStateHasItsOwnWindow) {
  ProgramState other;
  TransferWindow otherWindow(other);
  EXPECT_NE(&otherWindow.window(), &w());
  transferWindow.open(TransferProtocol::Ftp);
  EXPECT_FALSE(otherWindow.window().isOpen());
  otherWindow.showStatus("only the variable");
  EXPECT_EQ(other.STRFTPSTATUS.str(), "only the variable");
  EXPECT_EQ(w().text(kStatus), "");
}

// 100 of 200 bytes gives a file bar of 50 and the next 100 gives 100. The closing notification,
// sent with value 0, writes its text to the connection line.
TEST_F(TransferWindowTest, ProgressOfTheStatusCallbackReachesTheTranscript) {
  transferWindow.open(TransferProtocol::Http);
  state.transferPhase = kPhaseReceiving;
  state.bytesExpected = 200;
  // Clearing drops the entries open wrote, so only what the callback caused is searched.
  windows.clearTranscript();
  for (std::uint32_t status : {net::kStatusResponseReceived, net::kStatusResponseReceived, net::kStatusConnectionClosed})
    inet::TransferStatusCallback(state, transferWindow, net::StatusEvent{status, "", status == net::kStatusConnectionClosed ? 0u : 100u});
  const std::string all = transcriptText();
  EXPECT_THAT(all, HasSubstr(R"("control":"?PRGFILE","value":50)"));
  EXPECT_THAT(all, HasSubstr(R"("control":"?PRGFILE","value":100)"));
  EXPECT_THAT(all, HasSubstr(R"("control":"?FTPCALLBACKSTATUS","text":"Connection closed")"));
}

// With the window never opened, the callback and the show methods still fill the state variables.
// 5 of 10 bytes gives PRGFILE 50.
TEST_F(TransferWindowTest, ClosedWindowStillGetsItsVariables) {
  state.transferPhase = kPhaseReceiving;
  state.bytesExpected = 10;
  inet::TransferStatusCallback(state, transferWindow, net::StatusEvent{net::kStatusConnectedToServer, "1.2.3.4", 0});
  inet::TransferStatusCallback(state, transferWindow, net::StatusEvent{net::kStatusResponseReceived, "", 5});
  transferWindow.showStatus("Downloading updates...");
  transferWindow.showOverallProgress(40);
  EXPECT_EQ(state.FTPCALLBACKSTATUS.str(), "Connected to: 1.2.3.4");
  EXPECT_EQ(state.PRGFILE, 50);
  EXPECT_EQ(state.STRFTPSTATUS.str(), "Downloading updates...");
  EXPECT_EQ(state.PRGFTP, 40);
  EXPECT_FALSE(w().isOpen());
}

// An 80-character text is cut to 60 on the status line and to 50 on the connection line.
// statusText returns the cut text too.
TEST_F(TransferWindowTest, StatusLinesHoldSixtyAndFiftyCharacters) {
  transferWindow.open(TransferProtocol::Http);
  const std::string longText(80, 'x');
  transferWindow.showStatus(longText);
  transferWindow.showConnectionStatus(longText);
  EXPECT_EQ(w().text(kStatus), std::string(60, 'x'));
  EXPECT_EQ(transferWindow.statusText(), std::string(60, 'x'));
  EXPECT_EQ(w().text(kCallbackStatus), std::string(50, 'x'));
}

// fileStarted and fileDone set the entry's ICON. The list shows it only after redisplay, which
// also selects the row under way. Entry 1 keeps its icon 0.
TEST_F(TransferWindowTest, FilesStartedAndDoneShowTheirIconsAndTheRowUnderWay) {
  addFile("A.ZIP", 1);
  addFile("B.ZIP", 2);
  transferWindow.open(TransferProtocol::Ftp);
  transferWindow.fileStarted(2);
  transferWindow.redisplay();
  EXPECT_EQ(w().selectedRow(kFileList), 2);
  EXPECT_EQ(state.LUF.at(2).ICON, kIconFetching);
  transferWindow.fileDone(2);
  transferWindow.redisplay();
  EXPECT_EQ(state.LUF.at(2).ICON, kIconDone);
  EXPECT_EQ(w().control(kFileList).rows[1].icon, kIconDone);
  EXPECT_EQ(state.LUF.at(1).ICON, 0);
}

// Whatever changed the list between two redisplays, and in whatever order
// with the download's own row changes, the list shows the entries as they are.
TEST_F(TransferWindowTest, RedisplayShowsTheEntriesAsTheyAreAfterAnyChange) {
  using Step = std::function<void(TransferWindow&, Queue<UpdateFileEntry>&)>;
  // Each step changes either the rows through the window or the entries directly through the
  // queue.
  const Step started2 = [](TransferWindow& t, auto&) { t.fileStarted(2); };
  const Step done2 = [](TransferWindow& t, auto&) { t.fileDone(2); };
  const Step done3 = [](TransferWindow& t, auto&) { t.fileDone(3); };
  // get(1) loads entry 1 into current, and put() writes the renamed copy back in place.
  const Step renamed1 = [](TransferWindow&, auto& q) {
    q.get(1);
    q.current.UPDATEFILE = "Z.ZIP";
    q.put();
  };
  // Sorting by name descending reverses A to D, so the entry at a given position changes between
  // the steps around it.
  const Step sorted = [](TransferWindow&, auto& q) { q.sort({descending(&UpdateFileEntry::UPDATEFILE)}); };
  const Step removed3 = [](TransferWindow&, auto& q) {
    q.get(3);
    q.remove();
  };
  const Step added = [](TransferWindow&, auto& q) { q.add(UpdateFileEntry{}); };
  const struct {
    const char* name;
    std::vector<Step> steps;
  } cases[] = {
      {"rows of the download", {started2, done2, done3}},
      {"another change, then the download's", {renamed1, done2}},
      {"the download's, then another change", {done2, renamed1}},
      {"sorted between two of the download's", {started2, sorted, done3}},
      {"a row removed", {done2, removed3}},
      {"a row added", {started2, added}},
  };
  // Each case runs twice: once with a redisplay after every step, and once with a single redisplay
  // at the end. Both must end with the same rows.
  for (const auto& c : cases) {
    for (bool batched : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (batched ? ", one redisplay" : ", a redisplay each"));
      // Every run starts from the same four entries and a new window, so no run depends on the one
      // before.
      state.LUF.free();
      for (const char* name : {"A.ZIP", "B.ZIP", "C.ZIP", "D.ZIP"}) addFile(name, 1);
      TransferWindow window(state);
      window.open(TransferProtocol::Http);
      for (const Step& step : c.steps) {
        step(window, state.LUF);
        if (!batched) window.redisplay();
      }
      if (batched) window.redisplay();
      const auto& rows = window.window().control(kFileList).rows;
      // Row count and each row's icon and name must match the entries at the same position. The
      // name is compared trimmed, as the row shows it.
      ASSERT_EQ(rows.size(), state.LUF.count());
      for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].icon, state.LUF.at(i + 1).ICON) << "row " << i + 1;
        EXPECT_EQ(rows[i].columns[1], state.LUF.at(i + 1).UPDATEFILE.trimmed()) << "row " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace vl
