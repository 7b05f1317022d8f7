/*
 * Walks the components of every object in a scene and passes each button's or toggle's binding
 * list to check(), which asks bindingProblem() about each binding and logs those that fail. The
 * counts add up to the result; no binding is called.
 */
#include "platform/gui/ui_bindings.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_toggle.h"

namespace engine {

namespace {
// "Panel/Button": enough of the path to find the control in the scene's code.
std::string controlName(const GameObject& object) {
  // Only one parent is named: Button under Panel under Canvas gives "Panel/Button", and a root
  // object gives its bare name.
  const Transform* parent = object.transform().parent();
  return parent ? str(parent->gameObject().name(), "/", object.name()) : object.name();
}

int check(const GameObject& object, const char* kind, const std::vector<UIBinding>& bindings,
          bool eventGivesValue) {
  int broken = 0;
  for (const UIBinding& b : bindings) {
    if (auto problem = bindingProblem(b, eventGivesValue)) {
      logWarning(str("UI ", kind, " \"", controlName(object), "\": ", *problem));
      ++broken;
    }
  }
  return broken;
}
}  // namespace

int reportBrokenBindings(const Scene& scene) {
  int broken = 0;
  for (const auto& object : scene.objects()) {
    for (const auto& c : object->components()) {
      if (auto* button = objectAs<UIButton>(c.get())) {
        // A click carries no value, so a method that needs an argument is a problem here unless
        // the binding supplies one; a toggle's bool would fill it.
        broken += check(*object, "button", button->onClick.bindings, UIEvent<>::kGivesValue);
      } else if (auto* toggle = objectAs<UIToggle>(c.get())) {
        broken +=
            check(*object, "toggle", toggle->onValueChanged.bindings, UIEvent<bool>::kGivesValue);
      }
    }
  }
  return broken;
}

}  // namespace engine
