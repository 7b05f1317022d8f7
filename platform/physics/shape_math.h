// Exact ray, sphere-sweep and distance tests for boxes, spheres and capsules (internal).
// Directions are unit vectors; boxes are centred at the origin of their own frame.
#pragma once

#include <LinearMath/btVector3.h>

namespace engine::physics_detail {

// Metres: an origin this close to a shape (or inside it) counts as inside, so the shape is not
// hit; a ray starting on a surface, such as one cast again from a hit point, goes on past it.
inline constexpr btScalar kInsideEpsilon = 1e-4f;

// Shapes are closed: a ray that only touches one (along a face, through an edge, tangent to a
// sphere) hits it where it touches. Each returns the first entry within maxT.
bool rayBox(const btVector3& origin, const btVector3& dir, const btVector3& half, btScalar maxT,
            btScalar& t, btVector3& normal);
bool raySphere(const btVector3& origin, const btVector3& dir, const btVector3& center,
               btScalar radius, btScalar maxT, btScalar& t, btVector3& normal);
// Capsule of radius around the segment a-b.
bool rayCapsule(const btVector3& origin, const btVector3& dir, const btVector3& a,
                const btVector3& b, btScalar radius, btScalar maxT, btScalar& t, btVector3& normal);
// A sphere of radius moving from origin along dir against a box; the sphere must start clear.
bool sphereSweepBox(const btVector3& origin, const btVector3& dir, const btVector3& half,
                    btScalar radius, btScalar maxT, btScalar& t, btVector3& normal);

btVector3 closestOnSegment(const btVector3& p, const btVector3& a, const btVector3& b);
btVector3 closestOnBox(const btVector3& p, const btVector3& half);
// Squared distance between segments p1-q1 and p2-q2, with the closest points if asked.
btScalar segmentDistanceSq(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                           const btVector3& q2, btVector3* c1 = nullptr, btVector3* c2 = nullptr);
// Squared distance from segment a-b to a box, with the closest points on each.
btScalar segmentBoxDistanceSq(const btVector3& a, const btVector3& b, const btVector3& half,
                              btVector3& onSegment, btVector3& onBox);

}  // namespace engine::physics_detail
