// A named scene object: tag, layer, active flag, transform and the components attached to it.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
 public:
  GameObject(Engine& engine, Scene* scene, std::string name);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer);  // 0..31

  bool activeSelf() const { return activeSelf_; }
  // Active itself and every parent active.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Activating an active object again does nothing.
  void setActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  Scene* scene() const { return scene_; }
  Engine& engine() const { return *engine_; }
  // True once destroy() has been asked for; the object lives until the end of the frame.
  bool isDestroying() const { return destroying_; }

  // Adds a component; it wakes at once if the object is active (or when the build ends).
  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    attach(std::move(component), methodTableOf<T>(), hookFlagsOf<T>(), executionOrderOf<T>(),
           typeid(T).name(), typeIdOf<T>());
    return raw;
  }

  template <class T>
  T* getComponent() const {
    for (const auto& c : components_) {
      if (auto* t = objectAs<T>(c.get())) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_) {
      if (auto* t = objectAs<T>(c.get())) out.push_back(t);
    }
    return out;
  }

  // This object first, then its children depth-first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children()) {
      if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }

  // This object first, then its parents.
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent()) {
      if (T* found = t->gameObject().getComponent<T>()) return found;
    }
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls the named method on every component of this object that has it (disabled ones too).
  // An inactive object receives nothing.
  void sendMessage(Name method, const Value& argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // The same, on this object and then each of its parents.
  void sendMessageUpwards(Name method, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver);
  // The same, on this object and all of its children, depth-first.
  void broadcastMessage(Name method, const Value& argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver);

  // Engine bookkeeping.
  void parentChanged(bool wasActiveInHierarchy);
  std::uint64_t creationIndex() const { return creationIndex_; }

 private:
  friend class Engine;
  friend class Scene;

  void attach(std::unique_ptr<Component> component, const MethodTable* methods, std::uint32_t hooks,
              int executionOrder, const char* typeName, std::uint32_t typeId);
  int deliver(Name method, const Value& argument);

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_) {
      if (auto* t = objectAs<T>(c.get())) out.push_back(t);
    }
    for (Transform* child : transform_.children()) {
      child->gameObject().collectInChildren<T>(out, includeInactive);
    }
  }

  Engine* engine_;
  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool constructing_ = false;  // built inside Engine::build; wakes when the build ends
  bool destroying_ = false;
  std::uint64_t creationIndex_ = 0;
  std::size_t sceneSlot_ = 0;  // place in the scene's list
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
  return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
  return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent() const {
  return gameObject_->getComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::getComponents() const {
  return gameObject_->getComponents<T>();
}
template <class T>
std::vector<T*> Component::getComponentsInChildren(bool includeInactive) const {
  return gameObject_->getComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
