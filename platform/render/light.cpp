#include "platform/render/light.h"

#include "platform/core/game_object.h"
#include "platform/render/registry.h"

namespace engine {

void Light::describe(Methods<Light>& m) {
  m.field("intensity", &Light::intensity);
  m.field("range", &Light::range);
  m.field("shadowStrength", &Light::shadowStrength);
}

std::vector<Light*> Light::allLights() {
  std::vector<Light*> out;
  for (Light* l : Registry<Light>::items()) {
    if (l->gameObject().activeInHierarchy()) out.push_back(l);
  }
  return out;
}

void Light::onEnable() {
  Registry<Light>::add(this);
}
void Light::onDisable() {
  Registry<Light>::remove(this);
}
Light::~Light() {
  Registry<Light>::remove(this);
}

}  // namespace engine
