// What a UI control calls when it fires: (object, method name) bindings from the scene data,
// called through the objects' method tables, then listeners added by code.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace engine {

class GameObject;

struct UIBinding {
  Ref<GameObject> target;
  Name method;
  Value argument;  // none: the event's own value (a toggle's state), if it has one
};

// Calls the method on every component of the target that has it, active or not, as scene
// bindings do. "SetActive" on an object with no such method switches the object. A gone
// target or a method nobody has logs one line.
void callBinding(const UIBinding& binding, const Value& eventValue);

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  std::vector<UIBinding> bindings;

  void addBinding(GameObject* target, Name method, Value argument = {}) {
    bindings.push_back({target, method, std::move(argument)});
  }
  void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
  void removeAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  void invoke(Args... args) const {
    Value eventValue = toValue(args...);
    // Copies: a handler may change the lists it is called from.
    const std::vector<UIBinding> toCall = bindings;
    for (const UIBinding& b : toCall) callBinding(b, eventValue);
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) l(args...);
  }

 private:
  static Value toValue() { return {}; }
  template <class A>
  static Value toValue(const A& a) {
    return Value(a);
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine
