/*
 * Checks that the store of named 32-bit integers gives back what was put in, both in memory and
 * through a file. A store built without a path keeps its values in memory and reports that it is
 * not persistent; one built on the fixture's path writes a SQLite file in a scratch folder. The
 * reopening tests end the first store's scope before opening a second on the same path, so what
 * they read must have come from disk. A separate RawDb connection and the raw file bytes serve as
 * outside witnesses of what a write did or did not commit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/log_capture.h"

namespace {

using engine::PrefsEntry;
using engine::PrefsStore;
using prefs_test::RawDb;
using prefs_test::readFile;
using PrefsFile = prefs_test::PrefsFileFixture;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Keys come from outside input: quotes, SQL, unicode, control and NUL bytes must all survive.
std::map<std::string, std::int32_t> awkwardEntries() {
  // The key with a NUL inside is built with an explicit length of 10 (3 + 1 + 6 bytes); from the
  // literal alone the string would end at "nul".
  return {
      {"Cash", 600},
      {"", 1},
      {"it's", -1},
      {"say \"hi\"", 0},
      {"'); DROP TABLE prefs; --", kMin},
      {"金币", kMax},
      {"🎯 target", kMin + 1},
      {"line\nbreak\ttab", kMax - 1},
      {std::string("nul\0inside", 10), 42},
      {"ReportIntoGameTimescom.velquin.fps", 3},
      {std::string(1000, 'k'), -600},
  };
}

// A map iterates in ascending key order, so comparing this with keys() also requires the store to
// list its entries sorted by key.
std::vector<PrefsEntry> sorted(const std::map<std::string, std::int32_t>& entries) {
  return {entries.begin(), entries.end()};
}

void writeAll(PrefsStore& store, const std::map<std::string, std::int32_t>& entries) {
  for (const auto& [key, value] : entries) store.setInt(key, value);
}

TEST(PrefsStore, MissingKeyReadsTheCallersDefault) {
  PrefsStore store;
  EXPECT_EQ(store.getInt("soundfx"), 0);
  EXPECT_EQ(store.getInt("Earnings", 600), 600);
  EXPECT_EQ(store.getInt("IsFirstGame", -5), -5);
  EXPECT_FALSE(store.hasKey("soundfx"));
  EXPECT_TRUE(store.keys().empty());
  EXPECT_FALSE(store.isPersistent());
  EXPECT_TRUE(store.error().empty());
}

TEST(PrefsStore, StoringZeroCreatesTheKey) {
  PrefsStore store;
  // Zero is also what getInt gives by default for a missing key, so hasKey and the unusual default
  // of 7 are what tell a stored zero from no entry.
  store.setInt("RelivePlayerOk", 0);
  EXPECT_TRUE(store.hasKey("RelivePlayerOk"));
  EXPECT_EQ(store.getInt("RelivePlayerOk", 7), 0);
}

TEST(PrefsStore, InMemoryRoundTripKeepsEveryKeyAndValue) {
  PrefsStore store;
  writeAll(store, awkwardEntries());
  EXPECT_EQ(store.keys(), sorted(awkwardEntries()));
  store.setInt("Cash", 540);
  EXPECT_EQ(store.getInt("Cash"), 540);
}

TEST_F(PrefsFile, NewFileIsCreatedAndPersistent) {
  test::LogCapture log;
  PrefsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  EXPECT_TRUE(store.error().empty());
  EXPECT_TRUE(log.lines.empty());
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(PrefsFile, EmptyFileOpensAsNewStore) {
  prefs_test::writeFile(file, "");
  PrefsStore store(file);
  EXPECT_TRUE(store.isPersistent());
  store.setInt("Cash", 60);
  EXPECT_EQ(store.getInt("Cash"), 60);
}

TEST_F(PrefsFile, ReopenFindsEveryKeyAndValue) {
  {
    PrefsStore store(file);
    writeAll(store, awkwardEntries());
    store.setInt("Cash", 660);  // an overwrite must persist too
    store.setInt("zero", 0);
    store.setInt(std::string_view(), 2);  // an empty view may point nowhere
  }
  auto expected = awkwardEntries();
  expected[""] = 2;
  expected["Cash"] = 660;
  expected["zero"] = 0;
  PrefsStore reopened(file);
  ASSERT_TRUE(reopened.isPersistent()) << reopened.error();
  EXPECT_EQ(reopened.keys(), sorted(expected));
  EXPECT_TRUE(reopened.hasKey("zero"));
}

TEST_F(PrefsFile, WriteIsVisibleToAnotherConnectionBeforeItReturns) {
  PrefsStore store(file);
  RawDb watcher(file);
  // SQLite's data_version moves on commits made by other connections, so the watcher has to be a
  // connection of its own and take its reading before the write.
  auto before = watcher.dataVersion();
  store.setInt("KillEnemies", 1);
  EXPECT_NE(watcher.dataVersion(), before);
  PrefsStore second(file);  // while the first is still open
  EXPECT_EQ(second.getInt("KillEnemies"), 1);
}

TEST_F(PrefsFile, SameValueWriteTouchesNothing) {
  {
    PrefsStore store(file);
    store.setInt("Shoot", 1);
  }
  PrefsStore store(file);  // the cache now comes from the file
  RawDb watcher(file);
  store.setInt("Aim", 1);
  // The baselines are taken after "Aim" is first stored, since that write is a real change and
  // would otherwise be counted against the loop.
  auto changes = store.fileChanges();
  auto version = watcher.dataVersion();
  auto wal = readFile(file.string() + "-wal");
  auto db = readFile(file);
  for (int frame = 0; frame < 100; ++frame) {
    store.setInt("Shoot", 1);  // loaded from the file
    store.setInt("Aim", 1);    // written in this run
  }
  EXPECT_EQ(store.fileChanges(), changes);
  EXPECT_EQ(watcher.dataVersion(), version);
  EXPECT_EQ(readFile(file.string() + "-wal"), wal);
  EXPECT_EQ(readFile(file), db);
  // Shows that the counters do react: without one real change at the end, the equalities above
  // would also hold for counters that never move.
  store.setInt("Shoot", 0);
  EXPECT_EQ(store.fileChanges(), changes + 1) << "a real change is counted";
  EXPECT_NE(watcher.dataVersion(), version) << "and seen by the watcher";
}

TEST_F(PrefsFile, DeleteAllEmptiesTheFile) {
  {
    PrefsStore store(file);
    writeAll(store, awkwardEntries());
    store.deleteAll();
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(store.getInt("Cash", -1), -1);
  }
  PrefsStore reopened(file);
  EXPECT_TRUE(reopened.keys().empty());
  reopened.setInt("Cash", 1);  // and the store still writes afterwards
  EXPECT_EQ(reopened.getInt("Cash"), 1);
}

}  // namespace
