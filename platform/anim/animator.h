// State-machine animation on an object: runs an AnimatorController's states, transitions and
// parameters and writes the clips' poses.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/animator_controller.h"
#include "platform/anim/pose_blender.h"
#include "platform/core/component.h"

namespace engine {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
 public:
  // Same slot as Animation: after the game's updates, before its late updates.
  static constexpr int kExecutionOrder = 10000;
  // As a normalised time: start from the beginning, or carry on if the state already plays.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  float speed = 1.0f;  // multiplies every state's speed
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
  // Off: every enable starts again from the default states with default parameters.
  bool keepAnimatorStateOnDisable = false;

  // The id of a state name, either short ("Idle") or with its layer ("Base Layer.Idle").
  static int stringToHash(std::string_view name);

  // Starts every layer in its default state. The controller must not change once given.
  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }
  int layerCount() const { return static_cast<int>(layers_.size()); }

  // Switches a layer (-1: the first layer that has the state) to a state at once. An unknown
  // state logs one line and changes nothing.
  void play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
  void play(int stateHash, int layer = -1, float normalizedTime = kKeepTime);
  // Blends from the current state into another over `duration` seconds.
  void crossFade(std::string_view stateName, float duration, int layer = -1,
                 float normalizedTime = kKeepTime);
  void crossFade(int stateHash, float duration, int layer = -1, float normalizedTime = kKeepTime);

  // Parameters; an unknown name logs one line (getters then answer 0 / false).
  void setBool(std::string_view name, bool value);
  void setFloat(std::string_view name, float value);
  void setInteger(std::string_view name, int value);
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool getBool(std::string_view name) const;
  float getFloat(std::string_view name) const;
  int getInteger(std::string_view name) const;

  // The state a layer is in ("" when none); during a transition, the one it leaves.
  const std::string& currentStateName(int layer = 0) const;
  bool isInState(std::string_view stateName, int layer = 0) const;
  bool isInState(int stateHash, int layer = 0) const;
  float currentNormalizedTime(int layer = 0) const;
  bool isInTransition(int layer = 0) const;
  const std::string& nextStateName(int layer = 0) const;  // "" outside a transition

  void onEnable() override;
  void update() override;

 private:
  struct LayerRun {
    int current = -1;
    float time = 0.0f;  // seconds of state time (speed applied)
    int next = -1;
    float nextTime = 0.0f;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
  };
  struct StateIds {
    int shortHash;
    int fullHash;
  };
  struct Located {
    int layer = -1;
    int state = -1;
  };

  const AnimatorState* stateAt(int layer, int index) const;
  float stateLength(int layer, int index) const;
  Located locate(int hash, int layer) const;
  void enter(Located at, float normalizedTime);
  void fadeInto(Located at, float duration, float normalizedTime);
  void reset();
  void advance(int layer, float deltaTime);
  bool tryTransitions(int layer);
  bool conditionsHold(const AnimatorTransition& t) const;
  void consumeTriggers(const AnimatorTransition& t);
  int parameter(std::string_view name, const char* operation) const;
  void evaluate();
  void addSample(int layer, int state, float time, float weight);
  void validate() const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerRun> layers_;
  std::vector<float> parameters_;
  std::vector<std::vector<PoseBlender::Binding>> bindings_;  // [layer][state]
  std::vector<std::vector<StateIds>> ids_;                   // [layer][state]
  bool initialised_ = false;
  PoseBlender blender_;
  std::vector<PoseBlender::Sample> samples_;  // scratch
};

}  // namespace engine
