/*
 * Picks a clip and a volume for one step from the walker's state and plays it. Prone, climbing and
 * water are tested before the ground's material, so crawling through water sounds prone. The
 * choice stays in footStepClip between calls, which is why an empty list replays the last clip at
 * the new volume.
 */
#include "player/footsteps.h"

#include "game/sound_rule.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/render/camera.h"
#include "player/fps_rigid_body_walker.h"

void Footsteps::describe(engine::Methods<Footsteps>& m) {
  m.message("FootstepSfx", &Footsteps::FootstepSfx);
}

void Footsteps::awake() {
  if (!playerObj) playerObj = &gameObject();
  if (!FPSWalkerComponent) FPSWalkerComponent = getComponent<FPSRigidBodyWalker>();
}

void Footsteps::pick(const Clips& clips, float volume) {
  volumeAmt = volume;
  if (clips.empty()) return;
  footStepClip =
      clips[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(clips.size())))];
}

void Footsteps::FootstepSfx() {
  const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  if (!walker) return;
  if (walker->prone) {
    pick(proneSteps, proneStepVol);
  } else if (walker->climbing) {
    pick(climbSounds, climbSoundVol);
  } else if (walker->inWater) {
    pick(waterSounds, waterSoundVol);
  } else if (walker->grounded && engine::Time::time() > walker->landStartTime + 0.3f) {
    if (materialType == "Wood") {
      pick(woodSteps, woodStepVol);
    } else if (materialType == "Metal") {
      pick(metalSteps, metalStepVol);
    } else if (materialType == "Dirt") {
      pick(dirtSteps, dirtStepVol);
    } else if (materialType == "Stone") {
      pick(stoneSteps, stoneStepVol);
    } else {
      pick(dirtSteps, dirtStepVol);
    }
  } else {
    // In the air, or within 0.3 s of landing. Without this return the clip left from the last step
    // would sound again.
    return;
  }
  if (!footStepClip || !SoundRule::effectsOn()) return;
  engine::Camera* cam = engine::Camera::main();
  // Steps sound at the camera rather than at the feet; without a main camera the component's own
  // position serves.
  engine::Vec3 at = cam ? cam->transform().position() : transform().position();
  if (auto* source = engine::AudioSource::playClipAtPoint(footStepClip, at, volumeAmt)) {
    source->spatialBlend = 1;
  }
}
