/*
 * Enters the game's layer numbers and names in the engine's layer table, so it has to run before
 * any lookup by name.
 */
#include "game/game_layers.h"

#include "platform/core/layers.h"

namespace layers {

void defineGameLayers() {
  using engine::Layers;
  Layers::define(kRadar, "Radar");
  Layers::define(kFallingProps, "FallingProps");
  Layers::define(kSightBlock, "SightBlock");
  Layers::define(kPlayer, "Player");
  Layers::define(kExplosionOnly, "ExplosionOnly");
  Layers::define(kEnemy, "Enemy");
  Layers::define(kScreenFades, "ScreenFades");
  Layers::define(kMovingPlatform, "MovingPlatform");
  Layers::define(kInvisible, "Invisible");
  // The name differs from the constant here: a lookup must ask for "Props".
  Layers::define(kSightBlockProps, "Props");
  Layers::define(kPlayerExtra, "PlayerExtra");
}

}  // namespace layers
