/*
 * Fetches the one roster an engine keeps as module state.
 */
#include "enemies/enemy_roster.h"

#include "platform/core/engine.h"

EnemyRoster& EnemyRoster::of(engine::Engine& engine) {
  return engine.moduleState<EnemyRoster>();
}
