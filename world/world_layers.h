// The layers the world's props add to the level's (game/game_layers.h).
#pragma once

namespace world_layers {

inline constexpr int kWater = 18;  // water volumes: shots hit them and go on under the surface
// Trigger volumes of ladders, ledges, zones and mine reaches. Not Ignore Raycast: the weapon rig
// makes that layer pass through the player and the soldiers, whom these volumes must feel.
inline constexpr int kTriggers = 21;

}  // namespace world_layers
