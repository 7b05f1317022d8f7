#include "platform/gui/ui_event.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

namespace {
const Name& setActiveName() {
  static const Name name("SetActive");
  return name;
}

// Whether some component of the object declares the method, and whether one of them needs a
// value to be called with.
struct MethodFacts {
  bool declared = false;
  bool needsArgument = false;
};

MethodFacts methodFacts(const GameObject& target, Name method) {
  MethodFacts facts;
  for (const auto& c : target.components()) {
    const MethodTable* table = c->methods();
    const MethodEntry* entry = table ? table->find(method) : nullptr;
    if (!entry) continue;
    facts.declared = true;
    facts.needsArgument |= entry->takesArgument;
  }
  if (!facts.declared && method == setActiveName()) {
    facts.declared = true;  // the object's own switch, which needs to know which way
    facts.needsArgument = true;
  }
  return facts;
}
}  // namespace

std::optional<std::string> bindingProblem(const UIBinding& binding, bool eventGivesValue) {
  const GameObject* target = binding.target.get();
  if (!target) return str("\"", binding.method.text(), "\" has no target object");
  const MethodFacts facts = methodFacts(*target, binding.method);
  if (!facts.declared) {
    return str("no method \"", binding.method.text(), "\" on \"", target->name(), "\"");
  }
  if (facts.needsArgument && binding.argument.isNone() && !eventGivesValue) {
    return str("\"", binding.method.text(), "\" on \"", target->name(),
               "\" needs an argument and the binding gives none");
  }
  return std::nullopt;
}

bool callBinding(const UIBinding& binding, const Value& eventValue) {
  if (auto problem = bindingProblem(binding, !eventValue.isNone())) {
    logWarning(str("UI binding: ", *problem, "; nothing called"));
    return false;
  }
  GameObject* target = binding.target.get();
  const Value& argument = binding.argument.isNone() ? eventValue : binding.argument;
  int receivers = 0;
  // Index loop: a handler may add components to its object.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    if (target->components()[i]->callMethod(binding.method, argument)) ++receivers;
  }
  if (receivers == 0 && binding.method == setActiveName()) {
    target->setActive(argument.asBool());
    return true;
  }
  return receivers > 0;
}

}  // namespace engine
