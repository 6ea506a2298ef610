// Every error code of the layer, from a situation that gives it, with its
// description, published to the program's file error as well.
#include <gmock/gmock.h>

#include <functional>
#include <string>

#include "platform/base/errors.h"
#include "records_fixture.h"

namespace vl::test {
namespace {

using records::Access;
using records::DataFile;

// One row of the error table. setUp prepares the sandbox before the fixture's keyed() file object
// is made, and act must then return false. The expected code and description are checked both on
// the file object and in platform::lastFileError().
struct ErrorCase {
  const char* name;
  std::function<void(RecordsTest&)> setUp;
  std::function<bool(DataFile&)> act;
  int code;
  const char* description;
};

// Lets gtest print a case by its name in failure output instead of by its bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.name; }

// Every case that opens the file uses shared read-write access, so the other access modes do not
// affect the codes.
bool openShared(DataFile& file) { return file.open(Access::ReadWriteShared); }
void noFile(RecordsTest&) {}
// Creates the keyed file with the one record "a", so the open succeeds and only the later step
// fails.
void oneRecord(RecordsTest& t) { t.makeKeyed({"a"}); }

const ErrorCase kCases[] = {
    {"MissingFile", noFile, openShared, 2, "File Not Found"},
    {"MissingFolder", noFile,
     [](DataFile& f) {
       // Points the file into a folder that does not exist, which gives 3 rather than the 2 of a
       // missing file in an existing folder.
       f.setName("C:\\T\\NOFOLDER\\TEST.TPS");
       return openShared(f);
     },
     3, "Path Not Found"},
    {"FolderInPlaceOfFile", [](RecordsTest& t) { std::filesystem::create_directory(t.host("TEST.TPS")); },
     openShared, 5, "Access Denied"},
    {"RemoveMissingFile", noFile, [](DataFile& f) { return f.remove(); }, 2, "File Not Found"},
    {"OtherLayoutSignature",
     [](RecordsTest&) {
       // The file is created with another layout signature under the same name and owner, so only
       // the declaration differs when the fixture's file opens it.
       auto other = RecordsTest::keyed("TEST.TPS", kOwner, "TST:40:OTHER");
       ASSERT_TRUE(other.create());
     },
     openShared, 47, "Invalid Record Declaration"},
    {"OtherRecordSize",
     [](RecordsTest&) {
       auto other = RecordsTest::keyed("TEST.TPS", kOwner, kLayout, kRecordSize + 2);
       ASSERT_TRUE(other.create());
     },
     openShared, 47, "Invalid Record Declaration"},
    {"RecordBufferOfOtherSize", oneRecord,
     [](DataFile& f) { return openShared(f) && f.add(recordOf("b", kRecordSize + 1)); }, 47,
     "Invalid Record Declaration"},
    {"WrongOwnerPassword",
     [](RecordsTest&) {
       // Same code 5 as the folder case, but a different description tells the two apart.
       auto other = RecordsTest::keyed("TEST.TPS", "someone-else");
       ASSERT_TRUE(other.create());
     },
     openShared, 5, "Invalid Owner Password"},
    {"NextOnClosedFile", noFile,
     [](DataFile& f) {
       std::vector<std::uint8_t> r(kRecordSize);
       return f.next(r);
     },
     37, "File Not Open"},
    {"NextAtTheEnd", oneRecord,
     [](DataFile& f) {
       std::vector<std::uint8_t> r(kRecordSize);
       // The first next reads "a"; the second finds no record after it.
       return openShared(f) && f.next(r) && f.next(r);
     },
     33, "Record Not Available"},
    {"PutBeforeAnyRead", oneRecord, [](DataFile& f) { return openShared(f) && f.put(recordOf("b")); }, 33,
     "Record Not Available"},
    {"OpenTwice", oneRecord, [](DataFile& f) { return openShared(f) && openShared(f); }, 52,
     "File Already Open"},
    {"CreateWhileOpen", oneRecord, [](DataFile& f) { return openShared(f) && f.create(); }, 52,
     "File Already Open"},
    {"RemoveWhileOpen", oneRecord, [](DataFile& f) { return openShared(f) && f.remove(); }, 52,
     "File Already Open"},
    {"AppendOnKeyedFile", oneRecord, [](DataFile& f) { return openShared(f) && f.append(recordOf("b")); }, 80,
     "Function Not Supported"},
    {"UnknownDriverCommand", noFile, [](DataFile& f) { return f.sendCommand("Fly=3"); }, 80,
     "Function Not Supported"},
    {"DamagedDatabaseHeader",
     [](RecordsTest& t) {
       // Overwriting the first 16 bytes damages the storage engine's header, so the failure comes
       // from the engine as 90.
       t.makeKeyed({"a"});
       std::string bytes = t.readHost("TEST.TPS");
       bytes.replace(0, 16, "not a keyed file");
       t.writeHost("TEST.TPS", bytes);
     },
     openShared, 90, "File System Error"},
};

class ErrorCodeTable : public RecordsTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(ErrorCodeTable, GivesTheCodeAndDescriptionAndPublishesThem) {
  const ErrorCase& c = GetParam();
  c.setUp(*this);
  auto file = keyed();
  EXPECT_FALSE(c.act(file));
  EXPECT_EQ(file.errorCode(), c.code);
  EXPECT_EQ(file.errorText(), c.description);
  EXPECT_EQ(platform::lastFileError().code, c.code);
  EXPECT_EQ(platform::lastFileError().description, c.description);
}

// Each test is named after its case, so the names in kCases must be distinct and valid as gtest
// test names.
INSTANTIATE_TEST_SUITE_P(Records, ErrorCodeTable, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

class FileErrorTest : public RecordsTest {};

// A deny-write open by one object makes even a shared open by another object fail with 52. Once
// the first closes, the same second object opens.
TEST_F(FileErrorTest, SecondDeclarationOfAnOpenFileGives52) {
  makeKeyed({"a"});
  auto first = keyed();
  ASSERT_TRUE(first.open(Access::ReadWriteDenyWrite));
  auto second = keyed();
  EXPECT_FALSE(second.open(Access::ReadWriteShared));
  EXPECT_EQ(second.errorCode(), 52);
  first.close();
  EXPECT_TRUE(second.open(Access::ReadWriteShared)) << second.errorText();
}

// A file open here is open by whatever name reaches it, also once it has been
// removed behind the program's back; a neighbour in its folder is not.
TEST_F(FileErrorTest, AnOpenFileGives52ByEveryNameThatReachesIt) {
  makeKeyed({"a"});
  makeKeyed({"b"}, "OTHER.TPS");
  std::error_code ec;
  // The error_code overload keeps a failed link from throwing; linked then decides which cases
  // run.
  std::filesystem::create_directory_symlink(host(""), sandbox_.driveC() / "L", ec);
  const bool linked = !ec;
  const struct {
    const char* name;
    std::string path;
    bool removeFirst;
    bool needsLink;
    int code;  // 0: the second open succeeds
  } cases[] = {
      {"other case", win("test.tps"), false, false, 52},
      {"dot-dot", "C:\\T\\..\\T\\TEST.TPS", false, false, 52},
      {"linked folder", "C:\\L\\TEST.TPS", false, true, 52},
      {"removed, same name", win("TEST.TPS"), true, false, 52},
      {"removed, linked folder", "C:\\L\\TEST.TPS", true, true, 52},
      {"neighbour", win("OTHER.TPS"), false, false, 0},
  };
  for (const auto& c : cases) {
    if (c.needsLink && !linked) continue;  // no links on this system
    // Recreated each round, because the removed cases delete the file.
    makeKeyed({"a"});
    auto first = keyed();
    ASSERT_TRUE(first.open(Access::ReadWriteShared)) << c.name << ": " << first.errorText();
    if (c.removeFirst) std::filesystem::remove(host("TEST.TPS"));
    // Built directly, not through keyed(), so setName can point it at the case's path while
    // layout, record size and owner match the first file.
    records::DataFile second("TEST", records::Driver::Keyed, kLayout, kRecordSize, kOwner);
    second.setName(c.path);
    // Removed cases call create because nothing exists at the path, and it must still fail with 52
    // while the first object holds the file.
    const bool done = c.removeFirst ? second.create() : second.open(Access::ReadWriteShared);
    EXPECT_EQ(second.errorCode(), c.code) << c.name << ": " << second.errorText();
    EXPECT_EQ(done, c.code == 0) << c.name;
    // Both files close before the next round recreates the file.
    second.close();
    first.close();
  }
}

// Besides code 90, the published error carries the storage engine's own message and code text.
TEST_F(FileErrorTest, StorageEngineMessageAndCodeComeWithCode90) {
  makeKeyed({"a"});
  std::string bytes = readHost("TEST.TPS");
  bytes.replace(0, 16, "not a keyed file");
  writeHost("TEST.TPS", bytes);
  auto file = keyed();
  EXPECT_FALSE(file.open(Access::ReadWriteShared));
  EXPECT_EQ(platform::lastFileError().driverMessage, "file is not a database");
  EXPECT_EQ(platform::lastFileError().driverCode, "26");
}

// A failed open with another declaration must leave every byte of the file as before.
TEST_F(FileErrorTest, MismatchedDeclarationLeavesTheFileUntouched) {
  makeKeyed({"keep me"});
  const std::string before = readHost("TEST.TPS");
  auto other = keyed("TEST.TPS", kOwner, "TST:40:OTHER");
  EXPECT_FALSE(other.open(Access::ReadWriteShared));
  EXPECT_EQ(other.errorCode(), 47);
  EXPECT_EQ(readHost("TEST.TPS"), before);
}

// The failed open publishes 2; a later successful create resets the published code to 0 and the
// file's text to empty.
TEST_F(FileErrorTest, SuccessClearsThePublishedError) {
  auto file = keyed();
  EXPECT_FALSE(file.open(Access::ReadWriteShared));
  ASSERT_EQ(platform::lastFileError().code, 2);
  ASSERT_TRUE(file.create());
  EXPECT_EQ(platform::lastFileError().code, 0);
  EXPECT_EQ(file.errorText(), "");
}

// Files that are not what they should be give a code; none of them crashes
// the layer or makes it claim the file is sound.
struct DamageCase {
  const char* name;
  std::function<void(RecordsTest&)> damage;
  // The codes this damage may give; two are listed where either report is acceptable for that
  // damage.
  std::vector<int> acceptable;
};

const DamageCase kDamage[] = {
    {"EmptyFile", [](RecordsTest& t) { t.writeHost("TEST.TPS", ""); }, {47}},
    {"TextFile", [](RecordsTest& t) { t.writeHost("TEST.TPS", "hello\r\nworld\r\n"); }, {90}},
    {"FirstPageOnly",
     [](RecordsTest& t) { t.writeHost("TEST.TPS", t.readHost("TEST.TPS").substr(0, 4096)); }, {46, 90}},
    {"CutInsideTheFirstPage",
     [](RecordsTest& t) { t.writeHost("TEST.TPS", t.readHost("TEST.TPS").substr(0, 1000)); }, {46, 90}},
    {"GarbageJournalLeftBeside",
     [](RecordsTest& t) { t.writeHost("TEST.TPS-journal", std::string(3000, 'x')); }, {0}},
    {"ZeroedHeaderPage",
     [](RecordsTest& t) {
       std::string bytes = t.readHost("TEST.TPS");
       // Zeroes the 4096 bytes from offset 4096 while leaving the rest of the file in place.
       bytes.replace(4096, 4096, std::string(4096, '\0'));
       t.writeHost("TEST.TPS", bytes);
     },
     {46}},
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFileTable : public RecordsTest, public ::testing::WithParamInterface<DamageCase> {};

// Damage reported as 46 is always repaired by a rebuild; any other report
// leaves the file as it is, rebuild or not.
TEST_P(DamagedFileTable, GivesAnErrorCodeNeverACrash) {
  // The file gets 20 records before the damage, so a clean open can be checked by count; damaged
  // is the snapshot that a failed rebuild must leave unchanged.
  const auto texts = makeBigKeyed(20);
  GetParam().damage(*this);
  const std::string damaged = readHost("TEST.TPS");
  auto file = bigKeyed();
  // The result is not checked here; the error code alone is compared with the acceptable list.
  file.open(Access::ReadWriteShared);
  EXPECT_THAT(GetParam().acceptable, ::testing::Contains(file.errorCode())) << file.errorText();
  if (file.errorCode() == 0) {
    EXPECT_EQ(readAll(file).size(), texts.size());
    return;
  }
  // buildKeys must succeed exactly when the code was kKeysMustBeRebuilt. After it succeeds the
  // file must open, and after it fails the file must still hold the damaged bytes.
  const bool repairable = file.errorCode() == records::kKeysMustBeRebuilt;
  EXPECT_EQ(file.buildKeys(), repairable) << file.errorText();
  if (repairable) {
    EXPECT_TRUE(file.open(Access::ReadWriteShared)) << file.errorText();
  } else {
    EXPECT_EQ(readHost("TEST.TPS"), damaged);
  }
}

INSTANTIATE_TEST_SUITE_P(Records, DamagedFileTable, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vl::test
