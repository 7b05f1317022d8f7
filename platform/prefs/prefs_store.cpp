#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <cstring>
#include <limits>

#include "platform/core/log.h"

namespace engine {

namespace {

constexpr int kBusyTimeoutMs = 2000;  // another process (the prefs tool) may hold the lock briefly

// A statement used once, finalised on scope exit.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql)
      : ok_(sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK) {}
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return ok_; }
  int step() { return sqlite3_step(stmt_); }
  sqlite3_stmt* get() const { return stmt_; }
  std::string text(int column) const {
    const auto* chars = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    return chars ? std::string(chars, sqlite3_column_bytes(stmt_, column)) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
  bool ok_ = false;
};

// SQLite's integrity report spans lines; the log gets one.
std::string oneLine(std::string_view text) {
  constexpr std::size_t kMaxLength = 300;
  std::string line;
  for (char c : text.substr(0, kMaxLength)) {
    if (c == '\n') {
      line += "; ";
    } else if (c != '\r') {
      line += c;
    }
  }
  if (text.size() > kMaxLength) line += "...";
  return line;
}

bool fitsInt32(sqlite3_int64 value) {
  return value >= std::numeric_limits<std::int32_t>::min() &&
         value <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : path_(std::move(file)) {
  if (!openFile()) values_.clear();
}

PrefsStore::~PrefsStore() {
  closeFile();
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PrefsStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

std::vector<PrefsEntry> PrefsStore::keys() const {
  return {values_.begin(), values_.end()};
}

std::int64_t PrefsStore::fileChanges() const {
  return db_ ? sqlite3_total_changes64(db_) : 0;
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (db_ && !writeThrough(key, value)) fail(sqlite3_errmsg(db_));
  if (it != values_.end()) {
    it->second = value;
  } else {
    values_.emplace(key, value);
  }
}

void PrefsStore::deleteAll() {
  values_.clear();
  if (!db_) return;
  int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
}

bool PrefsStore::writeThrough(std::string_view key, std::int32_t value) {
  // An empty view may carry a null pointer, which SQLite would bind as NULL.
  const char* chars = key.empty() ? "" : key.data();
  sqlite3_bind_text64(upsert_, 1, chars, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(upsert_, 2, value);
  int rc = sqlite3_step(upsert_);
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);  // the key's bytes are not ours to keep
  return rc == SQLITE_DONE;
}

bool PrefsStore::openFile() {
  std::error_code ec;
  if (std::filesystem::is_directory(path_, ec)) return fail("it is a directory");
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path_.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    int err = db_ ? sqlite3_system_errno(db_) : 0;
    return fail(str(sqlite3_errmsg(db_), err ? str(": ", std::strerror(err)) : std::string()));
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  // SQLite quietly falls back to read-only when the file may not be written.
  if (sqlite3_db_readonly(db_, "main") == 1) return fail("the file is read-only");
  bool fresh = false;
  if (!checkSchema(fresh)) return false;
  if (!fresh && !loadValues()) return false;
  return prepareForWrites(fresh);
}

// Only reads happen here, so a file that turns out to be unusable is left as it was.
bool PrefsStore::checkSchema(bool& fresh) {
  Statement objects(db_, "SELECT count(*) FROM sqlite_schema");
  if (!objects.ok() || objects.step() != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  fresh = sqlite3_column_int64(objects.get(), 0) == 0;
  if (fresh) return true;

  Statement check(db_, "PRAGMA quick_check");
  if (!check.ok() || check.step() != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (std::string verdict = check.text(0); verdict != "ok") {
    return fail(str("the database is damaged: ", verdict));
  }

  // A database with other tables but not ours belongs to someone else.
  Statement columns(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns.ok()) return fail(sqlite3_errmsg(db_));
  std::vector<std::string> names;
  while (columns.step() == SQLITE_ROW) names.push_back(columns.text(0));
  if (names.empty()) return fail("it is not a preferences database: no prefs table");
  if (names != std::vector<std::string>{"key", "value"}) {
    return fail("its prefs table does not have the columns key and value");
  }
  return true;
}

bool PrefsStore::loadValues() {
  Statement rows(db_, "SELECT key, value FROM prefs");
  if (!rows.ok()) return fail(sqlite3_errmsg(db_));
  int rc;
  while ((rc = rows.step()) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) return fail("it holds a null key");
    if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
      return fail("it holds a value that is not an integer");
    }
    sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
    if (!fitsInt32(value)) return fail("it holds a value outside the 32-bit range");
    values_.emplace(rows.text(0), static_cast<std::int32_t>(value));
  }
  return rc == SQLITE_DONE || fail(sqlite3_errmsg(db_));
}

bool PrefsStore::prepareForWrites(bool fresh) {
  // In WAL mode with synchronous=NORMAL a commit has reached the operating system when the call
  // returns: a killed process loses nothing, and there is no disk flush per write.
  Statement mode(db_, "PRAGMA journal_mode=WAL");
  if (!mode.ok() || mode.step() != SQLITE_ROW) return fail(sqlite3_errmsg(db_));
  if (mode.text(0) != "wal") {
    logWarning(
        str("Preferences file \"", path_.string(), "\" stays in journal mode ", mode.text(0)));
  }
  if (!execute("PRAGMA synchronous=NORMAL")) return false;
  if (fresh && !execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                        "value INTEGER NOT NULL) WITHOUT ROWID")) {
    return false;
  }
  const char* upsert =
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
  if (sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) !=
          SQLITE_OK ||
      sqlite3_prepare_v3(db_, "DELETE FROM prefs", -1, SQLITE_PREPARE_PERSISTENT, &deleteAll_,
                         nullptr) != SQLITE_OK) {
    return fail(sqlite3_errmsg(db_));
  }
  return true;
}

bool PrefsStore::execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::string reason = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return fail(reason);
}

// Logs the one line; the store goes on in memory with what the cache holds.
bool PrefsStore::fail(std::string_view reason) {
  error_ = str("Preferences file \"", oneLine(path_.string()), "\" cannot be used (",
               oneLine(reason), "); preferences are kept in memory only and will not be saved");
  logError(error_);
  // Closing would fold a pending write-ahead log into the file; leave an unusable file as it is.
  if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  closeFile();
  return false;
}

void PrefsStore::closeFile() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close_v2(db_);
  upsert_ = nullptr;
  deleteAll_ = nullptr;
  db_ = nullptr;
}

}  // namespace engine
