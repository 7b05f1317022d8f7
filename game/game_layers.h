// The physics and drawing layers of the game's levels.
#pragma once

namespace layers {

inline constexpr int kRadar = 8;           // blips the minimap camera draws
inline constexpr int kFallingProps = 9;    // props that drop when hit
inline constexpr int kSightBlock = 10;     // blocks soldier sight
inline constexpr int kPlayer = 11;         // the player's colliders
inline constexpr int kExplosionOnly = 12;  // recognised by explosions, given no damage
inline constexpr int kEnemy = 13;          // enemy hit colliders
inline constexpr int kScreenFades = 14;
inline constexpr int kMovingPlatform = 15;
inline constexpr int kInvisible = 17;        // blips the minimap camera skips
inline constexpr int kSightBlockProps = 19;  // breakable, explosive and mine props; blocks sight
inline constexpr int kPlayerExtra = 20;

// Gives the layers their names ("Radar", "Invisible", ...) so lookups by name work.
void defineGameLayers();

}  // namespace layers
