// The preferences store: int32 values under string keys, cached and written through to SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsEntry = std::pair<std::string, std::int32_t>;

// Reads come from the cache; a write that changes a value is committed before it returns, so a
// killed process loses nothing; a write of the stored value touches nothing. A file that cannot
// be used is left untouched: the store logs one error line and keeps working in memory.
// Use from one thread (the main loop).
class PrefsStore {
 public:
  PrefsStore();  // in memory only, no file
  explicit PrefsStore(std::filesystem::path file);
  ~PrefsStore();
  PrefsStore(const PrefsStore&) = delete;
  PrefsStore& operator=(const PrefsStore&) = delete;

  std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0) const;
  void setInt(std::string_view key, std::int32_t value);
  bool hasKey(std::string_view key) const;
  std::vector<PrefsEntry> keys() const;  // sorted by key (bytewise UTF-8)
  void deleteAll();                      // tests and tools only: the game never deletes a key

  // True while writes reach the file; false in memory mode and after a failure.
  bool isPersistent() const { return db_ != nullptr; }
  // Why the file is not used (empty when it is, or when none was asked for).
  const std::string& error() const { return error_; }
  const std::filesystem::path& path() const { return path_; }
  // Rows this store has changed in the file since it opened (0 without a file).
  std::int64_t fileChanges() const;

 private:
  bool openFile();
  bool checkSchema(bool& fresh);
  bool loadValues();
  bool prepareForWrites(bool fresh);
  bool writeThrough(std::string_view key, std::int32_t value);
  bool execute(const char* sql);
  bool fail(std::string_view reason);
  void closeFile();

  std::map<std::string, std::int32_t, std::less<>> values_;
  std::filesystem::path path_;
  std::string error_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace engine
