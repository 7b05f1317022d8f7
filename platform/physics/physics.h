// Game-facing physics: queries, layer collisions and gravity on the running engine's world.
// Layer masks are 32-bit ints, one bit per layer (~0: every layer). Rules every query keeps:
// it hits triggers unless told not to, never a collider that contains its origin (an origin
// within 0.1 mm of a surface counts as inside; for shape casts: a collider the shape overlaps
// at the start), and a zero-length direction hits nothing. Colliders are closed: a ray that
// only touches one (along a face, through an edge) hits it there. A line test reports the first
// collider on the segment. Without a PhysicsWorld module every query hits nothing (one line).
#pragma once

#include <vector>

#include "platform/core/mathf.h"
#include "platform/physics/raycast_hit.h"

namespace engine {

class Collider;

enum class QueryTriggerInteraction {
  UseGlobal,  // as Physics::queriesHitTriggers() says (default: hit them)
  Ignore,
  Collide,
};

class Physics {
 public:
  static constexpr int kAllLayers = ~0;
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);
  static constexpr float kInfinity = 1e30f;  // "no limit" for maxDistance

  static bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
                      int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider on the ray, nearest first, one hit each.
  static std::vector<RaycastHit> raycastAll(
      const Vec3& origin, const Vec3& direction, float maxDistance = kInfinity,
      int layerMask = kDefaultRaycastLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A sphere swept from origin along direction.
  static bool sphereCast(const Vec3& origin, float radius, const Vec3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                         QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // A capsule (sphere centres point1 and point2) swept along direction.
  static bool capsuleCast(const Vec3& point1, const Vec3& point2, float radius,
                          const Vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                          int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // True when a capsule (sphere centres start and end) overlaps any collider.
  static bool checkCapsule(const Vec3& start, const Vec3& end, float radius,
                           int layerMask = kDefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool checkSphere(const Vec3& position, float radius, int layerMask = kDefaultRaycastLayers,
                          QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider touching or inside the sphere.
  static std::vector<Collider*> overlapSphere(
      const Vec3& position, float radius, int layerMask = kAllLayers,
      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The first collider on the segment from start to end.
  static bool linecast(const Vec3& start, const Vec3& end, int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  static bool linecast(const Vec3& start, const Vec3& end, RaycastHit& hit,
                       int layerMask = kDefaultRaycastLayers,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Layers 0..31; ignored pairs pass through each other and raise no contact or trigger events.
  static void ignoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool getIgnoreLayerCollision(int layer1, int layer2);

  static Vec3 gravity();  // m/s², default (0, -9.81, 0)
  static void setGravity(const Vec3& gravity);
  static bool queriesHitTriggers();
  static void setQueriesHitTriggers(bool hit);
  // Makes the world read every transform now, not only at the next fixed step.
  static void syncTransforms();
};

}  // namespace engine
