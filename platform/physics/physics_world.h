// The physics world: an engine module that steps Bullet inside every fixed step, keeps the
// colliders and bodies of the scene and answers the queries of the Physics facade.
// Not thread-safe: query and step from the main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

class btDiscreteDynamicsWorld;

namespace engine {

namespace physics_detail {
class WorldImpl;
}

struct PhysicsSettings {
  Vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
  bool queriesHitTriggers = true;
};

class PhysicsWorld final : public EngineModule {
 public:
  explicit PhysicsWorld(PhysicsSettings settings = {});
  ~PhysicsWorld() override;

  // The running engine's world, or null (one log line) when it has none.
  static PhysicsWorld* current();

  void fixedStep(Engine& engine) override;
  void sceneUnloading(Engine& engine) override;
  void sceneLoaded(Engine& engine) override;
  // One step of `seconds` outside the engine's loop (tools and benchmarks).
  void step(float seconds);

  bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit, float maxDistance,
               int layerMask, QueryTriggerInteraction triggers);
  std::vector<RaycastHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                     int layerMask, QueryTriggerInteraction triggers);
  bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit* hit,
                  float maxDistance, int layerMask, QueryTriggerInteraction triggers);
  bool capsuleCast(const Vec3& point1, const Vec3& point2, float radius, const Vec3& direction,
                   RaycastHit* hit, float maxDistance, int layerMask,
                   QueryTriggerInteraction triggers);
  bool checkCapsule(const Vec3& start, const Vec3& end, float radius, int layerMask,
                    QueryTriggerInteraction triggers);
  std::vector<Collider*> overlapSphere(const Vec3& position, float radius, int layerMask,
                                       QueryTriggerInteraction triggers);

  void ignoreLayerCollision(int layer1, int layer2, bool ignore);
  bool layersCollide(int layer1, int layer2) const;
  // Bit i set: layer i collides with `layer`.
  int collisionMask(int layer) const;
  Vec3 gravity() const;
  void setGravity(const Vec3& gravity);
  bool queriesHitTriggers() const;
  void setQueriesHitTriggers(bool hit);
  void syncTransforms();

  int colliderCount() const;  // registered colliders
  int bodyCount() const;      // registered rigid bodies

  // The Bullet world underneath, for benchmarks and tools; game code never needs it.
  btDiscreteDynamicsWorld* bulletWorld();
  physics_detail::WorldImpl& impl() { return *impl_; }

 private:
  std::unique_ptr<physics_detail::WorldImpl> impl_;
};

}  // namespace engine
