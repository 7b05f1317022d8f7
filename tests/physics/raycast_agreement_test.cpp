// Our exact ray tests against Bullet's own ray test on the same world.
#include <gtest/gtest.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::Vec3;

// Bullet's closest hit, with the collider it belongs to (compound children included).
struct BulletClosest : btCollisionWorld::ClosestRayResultCallback {
  using ClosestRayResultCallback::ClosestRayResultCallback;
  // Bullet reports a hit only while it is no farther than the closest so far, so the last value
  // written belongs to the closest hit. It stays null when the ray hits nothing.
  const engine::Collider* collider = nullptr;
  const btCollisionObject* object = nullptr;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    object = r.m_collisionObject;
    const btCollisionShape* shape = r.m_collisionObject->getCollisionShape();
    // For a compound, Bullet passes the child's index in m_triangleIndex. The child's user pointer
    // names the collider, so the child shape has to replace the compound here.
    if (shape->isCompound() && r.m_localShapeInfo) {
      shape = static_cast<const btCompoundShape*>(shape)->getChildShape(
          r.m_localShapeInfo->m_triangleIndex);
    }
    collider = static_cast<const engine::Collider*>(shape->getUserPointer());
    // The base class stores the fraction and object behind hasHit() and m_closestHitFraction, and
    // the returned fraction shortens the ray for the shapes still to be tested.
    return ClosestRayResultCallback::addSingleResult(r, normalInWorld);
  }
};

struct AnyTouch : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet can report contact points with a small positive distance, which is a gap and not a
    // touch. Once one point touches, the flag stays set whatever the later points say.
    touching = touching || cp.getDistance() <= 0;
    return 0;
  }
};

// Bullet's own contact test: does the cast shape (its radius grown by `grow`) touch the object?
bool touchesAt(btCollisionWorld* bullet, const btCollisionObject* object, float radius,
               float halfLength, const btTransform& pose, float grow) {
  btSphereShape sphere(radius + grow);
  // Bullet's capsule height is the distance between the cap centres, without the caps, hence twice
  // halfLength. Growing the radius therefore widens the shape evenly on all sides.
  btCapsuleShape capsule(radius + grow, 2 * halfLength);
  btCollisionObject probe;
  // A zero halfLength picks the sphere. For a ray the radius is 0 as well, so `grow` alone sizes
  // the probe: 0.002 makes a ball of 2 mm radius around the point.
  probe.setCollisionShape(halfLength > 0 ? static_cast<btCollisionShape*>(&capsule) : &sphere);
  probe.setWorldTransform(pose);
  AnyTouch touch;
  bullet->contactPairTest(&probe, const_cast<btCollisionObject*>(object), touch);
  return touch.touching;
}

// Our hit and Bullet's name the same collider at the same distance; 1 mm across a surface the
// cast grazes is more than 1 cm along it.
bool sameHit(bool ours, const engine::RaycastHit& hit, bool bulletHit,
             const engine::Collider* bulletCollider, float bulletFraction, const Vec3& dir,
             float length) {
  if (!ours || !bulletHit || hit.collider != bulletCollider) return false;
  float grazing = std::fabs(glm::dot(dir, hit.normal));
  // Head on (grazing 1) the allowance is the 1 cm floor. At grazing 0.1 it is 0.002 / 0.1 = 2 cm,
  // and from 0.001 down it stops growing at 2 m, which also avoids a division by zero.
  float tolerance = std::max(0.01f, 0.002f / std::max(grazing, 1e-3f));
  return std::fabs(hit.distance - bulletFraction * length) <= tolerance;
}

// The Bullet object a collider of ours lives in.
const btCollisionObject* objectOf(btCollisionWorld* bullet, const engine::Collider* collider) {
  // A linear search over the whole world is affordable because it runs only when the two sides
  // disagree.
  for (int i = 0; i < bullet->getNumCollisionObjects(); ++i) {
    const btCollisionObject* o = bullet->getCollisionObjectArray()[i];
    const btCollisionShape* shape = o->getCollisionShape();
    if (shape->getUserPointer() == collider) return o;
    // A compound's children are searched one level deep, the same depth at which the callbacks
    // read the collider from a child shape.
    if (!shape->isCompound()) continue;
    auto* compound = static_cast<const btCompoundShape*>(shape);
    for (int c = 0; c < compound->getNumChildShapes(); ++c) {
      if (compound->getChildShape(c)->getUserPointer() == collider) return o;
    }
  }
  return nullptr;
}

// Fills a world with random colliders from a fixed seed. build() and the test bodies draw from the
// same generator, so adding, removing or reordering a draw changes every shape and ray after it,
// and with them the counts the tests expect.
class RaycastAgreement : public test::PhysicsTest {
 protected:
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  Vec3 point() { return {uniform(-30, 30), uniform(-5, 15), uniform(-30, 30)}; }
  engine::Quat turn() { return engine::euler(uniform(0, 360), uniform(0, 360), uniform(0, 360)); }

  // Makes 560 colliders: 300 boxes, 100 spheres, 100 capsules and 30 bodies with a box and a
  // sphere each. Call it once, before the first ray or cast is drawn.
  void build() {
    for (int i = 0; i < 300; ++i) {
      engine::GameObject* go = make("Box", point());
      go->transform().setRotation(turn());
      go->addComponent<engine::BoxCollider>()->setSize(
          {uniform(0.2f, 4), uniform(0.2f, 4), uniform(0.2f, 4)});
    }
    for (int i = 0; i < 100; ++i) {
      make("Sphere", point())->addComponent<engine::SphereCollider>()->setRadius(uniform(0.1f, 2));
    }
    for (int i = 0; i < 100; ++i) {
      engine::GameObject* go = make("Capsule", point());
      go->transform().setRotation(turn());
      auto* c = go->addComponent<engine::CapsuleCollider>();
      c->setRadius(uniform(0.1f, 1));
      // The height can come out below twice the radius, for example 0.5 with a radius of 0.9, so
      // squat capsules are covered too.
      c->setHeight(uniform(0.2f, 4));
      // Cycles through the three axis directions, so each gets about a third of the capsules.
      c->setDirection(i % 3);
    }
    // Bodies whose colliders sit off their centre of mass: compound shapes underneath.
    for (int i = 0; i < 30; ++i) {
      engine::GameObject* go = make("Body", point());
      go->transform().setRotation(turn());
      go->addComponent<engine::Rigidbody>()->setUseGravity(false);
      go->addComponent<engine::BoxCollider>()->setCenter({uniform(-1, 1), 0, 0});
      go->addComponent<engine::SphereCollider>()->setCenter({0, uniform(0.5f, 2), 0});
    }
  }

  std::mt19937 rng{1234};
};

TEST_F(RaycastAgreement, SameFirstHitAsBulletOnRandomRays) {
  build();
  btCollisionWorld* bullet = world->bulletWorld();
  int compared = 0, hits = 0, disagreements = 0;
  for (int i = 0; i < 4000; ++i) {
    Vec3 origin = point();
    // Our raycast passes over a collider that holds the origin, so a ray that starts in or within
    // 1 mm of one is left out of the comparison.
    if (engine::Physics::checkSphere(origin, 1e-3f, engine::Physics::kAllLayers)) continue;
    Vec3 dir = engine::normalized(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
    if (dir == Vec3(0.0f)) continue;
    float length = uniform(1, 80);
    btVector3 from(origin.x, origin.y, origin.z);
    Vec3 end = origin + dir * length;
    btVector3 to(end.x, end.y, end.z);
    BulletClosest expected(from, to);
    // Bullet's default ray test is an approximate one; its GJK test is exact to 1 mm.
    expected.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    bullet->rayTest(from, to, expected);
    engine::RaycastHit hit;
    bool ours = engine::Physics::raycast(origin, dir, hit, length, engine::Physics::kAllLayers);
    ++compared;
    if (!ours && !expected.hasHit()) continue;
    // A miss counts as twice the ray's length, which puts it behind any real hit. With length 40,
    // a hit at 12 against a miss compares 12 with 80.
    float ourDistance = ours ? hit.distance : 2 * length;
    float bulletDistance = expected.hasHit() ? expected.m_closestHitFraction * length : 2 * length;
    if (sameHit(ours, hit, expected.hasHit(), expected.collider, expected.m_closestHitFraction, dir,
                length)) {
      ++hits;
      continue;
    }
    // They disagree: Bullet's contact test settles it, as for the casts below.
    ++disagreements;
    // Whichever side claims the nearer hit is put to the test. If it is ours, a 2 mm ball at our
    // hit point must touch the collider we named.
    if (ourDistance < bulletDistance) {
      EXPECT_TRUE(touchesAt(bullet, objectOf(bullet, hit.collider), 0.0f, 0.0f,
                            btTransform(btQuaternion::getIdentity(),
                                        btVector3(hit.point.x, hit.point.y, hit.point.z)),
                            0.002f))
          << "ray " << i << ": ours is not a touch";
    } else {
      // Bullet is nearer, or level with another collider. A point 1 cm further along the ray would
      // be inside a shape that was really entered, so a touch there means our test missed it.
      Vec3 in = origin + dir * (bulletDistance + 0.01f);
      EXPECT_FALSE(touchesAt(bullet, expected.object, 0.0f, 0.0f,
                             btTransform(btQuaternion::getIdentity(), btVector3(in.x, in.y, in.z)),
                             1e-4f))
          << "ray " << i << ": ours missed a touch";
    }
  }
  // These floors keep the test from passing on nothing: too many skipped origins, or rays that
  // mostly miss on both sides, would fail here.
  EXPECT_GT(compared, 3000);
  EXPECT_GT(hits, 1000);
  // Bullet's grazes only: a handful in thousands.
  EXPECT_LT(disagreements, compared / 200) << disagreements << " of " << compared;
}

// Bullet's closest sweep hit and its collider.
struct BulletSweep : btCollisionWorld::ClosestConvexResultCallback {
  using ClosestConvexResultCallback::ClosestConvexResultCallback;
  // Works as in BulletClosest: the last hit reported is the closest, and a compound's child
  // supplies the collider.
  const engine::Collider* collider = nullptr;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    object = r.m_hitCollisionObject;
    const btCollisionShape* shape = r.m_hitCollisionObject->getCollisionShape();
    if (shape->isCompound() && r.m_localShapeInfo) {
      shape = static_cast<const btCompoundShape*>(shape)->getChildShape(
          r.m_localShapeInfo->m_triangleIndex);
    }
    collider = static_cast<const engine::Collider*>(shape->getUserPointer());
    return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
  }
  // Kept for touchesAt(), which needs the whole collision object and not just the collider.
  const btCollisionObject* object = nullptr;
};

// Casts a sphere (half == 0) or a capsule both ways and compares the first hits.
void expectSameCast(btCollisionWorld* bullet, const Vec3& origin, const Vec3& half, float radius,
                    const Vec3& dir, float length, int& hits, int i) {
  Vec3 end = origin + dir * length;
  btVector3 from(origin.x, origin.y, origin.z), to(end.x, end.y, end.z);
  btQuaternion turn = btQuaternion::getIdentity();
  // Bullet's capsule lies along Y, so it is turned from Y onto the cast's axis. A sphere has a
  // zero `half`, which has no direction to normalize, and keeps the identity.
  if (half != Vec3(0.0f)) {
    Vec3 axis = engine::normalized(half);
    turn = shortestArcQuat(btVector3(0, 1, 0), btVector3(axis.x, axis.y, axis.z));
  }
  btSphereShape sphere(radius);
  btCapsuleShape capsule(radius, 2 * glm::length(half));
  btConvexShape* shape = half == Vec3(0.0f) ? static_cast<btConvexShape*>(&sphere) : &capsule;
  BulletSweep expected(from, to);
  // Both ends use the same rotation, so the shape slides without turning, as in our capsuleCast.
  bullet->convexSweepTest(shape, btTransform(turn, from), btTransform(turn, to), expected);
  engine::RaycastHit hit;
  // With a zero `half` both end points coincide and the capsule cast serves as a sphere cast.
  bool ours = engine::Physics::capsuleCast(origin - half, origin + half, radius, dir, hit, length,
                                           engine::Physics::kAllLayers);
  if (!ours && !expected.hasHit()) return;
  float ourDistance = ours ? hit.distance : 2 * length;
  float bulletDistance = expected.hasHit() ? expected.m_closestHitFraction * length : 2 * length;
  if (sameHit(ours, hit, expected.hasHit(), expected.collider, expected.m_closestHitFraction, dir,
              length)) {
    ++hits;
    return;
  }
  // They disagree; Bullet's own contact test settles it. Its sweep stops within a couple of
  // millimetres, so it may count a shape brushing past as a hit: that is no hit of ours to miss.
  float halfLength = glm::length(half);
  if (ourDistance < bulletDistance) {
    // This is the centre of the cast shape at the moment of impact, not hit.point, because the
    // probe has the full radius and length of the cast.
    Vec3 at = origin + dir * ourDistance;  // ours must be a real touch
    EXPECT_TRUE(touchesAt(bullet, objectOf(bullet, hit.collider), radius, halfLength,
                          btTransform(turn, btVector3(at.x, at.y, at.z)), 0.002f))
        << "cast " << i << ": ours is not a touch";
  } else {
    Vec3 at = origin + dir * (bulletDistance + 0.01f);  // a real hit of Bullet's goes in
    EXPECT_FALSE(touchesAt(bullet, expected.object, radius, halfLength,
                           btTransform(turn, btVector3(at.x, at.y, at.z)), 0.0f))
        << "cast " << i << ": ours missed a touch";
  }
}

TEST_F(RaycastAgreement, SphereAndCapsuleCastsMatchBulletsSweep) {
  build();
  btCollisionWorld* bullet = world->bulletWorld();
  int sphereHits = 0, capsuleHits = 0;
  for (int i = 0; i < 3000; ++i) {
    Vec3 origin = point();
    float radius = uniform(0.05f, 1.0f);
    // Odd rounds cast capsules and even ones spheres, up to 1500 of each before skips.
    bool capsule = i % 2 == 1;
    Vec3 half = capsule ? engine::normalized(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1))) *
                              uniform(0.1f, 1.0f)
                        : Vec3(0.0f);
    // Casts that already touch something at the start are dropped, so the comparison covers only
    // shapes met on the way.
    if (engine::Physics::checkCapsule(origin - half, origin + half, radius,
                                      engine::Physics::kAllLayers)) {
      continue;
    }
    Vec3 dir = engine::normalized(Vec3(uniform(-1, 1), uniform(-1, 1), uniform(-1, 1)));
    if (dir == Vec3(0.0f)) continue;
    expectSameCast(bullet, origin, half, radius, dir, uniform(1, 40),
                   capsule ? capsuleHits : sphereHits, i);
    if (HasFatalFailure()) return;
  }
  // Counted apart, so that plenty of sphere hits cannot hide a lack of capsule hits.
  EXPECT_GT(sphereHits, 300);
  EXPECT_GT(capsuleHits, 300);
}

}  // namespace
