// The soldiers of one engine's battle as they come and go: how many still live, how many died
// and how many left the level alive. Kept per engine; counts only, nothing is scanned.
#pragma once

namespace engine {
class Engine;
}

struct EnemyRoster {
  int living = 0;     // awake soldiers with hit points left
  int killed = 0;     // deaths
  int withdrawn = 0;  // soldiers that left the level alive (spawn chance, a hazard)

  static EnemyRoster& of(engine::Engine& engine);
};
