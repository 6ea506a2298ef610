// The window runtime as a procedure sees it: events, bound variables,
// pictures, the required-entries check, modal nesting.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/ui/picture.h"
#include "support/message_boxes.h"
#include "test_windows.h"

namespace vl::ui::test {
namespace {

// Each test queues scripted user actions with act or type. The expected event lists show the loop
// playing them in order and then ending with CloseWindow. Members are built in declaration order
// and destroyed in reverse, so the guard gets an already built backend, and form is destroyed
// before vars, backend and guard.
class WindowRuntime : public ::testing::Test {
 protected:
  PlayBackend backend;
  PlayFixtureGuard guard{backend};
  vl::test::RecordingMessageBoxes boxes;  // the beeps
  FormVars vars;
  Window form{kForm};

  // Binding in SetUp means every test's form displays from and updates into the same vars, and the
  // tests set vars before open or display.
  void SetUp() override { vars.bindTo(form); }
  // The action only runs when the window's event loop pulls it (inside drain or accept), not when
  // act is called.
  void act(std::function<void(Window&)> f) { backend.actions.push_back(std::move(f)); }
  void type(int control, std::string text) {
    // An empty return means the runtime allowed the typing; the refusal test shows that a refused
    // action returns its reason instead.
    act([control, text](Window& w) { EXPECT_EQ(w.userType(control, text), ""); });
  }
};

TEST_F(WindowRuntime, RequiredCheckBeepsFocusesFirstBlankEntryAndWithholdsTheButton) {
  vars.name = "Ilvo";
  vars.folder = "ACME";
  vars.onTab2 = "x";
  form.open();
  form.display();
  act([](Window& w) { EXPECT_EQ(w.userPress(kOk), ""); });  // ID is 0: counts as blank
  std::vector<Event> events = drain(form);
  // Pressing OK raises only Selected for the button, never Accepted; the check moves the selection
  // to the first blank required entry, reported as Selected kId, and the loop then closes.
  EXPECT_EQ(events, (std::vector<Event>{{EventKind::OpenWindow, 0},
                                         {EventKind::Selected, kOk},
                                         {EventKind::Selected, kId},
                                         {EventKind::CloseWindow, 0}}));
  EXPECT_EQ(boxes.beeps, 1);
  EXPECT_EQ(form.focus(), kId);
}

TEST_F(WindowRuntime, RequiredEntryOnHiddenTabIsBroughtForwardAndDisabledOnesAreSkipped) {
  vars.name = "Ilvo";
  vars.id = 7;
  form.setDisabled(kFolder, true);  // blank but disabled: not checked
  form.open();
  // kOnTab2 starts hidden because its tab is not the one shown when the window opens.
  EXPECT_FALSE(form.visible(kOnTab2));
  act([](Window& w) { w.userPress(kOk); });
  drain(form);
  // Although kFolder is blank, focus goes to kOnTab2 because disabled entries are skipped, and its
  // tab is brought forward to make it visible.
  EXPECT_EQ(form.focus(), kOnTab2);
  EXPECT_TRUE(form.visible(kOnTab2));
  EXPECT_EQ(boxes.beeps, 1);

  // The same form is reopened. The beep count is cumulative, so if it stays at 1 the second OK
  // passed the check without a beep.
  vars.onTab2 = "filled";
  form.open();
  act([](Window& w) { w.userPress(kOk); });
  std::vector<Event> events = drain(form);
  // The event before last is read because the loop always ends with CloseWindow.
  EXPECT_EQ(events.at(events.size() - 2), (Event{EventKind::Accepted, kOk}));
  EXPECT_EQ(boxes.beeps, 1);
}

// One typing case: the control, the keys typed, the event the entry raises, the text left on
// screen and the beeps the typing causes.
struct TypeCase {
  int control;
  std::string typed;
  EventKind expected;
  std::string screen;  // on-screen text afterwards
  int beeps = 0;       // the runtime's own beeps while typing
};

// kId takes four digits: a fifth is refused with a beep, "12a" keeps "12" on screen and is
// Rejected without a beep, and "-1" is Rejected with nothing shown. kFolder upper-cases and takes
// ten keys, "acme\shopf12" giving "ACME\SHOPF". kName capitalises each word.
TEST_F(WindowRuntime, TypingAppliesPictureAndCaseAttributes) {
  const TypeCase cases[] = {
      {kId, "1234", EventKind::Accepted, "1234"},
      // A digit beyond the width is refused with a beep; the four typed stay.
      {kId, "12345", EventKind::Accepted, "1234", 1},
      {kId, "12a", EventKind::Rejected, "12"},
      {kId, "-1", EventKind::Rejected, ""},
      {kFolder, "acme\\shopf12", EventKind::Accepted, "ACME\\SHOPF"},  // @s10 takes ten keys
      {kName, "ilvo van test", EventKind::Accepted, "Ilvo Van Test"},
      {kName, "", EventKind::Accepted, ""},
  };
  for (const TypeCase& c : cases) {
    SCOPED_TRACE(c.typed);
    vars.id = 99;
    form.open();
    type(c.control, c.typed);
    // type only queues the keys, so a count taken here still includes every beep from the typing,
    // which happens inside drain.
    const int beepsBefore = boxes.beeps;
    std::vector<Event> events = drain(form);
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2], (Event{c.expected, c.control}));
    EXPECT_EQ(form.text(c.control), c.screen);
    EXPECT_EQ(boxes.beeps - beepsBefore, c.beeps);
    if (c.control == kId) {
      EXPECT_EQ(vars.id, c.expected == EventKind::Accepted ? 1234 : 99);
    }
  }
  // These are the values left by the last kFolder and kName cases; the empty kName case shows that
  // an accepted empty entry clears its variable.
  EXPECT_EQ(vars.folder.str(), "ACME\\SHOPF");
  EXPECT_EQ(vars.name.str(), "");
}

// "@n4b" has width 4 and shows zero blank: 0 gives "", 12 gives "12", and 12345 does not fit, so
// it fills the width with '#'. Without b, "@n7" shows zero as "0", and "@n-_3" shows -12 with its
// sign.
TEST_F(WindowRuntime, NumberPicturesFormatForDisplay) {
  const Picture p = parsePicture("@n4b");
  EXPECT_EQ(formatNumber(p, 0), "");
  EXPECT_EQ(formatNumber(p, 12), "12");
  EXPECT_EQ(formatNumber(p, 12345), "####");
  EXPECT_EQ(formatNumber(parsePicture("@n7"), 0), "0");
  EXPECT_EQ(formatNumber(parsePicture("@n-_3"), -12), "-12");
}

TEST_F(WindowRuntime, DisplayShowsAndUpdateTakesBackBoundVariables) {
  vars.name = "A name that is longer than twenty characters";
  vars.id = 42;
  vars.flag = 4;  // any non-zero value ticks a box
  vars.kind = 2;
  vars.progress = 55;
  form.open();
  form.display();
  // display cuts the bound text to the entry's twenty characters, so "A name that is longe" is
  // exactly twenty characters.
  EXPECT_EQ(form.text(kName), "A name that is longe");
  EXPECT_EQ(form.text(kId), "42");
  // The check box shows 1 for the flag's 4, so display does not copy the number through.
  EXPECT_EQ(form.control(kFlag).value, 1);
  EXPECT_EQ(form.control(kKind).value, 2);
  EXPECT_EQ(form.control(kProgress).value, 55);

  form.setText(kId, "70000");  // beyond int16: clamped, never wrapped
  form.setText(kFolder, "new folder text");
  // update with no control takes back every entry that can be written: id is clamped at 32767, and
  // the folder keeps only its first ten characters.
  form.update();
  EXPECT_EQ(vars.id, 32767);
  EXPECT_EQ(vars.folder.str(), "new folder");
  form.setText(kId, "junk");  // not a number: the variable keeps its value
  // update(kId) takes back only that control.
  form.update(kId);
  EXPECT_EQ(vars.id, 32767);
  form.setReadOnly(kFolder, true);  // shows a stale text: never written back
  vars.folder = "fresh";
  form.update();
  EXPECT_EQ(vars.folder.str(), "fresh");
  form.close();
}

TEST_F(WindowRuntime, PressingCheckBoxesRadiosAndTabsRaisesTheirEvents) {
  form.open();
  form.display();
  act([](Window& w) { EXPECT_EQ(w.userPress(kFlag), ""); });
  act([](Window& w) { EXPECT_EQ(w.userPress(kRadio2), ""); });
  act([](Window& w) { EXPECT_EQ(w.userPress(kTab2), ""); });
  // Selecting a check box raises Selected then Accepted. A radio also raises Accepted for its
  // option group kKind. A tab raises TabChanging then NewSelection on the sheet. A tab already
  // shown raises nothing.
  act([](Window& w) { EXPECT_EQ(w.userPress(kTab2), ""); });  // already shown: nothing happens
  std::vector<Event> events = drain(form);
  EXPECT_EQ(events, (std::vector<Event>{{EventKind::OpenWindow, 0},
                                         {EventKind::Selected, kFlag},
                                         {EventKind::Accepted, kFlag},
                                         {EventKind::Selected, kRadio2},
                                         {EventKind::Accepted, kRadio2},
                                         {EventKind::Accepted, kKind},
                                         {EventKind::TabChanging, kSheet},
                                         {EventKind::NewSelection, kSheet},
                                         {EventKind::CloseWindow, 0}}));
  // Pressing the unticked box stores 1, and pressing the second radio stores 2 in the group's
  // variable.
  EXPECT_EQ(vars.flag, 1);
  EXPECT_EQ(vars.kind, 2);
  EXPECT_TRUE(form.visible(kOnTab2));
  EXPECT_FALSE(form.visible(kOnTab1));
}

// Each user action that a person could not perform returns a non-empty reason and raises no event;
// the tests match only a fragment of each reason.
TEST_F(WindowRuntime, ActionsOnControlsAPersonCannotReachAreRefused) {
  form.open();
  EXPECT_NE(form.userPress(kOff).find("is disabled"), std::string::npos);
  EXPECT_NE(form.userType(kOnTab2, "x").find("press that tab first"), std::string::npos);
  EXPECT_NE(form.userType(kOk, "x").find("not an entry"), std::string::npos);
  form.setHidden(kKind, true);
  // Hiding the option group makes its radios unreachable, and the reason names the hidden group.
  EXPECT_NE(form.userPress(kRadio1).find("lies in hidden option ?KIND"), std::string::npos);
  form.setReadOnly(kName, true);
  EXPECT_NE(form.userType(kName, "x").find("read-only"), std::string::npos);
  form.close();
}

TEST_F(WindowRuntime, PostedEventsComeFirstAndAPostedCloseEndsTheLoop) {
  form.open();
  form.post(EventKind::Accepted, kFolder);
  form.post(EventKind::CloseWindow);
  // Posted events come after OpenWindow but before any scripted action, in the order they were
  // posted.
  EXPECT_EQ(form.accept(), (Event{EventKind::OpenWindow, 0}));
  EXPECT_EQ(form.accept(), (Event{EventKind::Accepted, kFolder}));
  EXPECT_EQ(form.accept(), (Event{EventKind::CloseWindow, 0}));
  EXPECT_EQ(form.accept(), Event{});
  EXPECT_FALSE(form.isOpen());
  EXPECT_TRUE(backend.actions.empty());
  // Posting to a control the window does not have throws instead of queuing.
  EXPECT_THROW(form.post(EventKind::Accepted, 99), std::out_of_range);
}

TEST_F(WindowRuntime, ModalWindowRunsInsideTheOuterLoopAndHandsTheFocusBack) {
  FixedText<8> value;
  std::vector<std::string> seen;
  form.open();
  // The actions are consumed in order by whichever loop is running: the outer loop takes the first
  // and last, and the inner window's loop takes the two in the middle.
  act([](Window& w) { w.userPress(kFlag); });
  act([](Window& w) {
    EXPECT_EQ(w.name(), "T$INNER");
    EXPECT_EQ(w.userType(1, "1234"), "");
  });
  act([](Window& w) { w.userPress(2); });
  act([](Window& w) { w.userClose(); });
  // The inner window is built and run inside the handler for Accepted kFlag, so it is destroyed
  // before the outer loop continues. The outer loop then sees gainfocus and, after userClose,
  // closewindow.
  while (Event e = form.accept()) {
    seen.push_back(std::string(eventName(e.kind)) + " " + std::to_string(e.control));
    if (e.kind != EventKind::Accepted || e.control != kFlag) continue;
    Window inner(kInner);
    // The inner window's control 1 is bound to VALUE, so the typed "1234" ends up in value once
    // the entry is accepted.
    inner.bindVariable("VALUE", bindVar(value));
    inner.open();
    // openWindows lists windows oldest first, so while the inner window is open it is the last
    // one.
    EXPECT_EQ(openWindows().back(), &inner);
    while (Event i = inner.accept()) {
      seen.push_back("inner " + std::string(eventName(i.kind)) + " " + std::to_string(i.control));
      if (i.kind == EventKind::Accepted && i.control == 2) inner.close();
    }
  }
  EXPECT_EQ(value.str(), "1234");
  EXPECT_EQ(seen, (std::vector<std::string>{"openwindow 0", "selected 4", "accepted 4", "inner openwindow 0",
                                            "inner accepted 1", "inner selected 2", "inner accepted 2",
                                            "gainfocus 0", "closewindow 0"}));
  // The backend log shows the inner window opened and closed entirely between the outer window's
  // open and close.
  EXPECT_EQ(backend.log, (std::vector<std::string>{"open T$FORM", "open T$INNER", "close T$INNER", "close T$FORM"}));
}

TEST_F(WindowRuntime, ListBoxShowsRowsFromItsSourceWithMarksAndSelection) {
  std::vector<std::pair<std::string, bool>> files{{"A.TPS", false}, {"B.EXE", true}};
  // Row numbers passed to the callbacks start at 1, hence files[r - 1]; the row callback uses the
  // row number as its icon.
  form.bindList(kFiles, {.count = [&] { return static_cast<int>(files.size()); },
                         .row = [&](int r) { return ListRow{r, {"", files[r - 1].first}}; },
                         .mark = [&](int r) { return files[r - 1].second; },
                         .setMark = [&](int r, bool on) { files[r - 1].second = on; }});
  form.open();
  form.display(kFiles);
  const ControlState& list = form.control(kFiles);
  ASSERT_EQ(list.rows.size(), 2u);
  EXPECT_EQ(list.rows[1].columns[1], "B.EXE");
  // After display, the first row is selected, and marks stay empty until setListMarks turns them
  // on.
  EXPECT_EQ(list.selectedRow, 1);
  EXPECT_TRUE(list.marks.empty());
  form.setListMarks(kFiles, true);
  // Turning marks on reads each row's mark callback: false for A.TPS and true for B.EXE.
  EXPECT_EQ(list.marks, (std::vector<bool>{false, true}));
  // Selecting past the end clamps to the last row, here row 2 of 2.
  form.selectRow(kFiles, 5);  // past the end: the last row
  EXPECT_EQ(form.selectedRow(kFiles), 2);
  files.clear();
  form.display(kFiles);
  // With no rows left, redisplay leaves no selected row (0).
  EXPECT_EQ(form.selectedRow(kFiles), 0);
  form.close();
}

// A long list redisplayed to change one row must not be sent again whole:
// the backend hears which rows changed and keeps the rest of its copy.
TEST_F(WindowRuntime, ListRedisplayReportsOnlyTheRowsThatChanged) {
  using Rows = std::vector<std::pair<int, std::string>>;
  struct Case {
    const char* name;
    std::function<void(Rows&)> change;
    std::vector<std::string> heard;
  };
  // Each change is compared with the first display. Changed rows are reported as one span from the
  // first to the last changed row, so rows 2 and 4 give "rows 2-4". An added row reports only
  // itself. A shrink reports the empty range "rows 1-0".
  const Case cases[] = {
      {"nothing changed", [](Rows&) {}, {}},
      {"one row's icon", [](Rows& r) { r[2].first = 2; }, {"rows 3-3"}},
      {"two rows apart", [](Rows& r) { r[1].second = "X"; r[3].second = "Y"; }, {"rows 2-4"}},
      {"a row added", [](Rows& r) { r.emplace_back(0, "NEW"); }, {"rows 6-6"}},
      {"the last rows removed", [](Rows& r) { r.resize(3); }, {"rows 1-0"}},
      {"all removed: no row left to select", [](Rows& r) { r.clear(); }, {"rows 1-0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rows files{{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {1, "E"}};
    // A new window and a new source in each case make every redisplay compare against a fresh copy
    // of the five rows.
    Window w(kForm);
    w.bindList(kFiles, {.count = [&] { return static_cast<int>(files.size()); },
                        .row = [&](int r) { return ListRow{files[r - 1].first, {"", files[r - 1].second}}; }});
    w.open();
    w.display(kFiles);
    // Clearing the log after the first display leaves only what the redisplay reported.
    backend.lists.clear();
    c.change(files);
    w.display(kFiles);
    EXPECT_EQ(backend.lists, c.heard);
    const ControlState& list = w.control(kFiles);
    ASSERT_EQ(list.rows.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      EXPECT_EQ(list.rows[i].icon, files[i].first);
      EXPECT_EQ(list.rows[i].columns[1], files[i].second);
    }
  }
  backend.lists.clear();
  // The first display of four rows reports them all as "rows 1-4".
  form.bindList(kFiles, {.count = [] { return 4; }, .row = [](int r) { return ListRow{0, {"", std::to_string(r)}}; }});
  form.open();
  form.display(kFiles);
  form.selectRow(kFiles, 3);
  EXPECT_EQ(backend.lists, (std::vector<std::string>{"rows 1-4", "rows 1-0"})) << "a new selection sends no row";
}

// A caller that knows which rows it changed has only those read again; the
// backend hears the same as from a whole redisplay.
TEST_F(WindowRuntime, RedisplayOfSomeRowsReadsOnlyThoseAndReportsWhatChanged) {
  using Rows = std::vector<std::pair<int, std::string>>;
  // Each case lists the rows that displayRows should read and the span it should report.
  const struct {
    const char* name;
    std::function<void(Rows&)> change;
    int first, last;
    std::vector<int> read;
    std::vector<std::string> heard;
  } cases[] = {
      {"the changed row", [](Rows& r) { r[2].first = 2; }, 3, 3, {3}, {"rows 3-3"}},
      {"a range, one row changed", [](Rows& r) { r[3].second = "Y"; }, 2, 4, {2, 3, 4}, {"rows 4-4"}},
      {"a range, two rows changed", [](Rows& r) { r[1].second = "X"; r[3].second = "Y"; }, 2, 4, {2, 3, 4},
       {"rows 2-4"}},
      {"nothing changed", [](Rows&) {}, 1, 2, {1, 2}, {}},
      {"past the end", [](Rows& r) { r[4].second = "Z"; }, 5, 9, {5}, {"rows 5-5"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Rows files{{1, "A"}, {1, "B"}, {1, "C"}, {1, "D"}, {1, "E"}};
    std::vector<int> read;
    Window w(kForm);
    w.bindList(kFiles, {.count = [&] { return static_cast<int>(files.size()); },
                        .row = [&](int r) {
                          read.push_back(r);
                          return ListRow{files[r - 1].first, {"", files[r - 1].second}};
                        }});
    w.open();
    w.display(kFiles);
    backend.lists.clear();
    read.clear();
    c.change(files);
    // Only rows first to last are read; within them, only the span of changed rows is reported, so
    // range 2 to 4 with just row 4 changed gives "rows 4-4".
    w.displayRows(kFiles, c.first, c.last);
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(backend.lists, c.heard);
    const ControlState& list = w.control(kFiles);
    for (std::size_t i = 0; i < files.size(); ++i) EXPECT_EQ(list.rows[i].columns[1], files[i].second);
  }
}

}  // namespace
}  // namespace vl::ui::test
