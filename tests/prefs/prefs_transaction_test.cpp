// Several keys changed as one: a purchase takes the coins and gives the gun in one commit.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::PrefsEntry;
using engine::PrefsStore;
using PrefsTransaction = prefs_test::PrefsFileFixture;

constexpr std::int32_t kStartCoins = 1000000;
constexpr std::size_t kAcksBeforeKill = 200;

// Spends one coin a step and counts it in a second key: coins + spent stays kStartCoins in
// every state the file can be left in.
[[noreturn]] void runSpender(const std::filesystem::path& file, int ackFd) {
  PrefsStore store(file);
  if (!store.isPersistent()) _exit(1);
  for (std::int32_t i = 1;; ++i) {
    store.setInts({{"Cash", kStartCoins - i}, {"spent", i}});
    if (write(ackFd, &i, sizeof i) != static_cast<ssize_t>(sizeof i)) _exit(2);
  }
}

TEST_F(PrefsTransaction, StoresEveryEntryAndSkipsUnchangedOnes) {
  PrefsStore store(file);
  store.setInt("gun2Unlock", 1);
  const std::int64_t before = store.fileChanges();
  store.setInts({{"Cash", 200}, {"gun2Unlock", 1}, {"selectedGun", 2}});
  EXPECT_EQ(store.fileChanges() - before, 2);  // the gun key held its value already
  PrefsStore reopened(file);
  EXPECT_EQ(reopened.keys(),
            (std::vector<PrefsEntry>{{"Cash", 200}, {"gun2Unlock", 1}, {"selectedGun", 2}}));
  store.setInts({});
  EXPECT_EQ(store.fileChanges() - before, 2);
}

TEST_F(PrefsTransaction, WorksInMemoryToo) {
  PrefsStore memory;
  memory.setInts({{"Cash", 5}, {"gun3Unlock", 1}});
  EXPECT_EQ(memory.getInt("Cash"), 5);
  EXPECT_EQ(memory.getInt("gun3Unlock"), 1);
  auto stored = memory.update([](PrefsStore& s) {
    return std::vector<PrefsEntry>{{"Cash", s.getInt("Cash") - 5}};
  });
  EXPECT_EQ(stored, (std::vector<PrefsEntry>{{"Cash", 0}}));
  EXPECT_EQ(memory.getInt("Cash"), 0);
}

// A reader on the same file, and the file after a kill, only ever see both keys changed or
// neither.
TEST_F(PrefsTransaction, KilledWriterLeavesBothKeysOrNeither) {
  {
    PrefsStore seed(file);
    seed.setInts({{"Cash", kStartCoins}, {"spent", 0}});
  }
  prefs_test::KilledWriter writer([this](int ackFd) { runSpender(file, ackFd); });
  ASSERT_TRUE(writer.started());
  PrefsStore watcher(file);
  std::int32_t last = 0, acks = 0;
  while (acks < static_cast<std::int32_t>(kAcksBeforeKill) && writer.readAck(last)) {
    ++acks;
    // Both keys from one reading of the file: two getInt calls could straddle a commit.
    std::int32_t sum = 0;
    for (const PrefsEntry& entry : watcher.keys()) sum += entry.second;
    ASSERT_EQ(sum, kStartCoins);
  }
  const int status = writer.killAndReap([&](std::int32_t n) { last = n; });
  ASSERT_TRUE(WIFSIGNALED(status)) << "writer status " << status;

  PrefsStore reopened(file);
  ASSERT_TRUE(reopened.isPersistent()) << reopened.error();
  const std::int32_t spent = reopened.getInt("spent");
  EXPECT_EQ(reopened.getInt("Cash") + spent, kStartCoins);
  EXPECT_GE(spent, last);
  EXPECT_LE(spent, last + 1);
}

}  // namespace
