// Base of every behaviour attached to a game object: life-cycle hooks and by-name calls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/methods.h"
#include "platform/core/routine.h"
#include "platform/core/value.h"

namespace engine {

class GameObject;
class Transform;
class Engine;
class Collider;
struct Collision;
struct ControllerColliderHit;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

// Which per-frame hooks a type overrides; found at compile time so others cost nothing.
enum HookFlags : std::uint32_t {
  kHookUpdate = 1u << 0,
  kHookFixedUpdate = 1u << 1,
  kHookLateUpdate = 1u << 2,
  kHookGui = 1u << 3,
};

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  const std::string& name() const;
  const std::string& tag() const;
  bool compareTag(std::string_view tag) const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Life cycle, in the order the engine calls them. All default to nothing.
  virtual void awake() {}        // creation: the first time the object is active
  virtual void onEnable() {}     // each time it becomes active and enabled
  virtual void start() {}        // before its first per-frame hook
  virtual void fixedUpdate() {}  // every fixed step (0.02 s of game time)
  virtual void update() {}       // every frame
  virtual void lateUpdate() {}   // every frame, after all updates
  virtual void onGUI() {}        // the immediate-mode GUI pass
  virtual void onDisable() {}    // each time it stops being active and enabled
  virtual void onDestroy() {}    // once, before it is freed (only if it was ever awake)

  // Physics events, delivered to every component of the objects involved.
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}
  virtual void onControllerColliderHit(const ControllerColliderHit&) {}

  // Taps and hovers on the object's colliders.
  virtual void onMouseDown() {}
  virtual void onMouseDrag() {}
  virtual void onMouseUp() {}
  virtual void onMouseUpAsButton() {}
  virtual void onMouseEnter() {}
  virtual void onMouseOver() {}
  virtual void onMouseExit() {}

  virtual void onApplicationFocus(bool) {}
  virtual void onApplicationPause(bool) {}

  // By-name calls on this component's own table (delays in scaled game seconds).
  void invoke(Name method, float delay);
  void invokeRepeating(Name method, float delay, float rate);
  void cancelInvoke();
  void cancelInvoke(Name method);
  bool isInvoking() const;
  bool isInvoking(Name method) const;

  RoutineHandle startRoutine(Routine routine);
  RoutineHandle startRoutine(Name method, const Value& argument = {});
  void stopRoutine(RoutineHandle handle);
  void stopRoutine(Name method);
  void stopAllRoutines();

  // Messages to this component's object (see GameObject).
  void sendMessage(Name method, const Value& argument = {},
                   SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void sendMessageUpwards(Name method, const Value& argument = {},
                          SendMessageOptions options = SendMessageOptions::RequireReceiver) const;
  void broadcastMessage(Name method, const Value& argument = {},
                        SendMessageOptions options = SendMessageOptions::RequireReceiver) const;

  template <class T>
  T* getComponent() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* getComponentInParent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

  // Calls a method of this component by name; false when its type has none.
  bool callMethod(Name method, const Value& argument = {});
  float* findField(Name field);
  const MethodTable* methods() const { return methods_; }
  const char* typeName() const { return typeName_; }

  // Engine bookkeeping.
  std::uint32_t hooks() const { return hooks_; }
  int executionOrder() const { return executionOrder_; }
  std::uint64_t creationIndex() const { return creationIndex_; }
  bool isAwake() const { return awoken_; }
  bool isStarted() const { return started_; }

 private:
  friend class GameObject;
  friend class Engine;
  friend class HookLists;

  enum class HookState : std::uint8_t { None, Pending, Listed };

  GameObject* gameObject_ = nullptr;
  const MethodTable* methods_ = nullptr;
  const char* typeName_ = "Component";
  std::uint32_t hooks_ = 0;
  int executionOrder_ = 0;
  std::uint64_t creationIndex_ = 0;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // onEnable ran without an onDisable since
  bool destroyed_ = false;       // onDestroy has run
  HookState hookState_ = HookState::None;
  std::uint32_t hookSlots_[4] = {};  // place in each hook list (or in the pending list)
};

// Per-type facts the engine reads when a component is added.
template <class T>
constexpr std::uint32_t hookFlagsOf() {
  std::uint32_t flags = 0;
  if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) flags |= kHookUpdate;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>)
    flags |= kHookFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>)
    flags |= kHookLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onGUI), void (Component::*)()>) flags |= kHookGui;
  return flags;
}

// A type may set `static constexpr int kExecutionOrder`: lower runs first, default 0.
template <class T>
constexpr int executionOrderOf() {
  if constexpr (requires { T::kExecutionOrder; }) {
    return T::kExecutionOrder;
  } else {
    return 0;
  }
}

}  // namespace engine

// The lookup templates above are defined with GameObject; every user of a component gets them.
#include "platform/core/game_object.h"  // IWYU pragma: export
