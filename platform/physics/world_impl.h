// The Bullet side of the physics world (internal): records of colliders and bodies, stepping,
// queries and contact events. Only the physics module's own .cpp files include this.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/object.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/dynamic_tree.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/query_tree.h"

namespace engine {
class CharacterController;
class Joint;
class Rigidbody;
}  // namespace engine

namespace engine::physics_detail {

enum class RecordKind {
  Static,      // a solid collider without a body of its own (it may ride on a parent's body)
  Trigger,     // a trigger collider
  Body,        // a rigid body and the solid colliders of its object
  Controller,  // a character controller's capsule
};

// One collider inside a record.
struct Part {
  Collider* collider = nullptr;
  GameObject* object = nullptr;
  ShapeKind kind = ShapeKind::Box;
  bool trigger = false;
  btVector3 offset{0, 0, 0};                       // shape origin in the object's frame, scaled
  btTransform local = btTransform::getIdentity();  // in the record's frame
  bool hasLocal = false;                           // local is not the identity
  // Exact-test data, world units.
  btVector3 halfExtents{0, 0, 0};
  btScalar radius = 0;
  btScalar halfSegment = 0;  // capsule: half the distance between the sphere centres
  int axis = 1;
  std::unique_ptr<btCollisionShape> shape;  // null: an empty mesh or grid
  std::unique_ptr<btStridingMeshInterface> meshInterface;
  std::vector<btScalar> vertices;
  std::vector<int> indices;
  std::vector<float> heights;
};

struct JointRecord;

struct Record {
  RecordKind kind = RecordKind::Static;
  std::unique_ptr<btCollisionObject> object;  // a btRigidBody for bodies and controllers
  std::unique_ptr<btCompoundShape> compound;  // bodies
  std::vector<Part> parts;
  Transform* transform = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* body = nullptr;  // bodies: their own; others: the body they ride on (setRide)
  unsigned stamp = 0;         // transform change stamp last read
  Vec3 scale{1.0f};           // object scale the shapes were built for
  btVector3 com{0, 0, 0};     // bodies: centre of mass in the object's frame, scaled
  int layer = 0;
  bool dynamic = false;  // a simulated (not kinematic) body
  bool inWorld = false;
  std::size_t slot = 0;   // index in WorldImpl::records_
  std::uint8_t tree = 0;  // which query tree holds it (0: none yet)
  int treeLeaf = -1;      // its leaf in the moving tree
  bool mobile = false;    // a collider without a body that has moved: not a static one
  btVector3 preStepVelocity{0, 0, 0};
  bool awakeBeforeStep = false;      // a body that falls asleep in a step still moved in it
  std::vector<JointRecord*> joints;  // bodies: the joints holding them now
  std::vector<Record*> riders;       // bodies: the colliders riding on them

  btRigidBody* rigid() const { return object ? btRigidBody::upcast(object.get()) : nullptr; }
  btTransform partWorld(const Part& part) const {
    return part.hasLocal ? object->getWorldTransform() * part.local : object->getWorldTransform();
  }
};

// A record near a mover, with the box a tree holds for it.
struct Candidate {
  Record* record = nullptr;
  btVector3 bounds[2];
};

// A joint and the constraint that carries it while both its bodies are in the world.
struct JointRecord {
  Joint* joint = nullptr;
  Record* a = nullptr;  // the joint's own body, while connected
  Record* b = nullptr;  // the connected body; null for the world (or while not connected)
  std::unique_ptr<btTypedConstraint> constraint;
  std::size_t slot = 0;  // index in WorldImpl::joints_
};

// What a cast or sweep may hit.
struct QueryFilter {
  int layerMask = ~0;
  bool hitTriggers = true;
  const Transform* ignoreHierarchy = nullptr;  // colliders under this transform are skipped
  // When set, only these records are tried (a mover's neighbourhood, gathered once per move).
  const std::vector<Candidate>* within = nullptr;
};

// A sphere (a == b) or capsule swept by the queries.
struct QueryShape {
  btVector3 a{0, 0, 0};
  btVector3 b{0, 0, 0};
  btScalar radius = 0;
  bool isSphere() const { return (a - b).length2() < btScalar(1e-12); }
};

struct QueryHit {
  btScalar distance = 0;
  btVector3 point{0, 0, 0};
  btVector3 normal{0, 0, 0};
  Record* record = nullptr;
  Part* part = nullptr;
};

// The world the component's engine has, or null with one log line per engine.
PhysicsWorld* worldOf(const Component& component);

class WorldImpl {
 public:
  explicit WorldImpl(const PhysicsSettings& settings);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // Registration, called by the components.
  void addCollider(Collider& collider);
  // quiet: no exit events (the collider is being freed without having been disabled).
  void removeCollider(Collider& collider, bool quiet = false);
  void colliderChanged(Collider& collider);
  void addBody(Rigidbody& body);
  void removeBody(Rigidbody& body);
  void bodyChanged(Rigidbody& body);  // kinematic flag or mass
  void applyBodyState(Rigidbody& body);
  void addJoint(Joint& joint);
  void removeJoint(Joint& joint);
  void jointChanged(Joint& joint);  // anchor, axis, limits or connected body
  bool jointConnected(const Joint& joint) const;
  btTypedConstraint* constraintOf(const Joint& joint) const;

  void step(btScalar dt);
  void syncTransforms();
  void setDelivering(bool delivering) { delivering_ = delivering; }

  // Queries.
  bool raycast(const btVector3& from, const btVector3& dir, btScalar maxDistance,
               const QueryFilter& filter, QueryHit* hit);
  std::vector<QueryHit> raycastAll(const btVector3& from, const btVector3& dir,
                                   btScalar maxDistance, const QueryFilter& filter);
  bool cast(const QueryShape& shape, const btVector3& dir, btScalar maxDistance,
            const QueryFilter& filter, QueryHit* hit);
  std::vector<Collider*> overlap(const QueryShape& shape, const QueryFilter& filter,
                                 bool firstOnly);
  // How far to move the shape to get it out of what it overlaps (the deepest overlap only).
  bool penetration(const QueryShape& shape, const QueryFilter& filter, btVector3& push);
  // Every record whose box overlaps [lo, hi], for queries limited to them.
  void gather(const btVector3& lo, const btVector3& hi, std::vector<Candidate>& out);
  // Scratch for a character controller's move (no move queries the world while another runs).
  std::vector<Candidate>& moveScratch() { return moveScratch_; }
  RaycastHit toRaycastHit(const QueryHit& hit) const;
  bool hitsTriggers(QueryTriggerInteraction q) const {
    return q == QueryTriggerInteraction::Collide ||
           (q == QueryTriggerInteraction::UseGlobal && queriesHitTriggers_);
  }

  // Character controllers.
  Record* recordOf(const Collider& c) const { return c.record_; }
  // Places the controller's capsule where its transform now is.
  void placeRecord(Record& record);

  // Layers.
  void ignoreLayerCollision(int a, int b, bool ignore);
  bool layersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
  std::uint32_t collisionMask(int layer) const { return layerMasks_[layer]; }
  bool shouldPair(const Record& a, const Record& b) const;

  Vec3 gravity() const { return toVec(world_->getGravity()); }
  void setGravity(const Vec3& g);
  bool queriesHitTriggers() const { return queriesHitTriggers_; }
  void setQueriesHitTriggers(bool hit) { queriesHitTriggers_ = hit; }

  int colliderCount() const;
  int bodyCount() const;
  btDiscreteDynamicsWorld* world() { return world_.get(); }

 private:
  struct PairFilter : btOverlapFilterCallback {
    const WorldImpl* impl = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;
  };
  struct PairKey {
    std::uint64_t a = 0, b = 0;
    bool trigger = false;
    friend bool operator==(const PairKey&, const PairKey&) = default;
  };
  struct PairKeyHash {
    std::size_t operator()(const PairKey& k) const {
      return std::hash<std::uint64_t>()(k.a * 0x9E3779B97F4A7C15ull ^ k.b) ^ (k.trigger ? 1 : 0);
    }
  };
  struct ActivePair {
    Ref<Collider> a, b;
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind = EventKind::Enter;
    PairKey key;
    Ref<Collider> a, b;                   // a has the lower id
    std::vector<ContactPoint> contacts;   // as a sees them
    btVector3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
    btVector3 impulseOnA{0, 0, 0};
  };

  // The exit of a pair that stopped touching.
  static Event exitEvent(const PairKey& key, const ActivePair& pair);

  // Records.
  Record& newRecord(RecordKind kind, GameObject& object);
  void destroyRecord(Record& record);
  void buildPart(Record& record, Part& part, Collider& collider);
  void buildSingle(Record& record);
  void buildBody(Record& record);
  void insert(Record& record);
  void extract(Record& record);
  void refilter(Record& record);
  void setCollisionFlags(Record& record);
  btTransform objectPose(const Record& record) const;
  btTransform recordPose(const Record& record) const;
  void syncRecord(Record& record);
  void writeBack();
  void wakeBodiesNear(const btVector3& aabbMin, const btVector3& aabbMax);
  Rigidbody* nearestBody(GameObject& object, const Rigidbody* except) const;
  void reattachSubtree(GameObject& root, const Rigidbody* except);
  void addSolidColliderRecord(Collider& collider);
  // Makes `rider` (a collider without a body of its own) ride on `body`, or on none.
  void setRide(Record& rider, Rigidbody* body);

  // Joints.
  bool connect(JointRecord& joint);
  void disconnect(JointRecord& joint, bool keepPending);
  void disconnectJointsOf(Record& body);
  void connectPending();
  btTypedConstraint* makeConstraint(Joint& joint, Record& a, Record* b);

  // Queries.
  enum : std::uint8_t { kNoTree = 0, kStaticTree = 1, kMovingTree = 2 };
  void prepareQueries();
  void poseChanged(Record& record);
  void boxOf(const Record& record, btVector3& lo, btVector3& hi) const;
  template <class Visit>
  void walkRay(const btVector3& from, const btVector3& dir, btScalar& maxT, const btVector3& grow,
               const QueryFilter& filter, Visit&& visit);
  bool accepts(const Record& record, const Part& part, const QueryFilter& filter) const;
  bool rayPart(const Record& record, const Part& part, const btVector3& from, const btVector3& dir,
               btScalar maxT, btScalar& t, btVector3& normal);
  bool castPart(const Record& record, const Part& part, const QueryShape& shape,
                const btVector3& dir, btScalar maxT, QueryHit& hit);
  bool castConvex(const Part& part, const btTransform& partWorld, const QueryShape& shape,
                  const btVector3& dir, btScalar maxT, QueryHit& hit);
  bool castWithBullet(const Record& record, const Part& part, const btTransform& partWorld,
                      const QueryShape& shape, const btVector3& dir, btScalar maxT, QueryHit& hit);
  bool overlapsPart(const Record& record, Part& part, const QueryShape& shape);

  // Contacts and triggers.
  PairKey keyOf(const Collider& a, const Collider& b, bool trigger) const;
  void collectContacts();
  void deliverEvents();
  void colliderLeaving(Collider& collider, bool quiet);
  void deliver(const Event& event);
  void deliverTo(Collider& self, Collider& other, EventKind kind, bool trigger,
                 const Collision* collision);
  Collision collisionFor(const Event& event, bool forA) const;
  btVector3 velocityOf(const Record& record) const;

  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  PairFilter filter_;

  std::vector<std::unique_ptr<Record>> records_;
  std::vector<Record*> bodies_;                 // Body records
  std::vector<std::pair<int, Record*>> moved_;  // scratch for writeBack
  std::vector<Record*> movedBodies_;            // scratch for writeBack: moved bodies with riders
  std::vector<Record*> riderScratch_;
  std::uint32_t layerMasks_[32];
  bool layersDirty_ = false;
  bool queriesHitTriggers_ = true;
  bool delivering_ = true;

  // Queries walk these rather than Bullet's broadphase: compact, and exact right after a step.
  QueryTree staticTree_;    // colliders without a body that never moved, rebuilt when one goes
  DynamicTree movingTree_;  // the rest, kept up to date move by move
  bool staticDirty_ = true;
  std::vector<Record*> scratch_;
  std::vector<Candidate> moveScratch_;

  std::vector<std::unique_ptr<JointRecord>> joints_;
  std::vector<JointRecord*> pendingJoints_;  // waiting for a body to (re)join the world

  std::unordered_map<PairKey, ActivePair, PairKeyHash> pairs_;
  std::vector<Event> events_;
  std::unordered_map<PairKey, std::size_t, PairKeyHash> seen_;
};

}  // namespace engine::physics_detail
