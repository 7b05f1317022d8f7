// The render components of one engine that are active and enabled, each kind in enabling order.
#pragma once

#include <cstddef>
#include <tuple>
#include <vector>

#include "platform/core/component.h"

namespace engine {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class SkinnedMeshRenderer;
class ParticleEmitter;
class Terrain;

class RenderWorld {
 public:
  static RenderWorld& of(Engine& engine);
  // The running engine's lists; empty ones when no engine runs.
  static RenderWorld& current();

  template <class T>
  const std::vector<T*>& items();
  template <class T>
  void add(T* item);

 private:
  template <class U>
  friend class RenderListed;
  template <class T>
  void removeAt(std::size_t slot);

  // Removal leaves a hole (no search, no shifting); the next read closes the holes in order.
  template <class T>
  struct List {
    std::vector<T*> items;
    std::size_t holes = 0;
  };
  template <class T>
  List<T>& list() {
    return std::get<List<T>>(lists_);
  }

  std::tuple<List<Camera>, List<Light>, List<MeshRenderer>, List<SkinnedMeshRenderer>,
             List<ParticleEmitter>, List<Terrain>>
      lists_;
};

// Base of a render component: lists itself in its engine's RenderWorld from onEnable to
// onDisable (a type that overrides those calls these first).
template <class T>
class RenderListed : public Component {
 public:
  void onEnable() override {
    if (world_) return;
    world_ = &RenderWorld::of(gameObject().engine());
    world_->add(static_cast<T*>(this));
  }
  void onDisable() override {
    if (world_) world_->removeAt<T>(slot_);
    world_ = nullptr;
  }
  ~RenderListed() override {
    if (world_) world_->removeAt<T>(slot_);
  }

 private:
  friend class RenderWorld;
  RenderWorld* world_ = nullptr;
  std::size_t slot_ = 0;  // index in the world's list
};

template <class T>
const std::vector<T*>& RenderWorld::items() {
  List<T>& l = list<T>();
  if (l.holes > 0) {
    std::size_t kept = 0;
    for (T* item : l.items) {
      if (!item) continue;
      static_cast<RenderListed<T>*>(item)->slot_ = kept;
      l.items[kept++] = item;
    }
    l.items.resize(kept);
    l.holes = 0;
  }
  return l.items;
}

template <class T>
void RenderWorld::add(T* item) {
  List<T>& l = list<T>();
  static_cast<RenderListed<T>*>(item)->slot_ = l.items.size();
  l.items.push_back(item);
}

// A listed item always knows its own slot, so no search (and no look at the item, which may be
// half destroyed by now).
template <class T>
void RenderWorld::removeAt(std::size_t slot) {
  List<T>& l = list<T>();
  if (slot < l.items.size() && l.items[slot]) {
    l.items[slot] = nullptr;
    ++l.holes;
  }
}

}  // namespace engine
