// Hiding what a prop draws (its meshes, at any depth of a model), leaving its effects visible.
#pragma once

namespace engine {
class GameObject;
}

namespace renderers {

void hideMeshes(engine::GameObject& object);

}  // namespace renderers
