// The object life cycle: creation, building, activation, starts, destroys, keeping across loads.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {
namespace {

// Parents come before their children in the list; destroyNow walks it backwards to free children
// first.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

// The standard heap calls keep the greatest element in front, so the comparison is turned round to
// bring the earliest there. Due 1.5 with order 9 comes before due 2.0 with order 5; equal times go
// by order.
bool dueLater(const auto& a, const auto& b) {
  return a.due != b.due ? a.due > b.due : a.order > b.order;
}

}  // namespace

// ---- Creation ----

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  return createObjectIn(*active_, std::move(name), parent);
}

GameObject* Engine::createObjectIn(Scene& sceneIn, std::string name, GameObject* parent) {
  // The parent's scene wins over the one passed in, so a child is owned by the same scene as its
  // parent.
  Scene& scene = parent && parent->scene() ? *parent->scene() : sceneIn;
  auto owned = std::make_unique<GameObject>(*this, &scene, std::move(name));
  GameObject* go = owned.get();
  go->creationIndex_ = nextCreationIndex_++;
  scene.adopt(std::move(owned));
  // Inside a build the object stays asleep and its id is noted for endBuild. An id is kept, not a
  // pointer, because the object may be gone by then.
  if (buildDepth_ > 0) {
    go->constructing_ = true;
    constructing_.push_back(go->id());
  }
  // The parent is set only after constructing_, so a change of active state caused by it cannot
  // run hooks during a build.
  if (parent) go->transform_.setParent(&parent->transform_, false);
  return go;
}

GameObject* Engine::instantiate(const Prefab& prefab, GameObject* parent) {
  return instantiateAt(prefab, nullptr, nullptr, parent);
}

GameObject* Engine::instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                                GameObject* parent) {
  return instantiateAt(prefab, &position, &rotation, parent);
}

GameObject* Engine::instantiateAt(const Prefab& prefab, const Vec3* position, const Quat* rotation,
                                  GameObject* parent) {
  if (!prefab) {
    logError("Instantiate: the template is empty");
    return nullptr;
  }
  GameObject* root = nullptr;
  build([&] {
    root = createObject(prefab.name + "(Clone)", parent);
    prefab.build(*root);
    // The pose is set before the copy wakes, so awake sees where it stands.
    if (position) root->transform().setPosition(*position);
    if (rotation) root->transform().setRotation(*rotation);
  });
  // Inside an outer build the copy is returned still asleep; its awake waits for the outermost
  // endBuild.
  return root;
}

void Engine::beginBuild() {
  ++buildDepth_;
}

void Engine::endBuild() {
  // Builds nest, and only the outermost end wakes anything.
  if (--buildDepth_ > 0) return;
  Scope scope(*this);
  // The list is taken over first, because an awake hook below may start a build of its own, which
  // then fills a fresh list.
  std::vector<ObjectId> built = std::move(constructing_);
  constructing_.clear();
  // Every flag is cleared before the first awake, so a hook that adds components to another object
  // of this build, or switches it, gets the normal behaviour at once.
  for (ObjectId id : built) {
    if (auto* go = objectAs<GameObject>(resolveObject(id))) go->constructing_ = false;
  }
  for (ObjectId id : built) {
    // The id is looked up again, since an earlier object's awake may have changed or removed this
    // one.
    auto* go = objectAs<GameObject>(resolveObject(id));
    if (go && go->activeInHierarchy() && !go->destroying_) activate(*go);
  }
}

bool Engine::isConstructing(const GameObject& object) const {
  return object.constructing_;
}

// ---- Activation ----

void Engine::componentAttached(Component& c) {
  Scope scope(*this);
  c.creationIndex_ = nextCreationIndex_++;
  hooks_.add(c);
  GameObject& go = *c.gameObject_;
  // activate walks the whole object, but the flags on the older components make it pass over what
  // they have already been told. During a build the component is only registered, and endBuild
  // wakes it.
  if (!go.constructing_ && go.activeInHierarchy() && !go.destroying_) activate(go);
}

void Engine::componentEnabledChanged(Component& c) {
  Scope scope(*this);
  GameObject& go = *c.gameObject_;
  // A change made before awake runs no hook here; activate reads enabled_ when the component
  // wakes.
  if (go.constructing_ || !go.activeInHierarchy() || !c.awoken_ || c.destroyed_) return;
  // enableNotified_ keeps onEnable and onDisable in strict pairs. It is set before the hook is
  // called, so a hook that changes enabled_ again finds the right state.
  if (c.enabled_ && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.onEnable();
    // startQueued_ stops a component that is enabled, disabled and enabled again before its start
    // from being queued twice.
    if (!c.started_ && !c.startQueued_) {
      c.startQueued_ = true;
      startQueue_.push_back(c.id());
    }
  } else if (!c.enabled_ && c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
}

void Engine::hierarchyChanged(GameObject& go) {
  Scope scope(*this);
  refreshActive(go);
}

void Engine::refreshActive(GameObject& go) {
  Transform* parent = go.transform_.parent_;
  bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  // With no change here the subtree can be left alone, because the children's state depends only
  // on this value and their own flags.
  if (now == go.activeInHierarchy_) return;
  // The flag changes before the hooks run, so they see the new state, and activate can tell when
  // one of them switches the object off again.
  go.activeInHierarchy_ = now;
  // An object waiting to be destroyed still gets its disables now; it never wakes again.
  if (!go.constructing_) {
    if (!now) {
      deactivate(go);
    } else if (!go.destroying_) {
      activate(go);
    }
  }
  // The children are copied because hooks may change the parent's list. A child that was moved
  // elsewhere meanwhile is skipped by the parent check.
  std::vector<Transform*> children = go.transform_.children();
  for (Transform* child : children) {
    if (child->parent() == &go.transform_) refreshActive(child->gameObject());
  }
}

void Engine::activate(GameObject& go) {
  // Index loop: awake may add components, which wake on their own.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (!go.activeInHierarchy_) return;  // an earlier hook switched the object off
    Component& c = *go.components_[i];
    if (c.destroyed_) continue;
    if (!c.awoken_) {
      c.awoken_ = true;
      c.awake();
    }
    // These are tested after awake, which may have disabled the component or switched off its
    // object. Such a component counts as awoken but gets its onEnable only later.
    if (c.enabled_ && !c.enableNotified_ && go.activeInHierarchy_) {
      c.enableNotified_ = true;
      c.onEnable();
      if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(c.id());
      }
    }
  }
}

void Engine::deactivate(GameObject& go) {
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    Component& c = *go.components_[i];
    if (c.enableNotified_) {
      c.enableNotified_ = false;
      c.onDisable();
    }
  }
  // Routines are stopped when the object goes inactive; disabling a single component in
  // componentEnabledChanged does not stop them.
  routines_.stopAllOfObject(go.id());
}

void Engine::processStarts() {
  // The size is read on each turn because start may enable or create components that join the
  // queue; those start in this same call.
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    auto* c = objectAs<Component>(resolveObject(startQueue_[i]));
    if (!c) continue;
    // The mark is cleared even when start is not run now. A component disabled while it waited is
    // dropped here and queued again by its next onEnable.
    c->startQueued_ = false;
    if (!c->started_ && c->isActiveAndEnabled() && !c->gameObject_->constructing_) {
      c->started_ = true;
      c->start();
    }
  }
  startQueue_.clear();
}

// ---- Destroys ----

void Engine::destroy(GameObject* object, float delay) {
  if (!object) {
    logError("Destroy: the object is null");
    return;
  }
  // Without a delay the object is marked at once, so it cannot be activated again before
  // runDestroys. A delayed one behaves normally until it is due.
  if (delay <= 0.0f) object->destroying_ = true;
  // The due time is in scaled time, so delayed destroys do not come due while timeScale is 0.
  PendingDestroy d{time_.time + std::max(0.0f, delay), nextDestroyOrder_++, object->id()};
  if (delay <= 0.0f) {
    destroysNow_.push_back(d);
  } else {
    destroysLater_.push_back(d);
    std::push_heap(destroysLater_.begin(), destroysLater_.end(),
                   dueLater<PendingDestroy, PendingDestroy>);
  }
}

void Engine::destroy(Component* component, float delay) {
  if (!component) {
    logError("Destroy: the component is null");
    return;
  }
  PendingDestroy d{time_.time + std::max(0.0f, delay), nextDestroyOrder_++, component->id()};
  if (delay <= 0.0f) {
    destroysNow_.push_back(d);
  } else {
    destroysLater_.push_back(d);
    std::push_heap(destroysLater_.begin(), destroysLater_.end(),
                   dueLater<PendingDestroy, PendingDestroy>);
  }
}

void Engine::takeDueDestroys(std::vector<PendingDestroy>& due) {
  // The swap needs an empty list from the caller, since whatever it held would land in
  // destroysNow_.
  due.swap(destroysNow_);
  while (!destroysLater_.empty() && destroysLater_.front().due <= time_.time + kTimeTolerance) {
    std::pop_heap(destroysLater_.begin(), destroysLater_.end(),
                  dueLater<PendingDestroy, PendingDestroy>);
    due.push_back(destroysLater_.back());
    destroysLater_.pop_back();
  }
  // In the order they were asked for, delayed or not.
  std::sort(due.begin(), due.end(),
            [](const PendingDestroy& a, const PendingDestroy& b) { return a.order < b.order; });
}

void Engine::runDestroys() {
  // Destroys asked for by onDestroy hooks run in the same pass.
  std::vector<PendingDestroy> due;
  // The cap ends a chain in which each onDestroy asks for another destroy; what is left after 16
  // passes waits for the next frame.
  for (int pass = 0; pass < 16; ++pass) {
    due.clear();
    takeDueDestroys(due);
    if (due.empty()) break;
    for (const PendingDestroy& d : due) {
      // Targets are looked up by id because an entry handled earlier may already have freed this
      // one, as when a parent took its child along.
      Object* target = resolveObject(d.target);
      if (auto* go = objectAs<GameObject>(target)) {
        destroyNow(*go);
      } else if (auto* c = objectAs<Component>(target)) {
        destroyComponentNow(*c);
      }
    }
  }
  if (active_) active_->tidy();
  persistent_->tidy();
}

// This works in stages over the whole subtree: all disables, then all onDestroy calls, then
// unlinking, and the freeing last. Hooks can therefore still reach the other objects of the tree.
void Engine::destroyNow(GameObject& root, bool wholeScene) {
  root.destroying_ = true;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  // Every component still enabled gets its one onDisable, whatever switched the object off
  // since destroy was asked for.
  for (GameObject* go : subtree) {
    go->destroying_ = true;
    if (!go->constructing_) deactivate(*go);
  }
  for (GameObject* go : subtree) {
    for (std::size_t i = 0; i < go->components_.size(); ++i) {
      Component& c = *go->components_[i];
      // A component that never woke gets no onDestroy, and destroyed_ keeps the call from coming
      // twice.
      if (c.awoken_ && !c.destroyed_) {
        c.destroyed_ = true;
        c.onDestroy();
      }
    }
  }
  // Hooks may have added children; take the tree as it is now.
  subtree.clear();
  collectSubtree(root, subtree);
  if (Transform* parent = root.transform_.parent_) {
    parent->removeChild(&root.transform_);
    root.transform_.parent_ = nullptr;
  }
  for (GameObject* go : subtree) {
    // Routines are stopped once more because the hooks above may have started new ones, and
    // objects under construction skipped deactivate.
    routines_.stopAllOfObject(go->id());
    for (auto& c : go->components_) forget(*c);
  }
  if (wholeScene) return;  // the caller frees the scene's list in one go
  // Free children before parents; the scene's list owns them all.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    std::unique_ptr<GameObject> owned = go->scene_->release(*go);
    owned.reset();
  }
}

void Engine::destroyComponentNow(Component& c) {
  GameObject& go = *c.gameObject_;
  if (c.enableNotified_) {
    c.enableNotified_ = false;
    c.onDisable();
  }
  if (c.awoken_ && !c.destroyed_) {
    c.destroyed_ = true;
    c.onDestroy();
  }
  // The component's routines, hooks and invokes go before the erase, which frees it; c must not be
  // used after that.
  routines_.stopAllOf(c.id());
  forget(c);
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::forget(Component& c) {
  hooks_.remove(c);
  invokes_.cancel(c, std::nullopt);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
  if (!object) {
    logError("DontDestroyOnLoad: the object is null");
    return;
  }
  // The whole tree moves from its root, even when a child is passed in, so parents and children
  // stay in one scene.
  GameObject& root = object->transform().root()->gameObject();
  if (root.scene_ == persistent_.get()) return;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* go : subtree) {
    if (std::unique_ptr<GameObject> owned = go->scene_->release(*go)) {
      persistent_->adopt(std::move(owned));
    }
  }
}

}  // namespace engine
