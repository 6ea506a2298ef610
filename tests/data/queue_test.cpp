/*
 * These tests cover Queue, a list with a current buffer entry and a 1-based pointer. get(n) copies
 * entry n into current, put() writes current back at the pointer, remove() deletes that entry, and
 * add and addInOrder insert current and make it the current entry. sort reorders the list by a
 * list of ascending and descending field keys. version() must move on every change to the entries
 * and never on reads.
 */
#include "data/queue.h"
#include "data/queue_entries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace vl {
namespace {

// This builds an update-list entry from a name, a remote byte count and a SORTORDER group, which
// the sort tests order by.
UpdateFileEntry luf(std::string_view name, std::int32_t bytes, std::uint8_t group) {
  UpdateFileEntry e;
  e.UPDATEFILE = name;
  e.REMOTEBYTECOUNT = bytes;
  e.SORTORDER = group;
  return e;
}

std::vector<std::string> names(const Queue<UpdateFileEntry>& q) {
  std::vector<std::string> out;
  for (const auto& e : q.entries()) out.push_back(e.UPDATEFILE.str());
  return out;
}

TEST(Queue, GetCountsFromOneAndReportsMissingEntries) {
  Queue<UpdateFileEntry> q;
  EXPECT_FALSE(q.get(1));
  q.add(luf("A", 1, 1));
  q.add(luf("B", 2, 1));
  EXPECT_EQ(q.count(), 2u);

  ASSERT_TRUE(q.get(2));
  EXPECT_EQ(q.current.UPDATEFILE, "B");
  EXPECT_EQ(q.pointer(), 2u);

  // Out of range: failure, the buffer keeps what it held, no current entry.
  EXPECT_FALSE(q.get(0));
  EXPECT_FALSE(q.get(3));
  EXPECT_EQ(q.current.UPDATEFILE, "B");
  // A failed get keeps B in the buffer but sets the pointer to 0, so put and remove then fail
  // because there is no current entry.
  EXPECT_EQ(q.pointer(), 0u);
  EXPECT_FALSE(q.put());
  EXPECT_FALSE(q.remove());
  EXPECT_EQ(kEntryNotFound, 30);
}

// A reader that saw a version has seen the entries: every change gives a new
// one, reading does not, and a list copied over another never brings back a
// version that reader saw with other entries.
TEST(Queue, VersionChangesWithTheEntriesOnly) {
  // Each case starts from the entries A, B and C and says whether its action must change the
  // version. Editing only the buffer, as with MARK, counts as no change, and neither does a put
  // after a failed get.
  const struct {
    const char* name;
    std::function<void(Queue<UpdateFileEntry>&)> act;
    bool changes;
  } cases[] = {
      {"get and reads", [](auto& q) { q.get(2); (void)q.count(); (void)q.at(1); q.current.MARK = 1; }, false},
      {"failed put", [](auto& q) { q.get(9); q.put(); }, false},
      {"put", [](auto& q) { q.get(2); q.current.ICON = 1; q.put(); }, true},
      {"add", [](auto& q) { q.add(luf("D", 1, 1)); }, true},
      {"add in order", [](auto& q) { q.current = luf("AA", 1, 1); q.addInOrder({ascending(&UpdateFileEntry::UPDATEFILE)}); }, true},
      {"remove", [](auto& q) { q.get(1); q.remove(); }, true},
      {"sort", [](auto& q) { q.sort({descending(&UpdateFileEntry::UPDATEFILE)}); }, true},
      {"free", [](auto& q) { q.free(); }, true},
  };
  for (const auto& c : cases) {
    Queue<UpdateFileEntry> q;
    for (auto n : {"A", "B", "C"}) q.add(luf(n, 1, 1));
    const auto seen = q.version();
    c.act(q);
    EXPECT_EQ(q.version() != seen, c.changes) << c.name;
  }
  Queue<UpdateFileEntry> mine, other;
  mine.add(luf("A", 1, 1));
  other.add(luf("B", 1, 1));
  const auto seen = mine.version();
  Queue<UpdateFileEntry> copy = mine;
  EXPECT_EQ(copy.version(), seen) << "a copy carries its version";
  mine = other;
  EXPECT_NE(mine.version(), seen);
}

TEST(Queue, PutRewritesAndRemoveDeletesTheCurrentEntry) {
  Queue<UpdateFileEntry> q;
  for (auto n : {"A", "B", "C"}) q.add(luf(n, 1, 1));

  // Editing the buffer and then calling put rewrites entry 2 in place, so the order of the list
  // stays the same.
  ASSERT_TRUE(q.get(2));
  q.current.ICON = 2;
  q.current.UPDATEFILE = "B2";
  ASSERT_TRUE(q.put());
  EXPECT_EQ(q.at(2).ICON, 2);
  EXPECT_EQ(names(q), (std::vector<std::string>{"A", "B2", "C"}));

  ASSERT_TRUE(q.get(1));
  ASSERT_TRUE(q.remove());
  EXPECT_EQ(names(q), (std::vector<std::string>{"B2", "C"}));
  EXPECT_FALSE(q.remove()) << "remove leaves no current entry";

  // add() makes the new entry current, so put() right after it changes it.
  q.current = luf("D", 4, 1);
  q.add();
  q.current.MARK = 1;
  ASSERT_TRUE(q.put());
  // The new entry is third, because only B2 and C remained after the remove.
  EXPECT_EQ(q.at(3).MARK, 1);

  q.free();
  EXPECT_EQ(q.count(), 0u);
  // After free, the list is empty and there is no current entry for put to write.
  EXPECT_FALSE(q.put());
}

TEST(Queue, UpdateListOrderGroupAscendingThenSizeDescendingStable) {
  Queue<UpdateFileEntry> q;
  q.add(luf("SWUPD12.TXT", 10, 3));
  q.add(luf("SMALL.DLL", 100, 1));
  q.add(luf("POSID12.TPS", 2000, 2));
  q.add(luf("BIG.EXE", 90000, 1));
  q.add(luf("SAME1.DAT", 100, 1));
  q.add(luf("SAME2.DAT", 100, 1));

  // Group 1 sorts first. Inside it BIG.EXE comes first with 90000 bytes, and the three 100-byte
  // entries keep their insertion order, which shows the sort is stable. POSID12 in group 2 and
  // SWUPD12 in group 3 follow.
  q.sort({ascending(&UpdateFileEntry::SORTORDER), descending(&UpdateFileEntry::REMOTEBYTECOUNT)});
  EXPECT_EQ(names(q), (std::vector<std::string>{"BIG.EXE", "SMALL.DLL", "SAME1.DAT", "SAME2.DAT",
                                                "POSID12.TPS", "SWUPD12.TXT"}));
  // Sorting leaves no current entry.
  EXPECT_EQ(q.pointer(), 0u);

  // Sorting again keeps the order of equal keys (the preview's "by size").
  q.sort({ascending(&UpdateFileEntry::REMOTEKBCOUNT)});
  EXPECT_EQ(names(q).front(), "BIG.EXE");

  q.sort({ascending(&UpdateFileEntry::UPDATEFILE)});
  EXPECT_EQ(names(q), (std::vector<std::string>{"BIG.EXE", "POSID12.TPS", "SAME1.DAT", "SAME2.DAT",
                                                "SMALL.DLL", "SWUPD12.TXT"}));
}

TEST(Queue, AddInOrderPlacesAfterEqualKeys) {
  Queue<FileListEntry> q;
  // The braced list is a std::initializer_list holding one key, ascending by LONGNAME.
  const auto byName = {ascending(&FileListEntry::LONGNAME)};
  for (auto [name, size] : std::vector<std::pair<const char*, int>>{
           {"M.TXT", 1}, {"B.TXT", 2}, {"Z.TXT", 3}, {"M.TXT", 4}, {"A.TXT", 5}}) {
    q.current.LONGNAME = name;
    q.current.SIZE = size;
    // addInOrder places current after every entry with an equal key. The M.TXT of size 4 therefore
    // lands after the one of size 1, and the expected result below shows this.
    q.addInOrder(byName);
    EXPECT_EQ(q.at(q.pointer()).SIZE, size) << "the added entry is current";
  }
  std::vector<std::pair<std::string, int>> got;
  for (const auto& e : q.entries()) got.emplace_back(e.LONGNAME.str(), e.SIZE);
  EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                     {"A.TXT", 5}, {"B.TXT", 2}, {"M.TXT", 1}, {"M.TXT", 4}, {"Z.TXT", 3}}));
}

}  // namespace
}  // namespace vl
