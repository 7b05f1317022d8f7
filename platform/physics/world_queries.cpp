/*
 * Answers ray, sweep and overlap queries against the parts of the world's records. Candidates come
 * from two bounding-box trees, one for colliders that stay put and one for those that move, or
 * from a list gathered beforehand and passed in the filter. Parts that pass the filter get a
 * narrow test: direct geometry for most pairings of sphere, capsule and box, an iterative sweep
 * for a capsule against a box or capsule, and Bullet's own tests for meshes and terrain. In
 * nearest-hit queries a hit shortens the remaining distance, which prunes what follows. The static
 * tree is rebuilt lazily, so prepareQueries has to run before the trees are walked.
 */
#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/shape_math.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {
namespace {

struct ClosestRay : btCollisionWorld::RayResultCallback {
  // The ray's full length, to be set before the test: it turns Bullet's fractions into distances.
  btScalar length = 0;
  btVector3 normal{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
    // A hit almost at the origin is passed over; returning the old fraction leaves the ray as long
    // as it was, so surfaces farther on are still found.
    if (r.m_hitFraction * length < kInsideEpsilon) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
  }
};

// Overwrites its result without comparing, as Bullet reports no hit farther than the closest
// fraction so far.
struct ClosestCast : btCollisionWorld::ConvexResultCallback {
  bool hit = false;
  btVector3 normal{0, 0, 0};
  btVector3 point{0, 0, 0};
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
    m_closestHitFraction = r.m_hitFraction;
    hit = true;
    normal = normalInWorld
                 ? r.m_hitNormalLocal
                 : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    // Despite its name, Bullet fills this field in world space, so it needs no transform.
    point = r.m_hitPointLocal;
    return r.m_hitFraction;
  }
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
  bool touching = false;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet may also report points that are near but still apart, with a positive distance; those
    // are not a touch.
    if (cp.getDistance() <= 0) touching = true;
    return 0;
  }
};

// The deepest overlap seen: the normal points out of the target, towards the probe.
struct DeepestContact : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  btScalar depth = 0;
  btVector3 normal{0, 1, 0};
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                           const btCollisionObjectWrapper*, int, int) override {
    // Bullet's distance is negative in an overlap: -0.03 means a depth of 0.03. With depth
    // starting at 0, points that are merely near never count.
    btScalar d = -cp.getDistance();
    if (d <= depth) return 0;
    depth = d;
    // The normal points from object 1 towards object 0; the probe may be either.
    normal = w0->getCollisionObject() == probe ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    return 0;
  }
};

// Gap between the surfaces of a capsule (segment a-b, radius r) and a box or capsule part,
// exact; false when their cores (the segment, the box, the part's segment) meet.
struct CoreGap {
  // Negative when the surfaces overlap while the cores are still apart.
  btScalar gap = 0;
  btVector3 normal{0, 1, 0};  // from the part towards the capsule
  btVector3 pointOnPart{0, 0, 0};
};

void capsuleEnds(const btTransform& w, const Part& part, btVector3& a, btVector3& b);

bool coreGap(const btVector3& a, const btVector3& b, btScalar radius, const Part& part,
             const btTransform& w, CoreGap& out) {
  btVector3 onCapsule, onPart;
  btScalar margin = 0;
  btScalar d2;
  if (part.kind == ShapeKind::Box) {
    // The box is centred and axis-aligned in its own frame. Going there is a rigid move, so the
    // distance is the same as in the world.
    btVector3 localOn, localBox;
    d2 = segmentBoxDistanceSq(w.invXform(a), w.invXform(b), part.halfExtents, localOn, localBox);
    onCapsule = w(localOn);
    onPart = w(localBox);
  } else {
    btVector3 pa, pb;
    capsuleEnds(w, part, pa, pb);
    d2 = segmentDistanceSq(a, b, pa, pb, &onCapsule, &onPart);
    margin = part.radius;
  }
  // Cores closer than a millionth of a unit give no usable direction for the normal. `out` is not
  // written in this case, which castConvex relies on.
  if (d2 < btScalar(1e-12)) return false;
  btScalar d = std::sqrt(d2);
  out.normal = (onCapsule - onPart) / d;
  out.gap = d - radius - margin;
  // The nearest point is on the part's core; a capsule's surface lies one radius further along the
  // normal, while a box has no margin.
  out.pointOnPart = onPart + out.normal * margin;
  return true;
}

// The capsule's frame: origin at its middle, Y along a -> b.
btTransform capsuleFrame(const QueryShape& q) {
  btVector3 axis = q.b - q.a;
  btQuaternion rotation = btQuaternion::getIdentity();
  // A sphere query has no axis to normalize, so it keeps the identity rotation.
  if (axis.length2() > btScalar(1e-12)) {
    rotation = shortestArcQuat(btVector3(0, 1, 0), axis.normalized());
  }
  return btTransform(rotation, (q.a + q.b) * btScalar(0.5));
}

// Boxes are given by their lower and upper corners; ones that just touch count as overlapping.
bool boxesOverlap(const btVector3 box[2], const btVector3& lo, const btVector3& hi) {
  return box[0].x() <= hi.x() && box[0].y() <= hi.y() && box[0].z() <= hi.z() &&
         box[1].x() >= lo.x() && box[1].y() >= lo.y() && box[1].z() >= lo.z();
}

// Gives the ends of the core segment, without the round caps: with the axis along world Y, a half
// segment of 0.5 and the centre at y = 2, they are at 1.5 and 2.5. Callers add the radius.
void capsuleEnds(const btTransform& w, const Part& part, btVector3& a, btVector3& b) {
  btVector3 axis = w.getBasis().getColumn(part.axis) * part.halfSegment;
  a = w.getOrigin() - axis;
  b = w.getOrigin() + axis;
}

}  // namespace

// Rebuilds the static tree from scratch if something marked it dirty, and costs one test
// otherwise.
void WorldImpl::prepareQueries() {
  if (!staticDirty_) return;
  staticDirty_ = false;
  scratch_.clear();
  for (auto& record : records_) {
    const Record& r = *record;
    // Colliders with a body, or once seen to move, are left out; poseChanged moves the latter to
    // the moving tree.
    bool isStatic =
        (r.kind == RecordKind::Static || r.kind == RecordKind::Trigger) && !r.body && !r.mobile;
    if (isStatic) scratch_.push_back(record.get());
  }
  staticTree_.build(scratch_, kStaticTree);
  scratch_.clear();
}

void WorldImpl::boxOf(const Record& record, btVector3& lo, btVector3& hi) const {
  record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), lo, hi);
}

// Call after a record's pose has changed, as its box is read from the collision object. A first
// move out of the static tree costs a rebuild at the next query, later ones a leaf update. Records
// in neither tree are left alone.
void WorldImpl::poseChanged(Record& record) {
  if (record.tree == kStaticTree) {
    // It moves after all: from now on it lives with the moving ones.
    record.mobile = true;
    staticTree_.clear();
    staticDirty_ = true;
    btVector3 lo, hi;
    boxOf(record, lo, hi);
    record.tree = kMovingTree;
    record.treeLeaf = movingTree_.insert(&record, lo, hi);
  } else if (record.tree == kMovingTree) {
    btVector3 lo, hi;
    boxOf(record, lo, hi);
    movingTree_.update(record.treeLeaf, lo, hi);
  }
}

// Visits the records whose boxes the ray enters. `maxT` is a reference so that the visitor can
// lower it and cut off what lies beyond. `grow` lets a ray stand in for a swept shape: for a
// sphere of radius 0.5, a box from x = 2 to 3 is tested as 1.5 to 3.5.
template <class Visit>
void WorldImpl::walkRay(const btVector3& from, const btVector3& dir, btScalar& maxT,
                        const btVector3& grow, const QueryFilter& filter, Visit&& visit) {
  RaySlab ray(from, dir);
  // A gathered list replaces both trees. Its boxes are copies from the time of gathering, so later
  // moves are not reflected in them, and its record pointers must still be valid.
  if (filter.within) {
    for (const Candidate& c : *filter.within) {
      btVector3 bounds[2] = {c.bounds[0] - grow, c.bounds[1] + grow};
      btScalar enter;
      if (ray.enters(bounds, maxT, enter)) visit(*c.record);
    }
    return;
  }
  prepareQueries();
  staticTree_.walkRay(ray, maxT, grow, visit);
  movingTree_.walkRay(ray, maxT, grow, visit);
}

// Collects candidates for reuse through QueryFilter::within. The box should cover all that the
// later queries can reach, since they look at nothing else.
void WorldImpl::gather(const btVector3& lo, const btVector3& hi, std::vector<Candidate>& out) {
  out.clear();
  prepareQueries();
  auto add = [&](Record& record, const btVector3 bounds[2]) {
    out.push_back({&record, {bounds[0], bounds[1]}});
  };
  staticTree_.walkBox(lo, hi, add);
  movingTree_.walkBox(lo, hi, add);
}

bool WorldImpl::accepts(const Record& record, const Part& part, const QueryFilter& filter) const {
  if (!part.shape) return false;
  if (part.trigger && !filter.hitTriggers) return false;
  // Layer n is bit n of the mask: layer 3 passes a mask of 8 but not one of 7. The layer is read
  // from the part's own object, whereas the hierarchy test below uses the record's transform and
  // so treats the parts of a record alike.
  if (!((static_cast<std::uint32_t>(filter.layerMask) >> part.object->layer()) & 1u)) return false;
  if (filter.ignoreHierarchy && record.transform->isChildOf(filter.ignoreHierarchy)) return false;
  return true;
}

// Tests one part and fills `t` and `normal`, which have meaning on a true result alone. `t` counts
// in lengths of `dir`, so it is a distance when `dir` is a unit vector.
bool WorldImpl::rayPart(const Record& record, const Part& part, const btVector3& from,
                        const btVector3& dir, btScalar maxT, btScalar& t, btVector3& normal) {
  btTransform w = record.partWorld(part);
  switch (part.kind) {
    case ShapeKind::Box: {
      const btMatrix3x3& basis = w.getBasis();
      // Rotating and shifting the ray into the box's frame does not stretch it, so `t` needs no
      // conversion and just the normal is turned back.
      btVector3 localFrom = w.invXform(from);
      btVector3 localDir = dir * basis;  // transpose(basis) * dir
      btVector3 n;
      if (!rayBox(localFrom, localDir, part.halfExtents, maxT, t, n)) return false;
      normal = basis * n;
      return true;
    }
    case ShapeKind::Sphere:
      return raySphere(from, dir, w.getOrigin(), part.radius, maxT, t, normal);
    case ShapeKind::Capsule: {
      btVector3 a, b;
      capsuleEnds(w, part, a, b);
      return rayCapsule(from, dir, a, b, part.radius, maxT, t, normal);
    }
    case ShapeKind::Mesh:
    case ShapeKind::Terrain: {
      ClosestRay cb;
      cb.length = maxT;
      // Triangles facing away are skipped, so a ray that starts behind a surface passes out
      // through it.
      cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
      btTransform fromT(btQuaternion::getIdentity(), from);
      btTransform toT(btQuaternion::getIdentity(), from + dir * maxT);
      btCollisionWorld::rayTestSingle(fromT, toT, record.object.get(), part.shape.get(), w, cb);
      if (!cb.hasHit()) return false;
      // Bullet gives a fraction of the ray: 0.25 of a 40-long ray is 10.
      t = cb.m_closestHitFraction * maxT;
      normal = cb.normal.normalized();
      return true;
    }
  }
  return false;
}

bool WorldImpl::raycast(const btVector3& from, const btVector3& dir, btScalar maxDistance,
                        const QueryFilter& filter, QueryHit* hit) {
  QueryHit best;
  btScalar maxT = maxDistance;
  walkRay(from, dir, maxT, btVector3(0, 0, 0), filter, [&](Record& record) {
    for (Part& part : record.parts) {
      if (!accepts(record, part, filter)) continue;
      btScalar t;
      btVector3 n;
      if (rayPart(record, part, from, dir, maxT, t, n)) {
        // Later parts and boxes are now tested up to this hit, so the last one accepted is the
        // nearest.
        maxT = t;
        best.distance = t;
        best.normal = n;
        best.record = &record;
        best.part = &part;
      }
    }
  });
  if (!best.part) return false;
  best.point = from + dir * best.distance;
  // On a miss the caller's struct is left untouched.
  if (hit) *hit = best;
  return true;
}

std::vector<QueryHit> WorldImpl::raycastAll(const btVector3& from, const btVector3& dir,
                                            btScalar maxDistance, const QueryFilter& filter) {
  std::vector<QueryHit> hits;
  // Never lowered here, so nearer hits do not hide farther ones.
  btScalar maxT = maxDistance;
  walkRay(from, dir, maxT, btVector3(0, 0, 0), filter, [&](Record& record) {
    for (Part& part : record.parts) {
      if (!accepts(record, part, filter)) continue;
      QueryHit h;
      if (rayPart(record, part, from, dir, maxDistance, h.distance, h.normal)) {
        h.point = from + dir * h.distance;
        h.record = &record;
        h.part = &part;
        hits.push_back(h);
      }
    }
  });
  std::sort(hits.begin(), hits.end(),
            [](const QueryHit& a, const QueryHit& b) { return a.distance < b.distance; });
  return hits;
}

// Tells whether the query shape touches or enters the part. Squared distances are compared to save
// a root: centres 1.2 apart with radii 0.5 and 1 give 1.44 against 2.25, an overlap.
bool WorldImpl::overlapsPart(const Record& record, Part& part, const QueryShape& q) {
  btTransform w = record.partWorld(part);
  btScalar r = q.radius;
  switch (part.kind) {
    case ShapeKind::Sphere: {
      btScalar reach = r + part.radius;
      return (w.getOrigin() - closestOnSegment(w.getOrigin(), q.a, q.b)).length2() <= reach * reach;
    }
    case ShapeKind::Capsule: {
      btVector3 a, b;
      capsuleEnds(w, part, a, b);
      btScalar reach = r + part.radius;
      return segmentDistanceSq(q.a, q.b, a, b) <= reach * reach;
    }
    case ShapeKind::Box: {
      if (q.isSphere()) {
        btVector3 local = w.invXform(q.a);
        return (local - closestOnBox(local, part.halfExtents)).length2() <= r * r;
      }
      CoreGap g;
      // A false result from coreGap means the cores meet, which is the deepest kind of overlap,
      // not a miss.
      return !coreGap(q.a, q.b, r, part, w, g) || g.gap <= 0;
    }
    default:
      break;
  }
  // The rest through Bullet's own collision tests.
  btSphereShape sphere(r);
  // Bullet's capsule height is the distance between the cap centres, so it equals the segment's
  // length without the radius.
  btCapsuleShape capsule(r, (q.b - q.a).length());
  // The probe and target are temporary and never join the world. They keep pointers to their
  // shapes, which therefore have to outlive the test.
  btCollisionObject probe;
  if (q.isSphere()) {
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), q.a));
  } else {
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(capsuleFrame(q));
  }
  btCollisionObject target;
  target.setCollisionShape(part.shape.get());
  target.setWorldTransform(w);
  AnyContact contact;
  world_->contactPairTest(&probe, &target, contact);
  return contact.touching;
}

// Finds how far the shape travels along `dir` before it meets the part. A moving sphere is treated
// as a ray from its centre against the part grown by its radius: radius 0.5 against a sphere of
// radius 1 becomes a ray against radius 1.5. The hit's record and part are left for `cast` to
// fill.
bool WorldImpl::castPart(const Record& record, const Part& part, const QueryShape& q,
                         const btVector3& dir, btScalar maxT, QueryHit& hit) {
  btTransform w = record.partWorld(part);
  btScalar t;
  btVector3 n;
  const btVector3& c = q.a;
  if (q.isSphere() && part.kind == ShapeKind::Sphere) {
    if (!raySphere(c, dir, w.getOrigin(), part.radius + q.radius, maxT, t, n)) return false;
    hit.point = w.getOrigin() + n * part.radius;
  } else if (q.isSphere() && part.kind == ShapeKind::Capsule) {
    btVector3 a, b;
    capsuleEnds(w, part, a, b);
    if (!rayCapsule(c, dir, a, b, part.radius + q.radius, maxT, t, n)) return false;
    // `t` places the sphere's centre at the touch; stepping back one radius against the normal
    // reaches the surface.
    hit.point = c + dir * t - n * q.radius;
  } else if (q.isSphere() && part.kind == ShapeKind::Box) {
    btVector3 nl;
    if (!sphereSweepBox(w.invXform(c), dir * w.getBasis(), part.halfExtents, q.radius, maxT, t,
                        nl)) {
      return false;
    }
    n = w.getBasis() * nl;
    hit.point = c + dir * t - n * q.radius;
  } else if (part.kind == ShapeKind::Sphere) {
    // A capsule meeting a sphere is the sphere's centre meeting the capsule grown by its radius.
    if (!rayCapsule(w.getOrigin(), -dir, q.a, q.b, q.radius + part.radius, maxT, t, n)) {
      return false;
    }
    n = -n;
    hit.point = w.getOrigin() + n * part.radius;
  } else if (part.kind == ShapeKind::Box || part.kind == ShapeKind::Capsule) {
    return castConvex(part, w, q, dir, maxT, hit);
  } else {
    return castWithBullet(record, part, w, q, dir, maxT, hit);
  }
  hit.distance = t;
  hit.normal = n;
  return true;
}

bool WorldImpl::castConvex(const Part& part, const btTransform& w, const QueryShape& q,
                           const btVector3& dir, btScalar maxT, QueryHit& hit) {
  // The gap shrinks along the path as a convex function of the distance travelled, so a
  // Newton step from below never passes the first touch: a few steps land on it.
  btScalar t = 0;
  CoreGap g;
  // The step is the gap divided by how fast it closes: a gap of 0.5 closing at 0.5 per unit gives
  // a step of 1. If the 32 rounds run out, the distance reached so far is taken as the hit.
  for (int i = 0; i < 32; ++i) {
    btVector3 step = dir * t;
    if (!coreGap(q.a + step, q.b + step, q.radius, part, w, g)) {
      if (i == 0) return false;  // it started inside: not a hit
      // `g` still holds the previous step's normal and point here, and those are what the hit
      // reports.
      break;                     // cores met within the tolerance of the last step
    }
    if (g.gap <= btScalar(1e-4)) break;
    btScalar closing = -dir.dot(g.normal);
    if (closing <= btScalar(1e-6)) return false;  // moving away: the gap only grows now
    t += g.gap / closing;
    if (t > maxT) return false;
  }
  hit.distance = t;
  hit.normal = g.normal;
  hit.point = g.pointOnPart;
  return true;
}

bool WorldImpl::castWithBullet(const Record& record, const Part& part, const btTransform& w,
                               const QueryShape& q, const btVector3& dir, btScalar maxT,
                               QueryHit& hit) {
  btSphereShape sphere(q.radius);
  btCapsuleShape capsule(q.radius, (q.b - q.a).length());
  const btConvexShape* shape = q.isSphere() ? static_cast<btConvexShape*>(&sphere) : &capsule;
  btTransform start =
      q.isSphere() ? btTransform(btQuaternion::getIdentity(), q.a) : capsuleFrame(q);
  btTransform end = start;
  // Only the origin moves, so the shape slides without turning.
  end.setOrigin(start.getOrigin() + dir * maxT);
  ClosestCast cb;
  btCollisionWorld::objectQuerySingle(shape, start, end, record.object.get(), part.shape.get(), w,
                                      cb, 0);
  if (!cb.hit) return false;
  hit.distance = cb.m_closestHitFraction * maxT;
  hit.normal = cb.normal.normalized();
  hit.point = cb.point;
  return true;
}

bool WorldImpl::cast(const QueryShape& q, const btVector3& dir, btScalar maxDistance,
                     const QueryFilter& filter, QueryHit* out) {
  btTransform frame =
      q.isSphere() ? btTransform(btQuaternion::getIdentity(), q.a) : capsuleFrame(q);
  // Half the size of the shape's bounding box, matching a ray from its middle: a segment of 2
  // along Y with radius 0.5 gives (0.5, 1.5, 0.5).
  btVector3 half = (q.b - q.a).absolute() * btScalar(0.5) + btVector3(q.radius, q.radius, q.radius);
  QueryHit best;
  btScalar maxT = maxDistance;
  walkRay(frame.getOrigin(), dir, maxT, half, filter, [&](Record& record) {
    for (Part& part : record.parts) {
      if (!accepts(record, part, filter)) continue;
      if (overlapsPart(record, part, q)) continue;  // what the shape starts in is not hit
      QueryHit h;
      if (castPart(record, part, q, dir, maxT, h) && h.distance < maxT) {
        maxT = h.distance;
        // Copying `h` wipes the record and part, so they are set after it.
        best = h;
        best.record = &record;
        best.part = &part;
      }
    }
  });
  if (!best.part) return false;
  if (out) *out = best;
  return true;
}

// Lists the colliders of the parts the shape touches, one entry for each part found. With
// `firstOnly`, the list holds one entry at most.
std::vector<Collider*> WorldImpl::overlap(const QueryShape& q, const QueryFilter& filter,
                                          bool firstOnly) {
  btVector3 lo = q.a, hi = q.a;
  lo.setMin(q.b);
  hi.setMax(q.b);
  btVector3 r(q.radius, q.radius, q.radius);
  std::vector<Collider*> found;
  auto visit = [&](Record& record, const btVector3*) {
    // The tree walk goes on after a find, so the remaining visits return at once.
    if (firstOnly && !found.empty()) return;
    for (Part& part : record.parts) {
      if (!accepts(record, part, filter) || !overlapsPart(record, part, q)) continue;
      found.push_back(part.collider);
      if (firstOnly) return;
    }
  };
  lo -= r;
  hi += r;
  if (filter.within) {
    for (const Candidate& c : *filter.within) {
      if (boxesOverlap(c.bounds, lo, hi)) visit(*c.record, c.bounds);
    }
    return found;
  }
  prepareQueries();
  staticTree_.walkBox(lo, hi, visit);
  movingTree_.walkBox(lo, hi, visit);
  return found;
}

// Gives the move that undoes the single deepest overlap. Pushes are not summed, so a shape wedged
// between several colliders may still touch others after it.
bool WorldImpl::penetration(const QueryShape& q, const QueryFilter& filter, btVector3& push) {
  std::vector<Collider*> touching = overlap(q, filter, false);
  if (touching.empty()) return false;
  btSphereShape sphere(q.radius);
  btCapsuleShape capsule(q.radius, (q.b - q.a).length());
  btCollisionObject probe;
  probe.setCollisionShape(q.isSphere() ? static_cast<btCollisionShape*>(&sphere) : &capsule);
  probe.setWorldTransform(q.isSphere() ? btTransform(btQuaternion::getIdentity(), q.a)
                                       : capsuleFrame(q));
  // Shared by all the pairs below, so it ends with the deepest contact over every collider tested.
  DeepestContact deepest;
  deepest.probe = &probe;
  for (Collider* c : touching) {
    Record* record = c->record_;
    if (!record) continue;
    Part& part = record->parts[c->part_];
    btCollisionObject target;
    target.setCollisionShape(part.shape.get());
    target.setWorldTransform(record->partWorld(part));
    world_->contactPairTest(&probe, &target, deepest);
  }
  // Bare contact counts as touching in `overlap` but has no depth, so there is nothing to push.
  if (deepest.depth <= 0) return false;
  push = deepest.normal * deepest.depth;
  return true;
}

RaycastHit WorldImpl::toRaycastHit(const QueryHit& h) const {
  RaycastHit hit;
  hit.point = toVec(h.point);
  hit.normal = toVec(h.normal);
  hit.distance = h.distance;
  // Without a part the object fields keep their defaults. A hit with a part must carry its record
  // too, as the body is read from it.
  if (h.part) {
    hit.collider = h.part->collider;
    hit.gameObject = h.part->object;
    hit.rigidbody = h.record->body;
  }
  return hit;
}

}  // namespace engine::physics_detail
