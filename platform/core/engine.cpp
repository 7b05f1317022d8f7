// The engine's construction, its modules, scene loading and object lookups. The object life
// cycle is in engine_lifecycle.cpp, the frame in engine_frame.cpp.
#include "platform/core/engine.h"

#include "platform/core/log.h"

namespace engine {
namespace {

// The most recently constructed live engine.
Engine*& currentEngine() {
  // Shared by all threads, unlike running_, which each thread has for itself.
  static Engine* engine = nullptr;
  return engine;
}

}  // namespace

Engine::Engine(EngineConfig config) : config_(config) {
  if (config_.realTime) {
    clock_ = std::make_unique<SteadyClock>();
  } else {
    auto virtualClock = std::make_unique<VirtualClock>();
    // clock_ owns the object through its base type, so this plain pointer keeps the virtual
    // clock's own interface in reach. It stays null in real time.
    virtualClock_ = virtualClock.get();
    clock_ = std::move(virtualClock);
  }
  lastClock_ = clock_->now();
  active_ = std::make_unique<Scene>(*this, "");
  persistent_ = std::make_unique<Scene>(*this, "DontDestroyOnLoad");
  // Links the live engines into a chain from newest to oldest, which the destructor mends.
  previous_ = currentEngine();
  currentEngine() = this;
}

Engine::~Engine() {
  Scope scope(*this);  // components' last hooks still see their engine
  // Modules are told while the scene's objects still exist; loadSceneNow keeps the same order.
  forEachModule([&](EngineModule& m) { m.sceneUnloading(*this); });
  unloadActiveScene();
  // active_ is null from here on. objectCount() and forEachActiveObject() test for that, since
  // last hooks of persistent objects may still call them.
  active_.reset();
  std::vector<GameObject*> roots = persistent_->rootObjects();
  for (GameObject* root : roots) destroyNow(*root);
  routines_.stopAll();
  while (!moduleOrder_.empty()) moduleOrder_.pop_back();
  // Engines may close in any order: the latest one still alive becomes the default again.
  if (currentEngine() == this) currentEngine() = previous_;
  // With A, B and C made in that order, closing B leaves C current and turns C's link from B to A.
  for (Engine* e = currentEngine(); e; e = e->previous_) {
    if (e->previous_ == this) e->previous_ = previous_;
  }
}

Engine* Engine::current() {
  if (running_) return running_;
  return currentEngine();
}

// ---- Scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
  sceneRegistry_.add(std::move(name), std::move(builder));
}

bool Engine::hasScene(std::string_view name) const {
  return sceneRegistry_.registeredName(name) != nullptr;
}

std::vector<std::string> Engine::sceneNames() const {
  return sceneRegistry_.names();
}

// Only notes the request, in the registered spelling. A second call before the load replaces the
// first.
void Engine::loadScene(std::string_view name) {
  const std::string* registered = sceneRegistry_.registeredName(name);
  if (!registered) {
    logError(str("Scene '", name, "' couldn't be loaded: it is not registered"));
    return;
  }
  pendingLoad_ = *registered;
}

bool Engine::loadSceneNow(std::string_view name) {
  Scope scope(*this);
  const std::string* registered = sceneRegistry_.registeredName(name);
  if (!registered) {
    logError(str("Scene '", name, "' couldn't be loaded: it is not registered"));
    return false;
  }
  // A copy, so the name doesn't depend on the registry while unloading runs the components' last
  // hooks.
  std::string spelling = *registered;
  forEachModule([&](EngineModule& m) { m.sceneUnloading(*this); });
  unloadActiveScene();
  buildScene(spelling);
  return true;
}

void Engine::runPendingLoad() {
  if (!pendingLoad_) return;
  // Taken out and cleared before loading, so a loadScene() made by a hook or builder during the
  // load stays pending rather than being wiped afterwards.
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
  active_->holes_ = 0;
}

// The name must be registered, as the builder is used without a test; loadSceneNow has checked it.
void Engine::buildScene(const std::string& name) {
  active_ = std::make_unique<Scene>(*this, name);
  // Reset before the builder runs, so the new objects already see zero when they wake.
  time_.timeSinceLevelLoad = 0;
  ++sceneLoads_;
  const SceneBuilder& builder = *sceneRegistry_.builder(name);
  build([&] { builder(*active_); });
  forEachModule([&](EngineModule& m) { m.sceneLoaded(*this); });
}

// ---- Lookups ----

GameObject* Engine::find(std::string_view nameOrPath) const {
  // A slash makes it a path from a root object: "/A/B/C" looks for root A and then "B/C" below it.
  // "/A" matches a root only, while "A" matches at any depth. If one root A lacks the child, the
  // search goes on to the next root of that name.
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
  // The active scene is searched before the persistent one, and the first match in list order
  // wins; later objects are still visited but change nothing.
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

void Engine::applicationFocus(bool focused) {
  Scope scope(*this);
  forEachActiveObject([&](GameObject& go) {
    // Goes by index and reads the size anew each time, because a hook may add components and so
    // move the vector's storage.
    for (std::size_t i = 0; i < go.components_.size(); ++i) {
      Component& c = *go.components_[i];
      // Components that never woke are passed over, so awake() has run before this hook.
      if (c.enabled_ && c.awoken_) c.onApplicationFocus(focused);
    }
  });
}

}  // namespace engine
