// The preferences store: int32 values under string keys, cached and written through to SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsEntry = std::pair<std::string, std::int32_t>;

// Reads come from the cache, which is reloaded first whenever another connection (the prefs
// tool, a second copy of the game) has committed since the last call: one cheap check per call.
// A write that changes a value is committed before it returns, so a killed process loses
// nothing; a write of the stored value touches nothing.
// A file that may be read but not written is read: its values are played with, changes stay in
// memory, one error line says they will not be saved, and the file is left untouched. A file
// that cannot be used at all is left untouched too: one error line, and the store works in memory.
// Use from one thread (the main loop).
class PrefsStore {
  // How a connection reaches the file: each later one is tried when the one before may not
  // write. Immutable reads need no shared-memory file beside the database, so they work in a
  // read-only folder, but they do not see other connections' commits.
  enum class Access { Writable, ReadOnly, Immutable };

 public:
  PrefsStore();  // in memory only, no file
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0);
  void setInt(std::string_view key, std::int32_t value);
  // Adds to the stored value (defaultValue when the key is missing) in one transaction, so a
  // change another process makes between a read and a write is never lost, as it would be with
  // getInt then setInt. Saturates at the int32 limits; returns the new value.
  std::int32_t addInt(std::string_view key, std::int32_t delta, std::int32_t defaultValue = 0);
  // Stores every entry in one transaction: a process killed on the way leaves all of them
  // stored or none. Entries that hold their stored value already are skipped.
  void setInts(const std::vector<PrefsEntry>& entries);
  // A read-then-write step that no other process can come between: `change` reads the current
  // values through the store (it must not write) and returns the entries to store, which are
  // then stored as setInts does, in the same transaction. Returns what `change` returned.
  using PrefsChange = std::function<std::vector<PrefsEntry>(PrefsStore&)>;
  std::vector<PrefsEntry> update(const PrefsChange& change);
  bool hasKey(std::string_view key);
  std::vector<PrefsEntry> keys();  // sorted by key (bytewise UTF-8)
  void deleteAll();                // tests and tools only: the game never deletes a key

  // True while writes reach the file; false in memory mode, read-only mode and after a failure.
  bool isPersistent() const { return db_ != nullptr && access_ == Access::Writable; }
  // True while the values come from a file that may not be written; changes stay in memory.
  bool isReadOnly() const { return db_ != nullptr && access_ != Access::Writable; }
  // Why changes do not reach the file: the line that was logged. Empty while they do, and when
  // no file was asked for.
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // Rows this store has changed in the file since it opened (0 without a file).
  std::int64_t fileChanges() const;

 private:
  using Values = std::map<std::string, std::int32_t, std::less<>>;

  bool openFile();
  bool attempt(Access access);
  bool connect(Access access);
  bool checkSchema(bool& fresh);
  bool readValues(Values& into);
  bool prepareForWrites(bool fresh);
  bool prepare(const char* sql, sqlite3_stmt*& stmt);
  bool readDataVersion(std::int64_t& version);
  void reloadIfChanged();
  void storeInMemory(std::string_view key, std::int32_t value);
  bool writeThrough(std::string_view key, std::int32_t value);
  bool addThrough(std::string_view key, std::int32_t delta, std::int32_t defaultValue,
                  std::optional<std::int32_t>& changedTo);
  bool writeAllThrough(const std::vector<PrefsEntry>& entries);
  bool execute(const char* sql);
  bool sqliteFailed(std::string_view reason);
  bool fail(std::string_view reason);
  void closeFile();

  Values values_;
  Values unsaved_;  // read-only mode: changes kept over reloads of the file's values
  std::filesystem::path path_;
  std::string error_;
  std::string writeRefusal_;  // why the file may not be written, while opening
  bool opening_ = false;
  Access access_ = Access::Writable;
  std::int64_t dataVersion_ = 0;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* add_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* changeCheck_ = nullptr;
};

}  // namespace engine
