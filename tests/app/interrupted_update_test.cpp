// An apply interrupted by a kill is finished at the next start, before the
// setup window waits: from the files already verified in the inbox, without
// the server, each step skipped when it was done. Through the real program
// (its HTTP and FTP local steps), started and closed by the robot.
#include <filesystem>
#include <set>

#include "app_fixture.h"
#include "services/apply_journal.h"

namespace vl::test {
namespace {

namespace fsys = std::filesystem;

// Starting waits for the setup window and cancels it; the journal must already be finished before
// that window appears.
constexpr const char* kStartAndClose = "wait P1$FTPINSTALLER\npress ?CANCELBUTTON\n";
constexpr const char* kCompleted = "The interrupted update has been completed.";
constexpr const char* kJournal = "VORLAN/T1/VLSApply.JNL";

// Builds a journal matching downloaded(): location 12, flags SWUPD12.TXT and POSID12.TPS, and a
// '|'-terminated names list that is also queued in full.
services::ApplyJournal Journal(std::string_view protocol) {
  services::ApplyJournal j;
  j.protocol = protocol;
  j.locationId = 12;
  j.removeFlags = true;
  j.computerName = "TILL7";
  j.softwareFlag = "SWUPD12.TXT";
  j.databaseFlag = "POSID12.TPS";
  j.databaseFlagFound = true;
  // The HTTP marker path carries a doubled backslash before UPDOK.TXT and the FTP path does not;
  // each protocol's journal is written in its own form.
  j.markerFile = protocol == services::kJournalHttp ? "C:\\VORLAN\\T1\\INBOX\\\\UPDOK.TXT" : "C:\\VORLAN\\T1\\INBOX\\UPDOK.TXT";
  j.names = "VLSECR.EXE|C60RUNX.DLL|SWUPD12.TXT|POSID12.TPS|VORPOS12.INI|";
  j.queuedNames = j.names;
  j.registrationMark = 1;
  j.posRdbms = 1;
  j.installBin = true;
  return j;
}

// Lists only the names directly in the folder, so the tests can check that BIN holds nothing
// beyond the programs, with no .~old or .~new files left.
std::set<std::string> Names(const fsys::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fsys::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

class InterruptedUpdate : public AppTest {
 public:
  // What a killed apply did, below drive C:.
  void move(const std::string& from, const std::string& to) { fsys::rename(box.driveC() / from, box.driveC() / to); }
  void put(const std::string& relative, const std::string& bytes) { write(relative, bytes); }

 protected:
  InterruptedUpdate() { developerMode(); }
  // Writes the journal with FormatApplyJournal at the path the program looks for it.
  void journal(const services::ApplyJournal& j) { write(kJournal, services::FormatApplyJournal(j)); }
  // The inbox as the downloads left it, and BIN with the old programs.
  void downloaded() {
    for (const char* name : {"VLSECR.EXE", "C60RUNX.DLL", "SWUPD12.TXT", "POSID12.TPS", "VORPOS12.INI"})
      write(std::string("VORLAN/T1/INBOX/") + name, std::string("new ") + name);
    write("VORLAN/BIN/VLSECR.EXE", "old VLSECR.EXE");
    write("VORLAN/BIN/C60RUNX.DLL", "old C60RUNX.DLL");
  }
  // Checks that the journal is gone, the programs in BIN are the new copies with no leftovers, the
  // location number is dropped from each flag (SWUPD12.TXT becomes SWUPD.TXT), and the marker
  // records VLSECR=1.
  void expectApplied(const HeadlessResult& r) {
    EXPECT_TRUE(r.hasMessage(kCompleted)) << r.transcript;
    EXPECT_FALSE(exists(kJournal));
    for (const char* name : {"VLSECR.EXE", "C60RUNX.DLL"})
      EXPECT_EQ(read(std::string("VORLAN/BIN/") + name), std::string("new ") + name);
    EXPECT_EQ(Names(box.driveC() / "VORLAN/BIN"), (std::set<std::string>{"C60RUNX.DLL", "VLSECR.EXE"}));
    EXPECT_EQ(read("VORLAN/T1/INBOX/SWUPD.TXT"), "new SWUPD12.TXT");
    EXPECT_EQ(read("VORLAN/T1/INBOX/POSID.TPS"), "new POSID12.TPS");
    EXPECT_EQ(read("VORLAN/T1/INBOX/VORPOS.INI"), "new VORPOS12.INI");
    for (const char* gone : {"SWUPD12.TXT", "POSID12.TPS", "VORPOS12.INI"})
      EXPECT_FALSE(exists(std::string("VORLAN/T1/INBOX/") + gone)) << gone;
    EXPECT_NE(read("VORLAN/T1/INBOX/UPDOK.TXT").find("VLSECR=1"), std::string::npos);
  }
};

// Where the killed apply had got to; the finish is the same from each.
struct Reached {
  const char* name;
  void (*leave)(InterruptedUpdate&);
};

TEST_F(InterruptedUpdate, IsFinishedFromWhereverTheKillLeftIt) {
  // Four stopping points, from nothing done beyond the journal to one program already replaced
  // with its backup still present.
  const Reached reached[] = {
      {"journal written", [](InterruptedUpdate&) {}},
      {"flags renamed",
       [](InterruptedUpdate& t) {
         t.move("VORLAN/T1/INBOX/SWUPD12.TXT", "VORLAN/T1/INBOX/SWUPD.TXT");
         t.move("VORLAN/T1/INBOX/POSID12.TPS", "VORLAN/T1/INBOX/POSID.TPS");
       }},
      {"one program moved aside",
       [](InterruptedUpdate& t) {
         // The old program sits aside as .~NAME.~old while both new copies wait as .~NAME.~new, so
         // BIN has no VLSECR.EXE at this point.
         t.move("VORLAN/BIN/VLSECR.EXE", "VORLAN/BIN/.~VLSECR.EXE.~old");
         t.put("VORLAN/BIN/.~C60RUNX.DLL.~new", "new C60RUNX.DLL");
         t.put("VORLAN/BIN/.~VLSECR.EXE.~new", "new VLSECR.EXE");
       }},
      {"one program in place, its backup kept",
       [](InterruptedUpdate& t) {
         t.move("VORLAN/BIN/VLSECR.EXE", "VORLAN/BIN/.~VLSECR.EXE.~old");
         t.put("VORLAN/BIN/VLSECR.EXE", "new VLSECR.EXE");
         t.put("VORLAN/BIN/.~C60RUNX.DLL.~new", "new C60RUNX.DLL");
       }},
  };
  // Each stopping point runs under both protocols: eight runs in all.
  for (const std::string_view protocol : {services::kJournalHttp, services::kJournalFtp}) {
    for (const Reached& r : reached) {
      SCOPED_TRACE(std::string(protocol) + ": " + r.name);
      // The sandbox persists across the loop, so VORLAN is removed and rebuilt before each run.
      fsys::remove_all(box.driveC() / "VORLAN");
      downloaded();
      journal(Journal(protocol));
      r.leave(*this);
      const HeadlessResult result = run(kStartAndClose, false);
      expectEnded(result);
      expectApplied(result);
    }
  }
}

// With no database flag found and trusted mode on, the finish writes POSID.TPS itself. Running the
// same journal a second time must leave that file unchanged.
TEST_F(InterruptedUpdate, TrustedModeWritesTheIdentityRecordOnce) {
  services::ApplyJournal j = Journal(services::kJournalHttp);
  j.databaseFlagFound = false;
  j.trustedMode = true;
  j.termId = 7;
  journal(j);
  downloaded();
  // Removing POSID12.TPS matches databaseFlagFound being false.
  fsys::remove(box.driveC() / "VORLAN/T1/INBOX/POSID12.TPS");
  expectEnded(run(kStartAndClose, false));
  const std::string once = read("VORLAN/T1/INBOX/POSID.TPS");
  ASSERT_FALSE(once.empty());
  // The first run deleted the journal, so it is written again here.
  journal(j);  // as if killed after the record was added
  const HeadlessResult again = run(kStartAndClose, false);
  expectEnded(again);
  EXPECT_TRUE(again.hasMessage(kCompleted)) << again.transcript;
  EXPECT_EQ(read("VORLAN/T1/INBOX/POSID.TPS"), once) << "the record is not added a second time";
}

// A default journal naming only the BIN installation replaces the programs but leaves the inbox
// flags untouched.
TEST_F(InterruptedUpdate, AJournalOfTheInstallationAloneInstallsBin) {
  services::ApplyJournal j;
  j.installBin = true;
  journal(j);
  downloaded();
  const HeadlessResult r = run(kStartAndClose);
  expectEnded(r);
  EXPECT_TRUE(r.hasMessage(kCompleted)) << r.transcript;
  EXPECT_EQ(read("VORLAN/BIN/VLSECR.EXE"), "new VLSECR.EXE");
  EXPECT_EQ(read("VORLAN/T1/INBOX/SWUPD12.TXT"), "new SWUPD12.TXT") << "no local steps were named";
  EXPECT_FALSE(exists(kJournal));
}

TEST_F(InterruptedUpdate, AnUnreadableJournalIsReportedAndLeftInPlace) {
  downloaded();
  // The journal is cut to its first 60 characters so it no longer parses.
  const std::string cut = services::FormatApplyJournal(Journal(services::kJournalHttp)).substr(0, 60);
  write(kJournal, cut);
  const HeadlessResult r = run(kStartAndClose, false);
  expectEnded(r);
  // The message's lines are joined with '|' and name the journal's path on drive C.
  const auto shown = r.message("The record of an interrupted update cannot be read:|C:\\VORLAN\\T1\\VLSApply.JNL||");
  ASSERT_TRUE(shown) << r.transcript;
  EXPECT_EQ(shown->get("beep"), "true");
  EXPECT_FALSE(r.hasMessage(kCompleted));
  // The cut journal stays exactly as written, and neither BIN nor the inbox is changed.
  EXPECT_EQ(read(kJournal), cut);
  EXPECT_EQ(read("VORLAN/BIN/VLSECR.EXE"), "old VLSECR.EXE");
  EXPECT_TRUE(exists("VORLAN/T1/INBOX/SWUPD12.TXT"));
}

// Without a journal, the program's own .~NAME.~old backup is removed, while a file that only
// starts with .~ is kept.
TEST_F(InterruptedUpdate, WithoutAJournalOnlyTheProgramsOwnLeftoversGo) {
  write("VORLAN/BIN/VLSECR.EXE", "new VLSECR.EXE");
  write("VORLAN/BIN/.~VLSECR.EXE.~old", "old VLSECR.EXE");  // a backup that was in use
  write("VORLAN/BIN/.~lock.notes.txt#", "an office lock file");
  const HeadlessResult r = run(kStartAndClose);
  expectEnded(r);
  EXPECT_FALSE(r.hasMessage(kCompleted));
  EXPECT_EQ(Names(box.driveC() / "VORLAN/BIN"), (std::set<std::string>{".~lock.notes.txt#", "VLSECR.EXE"}));
}

}  // namespace
}  // namespace vl::test
