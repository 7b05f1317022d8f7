/*
 * Forwards static calls to the current PhysicsWorld, looked up afresh each time, so no physics
 * state is kept here. Without a world, queries find nothing, setters drop their value and getters
 * return fixed defaults. Both linecasts end in raycast(), and checkSphere() in checkCapsule(), so
 * a change to either reaches them too. The transform() helpers of the hit and collision structs
 * also live here, where GameObject is a complete type.
 */
#include "platform/physics/physics.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics_world.h"

namespace engine {

Transform* RaycastHit::transform() const {
  return gameObject ? &gameObject->transform() : nullptr;
}
Transform* Collision::transform() const {
  return gameObject ? &gameObject->transform() : nullptr;
}
Transform* ControllerColliderHit::transform() const {
  return gameObject ? &gameObject->transform() : nullptr;
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  // The null hit says that the caller wants only a yes or no.
  return w && w->raycast(origin, direction, nullptr, maxDistance, layerMask, triggers);
}

bool Physics::raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
  // Cleared before the world is looked up, so a reused hit does not keep an earlier query's result
  // when there is no world.
  hit = {};
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->raycast(origin, direction, &hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::raycastAll(const Vec3& origin, const Vec3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return {};
  return w->raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

bool Physics::sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers) {
  hit = {};
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->sphereCast(origin, radius, direction, &hit, maxDistance, layerMask, triggers);
}

// The points are sphere centres, so the radius adds to both ends: centres 1 m apart with radius
// 0.5 make a capsule 2 m long.
bool Physics::capsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                          const Vec3& direction, RaycastHit& hit, float maxDistance, int layerMask,
                          QueryTriggerInteraction triggers) {
  hit = {};
  PhysicsWorld* w = PhysicsWorld::current();
  return w &&
         w->capsuleCast(point1, point2, radius, direction, &hit, maxDistance, layerMask, triggers);
}

bool Physics::checkCapsule(const Vec3& start, const Vec3& end, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  return w && w->checkCapsule(start, end, radius, layerMask, triggers);
}

bool Physics::checkSphere(const Vec3& position, float radius, int layerMask,
                          QueryTriggerInteraction triggers) {
  // A capsule whose two centres coincide is a sphere.
  return checkCapsule(position, position, radius, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(const Vec3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* w = PhysicsWorld::current();
  if (!w) return {};
  return w->overlapSphere(position, radius, layerMask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, int layerMask,
                       QueryTriggerInteraction triggers) {
  RaycastHit hit;
  return linecast(start, end, hit, layerMask, triggers);
}

bool Physics::linecast(const Vec3& start, const Vec3& end, RaycastHit& hit, int layerMask,
                       QueryTriggerInteraction triggers) {
  // The direction is passed on unnormalised with its length as the limit, so raycast() must
  // measure maxDistance in metres, not in multiples of d. From the origin to (3, 0, 4) the limit
  // is 5. Equal end points give a zero direction, which hits nothing.
  Vec3 d = end - start;
  return raycast(start, d, hit, glm::length(d), layerMask, triggers);
}

void Physics::ignoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->ignoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::getIgnoreLayerCollision(int layer1, int layer2) {
  PhysicsWorld* w = PhysicsWorld::current();
  // The world answers whether the layers collide, hence the negation. Without a world the pair
  // counts as not ignored.
  return w && !w->layersCollide(layer1, layer2);
}

Vec3 Physics::gravity() {
  PhysicsWorld* w = PhysicsWorld::current();
  // The fallback is the documented default, not a value given earlier to setGravity() while there
  // was no world.
  return w ? w->gravity() : Vec3(0.0f, -9.81f, 0.0f);
}

void Physics::setGravity(const Vec3& gravity) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->setGravity(gravity);
}

bool Physics::queriesHitTriggers() {
  PhysicsWorld* w = PhysicsWorld::current();
  // No world counts as true, matching the default of hitting triggers.
  return !w || w->queriesHitTriggers();
}

void Physics::setQueriesHitTriggers(bool hit) {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->setQueriesHitTriggers(hit);
}

// Needed between moving an object and querying it before the next fixed step, as the world would
// otherwise still use the old pose.
void Physics::syncTransforms() {
  if (PhysicsWorld* w = PhysicsWorld::current()) w->syncTransforms();
}

}  // namespace engine
