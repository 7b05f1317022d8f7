// A shooting target on the enemy layer: takes shots by the "ApplyDamage" a soldier takes, counts
// them and loses hit points (never below 0), and lists itself in `--dump-state` ("targets").
#pragma once

#include "platform/core/component.h"

class TargetDummy : public engine::Component {
 public:
  float hitPoints = 1000;
  int hits = 0;
  float damageTaken = 0;

  void ApplyDamage(float damage);

  static void describe(engine::Methods<TargetDummy>& m);
  // Adds the targets' section to the state dump (once).
  static void registerDump();
};
