// Turns a list of bone objects into a ragdoll: each bone gets a capsule or box collider and a
// rigid body, each bone with a parent a joint to the parent's body with limits, and every body
// starts at the given velocity. Build it on the bones' rest pose (a template), then copy the
// dying pose onto the bones: the joints' limits count from the pose they were built on.
#pragma once

#include <vector>

#include "platform/core/mathf.h"
#include "platform/physics/hinge_joint.h"

namespace engine {

class GameObject;
class Joint;
class Rigidbody;

enum class BoneShape { Capsule, Box };
enum class BoneJoint { Character, Hinge };  // how a bone hangs from its parent

struct RagdollBone {
  GameObject* bone = nullptr;
  GameObject* parent = nullptr;  // the bone it hangs from, listed too; null for the root
  BoneShape shape = BoneShape::Capsule;
  Vec3 center{0.0f};    // of the shape, bone-local metres
  float radius = 0.1f;  // capsule
  float height = 0.4f;  // capsule, end to end
  int direction = 1;    // capsule axis, bone-local: 0 X, 1 Y, 2 Z
  Vec3 size{0.2f};      // box
  float mass = 5.0f;    // kilograms
  // The joint sits at the bone's origin.
  BoneJoint joint = BoneJoint::Character;
  Vec3 axis{1.0f, 0.0f, 0.0f};       // twist (character) or hinge axis, bone-local
  Vec3 swingAxis{0.0f, 1.0f, 0.0f};  // character
  float lowTwist = -20.0f;           // degrees (character)
  float highTwist = 20.0f;
  float swing1 = 30.0f;
  float swing2 = 30.0f;
  JointLimits hinge{-90.0f, 0.0f};  // degrees (hinge)
};

// What was built, in the list's order (pointers live as long as the bones do).
struct Ragdoll {
  std::vector<Rigidbody*> bodies;  // one per bone
  std::vector<Joint*> joints;      // one per bone with a parent
};

// A bone without an object, or whose parent is not in the list, is skipped or left without a
// joint, with one log line each. A bone that already has a body keeps it (its mass is set).
Ragdoll buildRagdoll(const std::vector<RagdollBone>& bones, const Vec3& velocity);

}  // namespace engine
