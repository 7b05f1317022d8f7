/*
 * The preference calls forward to one PrefsStore, chosen afresh on every call, so setStore
 * redirects the very next call; values are not carried over from one store to the other.
 */
#include "platform/prefs/player_prefs.h"

namespace engine {

namespace {

PrefsStore* installedStore = nullptr;

// Built on first use and kept until exit, so values written before a store was installed are found
// again after setStore(nullptr).
PrefsStore& standInStore() {
  static PrefsStore store;
  return store;
}

}  // namespace

PrefsStore& PlayerPrefs::store() {
  return installedStore ? *installedStore : standInStore();
}

void PlayerPrefs::setStore(PrefsStore* store) {
  installedStore = store;
}

std::int32_t PlayerPrefs::getInt(std::string_view key, std::int32_t defaultValue) {
  return store().getInt(key, defaultValue);
}

void PlayerPrefs::setInt(std::string_view key, std::int32_t value) {
  store().setInt(key, value);
}

std::int32_t PlayerPrefs::addInt(std::string_view key, std::int32_t delta,
                                 std::int32_t defaultValue) {
  return store().addInt(key, delta, defaultValue);
}

void PlayerPrefs::setInts(const std::vector<PrefsEntry>& entries) {
  store().setInts(entries);
}

std::vector<PrefsEntry> PlayerPrefs::update(const PrefsStore::PrefsChange& change) {
  return store().update(change);
}

bool PlayerPrefs::hasKey(std::string_view key) {
  return store().hasKey(key);
}

}  // namespace engine
