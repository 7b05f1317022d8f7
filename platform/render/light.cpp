/*
 * Registers three light settings by name and gathers the listed lights whose objects are active in
 * the hierarchy. The overload without an argument uses the current engine and returns an empty
 * list when there is none.
 */
#include "platform/render/light.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace engine {

void Light::describe(Methods<Light>& m) {
  m.field("intensity", &Light::intensity);
  m.field("range", &Light::range);
  m.field("shadowStrength", &Light::shadowStrength);
}

std::vector<Light*> Light::allLights() {
  Engine* engine = Engine::current();
  return engine ? allLights(*engine) : std::vector<Light*>{};
}

std::vector<Light*> Light::allLights(Engine& engine) {
  std::vector<Light*> out;
  for (Light* l : RenderWorld::of(engine).items<Light>()) {
    if (l->gameObject().activeInHierarchy()) out.push_back(l);
  }
  return out;
}

}  // namespace engine
