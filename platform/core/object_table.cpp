#include "platform/core/object_table.h"

#include <algorithm>
#include <atomic>
#include <utility>
#include <vector>

namespace engine {
namespace {

// The live tables by serial: a handle finds its engine's table without a running engine.
// Serials are never reused, so a handle of a closed engine resolves to nothing.
std::vector<std::pair<std::uint32_t, ObjectTable*>>& tables() {
  static auto* live = new std::vector<std::pair<std::uint32_t, ObjectTable*>>();
  return *live;
}

// The table found last: nearly every handle belongs to the one engine that runs.
struct LastFound {
  std::uint32_t serial = 0;
  ObjectTable* table = nullptr;
};
LastFound& lastFound() {
  static LastFound last;
  return last;
}

std::uint32_t nextSerial() {
  static std::atomic<std::uint32_t> next{1};
  return next++;
}

}  // namespace

ObjectTable::ObjectTable() : serial_(nextSerial()) {
  tables().emplace_back(serial_, this);
}

ObjectTable::~ObjectTable() {
  // Anything still here outlived its engine: it must not reach back into a freed table.
  for (Slot& slot : slots_) {
    if (slot.object) slot.object->table_ = nullptr;
  }
  std::erase_if(tables(), [this](const auto& entry) { return entry.second == this; });
  if (lastFound().table == this) lastFound() = {};
}

ObjectTable* ObjectTable::find(std::uint32_t serial) {
  LastFound& last = lastFound();
  if (serial == last.serial && last.table) return last.table;
  for (const auto& [s, table] : tables()) {
    if (s == serial) {
      last = {serial, table};
      return table;
    }
  }
  return nullptr;
}

ObjectId ObjectTable::add(Object& object) {
  std::uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.emplace_back();
  }
  slots_[index].object = &object;
  return {index, slots_[index].generation, serial_};
}

void ObjectTable::remove(ObjectId id) {
  if (id.table != serial_ || id.index == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  ++slot.generation;
  freeSlots_.push_back(id.index);
}

}  // namespace engine
