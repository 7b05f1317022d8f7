#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace engine {

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  return engine_.createObjectIn(*this, std::move(name), parent);
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_) {
    if (!go->transform().parent()) roots.push_back(go.get());
  }
  return roots;
}

}  // namespace engine
