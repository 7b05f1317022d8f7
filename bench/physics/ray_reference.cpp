/*
 * Copies the active scene's box, sphere and capsule colliders into world-space shapes once, then
 * answers each query by a linear pass over them. A raycast normalises the direction and asks hit
 * for each shape's entry distance; every accepted hit shortens the range left for later shapes, so
 * the last one accepted is the nearest. Later scene changes don't reach the stored shapes, whose
 * collider pointers are not owned.
 */
#include "bench/physics/ray_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/engine.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace bench {

namespace {

glm::dvec3 toD(const engine::Vec3& v) {
  return {v.x, v.y, v.z};
}

// The smallest t >= 0 where |w + t d| = r, for an origin outside the sphere.
bool enterSphere(const glm::dvec3& w, const glm::dvec3& d, double r, double& t) {
  // Solves t*t + 2bt + c = 0, which needs d to be unit length. With w = (0, 0, -5), d = (0, 0, 1)
  // and r = 1, b = -5, c = 24 and disc = 1, so t = 4.
  double b = glm::dot(w, d);
  double c = glm::dot(w, w) - r * r;
  double disc = b * b - c;
  if (disc < 0.0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0.0;
}

}  // namespace

RayReference::RayReference(engine::Engine& engine) {
  for (const auto& object : engine.activeScene().objects()) {
    if (!object->activeInHierarchy()) continue;
    const engine::Transform& tr = object->transform();
    glm::dmat3 axes = glm::dmat3(glm::mat3_cast(tr.rotation()));
    // A mirrored object has negative scale, which would turn extents and radii negative.
    glm::dvec3 scale = glm::abs(toD(tr.lossyScale()));
    for (engine::Collider* c : object->getComponents<engine::Collider>()) {
      if (!c->isActiveAndEnabled()) continue;
      Shape s{Kind::Box, c, toD(tr.transformPoint(c->center())), axes};
      if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) {
        s.half = toD(box->size()) * scale * 0.5;
      } else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) {
        s.kind = Kind::Sphere;
        s.radius = sphere->radius() * std::max({scale.x, scale.y, scale.z});
        s.a = s.b = s.center;
      } else if (auto* capsule = dynamic_cast<engine::CapsuleCollider*>(c)) {
        s.kind = Kind::Capsule;
        int axis = capsule->direction();
        double across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
        s.radius = capsule->radius() * across;
        // The height includes both caps: height 2 and radius 0.5 at scale 1 leave a half segment
        // of 0.5. A capsule too short for its caps clamps to 0 and acts as a sphere.
        double half = std::max(capsule->height() * scale[axis] / 2.0 - s.radius, 0.0);
        s.a = s.center - axes[axis] * half;
        s.b = s.center + axes[axis] * half;
      } else {
        continue;  // meshes and terrain: not in the benchmark's world
      }
      shapes_.push_back(s);
    }
  }
}

double RayReference::distance(const Shape& s, const glm::dvec3& p) {
  if (s.kind == Kind::Box) {
    glm::dvec3 local = glm::transpose(s.axes) * (p - s.center);
    return glm::length(glm::max(glm::abs(local) - s.half, glm::dvec3(0.0)));
  }
  glm::dvec3 ab = s.b - s.a;
  double length2 = glm::dot(ab, ab);
  double along = length2 > 0.0 ? std::clamp(glm::dot(p - s.a, ab) / length2, 0.0, 1.0) : 0.0;
  return std::max(glm::length(p - (s.a + ab * along)) - s.radius, 0.0);
}

bool RayReference::contains(const engine::Vec3& point) const {
  glm::dvec3 p = toD(point);
  return std::any_of(shapes_.begin(), shapes_.end(),
                     [&](const Shape& s) { return distance(s, p) <= kInsideTolerance; });
}

bool RayReference::hit(const Shape& s, const glm::dvec3& o, const glm::dvec3& d, double maxT,
                       double& t) const {
  // Also gives enterSphere the outside origin it relies on.
  if (distance(s, o) <= kInsideTolerance) return false;
  if (s.kind == Kind::Box) {
    glm::dvec3 lo = glm::transpose(s.axes) * (o - s.center);
    glm::dvec3 ld = glm::transpose(s.axes) * d;
    // The ray is in the box where its intervals for the three axes overlap; starting from 0 and
    // maxT also drops boxes behind the origin or out of range.
    double enter = 0.0, exit = maxT;
    for (int i = 0; i < 3; ++i) {
      // Parallel to this pair of faces, the ray never crosses them, so the origin must already lie
      // between.
      if (std::fabs(ld[i]) < 1e-300) {
        if (std::fabs(lo[i]) > s.half[i]) return false;
        continue;
      }
      double t1 = (-s.half[i] - lo[i]) / ld[i];
      double t2 = (s.half[i] - lo[i]) / ld[i];
      if (t1 > t2) std::swap(t1, t2);
      enter = std::max(enter, t1);
      exit = std::min(exit, t2);
      if (enter > exit) return false;
    }
    t = enter;
    return true;
  }
  // Spheres and capsules: the points within radius of the segment a-b.
  glm::dvec3 ab = s.b - s.a;
  double length = glm::length(ab);
  glm::dvec3 w = o - s.a;
  double best = std::numeric_limits<double>::infinity();
  double te;
  if (enterSphere(w, d, s.radius, te)) best = std::min(best, te);
  if (length > 0.0) {
    if (enterSphere(o - s.b, d, s.radius, te)) best = std::min(best, te);
    glm::dvec3 u = ab / length;
    // Removing the parts along the axis reduces the capsule's side to a circle. dp is then no
    // longer unit length, hence qa in the quadratic.
    glm::dvec3 dp = d - u * glm::dot(d, u), wp = w - u * glm::dot(w, u);
    double qa = glm::dot(dp, dp);
    if (qa > 1e-300) {
      double qb = glm::dot(wp, dp), qc = glm::dot(wp, wp) - s.radius * s.radius;
      double disc = qb * qb - qa * qc;
      if (disc >= 0.0) {
        te = (-qb - std::sqrt(disc)) / qa;
        // The quadratic describes an endless cylinder; past either end only the cap spheres count.
        double at = glm::dot(w + d * te, u);
        if (te >= 0.0 && at >= 0.0 && at <= length) best = std::min(best, te);
      }
    }
  }
  if (!(best <= maxT)) return false;
  t = best;
  return true;
}

ReferenceHit RayReference::raycast(const engine::Vec3& origin, const engine::Vec3& direction,
                                   double maxDistance) const {
  ReferenceHit found;
  glm::dvec3 o = toD(origin), d = toD(direction);
  double length = glm::length(d);
  // The negated comparisons reject NaN as well as zero.
  if (!(length > 0.0) || !(maxDistance > 0.0)) return found;
  d /= length;
  double maxT = maxDistance;
  for (const Shape& s : shapes_) {
    double t;
    // The limit is inclusive, so of two shapes at equal distance the later one is kept.
    if (hit(s, o, d, maxT, t)) {
      maxT = t;
      found = {s.collider, t};
    }
  }
  return found;
}

bool disagree(bool hitA, double distanceA, bool hitB, double distanceB, double maxDistance,
              double tolerance) {
  if (hitA && hitB) return std::fabs(distanceA - distanceB) > tolerance;
  // With maxDistance 100 and tolerance 0.01, a lone hit at 99.995 is accepted, one at 50 is not.
  if (hitA) return distanceA < maxDistance - tolerance;
  if (hitB) return distanceB < maxDistance - tolerance;
  return false;
}

}  // namespace bench
