// A flat hash map from key to a small int, for the keyed queue's removal by key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

// Open addressing with linear probing and backward-shift deletion; at most half full, so a
// lookup touches a cache line or two. Slots are ints >= 1; -1 marks an empty entry.
template <class K>
class SlotIndex {
 public:
  int find(const K& key) const {
    if (table_.empty()) return -1;
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      const Entry& e = table_[i];
      if (e.slot < 0) return -1;
      if (e.key == key) return e.slot;
    }
  }

  // Inserts the key or moves it to another slot.
  void set(const K& key, int slot) {
    if ((count_ + 1) * 2 > table_.size()) grow();
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      Entry& e = table_[i];
      if (e.slot < 0) {
        e.key = key;
        e.slot = slot;
        ++count_;
        return;
      }
      if (e.key == key) {
        e.slot = slot;
        return;
      }
    }
  }

  // The key must be present.
  void update(const K& key, int slot) {
    for (std::size_t i = home(key);; i = (i + 1) & mask_) {
      if (table_[i].key == key && table_[i].slot >= 0) {
        table_[i].slot = slot;
        return;
      }
    }
  }

  void erase(const K& key) {
    if (table_.empty()) return;
    std::size_t i = home(key);
    for (;; i = (i + 1) & mask_) {
      if (table_[i].slot < 0) return;
      if (table_[i].key == key) break;
    }
    // Pull later entries of the probe run back so no lookup meets a hole before its key.
    for (std::size_t j = (i + 1) & mask_; table_[j].slot >= 0; j = (j + 1) & mask_) {
      const std::size_t k = home(table_[j].key);
      const bool stays = (i <= j) ? (i < k && k <= j) : (i < k || k <= j);
      if (stays) continue;
      table_[i] = table_[j];
      i = j;
    }
    table_[i].slot = -1;
    --count_;
  }

  void clear() {
    table_.clear();
    count_ = 0;
    mask_ = 0;
  }

  std::size_t size() const { return count_; }

 private:
  struct Entry {
    K key{};
    int slot = -1;
  };

  std::size_t home(const K& key) const {
    std::uint64_t h = std::hash<K>{}(key);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return static_cast<std::size_t>(h) & mask_;
  }

  void grow() {
    std::vector<Entry> old = std::move(table_);
    table_.assign(old.empty() ? 16 : old.size() * 2, Entry{});
    mask_ = table_.size() - 1;
    count_ = 0;
    for (const Entry& e : old) {
      if (e.slot >= 0) set(e.key, e.slot);
    }
  }

  std::vector<Entry> table_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
};
