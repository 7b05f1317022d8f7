// Process-wide access to the preferences store for game code.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/prefs/prefs_store.h"

namespace engine {

// Reads and writes go to the store the app installed; until one is installed (and after
// setStore(nullptr)) an internal in-memory store stands in, so early code and tests never crash.
class PlayerPrefs {
 public:
  static std::int32_t getInt(std::string_view key, std::int32_t defaultValue = 0);
  static void setInt(std::string_view key, std::int32_t value);
  // Read-modify-write in one step (PrefsStore::addInt): another process's change is not lost.
  static std::int32_t addInt(std::string_view key, std::int32_t delta,
                             std::int32_t defaultValue = 0);
  static bool hasKey(std::string_view key);
  // Several keys in one transaction (PrefsStore::setInts): all of them stored, or none.
  static void setInts(const std::vector<PrefsEntry>& entries);
  // Read and write with nothing in between (PrefsStore::update).
  static std::vector<PrefsEntry> update(const PrefsStore::PrefsChange& change);

  // Not owned: the store must outlive its installation. Null returns to the in-memory store.
  static void setStore(PrefsStore* store);
  static PrefsStore& store();
};

}  // namespace engine
