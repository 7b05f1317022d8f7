/*
 * Turns the public physics calls into calls on one WorldImpl, which owns the Bullet simulation and
 * does the stepping and searching. Casts pass through prepare() for a unit direction and a finite
 * length, are packed into a filter (and a shape when they have volume), and have their hits
 * converted to RaycastHit on the way out. A process-wide cache remembers the last engine and world
 * found and which engine was already warned about, so repeated lookups stay cheap and the log
 * stays quiet. The world clears that cache when it is destroyed.
 */
#include "platform/physics/physics_world.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/physics/world_impl.h"

namespace engine {
namespace {

using physics_detail::QueryFilter;
using physics_detail::QueryHit;
using physics_detail::QueryShape;
using physics_detail::toBt;

// Casts longer than this are cut: Bullet needs finite end points.
constexpr float kMaxQueryDistance = 1e5f;

// One shared slot: world is only meaningful together with the engine it was found for, and warned
// is the engine whose missing module was last logged.
struct CurrentWorld {
  const Engine* engine = nullptr;
  PhysicsWorld* world = nullptr;
  const Engine* warned = nullptr;
};

CurrentWorld& currentWorld() {
  static CurrentWorld c;
  return c;
}

// A unit direction and a usable length, or false when the query can hit nothing.
bool prepare(const Vec3& direction, float& maxDistance, btVector3& dir) {
  // The comparisons are negated so that NaN fails them as well as zero and negative values. For
  // example, direction (0, 0, 2) with an infinite maxDistance gives dir (0, 0, 1) and a length of
  // 1e5; maxDistance is changed in the caller's variable.
  float length = glm::length(direction);
  if (!(length > 1e-12f) || !(maxDistance > 0.0f)) return false;
  dir = toBt(direction / length);
  maxDistance = std::min(maxDistance, kMaxQueryDistance);
  return true;
}

}  // namespace

PhysicsWorld* physics_detail::worldOf(const Component& component) {
  Engine& engine = component.gameObject().engine();
  PhysicsWorld* world = engine.module<PhysicsWorld>();
  // Looks the module up on every call and borrows only the warned mark, which current() shares, so
  // many colliders in one engine without physics do not each log a line.
  CurrentWorld& c = currentWorld();
  if (!world && c.warned != &engine) {
    c.warned = &engine;
    logWarning(str("Physics: the engine has no PhysicsWorld module; \"", component.name(),
                   "\" and other colliders and bodies do nothing"));
  }
  return world;
}

PhysicsWorld::PhysicsWorld(PhysicsSettings settings)
    : impl_(std::make_unique<physics_detail::WorldImpl>(settings)) {}

PhysicsWorld::~PhysicsWorld() {
  CurrentWorld& c = currentWorld();
  // Without this, current() could return a dangling pointer, and a new engine at the same address
  // would match the cached one.
  if (c.world == this) c = {};
}

PhysicsWorld* PhysicsWorld::current() {
  CurrentWorld& c = currentWorld();
  Engine* engine = Engine::current();
  // The cached world counts only while the running engine is the one it was found for; a switch of
  // engine falls through to a new lookup. A failed lookup leaves the old pair in place, which is
  // harmless to other engines because of this comparison.
  if (c.world && c.engine == engine) return c.world;
  PhysicsWorld* world = engine ? engine->module<PhysicsWorld>() : nullptr;
  if (world) {
    c.engine = engine;
    c.world = world;
  } else if (c.warned != engine) {
    c.warned = engine;
    logWarning("Physics: the engine has no PhysicsWorld module; queries hit nothing");
  }
  return world;
}

void PhysicsWorld::fixedStep(Engine& engine) {
  impl_->step(static_cast<btScalar>(engine.time().fixedDeltaTime));
}

void PhysicsWorld::sceneUnloading(Engine&) {
  // Delivery stays off from here until sceneLoaded() turns it on again, so the two callbacks have
  // to come in pairs.
  impl_->setDelivering(false);
}
void PhysicsWorld::sceneLoaded(Engine&) {
  impl_->setDelivering(true);
}
void PhysicsWorld::step(float seconds) {
  impl_->step(seconds);
}

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                           float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  btVector3 dir;
  if (!prepare(direction, maxDistance, dir)) return false;
  QueryFilter filter{layerMask, impl_->hitsTriggers(triggers), nullptr};
  QueryHit found;
  if (!impl_->raycast(toBt(origin), dir, maxDistance, filter, &found)) return false;
  // The result is written only on a hit; on a miss the caller's struct keeps its old contents. A
  // null hit asks for the yes or no alone.
  if (hit) *hit = impl_->toRaycastHit(found);
  return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction,
                                                 float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) {
  std::vector<RaycastHit> out;
  btVector3 dir;
  if (!prepare(direction, maxDistance, dir)) return out;
  QueryFilter filter{layerMask, impl_->hitsTriggers(triggers), nullptr};
  // Hits keep the order in which the implementation returns them; nothing is sorted here.
  for (const QueryHit& h : impl_->raycastAll(toBt(origin), dir, maxDistance, filter)) {
    out.push_back(impl_->toRaycastHit(h));
  }
  return out;
}

bool PhysicsWorld::sphereCast(const Vec3& origin, float radius, const Vec3& direction,
                              RaycastHit* hit, float maxDistance, int layerMask,
                              QueryTriggerInteraction triggers) {
  // A sphere is a capsule whose two end points coincide, so the checks in capsuleCast() apply here
  // too, including the refusal of a zero radius.
  return capsuleCast(origin, origin, radius, direction, hit, maxDistance, layerMask, triggers);
}

bool PhysicsWorld::capsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                               const Vec3& direction, RaycastHit* hit, float maxDistance,
                               int layerMask, QueryTriggerInteraction triggers) {
  btVector3 dir;
  // Both checks come before any Bullet work. The sweep needs a radius above zero, while the
  // overlap tests below also accept exactly zero.
  if (!prepare(direction, maxDistance, dir) || !(radius > 0.0f)) return false;
  QueryShape shape{toBt(point1), toBt(point2), radius};
  QueryFilter filter{layerMask, impl_->hitsTriggers(triggers), nullptr};
  QueryHit found;
  if (!impl_->cast(shape, dir, maxDistance, filter, &found)) return false;
  if (hit) *hit = impl_->toRaycastHit(found);
  return true;
}

bool PhysicsWorld::checkCapsule(const Vec3& start, const Vec3& end, float radius, int layerMask,
                                QueryTriggerInteraction triggers) {
  if (!(radius >= 0.0f)) return false;
  QueryShape shape{toBt(start), toBt(end), radius};
  QueryFilter filter{layerMask, impl_->hitsTriggers(triggers), nullptr};
  // Only whether something was found matters here, unlike in overlapSphere(), which hands the
  // whole list back.
  return !impl_->overlap(shape, filter, true).empty();
}

std::vector<Collider*> PhysicsWorld::overlapSphere(const Vec3& position, float radius,
                                                   int layerMask,
                                                   QueryTriggerInteraction triggers) {
  if (!(radius >= 0.0f)) return {};
  QueryShape shape{toBt(position), toBt(position), radius};
  QueryFilter filter{layerMask, impl_->hitsTriggers(triggers), nullptr};
  return impl_->overlap(shape, filter, false);
}

void PhysicsWorld::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
  // Layers are bit positions in a 32-bit mask, so 31 is the last one. A bad index changes nothing
  // and is logged here; the two getters below answer false or 0 silently.
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) {
    logError(str("IgnoreLayerCollision: layers must be 0..31, got ", layer1, " and ", layer2));
    return;
  }
  impl_->ignoreLayerCollision(layer1, layer2, ignore);
}

bool PhysicsWorld::layersCollide(int layer1, int layer2) const {
  if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
  return impl_->layersCollide(layer1, layer2);
}

int PhysicsWorld::collisionMask(int layer) const {
  if (layer < 0 || layer > 31) return 0;
  // The bits survive the cast but the sign may not: a layer that collides with all 32 others,
  // itself included, reads as -1. Test bits rather than comparing with zero.
  return static_cast<int>(impl_->collisionMask(layer));
}

Vec3 PhysicsWorld::gravity() const {
  return impl_->gravity();
}
void PhysicsWorld::setGravity(const Vec3& gravity) {
  impl_->setGravity(gravity);
}
bool PhysicsWorld::queriesHitTriggers() const {
  return impl_->queriesHitTriggers();
}
void PhysicsWorld::setQueriesHitTriggers(bool hit) {
  impl_->setQueriesHitTriggers(hit);
}
void PhysicsWorld::syncTransforms() {
  impl_->syncTransforms();
}
int PhysicsWorld::colliderCount() const {
  return impl_->colliderCount();
}
int PhysicsWorld::bodyCount() const {
  return impl_->bodyCount();
}
btDiscreteDynamicsWorld* PhysicsWorld::bulletWorld() {
  return impl_->world();
}

}  // namespace engine
