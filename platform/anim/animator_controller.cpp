/*
 * Builds the layers, states, transitions and parameters that an Animator plays. States and
 * transitions reach their layer through layerAt, which creates what is missing. Everything sits in
 * plain vectors, so a returned reference may dangle after the next addition to the same list.
 */
#include "platform/anim/animator_controller.h"

namespace engine {

AnimatorLayer& AnimatorController::baseLayer() {
  if (layers.empty()) layers.emplace_back();
  return layers.front();
}

AnimatorLayer& AnimatorController::addLayer(std::string name, float weight) {
  // On an empty controller the base layer comes first, so the added layer gets index 1 and never
  // takes the base layer's place.
  baseLayer();
  AnimatorLayer& layer = layers.emplace_back();
  layer.name = std::move(name);
  layer.weight = weight;
  return layer;
}

AnimatorState& AnimatorController::addState(std::string name,
                                            std::shared_ptr<const AnimationClip> clip, float speed,
                                            bool loop, int layer) {
  return layerAt(layer).states.emplace_back(
      AnimatorState{std::move(name), std::move(clip), speed, loop});
}

AnimatorTransition& AnimatorController::addTransition(std::string from, std::string to,
                                                      std::vector<AnimatorCondition> conditions,
                                                      float duration, int layer) {
  AnimatorTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  t.conditions = std::move(conditions);
  t.duration = duration;
  return layerAt(layer).transitions.emplace_back(std::move(t));
}

AnimatorLayer& AnimatorController::layerAt(int index) {
  baseLayer();
  if (index < 0) index = 0;
  // With only the base layer present, index 2 adds "Layer 1" and then "Layer 2".
  while (static_cast<int>(layers.size()) <= index) {
    addLayer("Layer " + std::to_string(layers.size()));
  }
  return layers[index];
}

void AnimatorController::addParameter(std::string name, AnimatorParameterType type,
                                      float defaultValue) {
  parameters.push_back({std::move(name), type, defaultValue});
}

int AnimatorController::findParameter(std::string_view name) const {
  // The first match wins, so a later parameter of the same name can't be reached by name.
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
