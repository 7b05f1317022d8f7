// Small dense ids for object types, so lookups compare numbers instead of asking RTTI.
#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

std::uint32_t nextTypeId();

// The id of type T, assigned on first use; 0 is never used (an object of unknown type).
template <class T>
std::uint32_t typeIdOf() {
  static const std::uint32_t id = nextTypeId();
  return id;
}

namespace detail {
// Whether an object type (by its id) is a T: asked of RTTI once per pair of types, then kept.
template <class T>
struct TypeMatch {
  static std::vector<std::int8_t>& known() {
    static std::vector<std::int8_t> table;  // by type id: -1 unknown, 0 no, 1 yes
    return table;
  }
  static bool check(std::uint32_t typeId, const Object* object) {
    std::vector<std::int8_t>& table = known();
    if (typeId < table.size() && table[typeId] >= 0) return table[typeId] == 1;
    bool is = dynamic_cast<const T*>(object) != nullptr;
    if (typeId >= table.size()) table.resize(typeId + 1, -1);
    table[typeId] = is ? 1 : 0;
    return is;
  }
};
}  // namespace detail

}  // namespace engine
