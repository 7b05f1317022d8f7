// Object identity and handles: every game object and component has an id that dies with it.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "platform/core/type_id.h"

namespace engine {

// Slot index plus generation; a handle to a destroyed object no longer matches its slot.
// Slot index plus generation in the table of one engine (each engine numbers its own objects).
struct ObjectId {
  std::uint32_t index = 0;  // 0 is the null id
  std::uint32_t generation = 0;
  std::uint32_t table = 0;  // the serial of the engine's object table
  bool isNull() const { return index == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

class ObjectTable;

// Base of everything a handle can point at. Not copyable: identity is the point.
// An object gets its id when it joins an engine (a component: when it is attached).
class Object {
 public:
  Object() = default;
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // The id of the object's own (most derived) type; 0 until the engine knows it.
  std::uint32_t typeId() const { return typeId_; }

 protected:
  void setTypeId(std::uint32_t typeId) { typeId_ = typeId; }
  // Takes a slot in the engine's table; the slot dies with the object.
  void enterTable(ObjectTable& table);

 private:
  friend class ObjectTable;

  ObjectId id_;
  std::uint32_t typeId_ = 0;
  ObjectTable* table_ = nullptr;
};

// The object as a T, or null: compares type ids, asking RTTI only once per pair of types.
template <class T>
T* objectAs(Object* object) {
  if (!object) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    const std::uint32_t id = object->typeId();
    if (id == typeIdOf<std::remove_cv_t<T>>()) return static_cast<T*>(object);
    if constexpr (std::is_final_v<T>) {
      return nullptr;
    } else {
      if (id == 0) return dynamic_cast<T*>(object);
      return detail::TypeMatch<std::remove_cv_t<T>>::check(id, object) ? static_cast<T*>(object)
                                                                       : nullptr;
    }
  } else {
    return dynamic_cast<T*>(object);  // an interface beside Object: RTTI finds the cross cast
  }
}
template <class T>
const T* objectAs(const Object* object) {
  return objectAs<const T>(const_cast<Object*>(object));
}

// The live object behind an id, or null once it (or its engine) has been destroyed.
Object* resolveObject(ObjectId id);

// A handle to an object of type T that reads as null after the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: a null handle is written as nullptr
  Ref(T* target) : id_(target ? target->id() : ObjectId{}) {}  // NOLINT: implicit by design

  T* get() const {
    if (id_.isNull()) return nullptr;
    return objectAs<T>(resolveObject(id_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }  // NOLINT: reads like a pointer

  ObjectId id() const { return id_; }
  void reset() { id_ = {}; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  ObjectId id_;
};

}  // namespace engine
