// Step and landing sounds of the player by what the ground is made of (its tag).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class AudioClip;
class GameObject;
class Transform;
}  // namespace engine

class FPSRigidBodyWalker;

class Footsteps : public engine::Component {
 public:
  using Clips = std::vector<engine::AudioClip*>;

  std::string materialType;                   // the ground's tag, set by the walker
  engine::AudioClip* footStepClip = nullptr;  // the last step played
  float volumeAmt = 1;
  Clips dirtSteps, woodSteps, metalSteps, stoneSteps, waterSounds, climbSounds, proneSteps;
  float dirtStepVol = 1, woodStepVol = 1, metalStepVol = 1, stoneStepVol = 1, waterSoundVol = 1,
        climbSoundVol = 1, proneStepVol = 1;
  engine::AudioClip* dirtLand = nullptr;
  engine::AudioClip* metalLand = nullptr;
  engine::AudioClip* woodLand = nullptr;
  engine::AudioClip* waterLand = nullptr;
  engine::AudioClip* stoneLand = nullptr;
  engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
  engine::Ref<engine::GameObject> playerObj;

  void awake() override;
  // One step sound (called by the head bob at each step).
  void FootstepSfx();

  static void describe(engine::Methods<Footsteps>& m);

 private:
  // A random clip of the list into footStepClip (an empty list keeps the last one).
  void pick(const Clips& clips, float volume);
};
