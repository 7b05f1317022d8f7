/*
 * Builds a ragdoll in two passes over the bone list: first a collider and a body on each usable
 * bone, then the joints between those bodies. The passes share a list of the bones that were
 * accepted, which also decides whether a parent counts. The common starting velocity is given
 * last, once everything is connected.
 */
#include "platform/physics/ragdoll.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/rigidbody.h"

namespace engine {

namespace {

// Reads only the fields of the chosen shape; a box ignores radius, height and direction.
void addShape(const RagdollBone& b) {
  if (b.shape == BoneShape::Box) {
    auto* box = b.bone->addComponent<BoxCollider>();
    box->setSize(b.size);
    box->setCenter(b.center);
    return;
  }
  auto* capsule = b.bone->addComponent<CapsuleCollider>();
  capsule->setRadius(b.radius);
  capsule->setHeight(b.height);
  capsule->setDirection(b.direction);
  capsule->setCenter(b.center);
}

Joint* addJoint(const RagdollBone& b, Rigidbody& parent) {
  if (b.joint == BoneJoint::Hinge) {
    auto* hinge = b.bone->addComponent<HingeJoint>();
    hinge->setAxis(b.axis);
    hinge->setLimits(b.hinge);
    // A hinge takes its limits from b.hinge alone, and they are switched on explicitly; the twist
    // and swing fields serve only the other branch.
    hinge->setUseLimits(true);
    hinge->setConnectedBody(&parent);
    return hinge;
  }
  auto* joint = b.bone->addComponent<CharacterJoint>();
  joint->setAxis(b.axis);
  joint->setSwingAxis(b.swingAxis);
  joint->setTwistLimits(b.lowTwist, b.highTwist);
  joint->setSwing1Limit(b.swing1);
  joint->setSwing2Limit(b.swing2);
  joint->setConnectedBody(&parent);
  return joint;
}

}  // namespace

Ragdoll buildRagdoll(const std::vector<RagdollBone>& bones, const Vec3& velocity) {
  Ragdoll ragdoll;
  // Points into the caller's list, which must stay unchanged during the call.
  std::vector<const RagdollBone*> built;
  for (const RagdollBone& b : bones) {
    if (!b.bone) {
      logError("Ragdoll: a bone has no object; it is left out");
      continue;
    }
    addShape(b);
    Rigidbody* body = b.bone->getComponent<Rigidbody>();
    if (!body) body = b.bone->addComponent<Rigidbody>();
    body->setMass(b.mass);
    // Left-out bones leave no gap, so positions can shift against the input list. Joints have
    // their own numbering: three bones with one root give three bodies and two joints.
    ragdoll.bodies.push_back(body);
    built.push_back(&b);
  }
  // Joints once every body is there, so a parent listed after its child is found too.
  for (const RagdollBone* b : built) {
    if (!b->parent) continue;
    // A parent outside the list is refused even if it has a body of its own, so the ragdoll is
    // never tied to a foreign object.
    bool listed = std::any_of(built.begin(), built.end(),
                              [&](const RagdollBone* other) { return other->bone == b->parent; });
    Rigidbody* parent = listed ? b->parent->getComponent<Rigidbody>() : nullptr;
    if (!parent) {
      logError(str("Ragdoll: the parent of \"", b->bone->name(),
                   "\" is not one of its bones; it hangs from nothing"));
      continue;
    }
    ragdoll.joints.push_back(addJoint(*b, *parent));
  }
  for (Rigidbody* body : ragdoll.bodies) body->setVelocity(velocity);
  return ragdoll;
}

}  // namespace engine
