// The one argument of a message or a by-name call: none, bool, int, float, text, vector or object.
#pragma once

#include <string>
#include <type_traits>
#include <variant>

#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {

class Value {
 public:
  using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec3, ObjectId>;

  Value() = default;
  Value(bool v) : v_(v) {}                                  // NOLINT
  Value(int v) : v_(v) {}                                   // NOLINT
  Value(float v) : v_(v) {}                                 // NOLINT
  Value(double v) : v_(static_cast<float>(v)) {}            // NOLINT
  Value(const char* v) : v_(std::string(v)) {}              // NOLINT
  Value(std::string v) : v_(std::move(v)) {}                // NOLINT
  Value(const Vec3& v) : v_(v) {}                           // NOLINT
  Value(const Object* v) : v_(v ? v->id() : ObjectId{}) {}  // NOLINT

  bool isNone() const { return std::holds_alternative<std::monostate>(v_); }
  const Storage& storage() const { return v_; }

  // Numbers convert among themselves; anything else reads as the type's default.
  bool asBool() const;
  int asInt() const;
  float asFloat() const;
  std::string asString() const;
  Vec3 asVec3() const;
  Object* asObject() const;

  template <class T>
  T as() const {
    using U = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<U, Value>)
      return *this;
    else if constexpr (std::is_same_v<U, bool>)
      return asBool();
    else if constexpr (std::is_integral_v<U>)
      return static_cast<U>(asInt());
    else if constexpr (std::is_floating_point_v<U>)
      return static_cast<U>(asFloat());
    else if constexpr (std::is_same_v<U, std::string>)
      return asString();
    else if constexpr (std::is_same_v<U, Vec3>)
      return asVec3();
    else if constexpr (std::is_pointer_v<U>)
      return objectAs<std::remove_pointer_t<U>>(asObject());
    else
      static_assert(sizeof(U) == 0, "no conversion from Value");
  }

 private:
  Storage v_;
};

}  // namespace engine
