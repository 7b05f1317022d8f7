/*
 * Damage arrives through the message binding and updates the totals, which the dump contributor
 * later reads from each dummy it finds.
 */
#include "scenes/target_dummy.h"

#include <algorithm>
#include <string>

#include "platform/app/state_dump.h"
#include "platform/core/engine.h"

void TargetDummy::describe(engine::Methods<TargetDummy>& m) {
  m.message("ApplyDamage", &TargetDummy::ApplyDamage);
}

void TargetDummy::ApplyDamage(float damage) {
  ++hits;
  // The total keeps overkill that hitPoints drops: 30 damage on 20 points adds 30 here and leaves
  // 0 there.
  damageTaken += damage;
  hitPoints = std::max(0.0f, hitPoints - damage);
}

void TargetDummy::registerDump() {
  // The flag outlives a scene, so building one again adds no second contributor.
  static bool registered = false;
  if (registered) return;
  registered = true;
  engine::addStateContributor([](engine::Engine& engine, engine::StateWriter& out) {
    for (TargetDummy* t : engine.findObjectsOfType<TargetDummy>()) {
      const std::string& name = t->gameObject().name();
      out.set("targets", name + ".hits", t->hits);
      out.set("targets", name + ".damage", static_cast<double>(t->damageTaken));
      out.set("targets", name + ".hitPoints", static_cast<double>(t->hitPoints));
    }
  });
}
