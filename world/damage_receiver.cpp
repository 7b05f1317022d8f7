/*
 * Climbs from the object through its parents and returns the first with a component that registers
 * "ApplyDamage", or null when none does.
 */
#include "world/damage_receiver.h"

#include "platform/core/game_object.h"

namespace damage_receiver {

engine::GameObject* find(engine::GameObject& object) {
  static const engine::Name kApplyDamage("ApplyDamage");
  for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
    for (const auto& c : t->gameObject().components()) {
      if (c->methods() && c->methods()->find(kApplyDamage)) return &t->gameObject();
    }
  }
  return nullptr;
}

}  // namespace damage_receiver
