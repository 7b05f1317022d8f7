/*
 * Switches off the mesh and skinned mesh renderers under an object, touching neither its other
 * components nor the object's own active state.
 */
#include "world/renderers.h"

#include "platform/core/game_object.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace renderers {

void hideMeshes(engine::GameObject& object) {
  for (auto* r : object.getComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(false);
  for (auto* r : object.getComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    r->setEnabled(false);
  }
}

}  // namespace renderers
