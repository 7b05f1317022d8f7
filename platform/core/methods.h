// The by-name call table of a component type: messages, invokes, routines, UI bindings, fields.
#pragma once

#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace engine {

class Component;

struct MethodEntry {
  Name name;
  std::function<void(Component&, const Value&)> call;      // plain methods
  std::function<Routine(Component&, const Value&)> start;  // routine bodies
  bool takesArgument = false;  // declared with one parameter: a call must bring a value
};

// A named float field that animation curves and tools may drive.
struct FieldEntry {
  Name name;
  std::function<float*(Component&)> address;
};

class MethodTable {
 public:
  const MethodEntry* find(Name name) const;
  const FieldEntry* findField(Name name) const;
  void add(MethodEntry entry);
  void addField(FieldEntry entry);
  bool empty() const { return methods_.empty() && fields_.empty(); }

 private:
  std::vector<MethodEntry> methods_;  // sorted by name id
  std::vector<FieldEntry> fields_;
};

// Declares the callable members of T; a component type fills one in `static void describe`.
template <class T>
class Methods {
 public:
  explicit Methods(MethodTable& table) : table_(table) {}

  // A method with no argument: a message, invoke or button target.
  template <class C>
    requires std::is_base_of_v<C, T>
  void message(Name name, void (C::*method)()) {
    table_.add({name, [method](Component& c, const Value&) { (static_cast<T&>(c).*method)(); },
                nullptr});
  }

  // A method with one argument, converted from the message's value.
  template <class C, class A>
    requires std::is_base_of_v<C, T>
  void message(Name name, void (C::*method)(A)) {
    table_.add({name,
                [method](Component& c, const Value& v) {
                  (static_cast<T&>(c).*method)(v.template as<std::remove_cvref_t<A>>());
                },
                nullptr, true});
  }

  // A routine body that can be started by name.
  template <class C>
    requires std::is_base_of_v<C, T>
  void routine(Name name, Routine (C::*method)()) {
    table_.add({name, nullptr,
                [method](Component& c, const Value&) { return (static_cast<T&>(c).*method)(); }});
  }

  template <class C, class A>
    requires std::is_base_of_v<C, T>
  void routine(Name name, Routine (C::*method)(A)) {
    table_.add({name, nullptr,
                [method](Component& c, const Value& v) {
                  return (static_cast<T&>(c).*method)(v.template as<std::remove_cvref_t<A>>());
                },
                true});
  }

  template <class C>
    requires std::is_base_of_v<C, T>
  void field(Name name, float C::*member) {
    table_.addField({name, [member](Component& c) { return &(static_cast<T&>(c).*member); }});
  }

  // Takes every entry of a base type's own table.
  template <class Base>
    requires std::is_base_of_v<Base, T>
  void inherit() {
    Methods<Base> base(table_);
    Base::describe(base);
  }

 private:
  MethodTable& table_;
};

template <class T>
concept DescribesMethods = requires(Methods<T>& m) { T::describe(m); };

// The table of T, built on first use; null when T declares nothing.
template <class T>
const MethodTable* methodTableOf() {
  if constexpr (DescribesMethods<T>) {
    static const MethodTable table = [] {
      MethodTable t;
      Methods<T> m(t);
      T::describe(m);
      return t;
    }();
    return &table;
  } else {
    return nullptr;
  }
}

}  // namespace engine
