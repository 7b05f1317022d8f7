// The battle level's ground, walls, buildings and props, dressed with the game's own art.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// The walled compound of "GamePlay1" .. "GamePlay5": textured ground, outer walls, buildings,
// cover, crates, barrels, sandbags, rocks and trees, with colliders on the level's layers.
void buildBattleLevel(engine::Scene& scene);

}  // namespace scenes
