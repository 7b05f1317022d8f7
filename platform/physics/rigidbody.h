// A simulated (or kinematic) body: mass, drag, gravity, forces and velocities. Its shape is the
// solid box, sphere and capsule colliders on its own object. A simulated body writes its pose
// back to the transform after every fixed step; a kinematic one follows the transform.
#pragma once

#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/mathf.h"

class btRigidBody;

namespace engine {

class PhysicsWorld;

namespace physics_detail {
struct Record;
class WorldImpl;
}  // namespace physics_detail

// How addForce and friends read their vector.
enum class ForceMode {
  Force,           // newtons, over the next step
  Acceleration,    // m/s², over the next step, whatever the mass
  Impulse,         // N·s, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

// Axes a body may not move or turn along (world axes).
enum RigidbodyConstraints : std::uint32_t {
  kConstraintsNone = 0,
  kFreezePositionX = 1u << 1,
  kFreezePositionY = 1u << 2,
  kFreezePositionZ = 1u << 3,
  kFreezeRotationX = 1u << 4,
  kFreezeRotationY = 1u << 5,
  kFreezeRotationZ = 1u << 6,
  kFreezePosition = kFreezePositionX | kFreezePositionY | kFreezePositionZ,
  kFreezeRotation = kFreezeRotationX | kFreezeRotationY | kFreezeRotationZ,
  kFreezeAll = kFreezePosition | kFreezeRotation,
};

class Rigidbody final : public Component {
 public:
  ~Rigidbody() override;

  void onEnable() override;
  void onDisable() override;

  float mass() const { return mass_; }
  void setMass(float kilograms);  // clamped to at least 1e-4
  // Linear and angular drag: each step the velocity shrinks by the factor (1 - drag * step).
  float drag() const { return drag_; }
  void setDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool use);
  // A kinematic body ignores forces and follows its transform; others bounce off it.
  bool isKinematic() const { return isKinematic_; }
  void setIsKinematic(bool kinematic);
  bool freezeRotation() const { return (constraints_ & kFreezeRotation) == kFreezeRotation; }
  void setFreezeRotation(bool freeze);
  std::uint32_t constraints() const { return constraints_; }
  void setConstraints(std::uint32_t constraints);
  // Radians per second; a spinning body is slowed to this (default 7).
  float maxAngularVelocity() const { return maxAngularVelocity_; }
  void setMaxAngularVelocity(float radiansPerSecond);

  Vec3 velocity() const;  // m/s
  void setVelocity(const Vec3& velocity);
  Vec3 angularVelocity() const;  // radians per second, world axes
  void setAngularVelocity(const Vec3& velocity);
  // Velocity of a world point moving with the body.
  Vec3 getPointVelocity(const Vec3& worldPoint) const;

  // Pose of the body (the object's origin), as physics has it.
  Vec3 position() const;
  Quat rotation() const;
  Vec3 worldCenterOfMass() const;
  // Moves the body (and its transform) at once; a kinematic body pushes others on its way.
  void movePosition(const Vec3& position);
  void moveRotation(const Quat& rotation);

  void addForce(const Vec3& force, ForceMode mode = ForceMode::Force);
  void addRelativeForce(const Vec3& localForce, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(const Vec3& force, const Vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void addTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
  void addRelativeTorque(const Vec3& localTorque, ForceMode mode = ForceMode::Force);
  // Pushes away from `center`, weaker with distance (none beyond `radius`; radius 0: full
  // force anywhere). A positive `upwardsModifier` lowers the centre by that much, lifting bodies.
  void addExplosionForce(float force, const Vec3& center, float radius,
                         float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

  // A body at rest is put to sleep by the world; touching it or pushing it wakes it.
  bool isSleeping() const;
  void sleep();
  void wakeUp();

  // The Bullet body while registered (joints and tools); null otherwise.
  btRigidBody* bulletBody() const;

 private:
  friend class physics_detail::WorldImpl;

  void applyState();  // pushes the settings above into the Bullet body
  PhysicsWorld* world() const;

  physics_detail::Record* record_ = nullptr;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  std::uint32_t constraints_ = kConstraintsNone;
  float maxAngularVelocity_ = 7.0f;
  Vec3 velocity_{0.0f};  // kept while not registered
  Vec3 angularVelocity_{0.0f};
};

}  // namespace engine
