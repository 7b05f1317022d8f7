// One engine's slots for its objects: ids with generations, so a stale handle reads as null.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/object.h"

namespace engine {

class ObjectTable {
 public:
  ObjectTable();
  ~ObjectTable();
  ObjectTable(const ObjectTable&) = delete;
  ObjectTable& operator=(const ObjectTable&) = delete;

  Object* resolve(ObjectId id) const {
    if (id.table != serial_ || id.index == 0 || id.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  std::size_t size() const { return slots_.size() - 1 - freeSlots_.size(); }
  std::uint32_t serial() const { return serial_; }

  // The live table with this serial, or null.
  static ObjectTable* find(std::uint32_t serial);

 private:
  friend class Object;
  struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
  };

  ObjectId add(Object& object);
  void remove(ObjectId id);

  std::uint32_t serial_;
  std::vector<Slot> slots_ = std::vector<Slot>(1);  // slot 0 stays null
  std::vector<std::uint32_t> freeSlots_;
};

}  // namespace engine
