/*
 * Reads the variant inside a Value as whichever type a caller wants. Each reader tries its own
 * type first with std::get_if, then the types it converts from, and ends in a default.
 */
#include "platform/core/value.h"

#include "platform/core/text_format.h"

namespace engine {

bool Value::asBool() const {
  if (auto* b = std::get_if<bool>(&v_)) return *b;
  if (auto* i = std::get_if<int>(&v_)) return *i != 0;
  if (auto* f = std::get_if<float>(&v_)) return *f != 0.0f;
  // An object is true while its id still resolves. Text and vectors fall through to false, so even
  // "abc" is false.
  if (auto* o = std::get_if<ObjectId>(&v_)) return resolveObject(*o) != nullptr;
  return false;
}

int Value::asInt() const {
  if (auto* i = std::get_if<int>(&v_)) return *i;
  // The cast drops the fraction: 2.9 becomes 2 and -2.9 becomes -2.
  if (auto* f = std::get_if<float>(&v_)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  return 0;
}

float Value::asFloat() const {
  if (auto* f = std::get_if<float>(&v_)) return *f;
  if (auto* i = std::get_if<int>(&v_)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
  return 0.0f;
}

std::string Value::asString() const {
  if (auto* s = std::get_if<std::string>(&v_)) return *s;
  if (auto* i = std::get_if<int>(&v_)) return str(*i);
  if (auto* f = std::get_if<float>(&v_)) return str(*f);
  if (auto* b = std::get_if<bool>(&v_)) return str(*b);
  return {};
}

Vec3 Value::asVec3() const {
  if (auto* v = std::get_if<Vec3>(&v_)) return *v;
  return Vec3(0.0f);
}

Object* Value::asObject() const {
  if (auto* o = std::get_if<ObjectId>(&v_)) return resolveObject(*o);
  return nullptr;
}

}  // namespace engine
