/*
 * Ties an object's id to its engine's table: joining takes one slot, destruction returns it, and
 * handles resolve through the table's serial.
 */
#include "platform/core/object.h"

#include "platform/core/object_table.h"

namespace engine {

void Object::enterTable(ObjectTable& table) {
  if (table_) return;
  table_ = &table;
  id_ = table.add(*this);
}

Object::~Object() {
  if (table_) table_->remove(id_);
}

Object* resolveObject(ObjectId id) {
  if (id.index == 0) return nullptr;
  ObjectTable* table = ObjectTable::find(id.table);
  return table ? table->resolve(id) : nullptr;
}

}  // namespace engine
