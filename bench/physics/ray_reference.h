// An independent first-hit reference for rays: every box, sphere and capsule of a scene tested
// one by one in double precision, by the engine's query rules. Slow on purpose; benchmarks only.
#pragma once

#include <vector>

#include "platform/core/mathf.h"

namespace engine {
class Collider;
class Engine;
}  // namespace engine

namespace bench {

// The first hit of a ray, or none (collider null).
struct ReferenceHit {
  const engine::Collider* collider = nullptr;
  double distance = 0.0;
};

class RayReference {
 public:
  // Reads every enabled box, sphere and capsule collider of the engine's active scene as it
  // stands now (triggers included: rays hit them by default).
  explicit RayReference(engine::Engine& engine);

  // A collider whose closed shape lies within `insideTolerance` of the origin is never hit.
  ReferenceHit raycast(const engine::Vec3& origin, const engine::Vec3& direction,
                       double maxDistance) const;

  // True when some collider lies within `kInsideTolerance` of the point.
  bool contains(const engine::Vec3& point) const;

  int shapeCount() const { return static_cast<int>(shapes_.size()); }

  // Metres: the engine counts an origin this close to a surface as inside it.
  static constexpr double kInsideTolerance = 1e-4;

 private:
  enum class Kind { Box, Sphere, Capsule };
  struct Shape {
    Kind kind;
    const engine::Collider* collider;
    glm::dvec3 center;
    glm::dmat3 axes;            // columns: the shape's local axes in world space (boxes)
    glm::dvec3 half{0.0};       // box half extents
    glm::dvec3 a{0.0}, b{0.0};  // capsule segment (a == b for spheres)
    double radius = 0.0;
  };

  static double distance(const Shape& s, const glm::dvec3& p);
  bool hit(const Shape& s, const glm::dvec3& o, const glm::dvec3& d, double maxT, double& t) const;

  std::vector<Shape> shapes_;
};

// Counts hits that differ by more than `tolerance` metres (a miss against a hit always does,
// unless the hit lies within the tolerance of the ray's end).
bool disagree(bool hitA, double distanceA, bool hitB, double distanceB, double maxDistance,
              double tolerance = 0.01);

}  // namespace bench
