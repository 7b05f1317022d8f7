/*
 * Forwards a component's calls to its game object and to the engine that owns it, which keep the
 * timers, routines and messages. By-name calls first look in the type's method table, which may be
 * null. Nearly everything here follows gameObject_ without a test, and that pointer is still null
 * in a component's constructor, so such calls belong in awake() or later.
 */
#include "platform/core/component.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace engine {

Transform& Component::transform() const {
  return gameObject_->transform();
}
const std::string& Component::name() const {
  return gameObject_->name();
}
const std::string& Component::tag() const {
  return gameObject_->tag();
}
bool Component::compareTag(std::string_view tag) const {
  return gameObject_->compareTag(tag);
}

// Setting the value it already has does nothing, so the engine hears of real changes only. The
// field is written first, so the engine sees the new state when it is told.
void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  gameObject_->engine().componentEnabledChanged(*this);
}

// An enabled component on an inactive object, or under an inactive parent, answers false.
bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_->activeInHierarchy();
}

void Component::invoke(Name method, float delay) {
  gameObject_->engine().invoke(*this, method, delay);
}

void Component::invokeRepeating(Name method, float delay, float rate) {
  gameObject_->engine().invoke(*this, method, delay, rate);
}

void Component::cancelInvoke() {
  gameObject_->engine().cancelInvoke(*this, std::nullopt);
}
void Component::cancelInvoke(Name method) {
  gameObject_->engine().cancelInvoke(*this, method);
}
bool Component::isInvoking() const {
  return gameObject_->engine().isInvoking(*this, std::nullopt);
}
bool Component::isInvoking(Name method) const {
  return gameObject_->engine().isInvoking(*this, method);
}

// The scope makes Engine::current() answer with this component's engine, whichever one was
// running. The scheduler takes over the released routine and gets ids, not pointers, for its
// owners. On an inactive object an error is logged and the handle is empty.
RoutineHandle Component::startRoutine(Routine routine) {
  Engine::Scope scope(gameObject_->engine());
  if (!gameObject_->activeInHierarchy()) {
    logError(str("Routine not started: \"", gameObject_->name(), "\" is inactive"));
    return {};
  }
  return gameObject_->engine().routines().start(routine.release(), id(), gameObject_->id());
}

// Only entries with a start function count as routines; a name that has just a plain call is
// reported as not found.
RoutineHandle Component::startRoutine(Name method, const Value& argument) {
  Engine::Scope scope(gameObject_->engine());
  const MethodEntry* entry = methods_ ? methods_->find(method) : nullptr;
  if (!entry || !entry->start) {
    logError(str("Routine '", method.text(), "' not found on \"", gameObject_->name(), "\""));
    return {};
  }
  // Tested before entry->start, so no routine is made for an inactive object.
  if (!gameObject_->activeInHierarchy()) {
    logError(str("Routine '", method.text(), "' not started: \"", gameObject_->name(),
                 "\" is inactive"));
    return {};
  }
  Routine routine = entry->start(*this, argument);
  // The method name goes along here, unlike in the overload above, so the scheduler can tell the
  // routine by name when stopRoutine(Name) asks.
  return gameObject_->engine().routines().start(routine.release(), id(), gameObject_->id(), method);
}

void Component::stopRoutine(RoutineHandle handle) {
  gameObject_->engine().routines().stop(handle);
}
void Component::stopRoutine(Name method) {
  gameObject_->engine().routines().stopNamed(id(), method);
}
void Component::stopAllRoutines() {
  gameObject_->engine().routines().stopAllOf(id());
}

void Component::sendMessage(Name method, const Value& argument, SendMessageOptions options) const {
  gameObject_->sendMessage(method, argument, options);
}
void Component::sendMessageUpwards(Name method, const Value& argument,
                                   SendMessageOptions options) const {
  gameObject_->sendMessageUpwards(method, argument, options);
}
void Component::broadcastMessage(Name method, const Value& argument,
                                 SendMessageOptions options) const {
  gameObject_->broadcastMessage(method, argument, options);
}

// True means the name is in the table. A plain call is preferred over a routine start, and unlike
// startRoutine this does not ask whether the object is active. The handle of a routine started
// here is dropped, so it has to be stopped by name or with all the others.
bool Component::callMethod(Name method, const Value& argument) {
  const MethodEntry* entry = methods_ ? methods_->find(method) : nullptr;
  if (!entry) return false;
  if (entry->call) {
    entry->call(*this, argument);
  } else if (entry->start) {
    // A message naming a routine starts it, as the game's by-name calls expect.
    Routine routine = entry->start(*this, argument);
    gameObject_->engine().routines().start(routine.release(), id(), gameObject_->id(), method);
  }
  return true;
}

// Null when the type has no table or no such field, so test the result before using it.
float* Component::findField(Name field) {
  const FieldEntry* entry = methods_ ? methods_->findField(field) : nullptr;
  return entry ? entry->address(*this) : nullptr;
}

}  // namespace engine
