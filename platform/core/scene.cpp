/*
 * Owns a scene's objects in a list of places: each object remembers its place, release() leaves a
 * null there, and tidy() later packs the rest in order and renumbers them.
 */
#include "platform/core/scene.h"

#include "platform/core/engine.h"

namespace engine {

GameObject* Scene::createObject(std::string name, GameObject* parent) {
  return engine_.createObjectIn(*this, std::move(name), parent);
}

std::vector<GameObject*> Scene::rootObjects() const {
  std::vector<GameObject*> roots;
  for (const auto& go : objects_) {
    if (go && !go->transform().parent()) roots.push_back(go.get());
  }
  return roots;
}

void Scene::adopt(std::unique_ptr<GameObject> object) {
  object->scene_ = this;
  object->sceneSlot_ = objects_.size();
  objects_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::release(GameObject& object) {
  std::size_t slot = object.sceneSlot_;
  if (object.scene_ != this || slot >= objects_.size() || objects_[slot].get() != &object) {
    return nullptr;
  }
  // The null left behind keeps the other objects' sceneSlot_ valid, and objectCount() subtracts
  // it.
  ++holes_;
  return std::move(objects_[slot]);
}

void Scene::tidy() {
  // With 10 places, 5 holes are left alone and 6 are closed.
  if (holes_ == 0 || holes_ * 2 <= objects_.size()) return;
  std::size_t out = 0;
  for (auto& go : objects_) {
    if (!go) continue;
    go->sceneSlot_ = out;
    objects_[out++] = std::move(go);
  }
  objects_.resize(out);
  holes_ = 0;
}

}  // namespace engine
