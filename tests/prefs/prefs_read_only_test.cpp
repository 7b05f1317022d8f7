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
using prefs_test::folderContents;
using prefs_test::RawDb;
using PrefsReadOnly = prefs_test::PrefsFileFixture;

// Progress written by an earlier run: coins, kills and a switch.
void storedProgress(const fs::path& file) {
  PrefsStore store(file);
  store.setInt("Cash", 100);
  store.setInt("KillEnemies", 7);
  store.setInt("music", 1);
}

// The same, with the kills still in the write-ahead log, as a killed run leaves them.
void progressWithPendingLog(const fs::path& file) {
  {
    PrefsStore store(file);
    store.setInt("Cash", 100);
    store.setInt("music", 1);
  }
  RawDb db(file);
  db.exec("INSERT INTO prefs VALUES ('KillEnemies', 7)");
  db.keepWalOnClose();
}

struct ReadOnlyCase {
  const char* name;
  std::function<void(const fs::path&)> make;
  mode_t folderMode;
  mode_t fileMode;  // of the database and whatever lies beside it
};

// Why a store opened on a read-only file is not what the game needs, or empty.
std::string checkReadOnlyStore(const fs::path& file) {
  test::LogCapture log;
  PrefsStore store(file);
  if (!store.isReadOnly() || store.isPersistent()) return "not opened read-only: " + store.error();
  if (log.lines.size() != 1 || log.errors != 1) return "not one error line";
  const std::string& line = log.lines[0];
  if (line.find(file.string()) == std::string::npos ||
      line.find("will not be saved") == line.npos) {
    return "the line does not name the file and the loss: " + line;
  }
  if (store.error() != line) return "error() is not the logged line";
  if (store.getInt("Cash") != 100 || store.getInt("KillEnemies") != 7 || store.getInt("music") != 1)
    return "the stored progress is not read";
  store.setInt("Cash", 160);  // a won level
  if (store.addInt("KillEnemies", 1) != 8) return "an add is not kept in memory";
  store.setInt("soundfx", 1);
  if (store.getInt("Cash") != 160 || store.getInt("soundfx") != 1 || store.keys().size() != 4)
    return "changes are not kept in memory";
  if (log.lines.size() != 1) return "more lines were logged: " + log.lines.back();
  return {};
}

TEST_F(PrefsReadOnly, PlaysWithTheStoredProgressAndLeavesTheFileAlone) {
  const std::vector<ReadOnlyCase> cases = {
      {"read-only file", storedProgress, 0777, 0444},
      {"read-only folder", storedProgress, 0555, 0666},
      {"read-only file in a read-only folder, odd name ?#%金", storedProgress, 0555, 0444},
      {"read-only folder, kills in the write-ahead log", progressWithPendingLog, 0555, 0444},
  };
  fs::permissions(dir.path(), fs::perms::all);  // the cases' folders lie inside
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path folder = dir / c.name;
    fs::create_directory(folder);
    fs::path db = folder / "prefs.sqlite";
    c.make(db);
    for (const auto& entry : fs::directory_iterator(folder))
      chmod(entry.path().c_str(), c.fileMode);
    chmod(folder.c_str(), c.folderMode);
    const auto before = folderContents(folder);

    auto result = prefs_test::runWithoutRoot([&] { return checkReadOnlyStore(db); });
    if (result.skipped) GTEST_SKIP() << "cannot drop root privileges";
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(folderContents(folder), before) << "the folder was changed";
    chmod(folder.c_str(), 0755);
  }
}

// A writer that may write the file (here: root) commits while the read-only store plays on: the
// store sees the commit and keeps its own unsaved changes over it.
TEST_F(PrefsReadOnly, SeesAWritersCommitsAndKeepsItsOwnChanges) {
  fs::permissions(dir.path(), fs::perms::all);
  fs::path folder = dir / "shared";
  fs::create_directory(folder);
  fs::path db = folder / "prefs.sqlite";
  progressWithPendingLog(db);  // a pending log: the read-only store watches for commits
  for (const auto& entry : fs::directory_iterator(folder)) chmod(entry.path().c_str(), 0644);
  chmod(folder.c_str(), 0555);
  prefs_test::Signal opened, committed;
  auto check = [&]() -> std::string {
    opened.keepSendEnd();
    committed.keepReceiveEnd();
    test::LogCapture log;
    PrefsStore store(db);
    if (!store.isReadOnly()) return "not opened read-only: " + store.error();
    store.setInt("Cash", 160);
    opened.send();
    if (!committed.wait()) return "no commit";
    if (store.getInt("KillEnemies") != 9) return "the writer's commit is not seen";
    if (store.getInt("Cash") != 160) return "the unsaved change was lost";
    return {};
  };
  auto writer = [&] {
    opened.keepReceiveEnd();
    committed.keepSendEnd();
    if (opened.wait()) {
      RawDb writer(db);
      writer.exec("UPDATE prefs SET value = 9 WHERE key = 'KillEnemies'");
    }
    committed.send();
  };
  auto result = prefs_test::runWithoutRoot(check, writer);
  if (result.skipped) GTEST_SKIP() << "cannot drop root privileges";
  EXPECT_EQ(result.failure, "");
  chmod(folder.c_str(), 0755);
  PrefsStore after(db);
  EXPECT_EQ(after.getInt("KillEnemies"), 9);
  EXPECT_EQ(after.getInt("Cash"), 100) << "the read-only store wrote";
}

}  // namespace
