// The engine: owns scenes and objects, runs the frame, calls components at fixed moments.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/hook_lists.h"
#include "platform/core/invoke_queue.h"
#include "platform/core/object_table.h"
#include "platform/core/routine_scheduler.h"
#include "platform/core/scene.h"
#include "platform/core/scene_registry.h"
#include "platform/core/time.h"

namespace engine {

// A facility (physics, rendering, GUI, audio, input) that joins the frame at fixed points.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void beginFrame(Engine&) {}   // sample input
  virtual void fixedStep(Engine&) {}    // after the fixed-step hooks: step the world
  virtual void afterUpdate(Engine&) {}  // after the late-update hooks
  virtual void render(Engine&) {}
  virtual void beginGui(Engine&) {}                  // before the components' GUI pass
  virtual void componentGui(Engine&, Component&) {}  // just before each component's onGUI
  virtual void endGui(Engine&) {}
  virtual void endFrame(Engine&) {}  // after destroys and scene loads
  virtual void sceneUnloading(Engine&) {}
  virtual void sceneLoaded(Engine&) {}
};

struct EngineConfig {
  double frameDelta = 1.0 / 60.0;  // virtual-clock seconds per step()
  bool realTime = false;           // read the wall clock instead of a virtual one
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine whose code runs now (its frame, or a call into one of its objects); outside
  // any, the most recently constructed live one. Time and the shorthands read this one.
  static Engine* current();

  // While alive, current() answers with this engine.
  class Scope {
   public:
    explicit Scope(Engine& engine) : previous_(running_) { running_ = &engine; }
    ~Scope() { running_ = previous_; }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    Engine* previous_;
  };

  // Scenes. Names are looked up ignoring case.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  std::vector<std::string> sceneNames() const;
  // Loads at the end of the frame; an unknown name logs one line and changes nothing.
  void loadScene(std::string_view name);
  // Loads at once (start-up and tests); false for an unknown name.
  bool loadSceneNow(std::string_view name);
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  std::uint64_t sceneLoadCount() const { return sceneLoads_; }

  // Objects.
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  // A parent puts the object in the parent's scene; otherwise it goes to this scene.
  GameObject* createObjectIn(Scene& scene, std::string name, GameObject* parent = nullptr);
  // Builds a copy of the template; without a pose it keeps the template's own.
  GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                          GameObject* parent = nullptr);
  // Destroys at the end of the frame, or after a delay in game seconds.
  void destroy(GameObject* object, float delay = 0.0f);
  void destroy(Component* component, float delay = 0.0f);
  // Moves the object's root to the scene that survives loads.
  void dontDestroyOnLoad(GameObject* object);
  // Runs fn with new objects held asleep; they wake together, in creation order, when it ends.
  template <class F>
  void build(F&& fn) {
    beginBuild();
    fn();
    endBuild();
  }

  // Lookups over the active and the persistent scene; inactive objects are skipped.
  GameObject* find(std::string_view nameOrPath) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* findObjectOfType() const {
    T* found = nullptr;
    forEachActiveObject([&](GameObject& go) {
      if (!found) found = go.getComponent<T>();
    });
    return found;
  }
  template <class T>
  std::vector<T*> findObjectsOfType() const {
    std::vector<T*> out;
    forEachActiveObject([&](GameObject& go) {
      for (T* t : go.getComponents<T>()) out.push_back(t);
    });
    return out;
  }
  std::size_t objectCount() const;

  // The frame.
  void step(int frames = 1);  // advances the virtual clock by the frame delta, then runs a frame
  void frame();
  void run(std::optional<std::uint64_t> maxFrames = std::nullopt);
  void quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  double frameDelta() const { return config_.frameDelta; }
  void setFrameDelta(double seconds) { config_.frameDelta = seconds; }

  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  VirtualClock* virtualClock() { return virtualClock_; }
  RoutineScheduler& routines() { return routines_; }

  // Invokes (scaled game time).
  void invoke(Component& target, Name method, double delay, double rate = -1.0);
  void cancelInvoke(const Component& target, std::optional<Name> method);
  bool isInvoking(const Component& target, std::optional<Name> method) const;

  // Modules.
  template <class T>
  T* module() const {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second);
  }
  template <class T>
  T* addModule(std::unique_ptr<T> m) {
    T* raw = m.get();
    modules_[std::type_index(typeid(T))] = raw;
    moduleOrder_.push_back(std::move(m));
    return raw;
  }

  // Per-engine state of a module (its lists of components), made on first use and freed with
  // the engine after every object is gone; so two engines never share such lists.
  template <class T>
  T& moduleState() {
    std::shared_ptr<void>& slot = moduleStates_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
  }

  // Tells every active component that the app gained or lost focus.
  void applicationFocus(bool focused);

  // The slots of this engine's objects and components.
  ObjectTable& objectTable() { return objects_; }
  const ObjectTable& objectTable() const { return objects_; }

  // Called by game objects and components.
  void componentAttached(Component& component);
  void componentEnabledChanged(Component& component);
  void hierarchyChanged(GameObject& object);
  bool isConstructing(const GameObject& object) const;

 private:
  struct PendingDestroy {
    double due;
    std::uint64_t order;  // destroys due together run in the order they were asked for
    ObjectId target;
  };

  GameObject* instantiateAt(const Prefab& prefab, const Vec3* position, const Quat* rotation,
                            GameObject* parent);
  void beginBuild();
  void endBuild();
  void activate(GameObject& object);
  void deactivate(GameObject& object);
  void refreshActive(GameObject& object);
  void processStarts();
  void runFixedSteps();
  void runHooks(HookKind kind, void (Component::*hook)());
  void runGuiHooks();
  void runInvokes();
  void runDestroys();
  void takeDueDestroys(std::vector<PendingDestroy>& due);
  void runPendingLoad();
  void destroyNow(GameObject& object, bool wholeScene = false);
  void destroyComponentNow(Component& component);
  void forget(Component& component);
  void unloadActiveScene();
  void buildScene(const std::string& registeredName);
  template <class F>
  void forEachActiveObject(F&& fn) const;
  template <class F>
  void forEachModule(F&& fn);

  // First, so they outlive the scenes and the objects in them.
  ObjectTable objects_;
  std::map<std::type_index, std::shared_ptr<void>> moduleStates_;
  EngineConfig config_;
  std::unique_ptr<Clock> clock_;
  VirtualClock* virtualClock_ = nullptr;
  double lastClock_ = 0;
  TimeState time_;
  RoutineScheduler routines_{time_};

  SceneRegistry sceneRegistry_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::optional<std::string> pendingLoad_;
  std::uint64_t sceneLoads_ = 0;

  std::uint64_t nextCreationIndex_ = 1;
  int buildDepth_ = 0;
  std::vector<ObjectId> constructing_;
  std::vector<ObjectId> startQueue_;
  HookLists hooks_;
  InvokeQueue invokes_;
  std::vector<PendingDestroy> destroysNow_;    // without a delay, in the order asked for
  std::vector<PendingDestroy> destroysLater_;  // min-heap by due time
  std::uint64_t nextDestroyOrder_ = 0;
  bool quitRequested_ = false;

  std::map<std::type_index, EngineModule*> modules_;
  std::vector<std::unique_ptr<EngineModule>> moduleOrder_;
  Engine* previous_ = nullptr;
  static inline thread_local Engine* running_ = nullptr;  // whose code runs on this thread
};

template <class F>
void Engine::forEachActiveObject(F&& fn) const {
  for (const Scene* scene : {active_.get(), persistent_.get()}) {
    if (!scene) continue;
    // By place: fn may create objects, which join the end of the list.
    for (std::size_t i = 0; i < scene->slots(); ++i) {
      GameObject* go = scene->at(i);
      if (go && go->activeInHierarchy()) fn(*go);
    }
  }
}

template <class F>
void Engine::forEachModule(F&& fn) {
  for (auto& m : moduleOrder_) fn(*m);
}

// Shorthands on the running engine, for game code.
GameObject* createObject(std::string name, GameObject* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, GameObject* parent = nullptr);
GameObject* instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        GameObject* parent = nullptr);
void destroy(GameObject* object, float delay = 0.0f);
void destroy(Component* component, float delay = 0.0f);
void dontDestroyOnLoad(GameObject* object);
GameObject* find(std::string_view nameOrPath);
GameObject* findWithTag(std::string_view tag);
std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);
void loadScene(std::string_view name);
void reloadActiveScene();
std::string activeSceneName();

}  // namespace engine
