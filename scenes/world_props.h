// The world's props in the battle compound: a pond dug into the ground with a raft shuttling
// over it, a ladder up to a roof with pickups, an elevator up another, explosive barrels and
// breakable crates where fights happen, a minefield, a fire, cones that drop from a tree and a
// kill floor under everything.
#pragma once

namespace engine {
class Scene;
}

namespace scenes {

// Call at the end of the battle scene's builder: the water finds the sun and the music by name.
void buildWorldProps(engine::Scene& scene);

}  // namespace scenes
