/*
 * Holds the walker in a climbing state and lifts the body for as long as stay callbacks arrive,
 * then ends the climb and disables the box on exit.
 */
#include "world/edge_climb_trigger.h"

#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "player/fps_rigid_body_walker.h"

void EdgeClimbTrigger::awake() {
  player_.tryResolve();
}

void EdgeClimbTrigger::onTriggerStay(engine::Collider& other) {
  if (!other.compareTag("Player") || !player_.resolve("EdgeClimbTrigger")) return;
  engine::GameObject* body = player_.player();
  FPSRigidBodyWalker* walker = player_.walker();
  if (!walker || !body) return;
  if (auto* rb = body->getComponent<engine::Rigidbody>()) {
    // VelocityChange ignores mass and the gain adds up: ten calls at 0.3 give 3 m/s before
    // gravity.
    rb->addForce({0, upwardPullForce, 0}, engine::ForceMode::VelocityChange);
  }
  walker->climbing = true;
  walker->noClimbingSfx = true;
  walker->inputY = 1;
  walker->grounded = true;
  walker->jumpBtn = false;
}

void EdgeClimbTrigger::onTriggerExit(engine::Collider& other) {
  if (!other.compareTag("Player") || !player_.resolve("EdgeClimbTrigger")) return;
  if (FPSRigidBodyWalker* walker = player_.walker()) {
    walker->climbing = false;
    walker->noClimbingSfx = false;
  }
  // Without this the box would pull again on the next entry.
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
}
