#include "platform/prefs/prefs_store.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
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

std::int32_t saturatedSum(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(std::int64_t{a} + b, std::numeric_limits<std::int32_t>::min(),
                               std::numeric_limits<std::int32_t>::max()));
}

// Errors that mean "you may not write here" rather than "this is no database of ours".
bool refusesWrites(int code) {
  switch (code & 0xFF) {
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
      return true;
    default:
      return false;
  }
}

bool hasPendingLog(const std::filesystem::path& file) {
  std::error_code ec;
  auto size = std::filesystem::file_size(file.string() + "-wal", ec);
  return !ec && size > 0;
}

// file: URI of a path, every byte but the plain ones percent-encoded.
std::string immutableUri(const std::filesystem::path& file) {
  constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : file.string()) {
    if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
      uri += static_cast<char>(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 0xF];
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(std::filesystem::path file) : path_(std::move(file)) {
  if (!openFile()) values_.clear();
}

PrefsStore::~PrefsStore() {
  closeFile();
}

std::int32_t PrefsStore::getInt(std::string_view key, std::int32_t defaultValue) {
  reloadIfChanged();
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool PrefsStore::hasKey(std::string_view key) {
  reloadIfChanged();
  return values_.contains(key);
}

std::vector<PrefsEntry> PrefsStore::keys() {
  reloadIfChanged();
  return {values_.begin(), values_.end()};
}

std::int64_t PrefsStore::fileChanges() const {
  return db_ ? sqlite3_total_changes64(db_) : 0;
}

void PrefsStore::setInt(std::string_view key, std::int32_t value) {
  // The cache must be current: a value another process changed is no longer "already stored".
  reloadIfChanged();
  auto it = values_.find(key);
  if (it != values_.end() && it->second == value) return;
  if (isPersistent() && !writeThrough(key, value)) fail(sqlite3_errmsg(db_));
  storeInMemory(key, value);
}

std::int32_t PrefsStore::addInt(std::string_view key, std::int32_t delta,
                                std::int32_t defaultValue) {
  if (isPersistent()) {
    std::optional<std::int32_t> changedTo;
    if (addThrough(key, delta, defaultValue, changedTo)) {
      if (!changedTo) return getInt(key, defaultValue);  // at a limit already, or adding 0
      storeInMemory(key, *changedTo);
      return *changedTo;
    }
    fail(sqlite3_errmsg(db_));
  }
  std::int32_t sum = saturatedSum(getInt(key, defaultValue), delta);
  setInt(key, sum);
  return sum;
}

void PrefsStore::setInts(const std::vector<PrefsEntry>& entries) {
  update([&entries](PrefsStore&) { return entries; });
}

std::vector<PrefsEntry> PrefsStore::update(const PrefsChange& change) {
  if (!isPersistent()) {
    std::vector<PrefsEntry> entries = change(*this);
    for (const auto& [key, value] : entries) setInt(key, value);
    return entries;
  }
  // IMMEDIATE takes the write lock at once: what `change` reads stays true until the commit.
  // A refusal has been logged and the store works in memory from now on.
  if (!execute("BEGIN IMMEDIATE")) return update(change);
  reloadIfChanged();
  std::vector<PrefsEntry> entries = change(*this);
  if (!writeAllThrough(entries)) {
    std::string reason = sqlite3_errmsg(db_);
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    fail(reason);
  }
  // After a failure the store goes on in memory, as a failed setInt does.
  for (const auto& [key, value] : entries) storeInMemory(key, value);
  return entries;
}

bool PrefsStore::writeAllThrough(const std::vector<PrefsEntry>& entries) {
  for (const auto& [key, value] : entries) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) continue;
    if (!writeThrough(key, value)) return false;
  }
  return sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
}

void PrefsStore::storeInMemory(std::string_view key, std::int32_t value) {
  auto store = [&](Values& values) {
    auto it = values.find(key);
    if (it != values.end()) {
      it->second = value;
    } else {
      values.emplace(key, value);
    }
  };
  store(values_);
  if (isReadOnly()) store(unsaved_);
}

void PrefsStore::deleteAll() {
  values_.clear();
  unsaved_.clear();
  // Nothing may be deleted from a read-only file: stop reading it, or its values would return.
  if (isReadOnly()) closeFile();
  if (!isPersistent()) return;
  int rc = sqlite3_step(deleteAll_);
  sqlite3_reset(deleteAll_);
  if (rc != SQLITE_DONE) fail(sqlite3_errmsg(db_));
}

void PrefsStore::reloadIfChanged() {
  std::int64_t version = 0;
  if (!db_ || !readDataVersion(version) || version == dataVersion_) return;
  Values fresh;
  if (!readValues(fresh)) return;
  for (const auto& [key, value] : unsaved_) fresh.insert_or_assign(key, value);
  values_ = std::move(fresh);
  dataVersion_ = version;
}

// Changes only when another connection commits; reading it opens a read transaction, the one
// cost of noticing those commits.
bool PrefsStore::readDataVersion(std::int64_t& version) {
  if (sqlite3_step(changeCheck_) == SQLITE_ROW) {
    version = sqlite3_column_int64(changeCheck_, 0);
    sqlite3_reset(changeCheck_);
    return true;
  }
  std::string reason = sqlite3_errmsg(db_);
  sqlite3_reset(changeCheck_);
  return sqliteFailed(reason);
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

bool PrefsStore::addThrough(std::string_view key, std::int32_t delta, std::int32_t defaultValue,
                            std::optional<std::int32_t>& changedTo) {
  const char* chars = key.empty() ? "" : key.data();
  sqlite3_bind_text64(add_, 1, chars, key.size(), SQLITE_STATIC, SQLITE_UTF8);
  sqlite3_bind_int(add_, 2, delta);
  sqlite3_bind_int(add_, 3, defaultValue);
  int rc = sqlite3_step(add_);
  if (rc == SQLITE_ROW) {
    changedTo = sqlite3_column_int(add_, 0);
    rc = sqlite3_step(add_);
  }
  sqlite3_reset(add_);
  sqlite3_clear_bindings(add_);
  return rc == SQLITE_DONE;
}

// A file that may not be written is read instead; one that cannot be read is not used.
bool PrefsStore::openFile() {
  std::error_code ec;
  if (std::filesystem::is_directory(path_, ec)) return fail("it is a directory");
  opening_ = true;
  bool opened = attempt(Access::Writable);
  std::string refusal = writeRefusal_;
  // With changes still in the write-ahead log, a plain read-only connection sees them.
  if (!opened && !writeRefusal_.empty() && hasPendingLog(path_)) opened = attempt(Access::ReadOnly);
  if (!opened && !writeRefusal_.empty()) opened = attempt(Access::Immutable);
  opening_ = false;
  if (opened && isReadOnly()) {
    error_ = str("Preferences file \"", oneLine(path_.string()), "\" may not be written (",
                 oneLine(refusal), "); its values are used, but changes are kept in memory only ",
                 "and will not be saved");
    logError(error_);
  }
  return opened;
}

bool PrefsStore::attempt(Access access) {
  if (db_) {
    // A refused connection folds nothing into the file on its way out.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeFile();
  }
  values_.clear();
  writeRefusal_.clear();
  access_ = access;
  if (!connect(access)) return false;
  // SQLite quietly opens a file read-only when it may not be written.
  if (access == Access::Writable && sqlite3_db_readonly(db_, "main") == 1) {
    writeRefusal_ = "the file is read-only";
    return false;
  }
  bool fresh = false;
  if (!checkSchema(fresh) || !prepare("PRAGMA data_version", changeCheck_)) return false;
  // Read before the values: a commit in between is then reloaded on the next call.
  if (!readDataVersion(dataVersion_)) return false;
  if (!fresh && !readValues(values_)) return false;
  return access != Access::Writable || prepareForWrites(fresh);
}

bool PrefsStore::connect(Access access) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  std::string name = path_.string();
  if (access != Access::Writable) flags = SQLITE_OPEN_READONLY;
  if (access == Access::Immutable) {
    flags |= SQLITE_OPEN_URI;
    name = immutableUri(path_);
  }
  if (sqlite3_open_v2(name.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    int err = db_ ? sqlite3_system_errno(db_) : 0;
    return sqliteFailed(
        str(sqlite3_errmsg(db_), err ? str(": ", std::strerror(err)) : std::string()));
  }
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  return true;
}

// Only reads happen here, so a file that turns out to be unusable is left as it was.
bool PrefsStore::checkSchema(bool& fresh) {
  Statement objects(db_, "SELECT count(*) FROM sqlite_schema");
  if (!objects.ok() || objects.step() != SQLITE_ROW) return sqliteFailed(sqlite3_errmsg(db_));
  fresh = sqlite3_column_int64(objects.get(), 0) == 0;
  if (fresh) return true;

  Statement check(db_, "PRAGMA quick_check");
  if (!check.ok() || check.step() != SQLITE_ROW) return sqliteFailed(sqlite3_errmsg(db_));
  if (std::string verdict = check.text(0); verdict != "ok") {
    return fail(str("the database is damaged: ", verdict));
  }

  // A database with other tables but not ours belongs to someone else.
  Statement columns(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid");
  if (!columns.ok()) return sqliteFailed(sqlite3_errmsg(db_));
  std::vector<std::string> names;
  while (columns.step() == SQLITE_ROW) names.push_back(columns.text(0));
  if (names.empty()) return fail("it is not a preferences database: no prefs table");
  if (names != std::vector<std::string>{"key", "value"}) {
    return fail("its prefs table does not have the columns key and value");
  }
  return true;
}

bool PrefsStore::readValues(Values& into) {
  Statement rows(db_, "SELECT key, value FROM prefs");
  if (!rows.ok()) return sqliteFailed(sqlite3_errmsg(db_));
  int rc;
  while ((rc = rows.step()) == SQLITE_ROW) {
    if (sqlite3_column_type(rows.get(), 0) == SQLITE_NULL) return fail("it holds a null key");
    if (sqlite3_column_type(rows.get(), 1) != SQLITE_INTEGER) {
      return fail("it holds a value that is not an integer");
    }
    sqlite3_int64 value = sqlite3_column_int64(rows.get(), 1);
    if (!fitsInt32(value)) return fail("it holds a value outside the 32-bit range");
    into.emplace(rows.text(0), static_cast<std::int32_t>(value));
  }
  return rc == SQLITE_DONE || sqliteFailed(sqlite3_errmsg(db_));
}

bool PrefsStore::prepareForWrites(bool fresh) {
  // In WAL mode with synchronous=NORMAL a commit has reached the operating system when the call
  // returns: a killed process loses nothing, and there is no disk flush per write.
  Statement mode(db_, "PRAGMA journal_mode=WAL");
  if (!mode.ok() || mode.step() != SQLITE_ROW) return sqliteFailed(sqlite3_errmsg(db_));
  if (mode.text(0) != "wal") {
    logWarning(
        str("Preferences file \"", path_.string(), "\" stays in journal mode ", mode.text(0)));
  }
  if (!execute("PRAGMA synchronous=NORMAL")) return false;
  if (fresh && !execute("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, "
                        "value INTEGER NOT NULL) WITHOUT ROWID")) {
    return false;
  }
  // The sum is worked out inside the one statement, so no other commit can come between the
  // read and the write. A value already at its limit is left alone (no row comes back); a value
  // that is no int32 is left for the next load to report.
  const char* add =
      "INSERT INTO prefs (key, value) VALUES (?1, max(min(?3 + ?2, 2147483647), -2147483648)) "
      "ON CONFLICT (key) DO UPDATE SET value = max(min(value + ?2, 2147483647), -2147483648) "
      "WHERE typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647 "
      "AND max(min(value + ?2, 2147483647), -2147483648) != value "
      "RETURNING value";
  return prepare(
             "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
             "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
             upsert_) &&
         prepare(add, add_) && prepare("DELETE FROM prefs", deleteAll_);
}

bool PrefsStore::prepare(const char* sql, sqlite3_stmt*& stmt) {
  return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) == SQLITE_OK ||
         sqliteFailed(sqlite3_errmsg(db_));
}

bool PrefsStore::execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  std::string reason = message ? message : sqlite3_errmsg(db_);
  sqlite3_free(message);
  return sqliteFailed(reason);
}

// While opening, a refusal to write hands over to the next, more modest kind of access;
// anything else, and any error later on, is a failure.
bool PrefsStore::sqliteFailed(std::string_view reason) {
  const int code = db_ ? sqlite3_errcode(db_) : SQLITE_CANTOPEN;
  if (opening_ && access_ != Access::Immutable && refusesWrites(code)) {
    writeRefusal_ = reason;
    return false;
  }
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
  for (sqlite3_stmt** stmt : {&upsert_, &add_, &deleteAll_, &changeCheck_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

}  // namespace engine
