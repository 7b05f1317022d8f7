// The battle level's enemies: the patrol routes laid round the buildings, the posts of those
// who stand watch, an ambush that lets two hidden soldiers out, and the pack the mission
// controller spawns from.
#pragma once

#include <vector>

#include "platform/core/scene.h"

namespace scenes {

inline constexpr int kPackSize = 27;  // level 20's kill target

// Lays the routes and the ambush into the scene being built and returns the pack, first soldier
// first: a level spawns as many from its front as its kill target asks.
std::vector<engine::Prefab> buildEnemyPack(engine::Scene& scene);

}  // namespace scenes
