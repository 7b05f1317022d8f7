/*
 * Mirrors colliders and bodies as records that own Bullet objects, and runs the fixed step. Solid
 * boxes, spheres and capsules on a registered body's own object become parts of its compound
 * shape; other colliders get a record of their own and may ride on the nearest registered body at
 * or above them. Changes that affect pairing go through extract and insert, which keep Bullet's
 * world, the joints and the query trees in line. A step takes in moved transforms, runs Bullet,
 * writes poses back, then reports contacts. Components hold plain pointers to their records, so
 * these are cleared before a record is freed.
 */
#include "platform/physics/world_impl.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/joint.h"
#include "platform/physics/rigidbody.h"

namespace engine::physics_detail {
namespace {

// Bullet rounds a box's corners by its margin in GJK tests (rays, casts, contacts with
// capsules): keep it tiny so boxes stay boxes. Box-box and sphere-box contacts ignore it.
constexpr btScalar kBoxMargin = btScalar(1e-4);
// Triangles of meshes and terrain get a little thickness, which keeps contacts with boxes stable.
constexpr btScalar kTriangleMargin = btScalar(0.01);
// Sizes are raised to at least this, so a zero scale does not give Bullet a flat or empty shape.
constexpr btScalar kMinSize = btScalar(1e-4);
constexpr btScalar kSleepLinear = btScalar(0.2);   // m/s
constexpr btScalar kSleepAngular = btScalar(0.2);  // rad/s

// Only these kinds can join a body's compound shape; meshes and terrain get their own records.
bool isAnalytic(ShapeKind kind) {
  return kind == ShapeKind::Box || kind == ShapeKind::Sphere || kind == ShapeKind::Capsule;
}

// Weights each part when the centre of mass is found. A capsule is a cylinder plus a sphere:
// radius 0.5 and halfSegment 0.5 give pi * 0.25 * (1 + 2/3), about 1.31.
btScalar volumeOf(const Part& p) {
  constexpr btScalar kPi = SIMD_PI;
  switch (p.kind) {
    case ShapeKind::Box:
      return 8 * p.halfExtents.x() * p.halfExtents.y() * p.halfExtents.z();
    case ShapeKind::Sphere:
      return 4 * kPi * p.radius * p.radius * p.radius / 3;
    case ShapeKind::Capsule:
      return kPi * p.radius * p.radius * (2 * p.halfSegment + 4 * p.radius / 3);
    default:
      return 0;
  }
}

// Counts ancestors: 0 for a root. writeBack sorts by this.
int depthOf(const Transform* t) {
  int depth = 0;
  for (t = t->parent(); t; t = t->parent()) ++depth;
  return depth;
}

btVector3 absScale(const Vec3& s) {
  return btVector3(std::max(std::fabs(s.x), kMinSize), std::max(std::fabs(s.y), kMinSize),
                   std::max(std::fabs(s.z), kMinSize));
}

// Returning true keeps the broadphase going, so every dynamic body in the box is woken, not just
// the first.
struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    auto* record = static_cast<Record*>(object->getUserPointer());
    if (record && record->kind == RecordKind::Body && record->dynamic) object->activate(true);
    return true;
  }
};

}  // namespace

WorldImpl::WorldImpl(const PhysicsSettings& settings)
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())),
      queriesHitTriggers_(settings.queriesHitTriggers) {
  world_->setGravity(toBt(settings.gravity));
  // Sleeping and static objects keep their boxes; moved ones are updated one by one.
  world_->setForceUpdateAllAabbs(false);
  // A moving object's broadphase box reaches a quarter of its size ahead of its motion, so a
  // walking soldier re-sorts it every few steps rather than every step.
  broadphase_->m_prediction = btScalar(0.5);
  // Bullet asks this filter about each new overlap, and it needs the pointer to reach shouldPair.
  filter_.impl = this;
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // All layers collide with each other until ignoreLayerCollision clears bits.
  std::fill(std::begin(layerMasks_), std::end(layerMasks_), ~0u);
}

WorldImpl::~WorldImpl() {
  // Constraints go before the bodies they hold.
  for (auto& joint : joints_) {
    disconnect(*joint, false);
    joint->joint->record_ = nullptr;
  }
  joints_.clear();
  // Colliders and bodies may outlive the world, so their pointers into it are cleared before the
  // records go.
  for (auto& record : records_) {
    extract(*record);
    for (Part& part : record->parts) {
      part.collider->record_ = nullptr;
      part.collider->part_ = -1;
    }
    // Only a Body record is its body's own; for other kinds `body` is just what they ride on.
    if (record->kind == RecordKind::Body && record->body) record->body->record_ = nullptr;
  }
  records_.clear();
  // Goes now, while the dispatcher, broadphase, solver and configuration it points to still exist.
  world_.reset();
}

// ---- Records ----

Record& WorldImpl::newRecord(RecordKind kind, GameObject& object) {
  auto record = std::make_unique<Record>();
  record->kind = kind;
  record->gameObject = &object;
  record->transform = &object.transform();
  record->layer = object.layer();
  // The record's own index in records_, which lets destroyRecord remove it without a search. The
  // vector holds pointers, so a Record& stays valid when it grows.
  record->slot = records_.size();
  records_.push_back(std::move(record));
  return *records_.back();
}

void WorldImpl::destroyRecord(Record& record) {
  bool wasInWorld = record.inWorld;
  // The box is taken before extract, for waking the neighbours once the record is gone.
  btVector3 lo, hi;
  if (wasInWorld)
    record.object->getCollisionShape()->getAabb(record.object->getWorldTransform(), lo, hi);
  extract(record);
  for (Part& part : record.parts) {
    if (part.collider->record_ == &record) {
      part.collider->record_ = nullptr;
      part.collider->part_ = -1;
    }
  }
  if (record.kind == RecordKind::Body) {
    if (record.body && record.body->record_ == &record) record.body->record_ = nullptr;
    std::erase(bodies_, &record);
    for (Record* rider : record.riders) rider->body = nullptr;  // the caller finds them another
  } else {
    // Takes the record off its body's list of riders, which would otherwise keep a dangling
    // pointer.
    setRide(record, nullptr);
  }
  std::size_t slot = record.slot;
  // The last record fills the gap, so the order of records_ is not kept and the moved one needs
  // its new slot.
  std::swap(records_[slot], records_.back());
  records_[slot]->slot = slot;
  records_.pop_back();  // frees `record`
  // What rested on it must not hang in the air.
  if (wasInWorld) wakeBodiesNear(lo, hi);
}

// Turns the collider's description into a Bullet shape and the plain sizes kept beside it. An
// unusable mesh or height grid leaves the shape null, and insert then keeps the record out of the
// world.
void WorldImpl::buildPart(Record& record, Part& part, Collider& collider) {
  const Vec3 scale = record.scale;
  ColliderShape desc = collider.shape(scale);
  part.collider = &collider;
  part.object = &collider.gameObject();
  part.kind = desc.kind;
  part.trigger = record.kind == RecordKind::Trigger;
  part.offset = toBt(collider.center() * scale);
  // The shape goes before the mesh interface it reads from.
  part.shape.reset();
  part.meshInterface.reset();
  switch (desc.kind) {
    case ShapeKind::Box: {
      btVector3 half(std::max(std::fabs(desc.halfExtents.x), kMinSize),
                     std::max(std::fabs(desc.halfExtents.y), kMinSize),
                     std::max(std::fabs(desc.halfExtents.z), kMinSize));
      auto box = std::make_unique<btBoxShape>(half);
      box->setMargin(kBoxMargin);
      part.halfExtents = half;
      part.shape = std::move(box);
      break;
    }
    case ShapeKind::Sphere:
      part.radius = std::max(btScalar(std::fabs(desc.radius)), kMinSize);
      part.shape = std::make_unique<btSphereShape>(part.radius);
      break;
    case ShapeKind::Capsule: {
      part.radius = std::max(btScalar(std::fabs(desc.radius)), kMinSize);
      // The height includes both caps: height 2 and radius 0.5 leave a cylinder of 1 and a
      // halfSegment of 0.5. A height below the diameter gives a plain sphere.
      btScalar cylinder = std::max(btScalar(std::fabs(desc.height)) - 2 * part.radius, btScalar(0));
      part.halfSegment = cylinder / 2;
      part.axis = std::clamp(desc.axis, 0, 2);
      if (part.axis == 0) {
        part.shape = std::make_unique<btCapsuleShapeX>(part.radius, cylinder);
      } else if (part.axis == 2) {
        part.shape = std::make_unique<btCapsuleShapeZ>(part.radius, cylinder);
      } else {
        part.shape = std::make_unique<btCapsuleShape>(part.radius, cylinder);
      }
      break;
    }
    case ShapeKind::Mesh: {
      const TriangleMesh* mesh = desc.mesh;
      if (!mesh || mesh->indices.empty() || mesh->indices.size() % 3 != 0) break;
      // Bullet would read past the vertex array on an index out of range.
      bool valid = std::all_of(mesh->indices.begin(), mesh->indices.end(),
                               [&](std::uint32_t i) { return i < mesh->vertices.size(); });
      if (!valid) {
        logError(str("MeshCollider on \"", part.object->name(), "\": an index is out of range"));
        break;
      }
      part.vertices.clear();
      for (const Vec3& v : mesh->vertices)
        part.vertices.insert(part.vertices.end(), {v.x, v.y, v.z});
      part.indices.assign(mesh->indices.begin(), mesh->indices.end());
      // Bullet keeps pointers to these arrays rather than copies, so the part owns both and they
      // must stay untouched while the shape lives.
      part.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
          static_cast<int>(part.indices.size() / 3), part.indices.data(), 3 * sizeof(int),
          static_cast<int>(mesh->vertices.size()), part.vertices.data(), 3 * sizeof(btScalar));
      auto shape = std::make_unique<btBvhTriangleMeshShape>(part.meshInterface.get(), true);
      shape->setLocalScaling(absScale(desc.scale));
      shape->setMargin(kTriangleMargin);
      part.shape = std::move(shape);
      break;
    }
    case ShapeKind::Terrain: {
      const HeightGrid* grid = desc.grid;
      if (!grid || grid->columns < 2 || grid->rows < 2 ||
          grid->heights.size() != static_cast<std::size_t>(grid->columns) * grid->rows) {
        break;
      }
      // Copied because the Bullet shape reads the heights in place for as long as it exists.
      part.heights = grid->heights;
      auto [lo, hi] = std::minmax_element(part.heights.begin(), part.heights.end());
      btScalar minH = *lo, maxH = *hi;
      auto shape = std::make_unique<btHeightfieldTerrainShape>(
          grid->columns, grid->rows, part.heights.data(), minH, maxH, 1, false);
      // Samples are one unit apart before scaling, so the scale on x and z is the size of a cell:
      // 5 columns over 10 metres give 10 / 4 = 2.5.
      btVector3 s = absScale(desc.scale);
      shape->setLocalScaling(btVector3(grid->size.x / (grid->columns - 1) * s.x(), s.y(),
                                       grid->size.y / (grid->rows - 1) * s.z()));
      shape->setMargin(kTriangleMargin);
      // Bullet centres the grid on its box; ours starts at the origin.
      part.offset +=
          btVector3(grid->size.x * s.x() / 2, (minH + maxH) / 2 * s.y(), grid->size.y * s.z() / 2);
      part.shape = std::move(shape);
      break;
    }
  }
  if (part.shape) part.shape->setUserPointer(&collider);
}

// Builds or rebuilds a static, trigger or controller record, which has exactly one part. The
// Bullet object is made once and reused; it leaves the world first, since its shape is about to be
// replaced.
void WorldImpl::buildSingle(Record& record) {
  extract(record);
  record.scale = record.transform->lossyScale();
  Part& part = record.parts[0];
  Collider& collider = *part.collider;
  buildPart(record, part, collider);
  collider.record_ = &record;
  collider.part_ = 0;
  if (!record.object) {
    if (record.kind == RecordKind::Controller) {
      // Zero mass keeps the solver from moving it; setCollisionFlags marks it kinematic below.
      btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, nullptr);
      record.object = std::make_unique<btRigidBody>(info);
    } else {
      record.object = std::make_unique<btCollisionObject>();
    }
    record.object->setUserPointer(&record);
  }
  record.object->setCollisionShape(part.shape.get());
  record.object->setFriction(collider.friction());
  record.object->setRestitution(collider.bounciness());
  setCollisionFlags(record);
  btTransform pose = recordPose(record);
  record.object->setWorldTransform(pose);
  record.object->setInterpolationWorldTransform(pose);
  // Remembers which version of the transform this pose came from, so syncRecord skips the record
  // until it changes.
  record.stamp = record.transform->changeStamp();
  insert(record);
}

// Makes a fresh Bullet body from the current parts and settings, since centre of mass, inertia and
// compound all depend on them. Velocity and sleep carry over from the old body, so a change of
// shape does not stop a moving one.
void WorldImpl::buildBody(Record& record) {
  Rigidbody& body = *record.body;
  // Used when there is no old body: the velocities the component kept while unregistered.
  btVector3 linear = toBt(body.velocity_), angular = toBt(body.angularVelocity_);
  bool wasAwake = true;
  if (btRigidBody* old = record.rigid()) {
    linear = old->getLinearVelocity();
    angular = old->getAngularVelocity();
    wasAwake = old->isActive();
    extract(record);
  }
  record.scale = record.transform->lossyScale();
  record.dynamic = !body.isKinematic();
  btVector3 weighted(0, 0, 0), plain(0, 0, 0);
  btScalar volume = 0;
  for (std::size_t i = 0; i < record.parts.size(); ++i) {
    Part& part = record.parts[i];
    buildPart(record, part, *part.collider);
    part.collider->record_ = &record;
    part.collider->part_ = static_cast<int>(i);
    btScalar v = volumeOf(part);
    weighted += part.offset * v;
    plain += part.offset;
    volume += v;
  }
  // Parts count by volume, as if of equal density: volumes 1 and 3 at x = 0 and x = 4 put the
  // centre at x = 3. Without parts it is the object's origin.
  if (volume > 0) {
    record.com = weighted / volume;
  } else {
    record.com = record.parts.empty() ? btVector3(0, 0, 0) : plain / btScalar(record.parts.size());
  }
  auto compound = std::make_unique<btCompoundShape>();
  for (Part& part : record.parts) {
    // Bullet takes a body's origin as its centre of mass, so the parts shift by -com. recordPose
    // adds com and writeBack takes it off again.
    part.local = btTransform(btQuaternion::getIdentity(), part.offset - record.com);
    part.hasLocal = true;
    compound->addChildShape(part.local, part.shape.get());
  }
  btScalar mass = record.dynamic ? body.mass() : 0;
  btVector3 inertia(0, 0, 0);
  if (record.dynamic) {
    // A single part uses the exact inertia of its shape, as it sits at the centre of mass.
    // Bullet's compound works from its bounding box instead. A body without parts gets a tenth of
    // its mass, as a solid sphere of radius 0.5 would have, so torque can still turn it.
    if (record.parts.size() == 1) {
      record.parts[0].shape->calculateLocalInertia(mass, inertia);
    } else if (record.parts.empty()) {
      inertia.setValue(mass * btScalar(0.1), mass * btScalar(0.1), mass * btScalar(0.1));
    } else {
      compound->calculateLocalInertia(mass, inertia);
    }
  }
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound.get(), inertia);
  info.m_linearSleepingThreshold = kSleepLinear;
  info.m_angularSleepingThreshold = kSleepAngular;
  // Bullet holds one friction and one restitution per object, so the first part decides for the
  // whole body.
  if (!record.parts.empty()) {
    info.m_friction = record.parts[0].collider->friction();
    info.m_restitution = record.parts[0].collider->bounciness();
  }
  auto rigid = std::make_unique<btRigidBody>(info);
  rigid->setUserPointer(&record);
  record.object = std::move(rigid);  // the old body goes before its shape
  record.compound = std::move(compound);
  setCollisionFlags(record);
  btTransform pose = recordPose(record);
  record.object->setWorldTransform(pose);
  record.object->setInterpolationWorldTransform(pose);
  record.stamp = record.transform->changeStamp();
  // Must come before insert: when a body is added, Bullet gives it the world's gravity unless the
  // disabling flag is already set.
  applyBodyState(body);
  insert(record);
  // Restored after insert, which wakes the body. It goes back to sleep only if it slept before and
  // has no velocity.
  if (record.dynamic) {
    btRigidBody* rb = record.rigid();
    rb->setLinearVelocity(linear);
    rb->setAngularVelocity(angular);
    if (!wasAwake && linear.isZero() && angular.isZero()) rb->setActivationState(ISLAND_SLEEPING);
  }
}

void WorldImpl::setCollisionFlags(Record& record) {
  btCollisionObject& o = *record.object;
  // The old bits are cleared first, so this can be called again whenever a collider starts or
  // stops riding on a body.
  int flags = o.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                btCollisionObject::CF_NO_CONTACT_RESPONSE);
  switch (record.kind) {
    case RecordKind::Trigger:
      flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      [[fallthrough]];
    case RecordKind::Static:
      // Riding on a body it moves every step and must wake what it runs into.
      flags |= record.body ? btCollisionObject::CF_KINEMATIC_OBJECT
                           : btCollisionObject::CF_STATIC_OBJECT;
      break;
    case RecordKind::Controller:
      flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      break;
    case RecordKind::Body:
      if (!record.dynamic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
      break;
  }
  o.setCollisionFlags(flags);
}

void WorldImpl::insert(Record& record) {
  if (record.inWorld || !record.object->getCollisionShape()) return;
  // Bullet's groups let everything through; layers and the other rules are settled in shouldPair.
  int group = btBroadphaseProxy::DefaultFilter, mask = btBroadphaseProxy::AllFilter;
  if (btRigidBody* rb = record.rigid()) {
    world_->addRigidBody(rb, group, mask);
  } else {
    world_->addCollisionObject(record.object.get(), group, mask);
  }
  record.inWorld = true;
  // Resting colliders go into a static tree that is only marked for rebuilding here; everything
  // else gets a leaf in the moving tree at once.
  bool statics = (record.kind == RecordKind::Static || record.kind == RecordKind::Trigger) &&
                 !record.body && !record.mobile;
  if (statics) {
    staticDirty_ = true;
  } else {
    btVector3 lo, hi;
    boxOf(record, lo, hi);
    record.tree = kMovingTree;
    record.treeLeaf = movingTree_.insert(&record, lo, hi);
  }
  btCollisionObject& o = *record.object;
  bool moving = record.kind == RecordKind::Controller ||
                (record.kind == RecordKind::Body && !record.dynamic) ||
                (record.kind != RecordKind::Body && record.body);
  // Kinematic objects must not fall asleep, as they are moved from outside. Resting ones are
  // marked asleep, so Bullet's pass over active objects leaves their boxes alone.
  if (moving) {
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else if (record.kind == RecordKind::Body) {
    o.activate(true);
  } else {
    o.forceActivationState(ISLAND_SLEEPING);
  }
  // Joints left waiting for a body may be able to connect now.
  if (record.kind == RecordKind::Body && !pendingJoints_.empty()) connectPending();
}

void WorldImpl::extract(Record& record) {
  // Lets callers extract without knowing whether the record was ever inserted.
  if (!record.inWorld) return;
  // Constraints hold Bullet's body: they wait for it to come back (or for a new one).
  if (!record.joints.empty()) disconnectJointsOf(record);
  if (btRigidBody* rb = record.rigid()) {
    world_->removeRigidBody(rb);
  } else {
    world_->removeCollisionObject(record.object.get());
  }
  record.inWorld = false;
  if (record.tree == kStaticTree) {
    // Rebuilt before the next query; cleared now so that it holds no pointer to this record.
    staticTree_.clear();
    staticDirty_ = true;
  } else if (record.tree == kMovingTree) {
    movingTree_.remove(record.treeLeaf);
  }
  record.tree = kNoTree;
  record.treeLeaf = -1;
}

void WorldImpl::refilter(Record& record) {
  if (!record.inWorld) return;
  // Re-inserting finds the pairs afresh; a body wakes, as its contacts may be gone.
  extract(record);
  insert(record);
}

// The search starts at the object itself, so a trigger beside a body rides on it. `except` leaves
// out a body that is on its way out.
Rigidbody* WorldImpl::nearestBody(GameObject& object, const Rigidbody* except) const {
  for (Transform* t = &object.transform(); t; t = t->parent()) {
    Rigidbody* rb = t->gameObject().getComponent<Rigidbody>();
    if (rb && rb != except && rb->record_) return rb;
  }
  return nullptr;
}

void WorldImpl::reattachSubtree(GameObject& root, const Rigidbody* except) {
  for (Collider* c : root.getComponentsInChildren<Collider>(true)) {
    Record* record = c->record_;
    // Parts of a body and controllers do not ride, so they are left as they are.
    if (!record || (record->kind != RecordKind::Static && record->kind != RecordKind::Trigger)) {
      continue;
    }
    Rigidbody* rb = nearestBody(c->gameObject(), except);
    if (rb == record->body) continue;
    // The ride comes first, since the flags and the choice of tree both depend on record->body.
    setRide(*record, rb);
    extract(*record);
    setCollisionFlags(*record);
    insert(*record);
  }
}

// ---- Registration ----

void WorldImpl::addCollider(Collider& collider) {
  if (collider.record_) return;
  GameObject& go = collider.gameObject();
  if (dynamic_cast<CharacterController*>(&collider)) {
    Record& record = newRecord(RecordKind::Controller, go);
    record.parts.resize(1);
    record.parts[0].collider = &collider;
    buildSingle(record);
    return;
  }
  // Only the kind matters here, so unit scale will do.
  if (!collider.isTrigger() && isAnalytic(collider.shape(Vec3(1.0f)).kind)) {
    // Looks on the same object only: a collider on a child rides on the body instead of becoming
    // part of it.
    Rigidbody* rb = go.getComponent<Rigidbody>();
    if (rb && rb->record_) {
      Record& record = *rb->record_;
      record.parts.emplace_back();
      record.parts.back().collider = &collider;
      buildBody(record);
      return;
    }
  }
  addSolidColliderRecord(collider);
}

void WorldImpl::addSolidColliderRecord(Collider& collider) {
  GameObject& go = collider.gameObject();
  Record& record = newRecord(collider.isTrigger() ? RecordKind::Trigger : RecordKind::Static, go);
  // Set before building, because buildSingle picks flags and tree by whether there is a body.
  setRide(record, nearestBody(go, nullptr));
  record.parts.resize(1);
  record.parts[0].collider = &collider;
  buildSingle(record);
}

void WorldImpl::removeCollider(Collider& collider, bool quiet) {
  colliderLeaving(collider, quiet);
  // Read after colliderLeaving, whose exit callbacks may already have taken the collider out.
  Record* record = collider.record_;
  if (!record) return;
  if (record->kind != RecordKind::Body) {
    destroyRecord(*record);
    return;
  }
  auto& parts = record->parts;
  // Later parts move down by one; buildBody renumbers part_ for those that remain.
  parts.erase(parts.begin() + collider.part_);
  collider.record_ = nullptr;
  collider.part_ = -1;
  buildBody(*record);
}

void WorldImpl::colliderChanged(Collider& collider) {
  Record* record = collider.record_;
  if (!record) return;
  // Still a solid box, sphere or capsule of this body, so rebuilding it in place is enough.
  if (record->kind == RecordKind::Body && !collider.isTrigger() &&
      isAnalytic(collider.shape(Vec3(1.0f)).kind)) {
    buildBody(*record);
    return;
  }
  // Anything else may change what kind of record it needs: register it afresh (pairs stay).
  if (record->kind == RecordKind::Body) {
    record->parts.erase(record->parts.begin() + collider.part_);
    collider.record_ = nullptr;
    collider.part_ = -1;
    buildBody(*record);
  } else {
    destroyRecord(*record);
  }
  addCollider(collider);
}

void WorldImpl::addBody(Rigidbody& body) {
  if (body.record_) return;
  GameObject& go = body.gameObject();
  Record& record = newRecord(RecordKind::Body, go);
  record.body = &body;
  bodies_.push_back(&record);
  // Colliders registered before their body stand as static records; those that can be parts give
  // up their record and join the body.
  for (Collider* c : go.getComponents<Collider>()) {
    Record* own = c->record_;
    if (!own || own->kind != RecordKind::Static || own->gameObject != &go) continue;
    if (!isAnalytic(own->parts[0].kind)) continue;
    destroyRecord(*own);
    record.parts.emplace_back();
    record.parts.back().collider = c;
  }
  // Must be set before buildBody, as applyBodyState finds the Bullet body through it and
  // nearestBody skips bodies without a record.
  body.record_ = &record;
  buildBody(record);
  // Triggers, meshes and terrain on this object, and colliders further down, may now ride on this
  // body.
  reattachSubtree(go, nullptr);
}

void WorldImpl::removeBody(Rigidbody& body) {
  Record* record = body.record_;
  if (!record) return;
  // Kept on the component, so buildBody can give them back if the body is registered again.
  if (btRigidBody* rb = record->rigid()) {
    body.velocity_ = toVec(rb->getLinearVelocity());
    body.angularVelocity_ = toVec(rb->getAngularVelocity());
  }
  // A copy, since destroyRecord frees the parts. With the body's record gone, addCollider gives
  // each one a record of its own.
  std::vector<Collider*> colliders;
  for (Part& part : record->parts) colliders.push_back(part.collider);
  // Every collider riding on it finds another body or none, including one moved out from under
  // it since the last step (a walk of its object's children would miss that one).
  std::vector<Record*> orphans = record->riders;
  destroyRecord(*record);
  for (Collider* c : colliders) {
    if (c->isActiveAndEnabled()) addCollider(*c);
  }
  for (Record* rider : orphans) {
    setRide(*rider, nearestBody(*rider->gameObject, &body));
    extract(*rider);
    setCollisionFlags(*rider);
    insert(*rider);
  }
}

// Keeps both ends in step: the rider's body and that body's list of riders.
void WorldImpl::setRide(Record& rider, Rigidbody* body) {
  if (rider.body == body) return;
  if (rider.body && rider.body->record_) std::erase(rider.body->record_->riders, &rider);
  rider.body = body;
  if (body && body->record_) body->record_->riders.push_back(&rider);
}

void WorldImpl::bodyChanged(Rigidbody& body) {
  if (body.record_) buildBody(*body.record_);
}

void WorldImpl::applyBodyState(Rigidbody& body) {
  Record* record = body.record_;
  if (!record || !record->object) return;
  btRigidBody* rb = record->rigid();
  std::uint32_t c = body.constraints();
  // A factor of 0 stops the solver from changing velocity along that world axis: freezing X and Z
  // gives (0, 1, 0).
  rb->setLinearFactor(btVector3((c & kFreezePositionX) ? 0 : 1, (c & kFreezePositionY) ? 0 : 1,
                                (c & kFreezePositionZ) ? 0 : 1));
  rb->setAngularFactor(btVector3((c & kFreezeRotationX) ? 0 : 1, (c & kFreezeRotationY) ? 0 : 1,
                                 (c & kFreezeRotationZ) ? 0 : 1));
  if (body.useGravity()) {
    rb->setFlags(rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(world_->getGravity());
  } else {
    rb->setFlags(rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb->setGravity(btVector3(0, 0, 0));
  }
  // A sleeping body would not respond to the new settings until something touched it. During
  // buildBody it is not in the world yet, and insert does the waking.
  if (record->dynamic && record->inWorld) rb->activate(true);
}

// ---- Layers ----

void WorldImpl::ignoreLayerCollision(int a, int b, bool ignore) {
  // Layers must lie in 0 to 31, one bit each. Both masks change together, so the answer does not
  // depend on the order of the pair.
  std::uint32_t bitA = 1u << a, bitB = 1u << b;
  if (ignore) {
    layerMasks_[a] &= ~bitB;
    layerMasks_[b] &= ~bitA;
  } else {
    layerMasks_[a] |= bitB;
    layerMasks_[b] |= bitA;
  }
  // Existing pairs are filtered again at the next syncTransforms, so many changes in a row cost
  // one pass.
  layersDirty_ = true;
}

// The rules for which records may touch at all; they give the same answer with a and b swapped.
bool WorldImpl::shouldPair(const Record& a, const Record& b) const {
  if (&a == &b || !layersCollide(a.layer, b.layer)) return false;
  if (a.body && a.body == b.body) return false;  // parts of one body
  // A controller does not collide with objects below its own in the hierarchy, such as things it
  // carries.
  if (a.kind == RecordKind::Controller && b.transform->isChildOf(a.transform)) return false;
  if (b.kind == RecordKind::Controller && a.transform->isChildOf(b.transform)) return false;
  bool aMoves = a.body || a.kind == RecordKind::Controller;
  bool bMoves = b.body || b.kind == RecordKind::Controller;
  // A trigger needs at least one side that can move, so two resting ones make no pair.
  if (a.kind == RecordKind::Trigger || b.kind == RecordKind::Trigger) return aMoves || bMoves;
  return a.dynamic || b.dynamic;  // solids need something the solver moves
}

bool WorldImpl::PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0,
                                                    btBroadphaseProxy* p1) const {
  auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
  auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
  auto* r0 = static_cast<const Record*>(o0->getUserPointer());
  auto* r1 = static_cast<const Record*>(o1->getUserPointer());
  if (!r0 || !r1) return true;
  return impl->shouldPair(*r0, *r1);
}

void WorldImpl::setGravity(const Vec3& g) {
  world_->setGravity(toBt(g));
  for (Record* record : bodies_) {
    if (record->dynamic) record->rigid()->activate(true);
  }
}

// ---- Stepping ----

btTransform WorldImpl::objectPose(const Record& record) const {
  return btTransform(toBt(record.transform->rotation()), toBt(record.transform->position()));
}

// Where Bullet's object sits: the transform's pose shifted to the centre of mass for a body, or to
// the collider's centre otherwise. The offset turns with the object and already includes scale.
// For an unrotated object at y = 1 with com at y = 0.5, Bullet's origin is at y = 1.5.
btTransform WorldImpl::recordPose(const Record& record) const {
  btTransform pose = objectPose(record);
  btVector3 offset = record.kind == RecordKind::Body ? record.com : record.parts[0].offset;
  pose.setOrigin(pose(offset));
  // A controller's capsule stays upright whichever way the object turns.
  if (record.kind == RecordKind::Controller) pose.setBasis(btMatrix3x3::getIdentity());
  return pose;
}

void WorldImpl::placeRecord(Record& record) {
  btTransform pose = recordPose(record);
  record.object->setWorldTransform(pose);
  if (record.inWorld) world_->updateSingleAabb(record.object.get());
  // Taking the stamp here keeps syncRecord from treating this placement as a new move.
  record.stamp = record.transform->changeStamp();
  poseChanged(record);
}

void WorldImpl::syncRecord(Record& record) {
  int layer = record.gameObject->layer();
  // Checked apart from the stamp, so a change of layer counts even when the object has not moved.
  if (layer != record.layer) {
    record.layer = layer;
    refilter(record);
  }
  unsigned stamp = record.transform->changeStamp();
  if (stamp == record.stamp) return;
  record.stamp = stamp;
  if (record.kind == RecordKind::Static || record.kind == RecordKind::Trigger) {
    // A new parent may bring a body to ride on, or take it away.
    Rigidbody* body = nearestBody(*record.gameObject, nullptr);
    if (body != record.body) {
      setRide(record, body);
      extract(record);
      setCollisionFlags(record);
      insert(record);
    }
  }
  Vec3 scale = record.transform->lossyScale();
  // Sizes and offsets are built into the shapes, so a new scale needs a rebuild, which also sets
  // pose and stamp.
  if (scale != record.scale) {
    if (record.kind == RecordKind::Body) {
      buildBody(record);
    } else {
      buildSingle(record);
    }
    return;
  }
  btCollisionObject& o = *record.object;
  btTransform pose = recordPose(record);
  // Nothing else would wake bodies lying on a resting collider when it is moved, so its old box is
  // kept and joined with the new one: bodies that lose support and bodies it lands on are both
  // woken.
  bool resting =
      record.kind != RecordKind::Body && record.kind != RecordKind::Controller && !record.body;
  btVector3 lo, hi;
  if (resting && record.inWorld) o.getCollisionShape()->getAabb(o.getWorldTransform(), lo, hi);
  o.setWorldTransform(pose);
  if (record.kind == RecordKind::Body && record.dynamic) {
    // Moved by hand (or by a parent): a teleport that keeps the velocity.
    o.setInterpolationWorldTransform(pose);
    o.activate(true);
  }
  if (!record.inWorld) return;
  world_->updateSingleAabb(&o);
  poseChanged(record);
  if (resting) {
    btVector3 lo2, hi2;
    o.getCollisionShape()->getAabb(pose, lo2, hi2);
    lo.setMin(lo2);
    hi.setMax(hi2);
    wakeBodiesNear(lo, hi);
  }
}

void WorldImpl::syncTransforms() {
  if (layersDirty_) {
    // Cleared once for all records; refiltering drops every pair and finds it again under the new
    // masks.
    layersDirty_ = false;
    for (auto& record : records_) refilter(*record);
  }
  // Index loop: a rebuilt record keeps its slot.
  for (std::size_t i = 0; i < records_.size(); ++i) syncRecord(*records_[i]);
}

void WorldImpl::wakeBodiesNear(const btVector3& lo, const btVector3& hi) {
  WakeCallback wake;
  // Five centimetres extra, to reach bodies that rest with a small gap.
  btVector3 pad(btScalar(0.05), btScalar(0.05), btScalar(0.05));
  broadphase_->aabbTest(lo - pad, hi + pad, wake);
}

void WorldImpl::step(btScalar dt) {
  if (dt <= 0) return;
  syncTransforms();
  for (Record* record : bodies_) {
    btRigidBody* rb = record->rigid();
    // Stays zero for sleeping and kinematic bodies; velocityOf reads it for dynamic ones when
    // contacts are reported.
    record->preStepVelocity.setZero();
    // writeBack needs this too: a body that falls asleep during the step has still moved in it.
    record->awakeBeforeStep = record->dynamic && record->inWorld && rb->isActive();
    if (!record->awakeBeforeStep) continue;
    const Rigidbody& body = *record->body;
    btVector3 v = rb->getLinearVelocity(), w = rb->getAngularVelocity();
    record->preStepVelocity = v;
    // Drag 0.5 at dt = 0.02 keeps 0.99 of the velocity. The floor at 0 stops a large drag from
    // reversing the motion: drag 100 would give a factor of -1.
    if (body.drag() > 0) v *= std::max(btScalar(0), 1 - body.drag() * dt);
    if (body.angularDrag() > 0) w *= std::max(btScalar(0), 1 - body.angularDrag() * dt);
    btScalar maxW = body.maxAngularVelocity();
    // Shortens the vector but keeps its axis: 10 rad/s with a limit of 7 is scaled by 0.7.
    if (w.length2() > maxW * maxW) w *= maxW / w.length();
    rb->setLinearVelocity(v);
    rb->setAngularVelocity(w);
  }
  // With 0 substeps Bullet advances once by exactly dt and does no time-keeping of its own.
  world_->stepSimulation(dt, 0, dt);
  // Poses are written first, so that callbacks see the transforms of this step.
  writeBack();
  collectContacts();
  deliverEvents();
}

void WorldImpl::writeBack() {
  moved_.clear();
  for (Record* record : bodies_) {
    bool moved = record->object->isActive() || record->awakeBeforeStep;
    if (record->dynamic && record->inWorld && moved) {
      moved_.emplace_back(depthOf(record->transform), record);
    }
  }
  // Parents first, so a child's world pose is set against its parent's new one.
  std::stable_sort(moved_.begin(), moved_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [depth, record] : moved_) {
    btTransform pose = record->object->getWorldTransform();
    // Undoes the shift of recordPose, from the centre of mass back to the object's origin.
    pose.setOrigin(pose(-record->com));
    record->transform->setPosition(toVec(pose.getOrigin()));
    record->transform->setRotation(toQuat(pose.getRotation()));
  }
  movedBodies_.clear();
  for (auto& [depth, record] : moved_) {
    // A separate pass, after all poses are written. Taking the stamps stops the next
    // syncTransforms from seeing physics' own moves as teleports.
    record->stamp = record->transform->changeStamp();
    poseChanged(*record);
    if (!record->riders.empty()) movedBodies_.push_back(record);
  }
  moved_.clear();
  // Colliders riding on the bodies that moved follow now, so queries before the next step see
  // them. A rider may find another body to ride on here (hence the copy); none goes away.
  riderScratch_.clear();
  for (Record* body : movedBodies_) {
    riderScratch_.insert(riderScratch_.end(), body->riders.begin(), body->riders.end());
  }
  movedBodies_.clear();
  for (Record* rider : riderScratch_) syncRecord(*rider);
  riderScratch_.clear();
}

int WorldImpl::colliderCount() const {
  int n = 0;
  // Counts parts, so a body adds one for each of its own colliders and none if it has no shape.
  for (const auto& record : records_) n += static_cast<int>(record->parts.size());
  return n;
}

int WorldImpl::bodyCount() const {
  return static_cast<int>(bodies_.size());
}

}  // namespace engine::physics_detail
