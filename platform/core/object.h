// Object identity and handles: every game object and component has an id that dies with it.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Slot index plus generation; a handle to a destroyed object no longer matches its slot.
struct ObjectId {
  std::uint32_t index = 0;  // 0 is the null id
  std::uint32_t generation = 0;
  bool isNull() const { return index == 0; }
  friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything a handle can point at. Not copyable: identity is the point.
class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }

 private:
  ObjectId id_;
};

// The live object behind an id, or null once it has been destroyed.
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
    return dynamic_cast<T*>(resolveObject(id_));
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
