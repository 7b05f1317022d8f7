/*
 * Runs one state machine per controller layer and blends the results into a pose. setController()
 * builds bindings_ and ids_ in the same layer and state order as the controller, and reset() does
 * likewise for layers_ and parameters_, so one index serves them all. Each update() advances every
 * layer, which may start or finish a fade, and then evaluate() samples the current state and,
 * during a fade, the next one. Play and cross-fade calls go through locate() to the same enter()
 * and fadeInto() that transitions use.
 */
#include "platform/anim/animator.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/mathf.h"
#include "platform/core/time.h"

namespace engine {

namespace {

// The name queries return references, so the "no state" answer needs a string that outlives the
// call.
const std::string kNoState;

int indexOf(const AnimatorLayer& layer, std::string_view name) {
  for (int i = 0; i < static_cast<int>(layer.states.size()); ++i) {
    if (layer.states[i].name == name) return i;
  }
  return -1;
}

}  // namespace

int Animator::stringToHash(std::string_view name) {
  // FNV-1a: stable across runs and builds, which is all a state id needs.
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // Without the cast a negative char would be sign-extended and change the upper bits, giving
    // different ids where char is signed.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // Keeps the bit pattern, so an id may well be negative; a failed lookup is therefore told by the
  // state index, not by the id.
  return std::bit_cast<int>(h);
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // The bindings were made by the old blender, so both are dropped together before anything is
  // bound anew.
  blender_ = PoseBlender();
  bindings_.clear();
  ids_.clear();
  if (controller_) {
    for (const AnimatorLayer& layer : controller_->layers) {
      auto& bindings = bindings_.emplace_back();
      auto& ids = ids_.emplace_back();
      for (const AnimatorState& s : layer.states) {
        // A state without a clip still gets an entry, or the later bindings would slip out of line
        // with their states.
        bindings.push_back(s.clip ? blender_.bind(*s.clip) : PoseBlender::Binding{});
        // State "Run" in layer "Base" answers to both "Run" and "Base.Run".
        ids.push_back({stringToHash(s.name), stringToHash(layer.name + "." + s.name)});
      }
    }
    // Only logs. At run time an unknown default state falls back to the first one, an unknown
    // target is passed over and an unknown parameter makes its condition fail.
    validate();
  }
  reset();
}

void Animator::validate() const {
  for (const AnimatorLayer& layer : controller_->layers) {
    if (!layer.defaultState.empty() && indexOf(layer, layer.defaultState) < 0) {
      logWarning(str("Animator of ", gameObject().name(), ": no default state \"",
                     layer.defaultState, "\" in ", layer.name));
    }
    for (const AnimatorTransition& t : layer.transitions) {
      for (const std::string* name : {&t.from, &t.to}) {
        // The address tells which end is being checked: an empty from stands for any state, while
        // an empty to gets no such exemption.
        bool known = name->empty() && name == &t.from;
        for (const AnimatorState& s : layer.states) known = known || s.name == *name;
        if (!known) {
          logWarning(str("Animator of ", gameObject().name(), ": transition names no state \"",
                         *name, "\" in ", layer.name));
        }
      }
      for (const AnimatorCondition& c : t.conditions) {
        if (controller_->findParameter(c.parameter) < 0) {
          logWarning(str("Animator of ", gameObject().name(), ": transition tests no parameter \"",
                         c.parameter, "\""));
        }
      }
    }
  }
}

void Animator::reset() {
  layers_.clear();
  parameters_.clear();
  if (!controller_) return;
  for (const AnimatorParameter& p : controller_->parameters) parameters_.push_back(p.defaultValue);
  for (int l = 0; l < static_cast<int>(controller_->layers.size()); ++l) {
    const AnimatorLayer& layer = controller_->layers[l];
    LayerRun run;
    if (!layer.states.empty()) {
      // No default name and a name that is not found both lead to the first state.
      int index = layer.defaultState.empty() ? 0 : indexOf(layer, layer.defaultState);
      run.current = index < 0 ? 0 : index;
    }
    layers_.push_back(run);
  }
}

void Animator::onEnable() {
  // The first enable resets whatever keepAnimatorStateOnDisable says, so parameters set before it
  // return to their defaults.
  if (!keepAnimatorStateOnDisable || !initialised_) reset();
  initialised_ = true;
}

// ---- Playing states ----

void Animator::play(std::string_view stateName, int layer, float normalizedTime) {
  Located at = locate(stringToHash(stateName), layer);
  if (at.state < 0) {
    logWarning(str("Animator of ", gameObject().name(), ": no state \"", stateName, "\" to play"));
    return;
  }
  enter(at, normalizedTime);
}

void Animator::play(int stateHash, int layer, float normalizedTime) {
  Located at = locate(stateHash, layer);
  if (at.state < 0) {
    logWarning(
        str("Animator of ", gameObject().name(), ": no state with id ", stateHash, " to play"));
    return;
  }
  enter(at, normalizedTime);
}

void Animator::crossFade(std::string_view stateName, float duration, int layer,
                         float normalizedTime) {
  Located at = locate(stringToHash(stateName), layer);
  if (at.state < 0) {
    logWarning(str("Animator of ", gameObject().name(), ": no state \"", stateName,
                   "\" to cross-fade to"));
    return;
  }
  fadeInto(at, duration, normalizedTime);
}

void Animator::crossFade(int stateHash, float duration, int layer, float normalizedTime) {
  Located at = locate(stateHash, layer);
  if (at.state < 0) {
    logWarning(str("Animator of ", gameObject().name(), ": no state with id ", stateHash,
                   " to cross-fade to"));
    return;
  }
  fadeInto(at, duration, normalizedTime);
}

Animator::Located Animator::locate(int hash, int layer) const {
  // A negative layer searches all of them in order and the first match wins. With "Run" in layers
  // "Base" and "Upper", the short name finds the one in "Base"; "Upper.Run" reaches the other.
  for (int l = 0; l < static_cast<int>(ids_.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    for (int s = 0; s < static_cast<int>(ids_[l].size()); ++s) {
      if (ids_[l][s].shortHash == hash || ids_[l][s].fullHash == hash) return {l, s};
    }
  }
  return {};
}

void Animator::enter(Located at, float normalizedTime) {
  LayerRun& run = layers_[at.layer];
  // A non-finite normalizedTime means no time was asked for. Playing the state that already runs
  // alone then leaves its time untouched, while a switch, or a play that cuts off a fade, starts
  // at 0.
  bool continuing = run.current == at.state && run.next < 0;
  run.current = at.state;
  run.next = -1;
  if (std::isfinite(normalizedTime)) {
    run.time = normalizedTime * stateLength(at.layer, at.state);
  } else if (!continuing) {
    run.time = 0.0f;
  }
}

void Animator::fadeInto(Located at, float duration, float normalizedTime) {
  LayerRun& run = layers_[at.layer];
  // With nothing to fade from, or no time to do it in, this is a plain switch.
  if (duration <= 0.0f || run.current < 0) {
    enter(at, normalizedTime);
    return;
  }
  if (run.next >= 0) {  // a fade in flight: take its target as the new start
    run.current = run.next;
    run.time = run.nextTime;
    run.next = -1;
  }
  // Checked after the fade in flight has been settled, so asking again for that fade's target ends
  // the fade and stays there. A state cannot fade into itself; at most its time moves.
  if (run.current == at.state) {
    if (std::isfinite(normalizedTime)) run.time = normalizedTime * stateLength(at.layer, at.state);
    return;
  }
  run.next = at.state;
  run.nextTime =
      std::isfinite(normalizedTime) ? normalizedTime * stateLength(at.layer, at.state) : 0.0f;
  run.fadeDuration = duration;
  run.fadeElapsed = 0.0f;
}

// ---- Parameters ----

int Animator::parameter(std::string_view name, const char* operation) const {
  // Without a controller each name is unknown. The index also fits parameters_, which reset()
  // fills in the controller's order.
  int index = controller_ ? controller_->findParameter(name) : -1;
  if (index < 0) {
    logWarning(
        str("Animator of ", gameObject().name(), ": no parameter \"", name, "\" to ", operation));
  }
  return index;
}

void Animator::setBool(std::string_view name, bool value) {
  int i = parameter(name, "set");
  if (i >= 0) parameters_[i] = value ? 1.0f : 0.0f;
}

void Animator::setFloat(std::string_view name, float value) {
  int i = parameter(name, "set");
  if (i >= 0) parameters_[i] = value;
}

void Animator::setInteger(std::string_view name, int value) {
  int i = parameter(name, "set");
  // All parameter types share float storage, which is exact for whole numbers up to 16777216;
  // larger ones may be rounded.
  if (i >= 0) parameters_[i] = static_cast<float>(value);
}

void Animator::setTrigger(std::string_view name) {
  // A trigger is stored as a bool that stays set until a transition testing it fires or
  // resetTrigger() clears it.
  setBool(name, true);
}

void Animator::resetTrigger(std::string_view name) {
  setBool(name, false);
}

bool Animator::getBool(std::string_view name) const {
  int i = parameter(name, "read");
  return i >= 0 && parameters_[i] != 0.0f;
}

float Animator::getFloat(std::string_view name) const {
  int i = parameter(name, "read");
  return i >= 0 ? parameters_[i] : 0.0f;
}

int Animator::getInteger(std::string_view name) const {
  int i = parameter(name, "read");
  // The cast drops the fraction: 2.9 reads as 2.
  return i >= 0 ? static_cast<int>(parameters_[i]) : 0;
}

// ---- Queries ----

const AnimatorState* Animator::stateAt(int layer, int index) const {
  // Index -1 and a missing controller both give null, so callers can pass a layer's current state
  // without checking it first.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(controller_->layers.size())) {
    return nullptr;
  }
  const auto& states = controller_->layers[layer].states;
  return index >= 0 && index < static_cast<int>(states.size()) ? &states[index] : nullptr;
}

float Animator::stateLength(int layer, int index) const {
  const AnimatorState* s = stateAt(layer, index);
  // Never 0, so callers can divide by it. A state with no clip, or an empty one, counts as 1 s
  // long, which makes its normalized time equal to seconds.
  return s && s->clip && s->clip->length() > 0.0f ? s->clip->length() : 1.0f;
}

const std::string& Animator::currentStateName(int layer) const {
  if (layer < 0 || layer >= layerCount()) return kNoState;
  const AnimatorState* s = stateAt(layer, layers_[layer].current);
  return s ? s->name : kNoState;
}

bool Animator::isInState(std::string_view stateName, int layer) const {
  return isInState(stringToHash(stateName), layer);
}

bool Animator::isInState(int stateHash, int layer) const {
  if (layer < 0 || layer >= layerCount()) return false;
  int current = layers_[layer].current;
  if (current < 0) return false;
  // During a fade the current state is still the one being left; the target matches only once the
  // fade is over.
  const StateIds& ids = ids_[layer][current];
  return ids.shortHash == stateHash || ids.fullHash == stateHash;
}

float Animator::currentNormalizedTime(int layer) const {
  if (layer < 0 || layer >= layerCount() || layers_[layer].current < 0) return 0.0f;
  // Time is not wrapped for looping states: 5 s into a 2 s clip gives 2.5.
  return layers_[layer].time / stateLength(layer, layers_[layer].current);
}

bool Animator::isInTransition(int layer) const {
  return layer >= 0 && layer < layerCount() && layers_[layer].next >= 0;
}

const std::string& Animator::nextStateName(int layer) const {
  if (!isInTransition(layer)) return kNoState;
  // next is set only from an index found in this layer, so stateAt() cannot give null here.
  return stateAt(layer, layers_[layer].next)->name;
}

// ---- The frame ----

void Animator::update() {
  if (!controller_) return;
  float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                            : Time::deltaTime();
  // The component's speed scales fades as well as clip time: at speed 2 a 0.5 s fade takes 0.25 s.
  // A state's own speed affects its clip time alone.
  dt *= speed;
  for (int l = 0; l < layerCount(); ++l) advance(l, dt);
  evaluate();
}

void Animator::advance(int layer, float deltaTime) {
  LayerRun& run = layers_[layer];
  const AnimatorState* current = stateAt(layer, run.current);
  if (!current) return;
  run.time += deltaTime * current->speed;
  // Transitions are tested only while no fade runs, and after the time has moved, so exit times
  // see this frame's value. A fade in flight can be cut short by a play or cross-fade call, but
  // not by a transition.
  if (run.next < 0) {
    tryTransitions(layer);
    return;
  }
  // Both states keep running during a fade, each at its own speed, so the target carries its time
  // over when it becomes current.
  run.nextTime += deltaTime * stateAt(layer, run.next)->speed;
  run.fadeElapsed += deltaTime;
  if (run.fadeElapsed >= run.fadeDuration) {
    run.current = run.next;
    run.time = run.nextTime;
    run.next = -1;
  }
}

bool Animator::tryTransitions(int layer) {
  const AnimatorLayer& def = controller_->layers[layer];
  const std::string& currentName = def.states[layers_[layer].current].name;
  // Transitions from any state are looked at first, as they usually interrupt.
  for (bool fromAny : {true, false}) {
    for (const AnimatorTransition& t : def.transitions) {
      if (fromAny != t.from.empty()) continue;
      if (!fromAny && t.from != currentName) continue;
      // With neither a condition nor an exit time nothing would hold it back, so such a transition
      // is never taken.
      if (t.conditions.empty() && t.exitTime < 0.0f) continue;
      int target = indexOf(def, t.to);
      // An any-state transition into the current state would set its time back to 0 every frame
      // for as long as the conditions hold.
      if (target < 0 || (fromAny && target == layers_[layer].current)) continue;
      // The unwrapped time is compared: an exit time of 0.75 on a 2 s clip opens at 1.5 s and
      // stays open through later loops.
      if (t.exitTime >= 0.0f && currentNormalizedTime(layer) < t.exitTime) continue;
      if (!conditionsHold(t)) continue;
      // Done only once every other test has passed, so a trigger set early waits for the exit time
      // instead of being lost.
      consumeTriggers(t);
      fadeInto({layer, target}, t.duration, 0.0f);
      return true;
    }
  }
  return false;
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
  // All conditions must hold. An empty list passes, which leaves the decision to the exit time.
  for (const AnimatorCondition& c : t.conditions) {
    int i = controller_->findParameter(c.parameter);
    if (i < 0) return false;
    float v = parameters_[i];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v != 0.0f;
        break;
      case AnimatorConditionMode::IfNot:
        holds = v == 0.0f;
        break;
      case AnimatorConditionMode::Greater:
        holds = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        holds = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v != c.threshold;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

void Animator::consumeTriggers(const AnimatorTransition& t) {
  for (const AnimatorCondition& c : t.conditions) {
    int i = controller_->findParameter(c.parameter);
    // Bools and numbers keep their values; only triggers are used up by the transition they let
    // through.
    if (i >= 0 && controller_->parameters[i].type == AnimatorParameterType::Trigger) {
      parameters_[i] = 0.0f;
    }
  }
}

void Animator::evaluate() {
  samples_.clear();
  for (int l = 0; l < layerCount(); ++l) {
    const LayerRun& run = layers_[l];
    // The first layer is the base and always counts in full; its own weight is not read.
    float layerWeight = l == 0 ? 1.0f : mathf::clamp01(controller_->layers[l].weight);
    float fade = run.next >= 0 && run.fadeDuration > 0.0f
                     ? mathf::clamp01(run.fadeElapsed / run.fadeDuration)
                     : 0.0f;
    // The two shares add up to the layer's weight. With weight 0.5, 0.1 s into a 0.4 s fade, the
    // current state gets 0.375 and the next one 0.125.
    addSample(l, run.current, run.time, layerWeight * (1.0f - fade));
    if (run.next >= 0) addSample(l, run.next, run.nextTime, layerWeight * fade);
  }
  if (!samples_.empty()) blender_.apply(gameObject(), samples_);
}

void Animator::addSample(int layer, int state, float time, float weight) {
  const AnimatorState* s = stateAt(layer, state);
  // A state with no clip adds no sample but still has its share, so during a fade the other
  // state's weight is not raised to make up for it.
  if (!s || !s->clip || weight <= 0.0f) return;
  float length = s->clip->length();
  float t = 0.0f;
  // A state that does not loop holds its last pose past the end until something moves the layer
  // on.
  if (length > 0.0f) t = s->loop ? mathf::repeat(time, length) : mathf::clamp(time, 0.0f, length);
  // The pointer stays good because bindings_ is rebuilt only in setController().
  samples_.push_back({&bindings_[layer][state], t, layer, weight});
}

}  // namespace engine
