/*
 * Writes the climbing state into the player's walker on stay callbacks and undoes it on exit.
 */
#include "world/ladder.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"

void Ladder::awake() {
  player_.tryResolve();
}

void Ladder::onTriggerStay(engine::Collider& other) {
  if (!other.compareTag("Player") || !player_.resolve("Ladder")) return;
  FPSRigidBodyWalker* walker = player_.walker();
  if (!walker) return;
  walker->climbing = true;
  if (!playClimbingAudio) walker->noClimbingSfx = true;
  const InputControl* input = player_.input();
  // With crouch held and inputY within 0.1 of zero, crouchState is cleared while the player is on
  // the ladder.
  if (input && std::fabs(walker->inputY) < 0.1f && input->crouchHold) walker->crouchState = false;
}

void Ladder::onTriggerExit(engine::Collider& other) {
  if (!other.compareTag("Player") || !player_.resolve("Ladder")) return;
  FPSRigidBodyWalker* walker = player_.walker();
  if (!walker) return;
  walker->climbing = false;
  // Lies ahead of the current time: leaving at 10 s stores 10.25.
  walker->landStartTime = engine::Time::time() + kLandPause;
  walker->jumpBtn = false;
  walker->noClimbingSfx = false;
}
