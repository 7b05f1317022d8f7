/*
 * Turns the contacts Bullet holds after a step into enter, stay and exit callbacks on components.
 * collectContacts compares the pairs touching now with pairs_, those already announced, and queues
 * one event per pair; deliverEvents then sends them, and an enter joins pairs_ just before its
 * callbacks run. A collider that leaves in between has its pairs ended at once by colliderLeaving.
 * Callbacks may remove colliders, so events are checked again against their handles and pairs_ as
 * they go out.
 */
#include "platform/core/game_object.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/world_impl.h"

namespace engine::physics_detail {

WorldImpl::Event WorldImpl::exitEvent(const PairKey& key, const ActivePair& pair) {
  Event e;
  e.kind = EventKind::Exit;
  e.key = key;
  e.a = pair.a;
  e.b = pair.b;
  return e;
}
namespace {

// Solids count as touching up to this gap (metres); triggers only while overlapping.
constexpr btScalar kTouchSlop = btScalar(0.01);

// Index above, generation below: two ids that share an index but differ in generation stay
// distinct.
std::uint64_t packId(ObjectId id) {
  return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

// Only a body's compound shape has several parts, chosen by Bullet's child index. For other kinds
// that index may be a triangle number or -1, so the single part is used.
Part* partAt(Record& record, int index) {
  if (record.parts.empty()) return nullptr;
  if (record.kind != RecordKind::Body) return &record.parts[0];
  if (index < 0 || index >= static_cast<int>(record.parts.size())) return &record.parts[0];
  return &record.parts[index];
}

}  // namespace

// Sorting the ids gives a pair the same key whichever order Bullet lists its two objects in; side
// a is the one with the smaller id.
WorldImpl::PairKey WorldImpl::keyOf(const Collider& a, const Collider& b, bool trigger) const {
  std::uint64_t x = packId(a.id()), y = packId(b.id());
  if (x > y) std::swap(x, y);
  return {x, y, trigger};
}

// The solver has already changed a dynamic body's velocity by the time contacts are read, so the
// speed of approach comes from the value saved before the step.
btVector3 WorldImpl::velocityOf(const Record& record) const {
  if (record.kind == RecordKind::Body && record.dynamic) return record.preStepVelocity;
  if (btRigidBody* rb = record.rigid()) return rb->getLinearVelocity();
  return btVector3(0, 0, 0);
}

void WorldImpl::collectContacts() {
  events_.clear();
  seen_.clear();
  int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    int count = m->getNumContacts();
    // Bullet keeps a manifold while two bounding boxes overlap, even with no contact points in it.
    if (count == 0) continue;
    auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
    auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
    if (!r0 || !r1) continue;
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& pt = m->getContactPoint(j);
      Part* p0 = partAt(*r0, pt.m_index0);
      Part* p1 = partAt(*r1, pt.m_index1);
      if (!p0 || !p1) continue;
      bool trigger = p0->trigger || p1->trigger;
      // A positive distance is a gap: 6 mm still counts as contact between solids but not for a
      // trigger.
      if (pt.getDistance() > (trigger ? btScalar(0) : kTouchSlop)) continue;
      PairKey key = keyOf(*p0->collider, *p1->collider, trigger);
      bool firstIsA = key.a == packId(p0->collider->id());
      // Maps the pair to its place in events_, so further points, even from another manifold, join
      // the same event.
      auto [it, added] = seen_.try_emplace(key, events_.size());
      if (added) {
        Event& e = events_.emplace_back();
        e.kind = pairs_.count(key) ? EventKind::Stay : EventKind::Enter;
        e.key = key;
        e.a = firstIsA ? p0->collider : p1->collider;
        e.b = firstIsA ? p1->collider : p0->collider;
        const Record& ra = firstIsA ? *r0 : *r1;
        const Record& rb = firstIsA ? *r1 : *r0;
        e.relativeVelocity = velocityOf(rb) - velocityOf(ra);
      }
      if (trigger) continue;
      Event& e = events_[it->second];
      // The normal on body 1 points from body 1 towards body 0.
      btVector3 normal = firstIsA ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
      ContactPoint cp;
      cp.point = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * btScalar(0.5));
      cp.normal = toVec(normal);
      cp.separation = pt.getDistance();
      cp.thisCollider = firstIsA ? p0->collider : p1->collider;
      cp.otherCollider = firstIsA ? p1->collider : p0->collider;
      e.contacts.push_back(cp);
      // Summed over the pair's points along the normal towards a; collisionFor negates it for b.
      e.impulseOnA += normal * pt.getAppliedImpulse();
    }
  }
  // What was announced before and is not touching now has ended. It leaves pairs_ here, so deliver
  // does not look an exit up there.
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (seen_.count(it->first)) {
      ++it;
      continue;
    }
    events_.push_back(exitEvent(it->first, it->second));
    it = pairs_.erase(it);
  }
}

void WorldImpl::deliverEvents() {
  // With delivery off, new pairs do not reach pairs_, so a touch that lasts is still an enter at a
  // later step.
  if (!delivering_) return;
  // Triggers first, then contacts.
  for (bool triggers : {true, false}) {
    for (std::size_t i = 0; i < events_.size(); ++i) {
      if (events_[i].key.trigger == triggers) deliver(events_[i]);
    }
  }
  events_.clear();
}

void WorldImpl::deliver(const Event& e) {
  Collider* a = e.a.get();
  Collider* b = e.b.get();
  if (!a || !b) return;
  if (e.kind == EventKind::Enter) {
    if (!a->record_ || !b->record_) return;  // one left during an earlier callback
    // Added before the callbacks, so that one which removes a collider lets colliderLeaving find
    // the pair and send its exit.
    pairs_.emplace(e.key, ActivePair{a, b});
  } else if (e.kind == EventKind::Stay && !pairs_.count(e.key)) {
    // An earlier callback of this batch ended the pair.
    return;
  }
  bool trigger = e.key.trigger;
  // Both views are built before the first callback, while both colliders are known to exist.
  Collision forA, forB;
  if (!trigger) {
    forA = collisionFor(e, true);
    forB = collisionFor(e, false);
  }
  deliverTo(*a, *b, e.kind, trigger, &forA);
  // A callback may have ended the pair already; its exit went out then.
  if (e.kind != EventKind::Exit && !pairs_.count(e.key)) return;
  // The callbacks for a may have destroyed either collider, so the handles are read again.
  if (!(a = e.a.get()) || !(b = e.b.get())) return;
  deliverTo(*b, *a, e.kind, trigger, &forB);
}

Collision WorldImpl::collisionFor(const Event& e, bool forA) const {
  Collider* self = forA ? e.a.get() : e.b.get();
  Collider* other = forA ? e.b.get() : e.a.get();
  Collision c;
  c.collider = other;
  c.rigidbody = other->attachedRigidbody();
  c.gameObject = &other->gameObject();
  c.relativeVelocity = toVec(forA ? e.relativeVelocity : -e.relativeVelocity);
  c.impulse = toVec(forA ? e.impulseOnA : -e.impulseOnA);
  c.contacts.reserve(e.contacts.size());
  // Contacts are stored from a's point of view; for b the normal flips and the two colliders swap
  // places.
  for (ContactPoint cp : e.contacts) {
    if (!forA) {
      cp.normal = -cp.normal;
      cp.thisCollider = self;
      cp.otherCollider = other;
    }
    c.contacts.push_back(cp);
  }
  return c;
}

void WorldImpl::deliverTo(Collider& self, Collider& other, EventKind kind, bool trigger,
                          const Collision* collision) {
  auto call = [&](GameObject& target) {
    // The list and its size are read afresh on each pass, as a callback may add or remove
    // components.
    for (std::size_t i = 0; i < target.components().size(); ++i) {
      if (!target.activeInHierarchy()) return;  // inactive objects hear nothing
      Component& c = *target.components()[i];
      if (!c.isAwake()) continue;
      if (trigger) {
        if (kind == EventKind::Enter) c.onTriggerEnter(other);
        if (kind == EventKind::Stay) c.onTriggerStay(other);
        if (kind == EventKind::Exit) c.onTriggerExit(other);
      } else {
        if (kind == EventKind::Enter) c.onCollisionEnter(*collision);
        if (kind == EventKind::Stay) c.onCollisionStay(*collision);
        if (kind == EventKind::Exit) c.onCollisionExit(*collision);
      }
    }
  };
  GameObject& own = self.gameObject();
  Rigidbody* body = self.attachedRigidbody();
  call(own);
  // A body on another object hears about its collider too; one on the same object has already been
  // called.
  if (body && &body->gameObject() != &own) call(body->gameObject());
}

void WorldImpl::colliderLeaving(Collider& collider, bool quiet) {
  std::uint64_t id = packId(collider.id());
  // The pairs are taken out first and announced later, because callbacks may change pairs_ while
  // this loop is still walking it.
  std::vector<Event> leaving;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    if (it->first.a != id && it->first.b != id) {
      ++it;
      continue;
    }
    leaving.push_back(exitEvent(it->first, it->second));
    it = pairs_.erase(it);
  }
  if (!delivering_ || quiet) return;
  for (const Event& e : leaving) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b) continue;
    Collision forA, forB;
    // Only the other side is filled in; the contact list of such an exit stays empty.
    if (!e.key.trigger) {
      forA.collider = b;
      forA.gameObject = &b->gameObject();
      forA.rigidbody = b->attachedRigidbody();
      forB.collider = a;
      forB.gameObject = &a->gameObject();
      forB.rigidbody = a->attachedRigidbody();
    }
    deliverTo(*a, *b, EventKind::Exit, e.key.trigger, &forA);
    deliverTo(*b, *a, EventKind::Exit, e.key.trigger, &forB);
  }
}

}  // namespace engine::physics_detail
