// What a UI control calls when it fires: (object, method name) bindings from the scene data,
// called through the objects' method tables, then listeners added by code.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/object.h"
#include "platform/core/value.h"

namespace engine {

class GameObject;

// One (object, method, argument) call a control makes when it fires, as the scene data gives it.
struct UIBinding {
  Ref<GameObject> target;
  Name method;
  Value argument;  // none: the event's own value (a toggle's state), if it has one
};

// What stops a binding from working, or nothing: a gone target, a method no component of the
// target declares, or a method that takes an argument when neither the binding nor the event
// (eventGivesValue: a toggle's state) brings one. "SetActive" on an object with no such method
// is the object's own switch and takes a bool.
std::optional<std::string> bindingProblem(const UIBinding& binding, bool eventGivesValue);

// Calls the method on every component of the target that has it, active or not, as scene
// bindings do; "SetActive" on an object with no such method switches the object. A binding
// with a problem calls nothing and logs one line. True when the call reached something.
bool callBinding(const UIBinding& binding, const Value& eventValue);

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

  // Calls every binding, then every listener; the count of those that were reached.
  int invoke(Args... args) const {
    Value eventValue = toValue(args...);
    // Copies: a handler may change the lists it is called from.
    const std::vector<UIBinding> toCall = bindings;
    int reached = 0;
    for (const UIBinding& b : toCall) reached += callBinding(b, eventValue) ? 1 : 0;
    const std::vector<Listener> listeners = listeners_;
    for (const Listener& l : listeners) l(args...);
    return reached + static_cast<int>(listeners.size());
  }
  // Whether the event brings its own value to bindings without an argument.
  static constexpr bool kGivesValue = sizeof...(Args) > 0;

 private:
  static Value toValue() { return {}; }
  template <class A>
  static Value toValue(const A& a) {
    return Value(a);
  }

  std::vector<Listener> listeners_;
};

}  // namespace engine
