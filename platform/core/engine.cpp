#include "platform/core/engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/core/log.h"

namespace engine {
namespace {

Engine*& currentEngine() {
  static Engine* engine = nullptr;
  return engine;
}

std::string lowerCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
  out.push_back(&root);
  for (Transform* child : root.transform().children()) collectSubtree(child->gameObject(), out);
}

bool hookOrderLess(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->creationIndex() < b->creationIndex();
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  if (config_.realTime) {
    clock_ = std::make_unique<SteadyClock>();
  } else {
    auto virtualClock = std::make_unique<VirtualClock>();
    virtualClock_ = virtualClock.get();
    clock_ = std::move(virtualClock);
  }
  lastClock_ = clock_->now();
  active_ = std::make_unique<Scene>(*this, "");
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  previous_ = currentEngine();
  currentEngine() = this;
}

Engine::~Engine() {
  currentEngine() = this;  // components' last hooks still see their engine
  forEachModule([&](EngineModule& m) { m.sceneUnloading(*this); });
  unloadActiveScene();
  active_.reset();
  std::vector<GameObject*> roots = persistent_->rootObjects();
  for (GameObject* root : roots) destroyNow(*root);
  routines_.stopAll();
  while (!moduleOrder_.empty()) moduleOrder_.pop_back();
  currentEngine() = previous_;
}

Engine* Engine::current() {
  return currentEngine();
}

template <class F>
void Engine::forEachModule(F&& fn) {
  for (auto& m : moduleOrder_) fn(*m);
}

// ---- Scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
  std::string key = lowerCase(name);
  sceneNames_[key] = std::move(name);
  sceneBuilders_[key] = std::move(builder);
}

const std::string* Engine::registeredName(std::string_view name) const {
  auto it = sceneNames_.find(lowerCase(name));
  return it == sceneNames_.end() ? nullptr : &it->second;
}

bool Engine::hasScene(std::string_view name) const {
  return registeredName(name) != nullptr;
}

std::vector<std::string> Engine::sceneNames() const {
  std::vector<std::string> names;
  for (const auto& [key, name] : sceneNames_) names.push_back(name);
  return names;
}

void Engine::loadScene(std::string_view name) {
  const std::string* registered = registeredName(name);
  if (!registered) {
    logError(str("Scene '", name, "' couldn't be loaded: it is not registered"));
    return;
  }
  pendingLoad_ = *registered;
}

bool Engine::loadSceneNow(std::string_view name) {
  const std::string* registered = registeredName(name);
  if (!registered) {
    logError(str("Scene '", name, "' couldn't be loaded: it is not registered"));
    return false;
  }
  std::string spelling = *registered;
  forEachModule([&](EngineModule& m) { m.sceneUnloading(*this); });
  unloadActiveScene();
  buildScene(spelling);
  return true;
}

void Engine::runPendingLoad() {
  if (!pendingLoad_) return;
  std::string name = std::move(*pendingLoad_);
  pendingLoad_.reset();
  loadSceneNow(name);
}

void Engine::unloadActiveScene() {
  if (!active_) return;
  std::vector<GameObject*> roots = active_->rootObjects();
  for (GameObject* root : roots) {
    if (resolveObject(root->id())) destroyNow(*root, true);
  }
  active_->objects_.clear();
}

void Engine::buildScene(const std::string& name) {
  active_ = std::make_unique<Scene>(*this, name);
  time_.timeSinceLevelLoad = 0;
  ++sceneLoads_;
  const SceneBuilder& builder = sceneBuilders_.at(lowerCase(name));
  build([&] { builder(*active_); });
  forEachModule([&](EngineModule& m) { m.sceneLoaded(*this); });
}

// ---- Objects ----

GameObject* Engine::createObject(std::string name, GameObject* parent) {
  return createObjectIn(*active_, std::move(name), parent);
}

GameObject* Engine::createObjectIn(Scene& sceneIn, std::string name, GameObject* parent) {
  Scene& scene = parent && parent->scene() ? *parent->scene() : sceneIn;
  auto owned = std::make_unique<GameObject>(*this, &scene, std::move(name));
  GameObject* go = owned.get();
  go->creationIndex_ = nextCreationIndex_++;
  scene.objects_.push_back(std::move(owned));
  if (buildDepth_ > 0) {
    go->constructing_ = true;
    constructing_.push_back(go->id());
  }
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
  return root;
}

void Engine::beginBuild() {
  ++buildDepth_;
}

void Engine::endBuild() {
  if (--buildDepth_ > 0) return;
  std::vector<ObjectId> built = std::move(constructing_);
  constructing_.clear();
  for (ObjectId id : built) {
    if (auto* go = objectAs<GameObject>(resolveObject(id))) go->constructing_ = false;
  }
  for (ObjectId id : built) {
    auto* go = objectAs<GameObject>(resolveObject(id));
    if (go && go->activeInHierarchy() && !go->destroying_) activate(*go);
  }
}

bool Engine::isConstructing(const GameObject& object) const {
  return object.constructing_;
}

void Engine::destroy(GameObject* object, float delay) {
  if (!object) {
    logError("Destroy: the object is null");
    return;
  }
  if (delay <= 0.0f) object->destroying_ = true;
  destroys_.push_back({object->id(), time_.time + std::max(0.0f, delay)});
}

void Engine::destroy(Component* component, float delay) {
  if (!component) {
    logError("Destroy: the component is null");
    return;
  }
  destroys_.push_back({component->id(), time_.time + std::max(0.0f, delay)});
}

void Engine::runDestroys() {
  // Destroys asked for by onDestroy hooks run in the same pass.
  for (int pass = 0; pass < 16; ++pass) {
    std::vector<ObjectId> due;
    std::erase_if(destroys_, [&](const PendingDestroy& d) {
      if (d.due > time_.time + kTimeTolerance) return false;
      due.push_back(d.target);
      return true;
    });
    if (due.empty()) return;
    for (ObjectId id : due) {
      Object* target = resolveObject(id);
      if (auto* go = objectAs<GameObject>(target)) {
        destroyNow(*go);
      } else if (auto* c = objectAs<Component>(target)) {
        destroyComponentNow(*c);
      }
    }
  }
}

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
    routines_.stopAllOfObject(go->id());
    for (auto& c : go->components_) forget(*c);
  }
  if (wholeScene) return;  // the caller frees the scene's list in one go
  // Free children before parents; the scene's list owns them all.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) {
    GameObject* go = *it;
    auto& objects = go->scene_->objects_;
    auto found = std::find_if(objects.begin(), objects.end(),
                              [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (found != objects.end()) objects.erase(found);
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
  routines_.stopAllOf(c.id());
  forget(c);
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const std::unique_ptr<Component>& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Engine::forget(Component& c) {
  if (!c.hooks_) return;
  for (HookList* list : {&update_, &fixedUpdate_, &lateUpdate_, &gui_}) {
    for (Component*& item : list->items) {
      if (item == &c) {
        item = nullptr;
        list->hasHoles = true;
      }
    }
  }
  std::erase(pendingHooks_, &c);
}

void Engine::dontDestroyOnLoad(GameObject* object) {
  if (!object) {
    logError("DontDestroyOnLoad: the object is null");
    return;
  }
  GameObject& root = object->transform().root()->gameObject();
  if (root.scene_ == persistent_.get()) return;
  std::vector<GameObject*> subtree;
  collectSubtree(root, subtree);
  for (GameObject* go : subtree) {
    auto& from = go->scene_->objects_;
    auto it = std::find_if(from.begin(), from.end(),
                           [go](const std::unique_ptr<GameObject>& p) { return p.get() == go; });
    if (it == from.end()) continue;
    persistent_->objects_.push_back(std::move(*it));
    from.erase(it);
    go->scene_ = persistent_.get();
  }
}

GameObject* Engine::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath.front() == '/' ? nameOrPath.substr(1) : nameOrPath;
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
    GameObject* found = nullptr;
    forEachActiveObject([&](GameObject& go) {
      if (found || go.transform().parent() || go.name() != rootName) return;
      if (rest.empty()) {
        found = &go;
      } else if (Transform* t = go.transform().find(rest);
                 t && t->gameObject().activeInHierarchy()) {
        found = &t->gameObject();
      }
    });
    return found;
  }
  GameObject* found = nullptr;
  forEachActiveObject([&](GameObject& go) {
    if (!found && go.name() == nameOrPath) found = &go;
  });
  return found;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
  GameObject* found = nullptr;
  forEachActiveObject([&](GameObject& go) {
    if (!found && go.compareTag(tag)) found = &go;
  });
  return found;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  forEachActiveObject([&](GameObject& go) {
    if (go.compareTag(tag)) out.push_back(&go);
  });
  return out;
}

std::size_t Engine::objectCount() const {
  return (active_ ? active_->objectCount() : 0) + persistent_->objectCount();
}

// ---- Activation ----

void Engine::componentAttached(Component& c) {
  c.creationIndex_ = nextCreationIndex_++;
  if (c.hooks_) pendingHooks_.push_back(&c);
  GameObject& go = *c.gameObject_;
  if (!go.constructing_ && go.activeInHierarchy() && !go.destroying_) wake(go);
}

void Engine::componentEnabledChanged(Component& c) {
  GameObject& go = *c.gameObject_;
  if (go.constructing_ || !go.activeInHierarchy() || !c.awoken_ || c.destroyed_) return;
  if (c.enabled_ && !c.enableNotified_) {
    c.enableNotified_ = true;
    c.onEnable();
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
  refreshActive(go);
}

void Engine::refreshActive(GameObject& go) {
  Transform* parent = go.transform_.parent_;
  bool now = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
  if (now == go.activeInHierarchy_) return;
  go.activeInHierarchy_ = now;
  // An object waiting to be destroyed still gets its disables now; it never wakes again.
  if (!go.constructing_) {
    if (!now) {
      deactivate(go);
    } else if (!go.destroying_) {
      activate(go);
    }
  }
  std::vector<Transform*> children = go.transform_.children();
  for (Transform* child : children) {
    if (child->parent() == &go.transform_) refreshActive(child->gameObject());
  }
}

void Engine::wake(GameObject& go) {
  activate(go);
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
  routines_.stopAllOfObject(go.id());
}

void Engine::processStarts() {
  for (std::size_t i = 0; i < startQueue_.size(); ++i) {
    auto* c = objectAs<Component>(resolveObject(startQueue_[i]));
    if (!c) continue;
    c->startQueued_ = false;
    if (!c->started_ && c->isActiveAndEnabled() && !c->gameObject_->constructing_) {
      c->started_ = true;
      c->start();
    }
  }
  startQueue_.clear();
}

// ---- Hooks ----

void Engine::mergePendingHooks() {
  if (pendingHooks_.empty()) return;
  std::vector<Component*> pending = std::move(pendingHooks_);
  pendingHooks_.clear();
  auto insert = [](HookList& list, Component* c) {
    auto it = std::upper_bound(list.items.begin(), list.items.end(), c,
                               [](const Component* a, const Component* b) {
                                 if (!b) return true;
                                 if (!a) return false;
                                 return hookOrderLess(a, b);
                               });
    list.items.insert(it, c);
  };
  compactHooks();
  for (Component* c : pending) {
    if (c->hooks_ & kHookUpdate) insert(update_, c);
    if (c->hooks_ & kHookFixedUpdate) insert(fixedUpdate_, c);
    if (c->hooks_ & kHookLateUpdate) insert(lateUpdate_, c);
    if (c->hooks_ & kHookGui) insert(gui_, c);
  }
}

void Engine::compactHooks() {
  if (iterating_ > 0) return;
  for (HookList* list : {&update_, &fixedUpdate_, &lateUpdate_, &gui_}) {
    if (!list->hasHoles) continue;
    std::erase(list->items, nullptr);
    list->hasHoles = false;
  }
}

void Engine::runHooks(HookList& list, void (Component::*hook)()) {
  ++iterating_;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    Component* c = list.items[i];
    if (c && c->started_ && c->enabled_ && c->gameObject_->activeInHierarchy_) (c->*hook)();
  }
  --iterating_;
}

void Engine::runGuiHooks() {
  ++iterating_;
  for (std::size_t i = 0; i < gui_.items.size(); ++i) {
    Component* c = gui_.items[i];
    if (!c || !c->started_ || !c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;
    // The GUI module resets per-component state (depth, colour) before each one draws.
    forEachModule([&](EngineModule& m) { m.componentGui(*this, *c); });
    c->onGUI();
  }
  --iterating_;
}

// ---- Invokes ----

void Engine::invoke(Component& target, Name method, double delay, double rate) {
  if (rate == 0.0) {
    logError(str("InvokeRepeating '", method.text(), "' needs a rate above 0"));
    return;
  }
  invokes_.push_back({target.id(), method, time_.time + std::max(0.0, delay), rate,
                      nextInvokeOrder_++, time_.frameCount});
}

void Engine::cancelInvoke(const Component& target, std::optional<Name> method) {
  std::erase_if(invokes_, [&](const InvokeRecord& r) {
    return r.target == target.id() && (!method || r.method == *method);
  });
}

bool Engine::isInvoking(const Component& target, std::optional<Name> method) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeRecord& r) {
    return r.target == target.id() && (!method || r.method == *method);
  });
}

void Engine::runInvokes() {
  std::vector<InvokeRecord> due;
  for (const InvokeRecord& r : invokes_) {
    if (r.due <= time_.time + kTimeTolerance && r.frame < time_.frameCount) due.push_back(r);
  }
  std::sort(due.begin(), due.end(), [](const InvokeRecord& a, const InvokeRecord& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  for (const InvokeRecord& d : due) {
    auto it = std::find_if(invokes_.begin(), invokes_.end(),
                           [&](const InvokeRecord& r) { return r.order == d.order; });
    if (it == invokes_.end()) continue;  // cancelled by an earlier call in this pass
    auto* c = objectAs<Component>(resolveObject(d.target));
    if (!c || it->rate < 0) {
      invokes_.erase(it);
    } else {
      it->due += it->rate;
      if (it->due <= time_.time + kTimeTolerance) it->due = time_.time + it->rate;  // once a frame
    }
    if (!c) continue;
    if (!c->callMethod(d.method)) {
      logError(str("Trying to Invoke method: ", c->name(), ".", d.method.text(),
                   " couldn't be called."));
    }
  }
}

// ---- The frame ----

void Engine::step(int frames) {
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    if (virtualClock_) virtualClock_->advance(config_.frameDelta);
    frame();
  }
}

void Engine::run(std::optional<std::uint64_t> maxFrames) {
  std::uint64_t frames = 0;
  while (!quitRequested_ && (!maxFrames || frames < *maxFrames)) {
    step(1);
    ++frames;
  }
}

void Engine::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  while (time_.fixedAccumulator + 1e-9 >= fixed && steps < TimeState::kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator -= fixed;
    time_.fixedTime += fixed;
    ++steps;
    time_.inFixedStep = true;
    mergePendingHooks();
    runHooks(fixedUpdate_, &Component::fixedUpdate);
    forEachModule([&](EngineModule& m) { m.fixedStep(*this); });
    routines_.fixedStepDone();
    routines_.resume(WaitKind::FixedStep);
    time_.inFixedStep = false;
  }
  // A long stall drops the steps past the cap instead of catching up forever.
  if (steps == TimeState::kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, fixed);
  }
}

void Engine::frame() {
  double now = clock_->now();
  double raw = std::clamp(now - lastClock_, 0.0, TimeState::kMaxFrameDelta);
  lastClock_ = now;
  time_.unscaledDeltaTime = raw;
  time_.deltaTime = raw * time_.timeScale;
  time_.unscaledTime += raw;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  ++time_.frameCount;

  forEachModule([&](EngineModule& m) { m.beginFrame(*this); });
  mergePendingHooks();
  processStarts();
  runFixedSteps();
  mergePendingHooks();
  processStarts();
  runHooks(update_, &Component::update);
  runInvokes();
  routines_.resume(WaitKind::NextFrame);
  runHooks(lateUpdate_, &Component::lateUpdate);
  forEachModule([&](EngineModule& m) { m.afterUpdate(*this); });
  forEachModule([&](EngineModule& m) { m.render(*this); });
  forEachModule([&](EngineModule& m) { m.beginGui(*this); });
  runGuiHooks();
  forEachModule([&](EngineModule& m) { m.endGui(*this); });
  routines_.resume(WaitKind::EndOfFrame);
  runDestroys();
  runPendingLoad();
  compactHooks();
  forEachModule([&](EngineModule& m) { m.endFrame(*this); });
}

void Engine::applicationFocus(bool focused) {
  forEachActiveObject([&](GameObject& go) {
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      if (c.enabled_ && c.awoken_) c.onApplicationFocus(focused);
    }
  });
}

// ---- Shorthands ----

namespace {
Engine* running(const char* what) {
  Engine* e = Engine::current();
  if (!e) logError(str(what, ": no engine is running"));
  return e;
}
}  // namespace

GameObject* createObject(std::string name, GameObject* parent) {
  Engine* e = running("CreateObject");
  return e ? e->createObject(std::move(name), parent) : nullptr;
}
GameObject* instantiate(const Prefab& prefab, GameObject* parent) {
  Engine* e = running("Instantiate");
  return e ? e->instantiate(prefab, parent) : nullptr;
}
GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        GameObject* parent) {
  Engine* e = running("Instantiate");
  return e ? e->instantiate(prefab, position, rotation, parent) : nullptr;
}
void destroy(GameObject* object, float delay) {
  if (Engine* e = running("Destroy")) e->destroy(object, delay);
}
void destroy(Component* component, float delay) {
  if (Engine* e = running("Destroy")) e->destroy(component, delay);
}
void dontDestroyOnLoad(GameObject* object) {
  if (Engine* e = running("DontDestroyOnLoad")) e->dontDestroyOnLoad(object);
}
GameObject* find(std::string_view nameOrPath) {
  Engine* e = running("Find");
  return e ? e->find(nameOrPath) : nullptr;
}
GameObject* findWithTag(std::string_view tag) {
  Engine* e = running("FindWithTag");
  return e ? e->findWithTag(tag) : nullptr;
}
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) {
  Engine* e = running("FindGameObjectsWithTag");
  return e ? e->findGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}
void loadScene(std::string_view name) {
  if (Engine* e = running("LoadScene")) e->loadScene(name);
}
void reloadActiveScene() {
  if (Engine* e = running("LoadScene")) e->loadScene(e->activeScene().name());
}
std::string activeSceneName() {
  Engine* e = Engine::current();
  return e ? e->activeScene().name() : std::string();
}

}  // namespace engine
