// Models as prefabs: each instance gets objects for the nodes, renderers, a skin and the clips.
#pragma once

#include <string>
#include <string_view>

#include "platform/assets/model.h"
#include "platform/core/engine.h"

namespace engine {

// A prefab of a model file under the asset folders ("models/soldier.glb"), read now through the
// shared cache. Its root (named after the file) holds the file's top nodes as children, so
// `root->transform().find("Hips/Spine/Chest")` reaches a bone, and an Animation with the file's
// clips under their own names when it has any (the first is the default clip, already playing).
Prefab modelPrefab(std::string_view file);

// The same for a model already in memory.
Prefab modelPrefab(ModelPtr model, std::string name);

// engine.instantiate(modelPrefab(file), position, rotation, parent).
GameObject* instantiateModel(Engine& engine, std::string_view file, const Vec3& position,
                             const Quat& rotation, GameObject* parent = nullptr);

// Fills `root` with the model's objects and components (what the prefabs above do).
void buildModel(GameObject& root, const ModelPtr& model);

}  // namespace engine
