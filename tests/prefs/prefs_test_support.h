// Test support for the preferences store: scratch folders, file bytes, and a connection of the
// test's own to build database files and to watch commits.
#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace prefs_test {

namespace fs = std::filesystem;

// A fresh folder under the system's temp folder, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  fs::path operator/(std::string_view name) const { return path_ / name; }

 private:
  fs::path path_;
};

inline std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& file, std::string_view bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every file in a folder with its bytes.
inline std::map<std::string, std::string> folderContents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename().string()] = readFile(entry.path());
  }
  return contents;
}

// A pipe for one process to wait on another: one byte per signal.
class Signal {
 public:
  Signal() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~Signal() {
    close(fds_[0]);
    close(fds_[1]);
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;
  // After a fork each side keeps its own end, so a wait ends when the other side is gone.
  void keepSendEnd() { closeEnd(0); }
  void keepReceiveEnd() { closeEnd(1); }
  void send() { (void)!write(fds_[1], "x", 1); }
  bool wait() {
    char c;
    return read(fds_[0], &c, 1) == 1;
  }

 private:
  void closeEnd(int end) {
    close(fds_[end]);
    fds_[end] = -1;
  }
  int fds_[2];
};

// How a check run in a child process went.
struct ChildResult {
  bool skipped = false;  // privileges could not be dropped
  std::string failure;   // empty when the check held
};

// Root may open anything, so the check runs in a child that gives up root first. The check
// returns an empty text when it held, else what went wrong; `meanwhile` runs in this process
// while the child runs.
inline ChildResult runWithoutRoot(const std::function<std::string()>& check,
                                  const std::function<void()>& meanwhile = {}) {
  constexpr int kCannotDrop = 77;
  int fds[2];
  if (pipe(fds) != 0) return {false, "no pipe"};
  pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    if (geteuid() == 0) {
      constexpr uid_t kNobody = 65534;
      if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        _exit(kCannotDrop);
      }
    }
    std::string failure = check();
    if (write(fds[1], failure.data(), failure.size()) < 0) _exit(2);
    _exit(failure.empty() ? 0 : 1);
  }
  close(fds[1]);
  if (meanwhile) meanwhile();
  std::string message;
  char buffer[256];
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) message.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) return {true, {}};
  if (!WIFEXITED(status)) return {false, "the child died: status " + std::to_string(status)};
  if (WEXITSTATUS(status) != 0 && message.empty()) message = "the child failed";
  return {false, message};
}

// A child process that writes a store until it is killed, sending the number of each write it
// has finished down a pipe. One still running at the end of a test is killed then.
class KilledWriter {
 public:
  // Forks; the child runs `writeUntilKilled(ackFd)`, which never returns.
  explicit KilledWriter(const std::function<void(int ackFd)>& writeUntilKilled) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      writeUntilKilled(fds[1]);
      _exit(3);
    }
    close(fds[1]);
    acks_ = fds[0];
  }
  ~KilledWriter() {
    if (pid_ > 0) killAndReap({});
    if (acks_ >= 0) close(acks_);
  }
  KilledWriter(const KilledWriter&) = delete;
  KilledWriter& operator=(const KilledWriter&) = delete;

  bool started() const { return pid_ > 0; }
  // The next number the writer sent; false once it is gone.
  bool readAck(std::int32_t& i) { return read(acks_, &i, sizeof i) == sizeof i; }
  // Kills the writer, hands `onAck` every number it sent before it died, and returns its wait
  // status.
  int killAndReap(const std::function<void(std::int32_t)>& onAck) {
    kill(pid_, SIGKILL);
    for (std::int32_t i = 0; readAck(i);) {
      if (onAck) onAck(i);
    }
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_ = -1;
  int acks_ = -1;
};

// A plain SQLite connection, independent of the store under test.
class RawDb {
 public:
  explicit RawDb(const fs::path& file) {
    EXPECT_EQ(sqlite3_open(file.c_str(), &db_), SQLITE_OK) << file;
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  void exec(const char* sql) {
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db_, sql, nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "") << " in " << sql;
    sqlite3_free(message);
  }
  // Leaves committed changes in the write-ahead log, as a killed process would.
  void keepWalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }
  // Changes whenever another connection commits to the file.
  sqlite3_int64 dataVersion() {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "PRAGMA data_version", -1, &stmt, nullptr);
    EXPECT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    sqlite3_int64 version = sqlite3_column_int64(stmt, 0);
    sqlite3_finalize(stmt);
    return version;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A scratch folder with a preferences file name in it.
class PrefsFileFixture : public ::testing::Test {
 protected:
  TempDir dir;
  fs::path file = dir / "prefs.sqlite";
};

}  // namespace prefs_test
