/*
 * Keeps a type's call and field entries in vectors sorted by name id, so every lookup is a binary
 * search and a name occurs once. Adding uses the same search, which gives either the entry to
 * replace or the place that keeps the order. The last entry added under a name wins, so inherit()
 * must run before a type's own entries.
 */
#include "platform/core/methods.h"

#include <algorithm>

namespace engine {

namespace {
template <class Entry>
auto lowerBound(std::vector<Entry>& v, Name name) {
  return std::lower_bound(v.begin(), v.end(), name,
                          [](const Entry& e, Name n) { return e.name.id() < n.id(); });
}
}  // namespace

// The pointer leads into the vector, so a later add may invalidate it.
const MethodEntry* MethodTable::find(Name name) const {
  auto& v = const_cast<std::vector<MethodEntry>&>(methods_);
  auto it = lowerBound(v, name);
  return it != v.end() && it->name == name ? &*it : nullptr;
}

const FieldEntry* MethodTable::findField(Name name) const {
  auto& v = const_cast<std::vector<FieldEntry>&>(fields_);
  auto it = lowerBound(v, name);
  return it != v.end() && it->name == name ? &*it : nullptr;
}

void MethodTable::add(MethodEntry entry) {
  auto it = lowerBound(methods_, entry.name);
  if (it != methods_.end() && it->name == entry.name) {
    *it = std::move(entry);  // a derived type's entry replaces its base's
  } else {
    methods_.insert(it, std::move(entry));
  }
}

void MethodTable::addField(FieldEntry entry) {
  auto it = lowerBound(fields_, entry.name);
  if (it != fields_.end() && it->name == entry.name) {
    *it = std::move(entry);
  } else {
    fields_.insert(it, std::move(entry));
  }
}

}  // namespace engine
