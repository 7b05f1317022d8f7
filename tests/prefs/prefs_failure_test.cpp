/*
 * Checks that a PrefsStore given a damaged, foreign or unreachable file logs one error, carries on
 * in memory and leaves the disk as it was. Each test prepares the bad path, starts a LogCapture
 * and only then opens the store, because the error is logged during construction. Two tests share
 * expectMemoryFallback(); the permission test makes its own checks without root rights.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/prefs/prefs_store.h"
#include "tests/prefs/prefs_test_support.h"
#include "tests/support/log_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefsStore;
using prefs_test::RawDb;
using prefs_test::readFile;
using prefs_test::writeFile;
using PrefsDamagedFile = prefs_test::PrefsFileFixture;
using PrefsUnusablePath = prefs_test::PrefsFileFixture;

// One error line naming the file; reads give defaults, writes work in memory and log nothing more.
void expectMemoryFallback(PrefsStore& store, const test::LogCapture& log, const fs::path& file) {
  // This must be an ASSERT, since the lines below read log.lines[0].
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.errors, 1);
  EXPECT_NE(log.lines[0].find(file.string()), std::string::npos) << log.lines[0];
  EXPECT_EQ(log.lines[0].find('\n'), std::string::npos) << log.lines[0];
  EXPECT_FALSE(store.isPersistent());
  EXPECT_EQ(store.error(), log.lines[0]);
  // Some of the damaged files do hold a Cash row, and nothing of it may show through.
  EXPECT_EQ(store.getInt("Cash", 7), 7);
  EXPECT_FALSE(store.hasKey("Cash"));
  store.setInt("Cash", 9);
  store.setInt("music", 1);
  EXPECT_EQ(store.getInt("Cash"), 9);
  // Just the two keys written here, so no row from the file was taken over.
  EXPECT_EQ(store.keys().size(), 2u);
  EXPECT_EQ(log.lines.size(), 1u);
}

// Comes to 7,990 bytes with no SQLite header at the start.
std::string garbage() {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += "this is not a database " + std::to_string(i) + '\x01';
  return bytes;
}

void legacyDatabase(const fs::path& file, const char* sql) {
  RawDb db(file);
  db.exec(sql);
}

// A real store file spanning several pages, with its table pages overwritten.
void damagedStore(const fs::path& file) {
  {
    // The block closes the store first, so that its rows are in the main file when the raw bytes
    // are read.
    PrefsStore store(file);
    for (int i = 0; i < 400; ++i) store.setInt("campaign-key-" + std::to_string(i), i);
  }
  std::string bytes = readFile(file);
  // The loop below writes up to byte 12287, so a shorter file would be overrun.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // The first 4096 bytes stay intact, so the file still starts like a real database and the damage
  // lies further in.
  for (std::size_t i = 4096; i < 3 * 4096; ++i) bytes[i] = static_cast<char>(i * 37);
  writeFile(file, bytes);
}

// Another program's database whose last changes still sit in its write-ahead log.
void foreignDatabaseWithPendingLog(const fs::path& file) {
  RawDb db(file);
  // SQLite normally folds the log into the database on the last close; keeping it leaves these
  // changes pending.
  db.exec(
      "PRAGMA journal_mode=WAL; CREATE TABLE scores (name TEXT); "
      "INSERT INTO scores VALUES ('a');");
  db.keepWalOnClose();
}

struct DamageCase {
  // Also becomes the file name, so it must be unique and valid as one.
  const char* name;
  std::function<void(const fs::path&)> make;
};

TEST_F(PrefsDamagedFile, FallsBackToMemoryAndLeavesTheFileAlone) {
  const std::vector<DamageCase> cases = {
      {"garbage bytes", [](const fs::path& f) { writeFile(f, garbage()); }},
      {"damaged pages", damagedStore},
      {"another program's database",
       [](const fs::path& f) {
         // A sound database without a prefs table must be refused, not given one.
         legacyDatabase(f,
                        "CREATE TABLE scores (name TEXT, points REAL); "
                        "INSERT INTO scores VALUES ('a', 1.5);");
       }},
      {"pending write-ahead log", foreignDatabaseWithPendingLog},
      {"prefs table with other columns",
       [](const fs::path& f) {
         // The table name alone is not enough; the columns must fit as well.
         legacyDatabase(f,
                        "CREATE TABLE prefs (name TEXT, score REAL); "
                        "INSERT INTO prefs VALUES ('Cash', 5);");
       }},
      {"text value",
       [](const fs::path& f) {
         // SQLite keeps text it cannot convert even in an INTEGER column, so the value really is
         // stored as 'lots'.
         legacyDatabase(f,
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); "
                        "INSERT INTO prefs VALUES ('Cash', 'lots');");
       }},
      {"value beyond 32 bits",
       [](const fs::path& f) {
         // This is 2 to the power 32; cut to 32 bits it would pass for a plain 0.
         legacyDatabase(f,
                        "CREATE TABLE prefs (key TEXT PRIMARY KEY, value INTEGER); "
                        "INSERT INTO prefs VALUES ('Cash', 4294967296);");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path damaged = dir / (std::string(c.name) + ".sqlite");
    c.make(damaged);
    const std::string before = readFile(damaged);
    // The log is compared too, because merely opening and closing a database can fold it into the
    // main file.
    const std::string walBefore = readFile(damaged.string() + "-wal");
    {
      // The store is destroyed at the end of this block, so the comparisons below also catch
      // writes made on closing.
      test::LogCapture log;
      PrefsStore store(damaged);
      expectMemoryFallback(store, log, damaged);
    }
    EXPECT_EQ(readFile(damaged), before) << "the damaged file was modified";
    EXPECT_EQ(readFile(damaged.string() + "-wal"), walBefore);
  }
}

TEST_F(PrefsUnusablePath, FallsBackToMemory) {
  fs::create_directory(dir / "a folder");
  writeFile(dir / "a file", "x");
  // In turn: a folder in place of the file, a parent that does not exist, and a parent that is a
  // file.
  const std::vector<fs::path> paths = {
      dir / "a folder",
      dir / "no such folder" / "prefs.sqlite",
      dir / "a file" / "prefs.sqlite",
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.string());
    test::LogCapture log;
    PrefsStore store(path);
    expectMemoryFallback(store, log, path);
  }
  EXPECT_TRUE(fs::is_empty(dir / "a folder"));
  // The store does not create missing parent folders.
  EXPECT_FALSE(fs::exists(dir / "no such folder"));
  EXPECT_EQ(readFile(dir / "a file"), "x");
}

// A file that may not even be read holds no progress to play with.
TEST_F(PrefsUnusablePath, PermissionDeniedFallsBackToMemory) {
  {
    PrefsStore store(file);
    store.setInt("Cash", 5);
  }
  const std::string before = readFile(file);
  // Other users may enter and list the folder, so it is the file's own mode that stops them.
  fs::permissions(dir.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  chmod(file.c_str(), 0000);
  // Root may read a file whatever its mode, so the check needs an ordinary user. It reports a
  // problem as text; an empty string means success.
  auto result = prefs_test::runWithoutRoot([&]() -> std::string {
    test::LogCapture log;
    PrefsStore store(file);
    // The file holds 5, so getting 7 proves that the default was used.
    bool defaults = store.getInt("Cash", 7) == 7;
    store.setInt("Cash", 9);
    if (log.errors != 1 || log.lines.size() != 1) return "not one error line";
    if (store.isPersistent() || store.isReadOnly()) return "the file is in use";
    if (!defaults || store.getInt("Cash") != 9) return "memory values wrong";
    return {};
  });
  if (result.skipped) GTEST_SKIP() << "cannot drop root privileges";
  EXPECT_EQ(result.failure, "");
  // Makes the file readable again for the comparison.
  chmod(file.c_str(), 0644);
  EXPECT_EQ(readFile(file), before);
}

}  // namespace
