// The shared description an Animator runs: layers of named clip states, transitions, parameters.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animation_clip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultValue = 0.0f;  // bools and triggers: 0 or 1
};

enum class AnimatorConditionMode {
  If,        // bool or trigger set
  IfNot,     // bool clear
  Greater,   // float or int above the threshold
  Less,      // float or int below the threshold
  Equals,    // int equal to the threshold
  NotEqual,  // int different from the threshold
};

struct AnimatorCondition {
  std::string parameter;
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0.0f;
};

// One state: a clip played at a speed, looping or holding its last pose. A state without a
// clip lasts one second and writes nothing.
struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;
  float speed = 1.0f;
  bool loop = true;
};

// Leaves `from` ("" = any state but `to`) for `to` over `duration` seconds once every
// condition holds and, when exitTime >= 0, the normalised time has reached it. A transition
// needs at least one condition or an exit time. A trigger it tests is used up when it fires.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.25f;
  float exitTime = -1.0f;
};

struct AnimatorLayer {
  std::string name = "Base Layer";
  float weight = 1.0f;  // 0..1; the base layer always counts as 1
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // "" = the first state
};

class AnimatorController {
 public:
  std::vector<AnimatorLayer> layers;
  std::vector<AnimatorParameter> parameters;

  // The base layer, created when missing.
  AnimatorLayer& baseLayer();
  AnimatorLayer& addLayer(std::string name, float weight = 1.0f);
  AnimatorState& addState(std::string name, std::shared_ptr<const AnimationClip> clip,
                          float speed = 1.0f, bool loop = true, int layer = 0);
  AnimatorTransition& addTransition(std::string from, std::string to,
                                    std::vector<AnimatorCondition> conditions,
                                    float duration = 0.25f, int layer = 0);
  void addParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);

  int findParameter(std::string_view name) const;  // -1 when absent

 private:
  AnimatorLayer& layerAt(int index);  // grows the list up to index
};

}  // namespace engine
