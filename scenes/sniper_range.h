// "Sniper": the scoped-rifle rig on a range of its own, with pop-up targets and soldiers on
// patrol far down the field, the rig's HUD, counters and touch controls.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

inline constexpr int kRangeRifles = 2;  // rifles on the range's rack

// The stored settings the rig reads and nothing else writes: "Gun" (the rifle in hand, kept
// within the rack) and "FX" (its sounds, following the game's sound switch).
void initialiseRifleSettings();

void buildSniperRange(engine::Scene& scene);

}  // namespace scenes
