#include "platform/gui/ui_event.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

void callBinding(const UIBinding& binding, const Value& eventValue) {
  GameObject* target = binding.target.get();
  if (!target) {
    logWarning(str("UI binding \"", binding.method.text(), "\" has no target object"));
    return;
  }
  const Value& argument = binding.argument.isNone() ? eventValue : binding.argument;
  int receivers = 0;
  // Index loop: a handler may add components to its object.
  for (std::size_t i = 0; i < target->components().size(); ++i) {
    if (target->components()[i]->callMethod(binding.method, argument)) ++receivers;
  }
  if (receivers > 0) return;
  if (binding.method == Name("SetActive")) {
    target->setActive(argument.asBool());
    return;
  }
  logWarning(
      str("UI binding: no method \"", binding.method.text(), "\" on \"", target->name(), "\""));
}

}  // namespace engine
