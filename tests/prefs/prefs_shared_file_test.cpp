#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::PrefsEntry;
using engine::PrefsStore;
using prefs_test::RawDb;
using prefs_test::readFile;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Two stores on one file: the running game and a second copy of it (or the prefs tool).
class PrefsSharedFile : public prefs_test::PrefsFileFixture {
 protected:
  PrefsStore game{file};
  PrefsStore other{file};
};

TEST_F(PrefsSharedFile, ReadsSeeTheOtherStoresWrites) {
  game.setInt("Cash", 100);
  EXPECT_EQ(other.getInt("Cash"), 100);
  other.setInt("Cash", 160);
  other.setInt("gun2Unlock", 1);
  EXPECT_EQ(game.getInt("Cash"), 160);
  EXPECT_TRUE(game.hasKey("gun2Unlock"));
  EXPECT_EQ(game.keys(), (std::vector<PrefsEntry>{{"Cash", 160}, {"gun2Unlock", 1}}));
  other.deleteAll();
  EXPECT_TRUE(game.keys().empty());
  EXPECT_TRUE(game.isPersistent());
}

// Each copy wins a level on 100 coins: both rewards count, whether the copies add through the
// store or read the coins afresh before writing them.
TEST_F(PrefsSharedFile, TwoWinsSideBySideBothCount) {
  game.setInt("Cash", 100);
  EXPECT_EQ(other.getInt("Cash"), 100);
  EXPECT_EQ(game.addInt("Cash", 60), 160);
  EXPECT_EQ(other.addInt("Cash", 60), 220);
  EXPECT_EQ(game.getInt("Cash"), 220);

  game.setInt("Cash", game.getInt("Cash") + 60);
  other.setInt("Cash", other.getInt("Cash") + 60);
  EXPECT_EQ(game.getInt("Cash"), 340);
}

// The game stores a flag every frame; the tool clears it in between: the next frame's write is a
// change again and must reach the file.
TEST_F(PrefsSharedFile, RewritingAValueAnotherStoreChangedIsAWrite) {
  game.setInt("Shoot", 1);
  other.setInt("Shoot", 0);
  game.setInt("Shoot", 1);
  EXPECT_EQ(other.getInt("Shoot"), 1);
  EXPECT_EQ(PrefsStore(file).getInt("Shoot"), 1);
}

// Another program writes what no store would: the reading store reports it once, keeps playing
// with the values it had, and writes no more.
TEST_F(PrefsSharedFile, DamageSeenOnAReloadFallsBackToMemory) {
  game.setInt("Cash", 100);
  {
    RawDb db(file);
    db.exec("UPDATE prefs SET value = 'lots' WHERE key = 'Cash'");
  }
  const std::string bytes = readFile(file);
  const std::string wal = readFile(file.string() + "-wal");
  test::LogCapture log;
  EXPECT_EQ(game.getInt("Cash"), 100);
  EXPECT_FALSE(game.isPersistent());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.errors, 1);
  game.setInt("Cash", 160);
  EXPECT_EQ(game.getInt("Cash"), 160);
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(readFile(file), bytes);
  EXPECT_EQ(readFile(file.string() + "-wal"), wal);
}

struct AddCase {
  const char* name;
  bool stored;  // whether the key holds `start` before the add
  std::int32_t start, delta, defaultValue, expected;
};

TEST(PrefsStore, AddSaturatesAtTheLimits) {
  const std::vector<AddCase> cases = {
      {"a reward", true, 100, 60, 0, 160},
      {"a purchase", true, 100, -300, 0, -200},
      {"at the top", true, kMax - 10, 60, 0, kMax},
      {"at the bottom", true, kMin + 5, -60, 0, kMin},
      {"already at the top", true, kMax, 60, 0, kMax},
      {"missing key", false, 0, 60, 0, 60},
      {"missing key with a default", false, 0, -100, 600, 500},
      {"missing key, default at the top", false, 0, 1, kMax, kMax},
      {"nothing added to a missing key", false, 0, 0, 600, 600},
  };
  prefs_test::TempDir dir;
  PrefsStore memory;
  PrefsStore onFile(dir / "prefs.sqlite");
  for (PrefsStore* store : {&memory, &onFile}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (store == &memory ? " in memory" : " on file"));
      store->deleteAll();
      if (c.stored) store->setInt("Cash", c.start);
      EXPECT_EQ(store->addInt("Cash", c.delta, c.defaultValue), c.expected);
      EXPECT_EQ(store->getInt("Cash"), c.expected);
    }
  }
  EXPECT_EQ(PrefsStore(dir / "prefs.sqlite").getInt("Cash"), 600);
}

TEST_F(PrefsSharedFile, AddThatChangesNothingTouchesNothing) {
  game.setInt("Cash", kMax);
  game.setInt("KillEnemies", 3);
  const auto changes = game.fileChanges();
  const std::string wal = readFile(file.string() + "-wal");
  EXPECT_EQ(game.addInt("Cash", 60), kMax);
  EXPECT_EQ(game.addInt("KillEnemies", 0), 3);
  EXPECT_EQ(game.fileChanges(), changes);
  EXPECT_EQ(readFile(file.string() + "-wal"), wal);
}

// Two processes adding at the same moment: every add lands.
TEST(PrefsSharedProcesses, ConcurrentAddsLoseNothing) {
  constexpr int kAdds = 200;
  prefs_test::TempDir dir;
  const auto file = dir / "prefs.sqlite";
  PrefsStore(file).setInt("KillEnemies", 1000);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    PrefsStore store(file);
    if (!store.isPersistent()) _exit(1);
    for (int i = 0; i < kAdds; ++i) store.addInt("KillEnemies", 1);
    _exit(store.isPersistent() ? 0 : 2);
  }
  PrefsStore store(file);
  for (int i = 0; i < kAdds; ++i) store.addInt("KillEnemies", 1);
  EXPECT_TRUE(store.isPersistent()) << store.error();
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(store.getInt("KillEnemies"), 1000 + 2 * kAdds);
}

}  // namespace
