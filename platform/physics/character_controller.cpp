#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine {

using physics_detail::QueryFilter;
using physics_detail::QueryHit;
using physics_detail::QueryShape;
using physics_detail::toBt;
using physics_detail::toVec;

namespace {

constexpr int kSlideIterations = 4;
constexpr float kMaxGatherReach = 5.0f;  // metres
constexpr btScalar kTiny = btScalar(1e-6);
const btVector3 kUp(0, 1, 0);

struct Touch {
  Collider* collider = nullptr;
  btVector3 point, normal;
};

// One move of the capsule, as three passes: up by the step offset, sideways (sliding along
// walls, horizontally only) and down onto the ground. A step that lands on ground too steep to
// stand on, or higher than the step offset, is taken back and the move done without it.
class Mover {
 public:
  Mover(physics_detail::WorldImpl& world, const QueryFilter& filter, btScalar radius,
        btScalar halfSegment, btScalar skin, btScalar cosSlopeLimit)
      : world_(world),
        filter_(filter),
        radius_(radius),
        halfSegment_(halfSegment),
        skin_(skin),
        cosLimit_(cosSlopeLimit) {}

  // True when it had to move p.
  bool pushOut(btVector3& p) {
    bool moved = false;
    for (int i = 0; i < 3; ++i) {
      btVector3 push;
      if (!world_.penetration(shapeAt(p), filter_, push)) break;
      p += push + push.normalized() * skin_ * btScalar(0.5);
      moved = true;
    }
    return moved;
  }

  // Gathers what the move may touch once, so that its sweeps test only that.
  void gatherAround(const btVector3& p, const btVector3& motion, btScalar step) {
    // The three passes stay within the step plus the motion's sideways and downward parts
    // (at most 1.5 times its length), each cast reaches four skins past its end, and the
    // ground probe a little further down.
    btScalar reach = btScalar(1.5) * motion.length() + step + 4 * skin_ + btScalar(0.15);
    if (reach > btScalar(kMaxGatherReach)) return;  // a long jump: the trees do better
    btVector3 half(radius_ + reach, radius_ + halfSegment_ + reach, radius_ + reach);
    std::vector<physics_detail::Candidate>& nearby = world_.moveScratch();
    world_.gather(p - half, p + half, nearby);
    filter_.within = &nearby;
  }

  std::uint32_t run(btVector3& p, const btVector3& motion, btScalar step) {
    btVector3 start = p;
    std::uint32_t flags = attempt(p, motion, step, start);
    if (step > 0 && !stepHeld_) {
      p = start;
      touches_.clear();
      flags = attempt(p, motion, 0, start);
    }
    return flags;
  }

  const std::vector<Touch>& touches() const { return touches_; }

 private:
  QueryShape shapeAt(const btVector3& p) const {
    return {p - kUp * halfSegment_, p + kUp * halfSegment_, radius_};
  }

  // Moves p towards p + dir * length, stopping a skin's width (along the normal) short.
  bool sweep(btVector3& p, const btVector3& dir, btScalar length, QueryHit& hit) {
    if (!world_.cast(shapeAt(p), dir, length + 4 * skin_, filter_, &hit)) {
      p += dir * length;
      return false;
    }
    btScalar facing = std::max(-dir.dot(hit.normal), btScalar(0.25));
    btScalar travelled = std::clamp(hit.distance - skin_ / facing, btScalar(0), length);
    p += dir * travelled;
    bool blocking = travelled < length;
    if (blocking) touch(hit);
    return blocking;
  }

  void touch(const QueryHit& hit) {
    Collider* c = hit.part->collider;
    for (const Touch& t : touches_) {
      if (t.collider == c) return;
    }
    touches_.push_back({c, hit.point, hit.normal});
  }

  bool walkable(const btVector3& n) const { return n.dot(kUp) >= cosLimit_; }

  // The ground under a contact: an edge's contact normal is steep even on flat ground.
  bool standsOn(const QueryHit& hit) {
    if (walkable(hit.normal)) return true;
    btVector3 away(hit.normal.x(), 0, hit.normal.z());
    if (away.length2() < kTiny) return false;
    btVector3 from = hit.point - away.normalized() * btScalar(0.02) + kUp * btScalar(0.05);
    QueryHit below;
    return world_.raycast(from, -kUp, btScalar(0.1), filter_, &below) && walkable(below.normal);
  }

  std::uint32_t attempt(btVector3& p, const btVector3& motion, btScalar step,
                        const btVector3& start) {
    std::uint32_t flags = kCollisionNone;
    stepHeld_ = true;
    btScalar rise = std::max(motion.y(), btScalar(0));
    btScalar fall = std::max(-motion.y(), btScalar(0));

    btScalar stepUsed = 0;
    if (step + rise > 0) {
      QueryHit hit;
      btScalar before = p.y();
      if (sweep(p, kUp, step + rise, hit) && rise > 0) flags |= kCollisionAbove;
      stepUsed = std::min(step, p.y() - before);
    }

    btVector3 horizontal(motion.x(), 0, motion.z());
    btVector3 remaining = horizontal;
    for (int i = 0; i < kSlideIterations && remaining.length2() > kTiny * kTiny; ++i) {
      btScalar length = remaining.length();
      btVector3 dir = remaining / length;
      btVector3 before = p;
      QueryHit hit;
      if (!sweep(p, dir, length, hit)) break;
      flags |= kCollisionSides;
      btVector3 n(hit.normal.x(), 0, hit.normal.z());
      if (n.length2() < kTiny) break;
      n.normalize();
      remaining = dir * (length - (p - before).length());
      remaining -= n * remaining.dot(n);
      if (remaining.dot(horizontal) <= 0) break;  // would turn back: stop in the corner
    }

    btVector3 down = -kUp * (stepUsed + fall);
    for (int i = 0; i < kSlideIterations && down.length2() > kTiny * kTiny; ++i) {
      btScalar length = down.length();
      btVector3 dir = down / length;
      btVector3 before = p;
      QueryHit hit;
      if (!sweep(p, dir, length, hit)) break;
      bool ground = standsOn(hit);
      if (step > 0) {
        // Ground under the start is skin below the capsule; a step may rise stepOffset above it.
        btScalar floor = start.y() - halfSegment_ - radius_ - skin_;
        if (!ground || hit.point.y() - floor > step + btScalar(1e-3)) stepHeld_ = false;
      }
      if (ground) {
        flags |= kCollisionBelow;
        break;
      }
      // Too steep to stand on: slide down along it.
      flags |= kCollisionSides;
      down = dir * (length - (p - before).length());
      down -= hit.normal * down.dot(hit.normal);
      if (down.y() >= 0) break;
    }
    return flags;
  }

  physics_detail::WorldImpl& world_;
  QueryFilter filter_;
  btScalar radius_, halfSegment_, skin_, cosLimit_;
  bool stepHeld_ = true;
  std::vector<Touch> touches_;
};

}  // namespace

void CharacterController::setHeight(float height) {
  height_ = std::max(height, 0.0f);
  shapeChanged();
}

void CharacterController::setRadius(float radius) {
  radius_ = std::max(radius, 0.0f);
  shapeChanged();
}

void CharacterController::setSlopeLimit(float degrees) {
  slopeLimit_ = std::clamp(degrees, 0.0f, 180.0f);
}
void CharacterController::setStepOffset(float metres) {
  stepOffset_ = std::max(metres, 0.0f);
}
void CharacterController::setSkinWidth(float metres) {
  skinWidth_ = std::max(metres, 0.0001f);
}
void CharacterController::setMinMoveDistance(float metres) {
  minMoveDistance_ = std::max(metres, 0.0f);
}

ColliderShape CharacterController::shape(const Vec3& scale) const {
  ColliderShape s;
  s.kind = ShapeKind::Capsule;
  s.axis = 1;
  Vec3 a = glm::abs(scale);
  s.radius = radius_ * std::max(a.x, a.z);
  s.height = height_ * a.y;
  return s;
}

std::uint32_t CharacterController::move(const Vec3& motion) {
  PhysicsWorld* w = world();
  physics_detail::Record* record = w ? w->impl().recordOf(*this) : nullptr;
  if (!record || !(glm::length(motion) >= minMoveDistance_)) return kCollisionNone;
  physics_detail::WorldImpl& impl = w->impl();
  const physics_detail::Part& part = record->parts[0];
  QueryFilter filter{static_cast<int>(impl.collisionMask(gameObject().layer())), false,
                     &transform()};
  btScalar cosLimit = std::cos(slopeLimit_ * mathf::kDeg2Rad);
  Mover mover(impl, filter, part.radius, part.halfSegment, skinWidth_, cosLimit);

  Vec3 origin = transform().transformPoint(center());
  btVector3 p = toBt(origin);
  bool stepping = isGrounded() && (motion.x != 0.0f || motion.z != 0.0f);
  btScalar step = stepping ? stepOffset_ : 0.0f;
  mover.gatherAround(p, toBt(motion), step);
  // Out of anything it was put into first; the neighbourhood moves with it then.
  if (mover.pushOut(p)) mover.gatherAround(p, toBt(motion), step);
  flags_ = mover.run(p, toBt(motion), step);
  impl.moveScratch().clear();  // it named records that may go before the next move

  Vec3 delta = toVec(p) - origin;
  transform().setPosition(transform().position() + delta);
  impl.placeRecord(*record);
  float dt = Time::deltaTime();
  velocity_ = dt > 0.0f ? delta / dt : Vec3(0.0f);

  // Tell the object what it touched, once per collider.
  ControllerColliderHit hit;
  hit.controller = this;
  hit.moveDirection = normalized(motion);
  hit.moveLength = glm::length(motion);
  for (const Touch& t : mover.touches()) {
    hit.collider = t.collider;
    hit.rigidbody = t.collider->attachedRigidbody();
    hit.gameObject = &t.collider->gameObject();
    hit.point = toVec(t.point);
    hit.normal = toVec(t.normal);
    GameObject& own = gameObject();
    for (std::size_t i = 0; i < own.components().size() && own.activeInHierarchy(); ++i) {
      Component& c = *own.components()[i];
      if (c.isAwake()) c.onControllerColliderHit(hit);
    }
  }
  return flags_;
}

bool CharacterController::simpleMove(const Vec3& speed) {
  PhysicsWorld* w = world();
  if (!w) return false;
  float dt = Time::deltaTime();
  if (isGrounded()) fallSpeed_ = 0.0f;
  fallSpeed_ += w->gravity().y * dt;
  move(Vec3(speed.x, 0.0f, speed.z) * dt + Vec3(0.0f, fallSpeed_ * dt, 0.0f));
  return isGrounded();
}

}  // namespace engine
