// The apply journal: what is written reads back the same, a journal that is
// not whole or not ours is refused rather than guessed at, and the file
// operations leave an unreadable journal where it is.
#include "services/apply_journal.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/fs/files.h"
#include "support/message_boxes.h"
#include "support/sandbox.h"

namespace vl::services {
namespace {

// Sets non-default values so that a field dropped or mixed up by formatting or parsing fails the
// round-trip comparison.
ApplyJournal Typical() {
  ApplyJournal j;
  j.protocol = std::string(kJournalHttp);
  j.locationId = 12;
  j.removeFlags = true;
  j.trustedMode = true;
  j.termId = 7;
  j.computerName = "TILL7";
  j.softwareFlag = "SWUPD12.TXT";
  j.databaseFlag = "POSID12.TPS";
  j.databaseFlagFound = true;
  j.markerFile = "C:\\VORLAN\\T1\\INBOX\\\\UPDOK.TXT";
  j.names = "VLSECR.EXE|C60RUNX.DLL|";
  j.queuedNames = "VLSECR.EXE|C60RUNX.DLL|SWUPD12.TXT|";
  j.registrationMark = 2;
  j.posRdbms = 1;
  j.installBin = true;
  return j;
}

TEST(ApplyJournalText, ReadsBackWhatWasWritten) {
  struct Case {
    const char* name;
    void (*change)(ApplyJournal&);
  };
  const Case cases[] = {
      {"typical HTTP", [](ApplyJournal&) {}},
      {"FTP without flags", [](ApplyJournal& j) { j = ApplyJournal{}, j.protocol = std::string(kJournalFtp); }},
      {"installation alone", [](ApplyJournal& j) { j = ApplyJournal{}, j.installBin = true, j.posRdbms = 2; }},
      {"names with the escape, CR, LF and '='",
       [](ApplyJournal& j) { j.names = "100%25.EXE|A\rB|C\nD|E=F|%0A|"; }},
      {"extreme numbers", [](ApplyJournal& j) { j.locationId = -32768, j.termId = 32767, j.registrationMark = 255; }},
      {"blank computer name", [](ApplyJournal& j) { j.computerName.clear(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ApplyJournal j = Typical();
    c.change(j);
    const std::string text = FormatApplyJournal(j);
    const auto back = ParseApplyJournal(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_EQ(*back, j);
    // Only the first line end is checked: its LF must come directly after a CR, as in "X\r\n" with
    // CR at 1 and LF at 2.
    EXPECT_EQ(text.find('\n'), text.find("\r\n") + 1) << "lines end in CR LF";
  }
}

// The text of the typical journal with `from` replaced by `to`.
std::string Altered(const std::string& from, const std::string& to) {
  // Each call formats a fresh copy of the typical journal and replaces only the first occurrence
  // of from.
  std::string text = FormatApplyJournal(Typical());
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(ApplyJournalText, RefusesWhatIsNotAWholeJournalOfThisVersion) {
  const std::string whole = FormatApplyJournal(Typical());
  struct Case {
    const char* name;
    std::string text;
  };
  // Every case must parse to nothing rather than a partly filled journal. "cut mid-line" stops two
  // characters into the Names value, and "last line without CR LF" drops just the final two bytes.
  const Case cases[] = {
      {"empty", ""},
      {"cut before the end line", whole.substr(0, whole.find("End=1"))},
      {"cut mid-line", whole.substr(0, whole.find("Names=") + 8)},
      {"last line without CR LF", whole.substr(0, whole.size() - 2)},
      {"another header", Altered("VLSInet apply journal", "VLSInet journal")},
      {"a later version", Altered("Version=1", "Version=2")},
      {"no version", Altered("Version=1\r\n", "")},
      {"a key missing", Altered("TermID=7\r\n", "")},
      {"an unknown key", Altered("TermID=7\r\n", "TermID=7\r\nDeleteAll=1\r\n")},
      {"a key twice", Altered("TermID=7\r\n", "TermID=7\r\nTermID=7\r\n")},
      {"a line without '='", Altered("TermID=7\r\n", "TermID 7\r\n")},
      {"a number that is not one", Altered("LocationID=12", "LocationID=12a")},
      {"a number out of range", Altered("LocationID=12", "LocationID=40000")},
      {"a flag neither 0 nor 1", Altered("InstallBin=1", "InstallBin=yes")},
      {"an unknown protocol", Altered("Protocol=HTTP", "Protocol=SMB")},
      {"an unknown escape", Altered("Names=VLSECR", "Names=%41VLSECR")},
      {"LF line ends", [] {
         std::string t = FormatApplyJournal(Typical());
         std::erase(t, '\r');
         // std::erase strips every CR, leaving LF-only line ends.
         return t;
       }()},
      {"something after the end line", whole + "Names=X\r\n"},
  };
  for (const Case& c : cases) EXPECT_FALSE(ParseApplyJournal(c.text).has_value()) << c.name;
}

struct ApplyJournalFile : ::testing::Test {
  void SetUp() override { std::filesystem::create_directories(box.driveC() / "VORLAN" / "T1"); }
  test::Sandbox box;
  test::RecordingMessageBoxes boxes;
};

TEST_F(ApplyJournalFile, WrittenReadAndRemoved) {
  ApplyJournal found;
  EXPECT_EQ(ReadApplyJournal(found), JournalState::None);
  // Removing when there is no journal still reports success.
  EXPECT_TRUE(RemoveApplyJournal()) << "no journal is no failure";
  ASSERT_TRUE(WriteApplyJournal(Typical()));
  ASSERT_EQ(ReadApplyJournal(found), JournalState::Found);
  EXPECT_EQ(found, Typical());
  // The file holds exactly the formatted text, with nothing added.
  EXPECT_EQ(box.readFile("drive_c/VORLAN/T1/VLSApply.JNL"), FormatApplyJournal(Typical()));
  EXPECT_TRUE(RemoveApplyJournal());
  EXPECT_EQ(ReadApplyJournal(found), JournalState::None);
}

TEST_F(ApplyJournalFile, AnUnreadableJournalIsLeftAsFound) {
  const std::string cut = FormatApplyJournal(Typical()).substr(0, 40);
  // A journal cut after 40 bytes and 20000 bytes that are not a journal are both refused, and the
  // read leaves the file byte for byte as it was.
  for (const std::string& bytes : {cut, std::string(20000, 'x')}) {
    box.writeFile("drive_c/VORLAN/T1/VLSApply.JNL", bytes);
    ApplyJournal found;
    EXPECT_EQ(ReadApplyJournal(found), JournalState::Unreadable);
    EXPECT_EQ(box.readFile("drive_c/VORLAN/T1/VLSApply.JNL"), bytes);
  }
}

TEST_F(ApplyJournalFile, AJournalThatCannotBeWrittenKeepsTheFlagsAndSaysSo) {
  // A plain file in place of the T1 folder means the journal path cannot be reached, so BeginApply
  // fails.
  std::filesystem::remove_all(box.driveC() / "VORLAN" / "T1");
  box.writeFile("drive_c/VORLAN/T1", "a file where the folder belongs");
  EXPECT_FALSE(BeginApply(Typical()));
  ASSERT_EQ(boxes.shown.size(), 1u);
  // One message names the full journal path and the error, and says the update flags on the server
  // are kept.
  EXPECT_EQ(boxes.shown[0].text,
            "Error writing the update journal file:|C:\\VORLAN\\T1\\VLSApply.JNL||"
            "The remote update flags are kept on the server.||Error: Path Not Found");
}

}  // namespace
}  // namespace vl::services
