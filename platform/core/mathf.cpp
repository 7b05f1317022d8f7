/*
 * Scalar helpers come first, and the vector and quaternion functions build on them. Angles go in
 * and out in degrees and become radians only around the trigonometric calls. Directions pass
 * through normalized(), which returns an exact zero vector for very short input, and the rotation
 * builders test for that to fall back to the identity.
 */
#include "platform/core/mathf.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace mathf {

float clamp(float value, float lo, float hi) { return value < lo ? lo : (value > hi ? hi : value); }
float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
int clamp(int value, int lo, int hi) { return value < lo ? lo : (value > hi ? hi : value); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }

float inverseLerp(float a, float b, float value) {
  // Equal ends would divide by zero. Reversed ends work: from 10 to 0, the value 2.5 gives 0.75.
  if (a == b) return 0.0f;
  return clamp01((value - a) / (b - a));
}

float repeat(float t, float length) {
  // Rounding down, not towards zero, wraps negatives upwards: -30 with length 360 gives 330. The
  // clamp absorbs rounding error at the ends.
  return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
  t = repeat(t, length * 2.0f);
  // Folds a double-length cycle into a triangle wave: with length 3, t = 4 gives 3 - |4 - 3| = 2.
  return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
  // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
  float delta = repeat(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
  // Returning the target when it is within reach prevents overshoot. A negative maxDelta moves
  // away from the target.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
  float delta = deltaAngle(current, target);
  if (-maxDelta < delta && delta < maxDelta) return target;
  // The result is not wrapped: from 350 towards 10 by 5 gives 355, and further steps can pass 360
  // until the target is within reach.
  return moveTowards(current, current + delta, maxDelta);
}

float smoothStep(float from, float to, float t) {
  t = clamp01(t);
  // The curve 3t² - 2t³ is flat at both ends; t = 0.25 becomes 0.15625.
  t = -2.0f * t * t * t + 3.0f * t * t;
  return to * t + from * (1.0f - t);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  // The floor keeps omega finite when smoothTime is zero or negative.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // A cheap approximation of exp(-x), which stays between 0 and 1 for x >= 0, so long frames do
  // not make the spring blow up.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  change = clamp(change, -maxChange, maxChange);
  // The target is moved to match the limited distance, which is why the real one was kept for the
  // overshoot test.
  target = current - change;
  float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // Never overshoot the target.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    // Landing exactly on the target also zeroes the velocity, so the next call starts at rest.
    output = originalTarget;
    velocity = deltaTime > 0.0f ? (output - originalTarget) / deltaTime : 0.0f;
  }
  return output;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float deltaTime, float maxSpeed) {
  // Aims at the equivalent of the target nearest to current, so the spring takes the short way
  // round.
  target = current + deltaAngle(current, target);
  return smoothDamp(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

float clampAngle(float angle, float lo, float hi) {
  // At most one turn is added or removed, so the angle should be within two turns of zero: 370
  // becomes 10 before clamping.
  if (angle < -360.0f) angle += 360.0f;
  if (angle > 360.0f) angle -= 360.0f;
  return clamp(angle, lo, hi);
}

float roundHalfEven(float value) { return std::nearbyint(value); }
int roundToInt(float value) { return static_cast<int>(std::nearbyint(value)); }

bool approximately(float a, float b) {
  // The tolerance is relative for large values, about 0.001 at 1000, and a fixed 8e-6 for
  // magnitudes below 8.
  return std::fabs(b - a) <
         std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

float sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

}  // namespace mathf

float magnitude(const Vec3& v) { return std::sqrt(glm::dot(v, v)); }
float sqrMagnitude(const Vec3& v) { return glm::dot(v, v); }
float distance(const Vec3& a, const Vec3& b) { return magnitude(a - b); }

Vec3 normalized(const Vec3& v) {
  float length = magnitude(v);
  return length > 1e-5f ? v / length : Vec3(0.0f);
}

Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * mathf::clamp01(t); }

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
  Vec3 delta = target - current;
  float length = magnitude(delta);
  // The zero test matters when maxDistance is negative, where the first test would let a division
  // by zero through.
  if (length <= maxDistance || length == 0.0f) return target;
  return current + delta / length * maxDistance;
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float deltaTime, float maxSpeed) {
  Vec3 result;
  // Each axis is damped on its own, so maxSpeed limits each component and not the length of the
  // combined motion.
  for (int i = 0; i < 3; ++i) {
    result[i] = mathf::smoothDamp(current[i], target[i], velocity[i], smoothTime, deltaTime,
                                  maxSpeed);
  }
  return result;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) {
  float sqr = glm::dot(normal, normal);
  if (sqr < mathf::kEpsilon) return v;
  // Dividing by the squared length lets the normal have any length; one too short to give a
  // direction leaves v unchanged.
  return v - normal * glm::dot(v, normal) / sqr;
}

Vec3 clampMagnitude(const Vec3& v, float maxLength) {
  float sqr = sqrMagnitude(v);
  if (sqr > maxLength * maxLength) return v / std::sqrt(sqr) * maxLength;
  return v;
}

float angleBetween(const Vec3& from, const Vec3& to) {
  float denominator = std::sqrt(sqrMagnitude(from) * sqrMagnitude(to));
  if (denominator < 1e-15f) return 0.0f;
  // Rounding can push the cosine slightly past 1, where acos gives NaN.
  float cosine = mathf::clamp(glm::dot(from, to) / denominator, -1.0f, 1.0f);
  return std::acos(cosine) * mathf::kRad2Deg;
}

Vec3 slerp(const Vec3& a, const Vec3& b, float t) {
  t = mathf::clamp01(t);
  float lenA = magnitude(a), lenB = magnitude(b);
  // A vector near zero has no direction to turn from, so the blend becomes linear.
  if (lenA < 1e-6f || lenB < 1e-6f) return lerp(a, b, t);
  Vec3 dirA = a / lenA, dirB = b / lenB;
  Quat rotation = fromToRotation(dirA, dirB);
  Quat partial = glm::slerp(kIdentity, rotation, t);
  // Direction and length are blended separately: lengths 2 and 4 at t = 0.5 give length 3.
  return (partial * dirA) * mathf::lerp(lenA, lenB, t);
}

Quat angleAxis(float degrees, const Vec3& axis) {
  Vec3 n = normalized(axis);
  if (n == Vec3(0.0f)) return kIdentity;
  return glm::angleAxis(degrees * mathf::kDeg2Rad, n);
}

Quat euler(float x, float y, float z) {
  return angleAxis(y, vec3::up) * angleAxis(x, vec3::right) * angleAxis(z, vec3::forward);
}

Quat euler(const Vec3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }

namespace {
float wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // Adding 360 to a tiny negative number can round to exactly 360, which must become 0.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped;
}
}  // namespace

Vec3 eulerAngles(const Quat& qIn) {
  // Inverse of euler(): R = Ry * Rx * Rz.
  Quat q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);
  // Column-major: m[col][row]. Row 1, column 2 holds -sin(x).
  float sinX = mathf::clamp(-m[2][1], -1.0f, 1.0f);
  // asin gives -90 to 90, so the result can be a different triple for the same rotation:
  // euler(100, 0, 0) comes back as about (80, 180, 180).
  float x = std::asin(sinX);
  float y, z;
  if (std::fabs(sinX) < 0.99999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Gimbal lock: fold all of the yaw into y.
    y = std::atan2(-m[0][2], m[0][0]);
    // Near a pitch of ±90 degrees, yaw and roll turn about the same axis, so only their
    // combination can be recovered.
    z = 0.0f;
  }
  return {wrap360(x * mathf::kRad2Deg), wrap360(y * mathf::kRad2Deg),
          wrap360(z * mathf::kRad2Deg)};
}

Quat lookRotation(const Vec3& forwardIn, const Vec3& upIn) {
  Vec3 forward = normalized(forwardIn);
  if (forward == Vec3(0.0f)) return kIdentity;
  Vec3 right = glm::cross(upIn, forward);
  if (sqrMagnitude(right) < 1e-12f) {
    // Looking straight along up: any right works.
    right = glm::cross(std::fabs(forward.y) < 0.9f ? vec3::up : vec3::forward, forward);
  }
  right = normalized(right);
  // Recomputed so the three axes are perpendicular even when upIn is tilted towards forward.
  Vec3 up = glm::cross(forward, right);
  glm::mat3 basis(right, up, forward);
  return glm::normalize(glm::quat_cast(basis));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
  Vec3 a = normalized(from), b = normalized(to);
  if (a == Vec3(0.0f) || b == Vec3(0.0f)) return kIdentity;
  float cosine = glm::dot(a, b);
  // For opposite directions the cross product vanishes, so a half turn about any perpendicular
  // axis is used; the second choice covers a lying along X.
  if (cosine < -0.999999f) {
    Vec3 axis = glm::cross(vec3::right, a);
    if (sqrMagnitude(axis) < 1e-6f) axis = glm::cross(vec3::up, a);
    return glm::angleAxis(mathf::kPi, normalized(axis));
  }
  Vec3 axis = glm::cross(a, b);
  // Adding 1 to the cosine halves the angle once normalised: at 90 degrees, w and the axis part
  // are both 1, which is a 45-degree half angle.
  Quat q(1.0f + cosine, axis.x, axis.y, axis.z);
  return glm::normalize(q);
}

Quat slerp(const Quat& a, const Quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, mathf::clamp01(t)));
}

Quat lerp(const Quat& a, const Quat& b, float t) {
  t = mathf::clamp01(t);
  // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
  Quat target = glm::dot(a, b) < 0.0f ? -b : b;
  return glm::normalize(a * (1.0f - t) + target * t);
}

float angleBetween(const Quat& a, const Quat& b) {
  float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
  // Differences below roughly 0.16 degrees count as zero, which makes rotateTowards() snap to its
  // target.
  return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * mathf::kRad2Deg;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  float angle = angleBetween(from, to);
  if (angle == 0.0f) return to;
  // Turns by a share of the remaining angle: 90 degrees apart with a limit of 30 gives a third of
  // the way.
  return glm::normalize(glm::slerp(from, to, std::min(1.0f, maxDegrees / angle)));
}

}  // namespace engine
