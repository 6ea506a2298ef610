// Sharing between processes: a deny-write holder keeps the file from every
// other process, shared opens coexist, and "Recover=N" takes over the file
// once its holder has died but not while the holder lives.
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "records_fixture.h"
#include "support/child_process.h"

namespace vl::test {
namespace {

using namespace std::chrono_literals;
using records::Access;
using records::DataFile;
using Clock = std::chrono::steady_clock;

// Each test seeds TEST.TPS through the RecordsTest fixture, then starts a holder child that opens
// the file in one mode while the test process tries other opens against it.
class SharingTest : public RecordsTest {
 public:
  // A child that opens TEST.TPS in the given mode and holds it; it dies by
  // SIGKILL after holdFor, without closing anything.
  static std::unique_ptr<ChildProcess> holder(Access access, std::chrono::milliseconds holdFor = 30s) {
    // The child calls ready only after its open succeeds and, for shared mode, after it has added
    // a record. Otherwise it returns an exit code: 10 plus the open's error code, or 3 when the
    // add fails.
    auto child = std::make_unique<ChildProcess>([access, holdFor](const std::function<void()>& ready) {
      auto file = keyed();
      if (!file.open(access)) return 10 + file.errorCode();
      if (access == Access::ReadWriteShared && !file.add(recordOf("from the other process"))) return 3;
      ready();
      // Ending by SIGKILL rather than by returning skips every close, so the lock is left the way
      // a crashed process would leave it.
      std::this_thread::sleep_for(holdFor);
      ::kill(::getpid(), SIGKILL);
      return 0;
    });
    // Waiting for ready guarantees the file is already held when the parent's later opens run.
    EXPECT_TRUE(child->waitReady(10s)) << "the holder did not open the file";
    return child;
  }
};

TEST_F(SharingTest, LiveDenyWriteHolderKeepsTheFileEvenAfterRecovery) {
  makeKeyed({"a"});
  auto child = holder(Access::ReadWriteDenyWrite);
  // While a deny-write holder lives, both a shared open and a deny-write open must be refused
  // immediately.
  for (Access access : {Access::ReadWriteShared, Access::ReadWriteDenyWrite}) {
    auto file = keyed();
    const auto start = Clock::now();
    EXPECT_FALSE(file.open(access));
    EXPECT_EQ(file.errorCode(), records::kFileLocked);
    EXPECT_EQ(file.errorText(), "File Is Already Locked");
    EXPECT_LT(Clock::now() - start, 1s) << "without a recovery wait the open answers at once";
  }
  auto file = keyed();
  // With Recover=1 the next open waits about one second for the lock before giving up; the time
  // bounds below check that the wait happened and then ended.
  ASSERT_TRUE(file.sendCommand("Recover=1"));
  const auto start = Clock::now();
  EXPECT_FALSE(file.open(Access::ReadWriteShared));
  const auto waited = Clock::now() - start;
  EXPECT_EQ(file.errorCode(), records::kFileLocked);
  EXPECT_GE(waited, 900ms);
  EXPECT_LT(waited, 5s);
  // Signal 0 only probes whether the pid exists, showing that the refused recovery did not take
  // the lock from a holder that is still alive.
  EXPECT_EQ(::kill(child->pid(), 0), 0) << "the holder is still alive";
}

TEST_F(SharingTest, LockOfAHolderThatDiesIsTakenOverByTheRecoveryWait) {
  makeKeyed({"kept"});
  // The holder dies after 700 ms, well inside the 10-second recovery wait set below, so the open
  // should succeed soon after that.
  auto child = holder(Access::ReadWriteDenyWrite, 700ms);
  auto file = keyed();
  EXPECT_FALSE(file.open(Access::ReadWriteShared));
  ASSERT_EQ(file.errorCode(), records::kFileLocked);
  // The command is written in lower case and padded with spaces, and it must still be accepted.
  ASSERT_TRUE(file.sendCommand(" recover = 10 "));
  const auto start = Clock::now();
  ASSERT_TRUE(file.open(Access::ReadWriteShared)) << file.errorText();
  EXPECT_LT(Clock::now() - start, 9s);
  EXPECT_NE(child->waitExit(5s), -1);
  // The record written before the holder died is still the only record, so taking over the lock
  // neither lost nor changed data.
  EXPECT_EQ(readAll(file), std::vector<std::string>{textOf(recordOf("kept"), kRecordSize)});
}

TEST_F(SharingTest, SharedOpensCoexistButBarDenyWrite) {
  makeKeyed({"mine"});
  // A shared holder adds its own record before it signals ready, so the read below sees both
  // records in that order.
  auto child = holder(Access::ReadWriteShared);
  auto file = keyed();
  // A shared holder blocks a deny-write open but still allows a second shared open.
  EXPECT_FALSE(file.open(Access::ReadWriteDenyWrite));
  EXPECT_EQ(file.errorCode(), records::kFileLocked);
  ASSERT_TRUE(file.open(Access::ReadWriteShared)) << file.errorText();
  EXPECT_EQ(readAll(file), (std::vector<std::string>{textOf(recordOf("mine"), kRecordSize),
                                                      textOf(recordOf("from the other process"), kRecordSize)}));
}

TEST_F(SharingTest, FileHeldElsewhereIsNotReplacedRemovedOrRebuilt) {
  makeKeyed({"held"});
  auto child = holder(Access::ReadWriteShared);
  // This byte snapshot is compared at the end to show that the refused create, remove and
  // buildKeys left the file untouched.
  const std::string held = readHost("TEST.TPS");
  auto file = keyed();
  EXPECT_FALSE(file.create());
  EXPECT_EQ(file.errorCode(), records::kFileLocked);
  EXPECT_FALSE(file.remove());
  EXPECT_EQ(file.errorCode(), records::kFileLocked);
  EXPECT_FALSE(file.buildKeys());
  EXPECT_EQ(file.errorCode(), records::kFileLocked);
  EXPECT_EQ(readHost("TEST.TPS"), held);
}

TEST_F(SharingTest, TextFileHeldDenyWriteIsLockedToo) {
  writeHost("LOG.TXT", "");
  // The Text driver follows the same rule: while a child holds LOG.TXT deny-write, a shared open
  // here fails with kFileLocked.
  ChildProcess child([this](const std::function<void()>& ready) {
    DataFile log("ASCIIEXP", records::Driver::Text, "", 2048);
    log.setName(win("LOG.TXT"));
    if (!log.open(Access::ReadWriteDenyWrite)) return 1;
    ready();
    std::this_thread::sleep_for(30s);
    return 0;
  });
  ASSERT_TRUE(child.waitReady(10s));
  DataFile log("ASCIIEXP", records::Driver::Text, "", 2048);
  log.setName(win("LOG.TXT"));
  EXPECT_FALSE(log.open(Access::ReadWriteShared));
  EXPECT_EQ(log.errorCode(), records::kFileLocked);
}

}  // namespace
}  // namespace vl::test
