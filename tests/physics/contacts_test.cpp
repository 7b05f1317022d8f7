/*
 * Runs small scenes through simulated time and checks the collision and trigger events that
 * recorders on the objects note down. A test places its colliders and bodies, attaches a
 * PhysicsRecorder before the steps whose events it wants, advances with seconds() or steps(), and
 * then compares counts by event and object name. Exact counts of enter and exit catch repeated or
 * lost events, while stay is mostly given a loose lower bound. Later tests change the parent, the
 * layer or the active state and check that events and contacts follow.
 */
#include <gtest/gtest.h>

#include "tests/physics/physics_fixture.h"

namespace {

using engine::Vec3;
using test::PhysicsRecorder;
using test::PhysicsTest;
using Contacts = PhysicsTest;

TEST_F(Contacts, CollisionEnterStayExitOnceWithContactsAndVelocity) {
  engine::GameObject* floor = ground();
  auto* floorLog = floor->addComponent<PhysicsRecorder>();
  engine::Rigidbody* body = dynamicBox("Crate", {0, 2, 0});
  auto* log = body->gameObject().addComponent<PhysicsRecorder>();
  // The crate's bottom starts 1.5 m up and lands after about 0.55 s, leaving nearly a second of
  // contact for the stay events.
  seconds(1.5f);
  EXPECT_EQ(log->count("collisionEnter:Ground"), 1);
  EXPECT_EQ(floorLog->count("collisionEnter:Crate"), 1);
  EXPECT_GT(log->count("collisionStay:Ground"), 10);
  EXPECT_EQ(log->count("collisionExit:Ground"), 0);
  // A reference into the recorder, not a copy. It is read before the crate is lifted, since later
  // events may change what it shows.
  const engine::Collision& last = log->lastCollision;
  EXPECT_EQ(last.collider, floor->getComponent<engine::BoxCollider>());
  // The floor has a collider but no body, so the crate's side sees null here while the floor's
  // side sees the crate's body.
  EXPECT_EQ(last.rigidbody, nullptr);
  // Without this, an empty contact list would let the loop below pass without checking anything.
  ASSERT_GT(last.contactCount(), 0);
  for (const engine::ContactPoint& cp : last.contacts) {
    EXPECT_NEAR(cp.normal.y, 1.0f, 1e-3f);  // from the floor towards the crate
    EXPECT_NEAR(cp.point.y, 0.0f, 0.02f);
    EXPECT_EQ(cp.thisCollider, body->getComponent<engine::BoxCollider>());
  }
  const engine::Collision& seenByFloor = floorLog->lastCollision;
  EXPECT_EQ(seenByFloor.rigidbody, body);
  EXPECT_NEAR(seenByFloor.contacts[0].normal.y, -1.0f, 1e-3f);
  // Lift it away: one exit on each side.
  body->transform().setPosition({0, 5, 0});
  // Clears what speed is left so the crate starts from rest. In 0.1 s it falls about 0.05 m, far
  // too little to land again and add a second enter.
  body->setVelocity(Vec3(0.0f));
  seconds(0.1f);
  EXPECT_EQ(log->count("collisionExit:Ground"), 1);
  EXPECT_EQ(floorLog->count("collisionExit:Crate"), 1);
}

// Records the relative velocity of the first contact only.
class ImpactMeter : public engine::Component {
 public:
  void onCollisionEnter(const engine::Collision& c) override {
    // A bounce can bring a second, slower enter, which must not overwrite the first impact.
    if (!met) relativeVelocity = c.relativeVelocity;
    met = true;
  }
  bool met = false;
  Vec3 relativeVelocity{0.0f};
};

TEST_F(Contacts, CollisionRelativeVelocityIsTheSpeedBeforeImpact) {
  ground();
  // The crate is 1 m high, so its bottom starts 5 m up and the expected speed is about 9.9 m/s. A
  // velocity taken after the impact was resolved would be near zero. The 0.4 tolerance leaves room
  // for the simulation's discrete steps.
  engine::Rigidbody* body = dynamicBox("Crate", {0, 5.5f, 0});
  auto* meter = body->gameObject().addComponent<ImpactMeter>();
  seconds(2.0f);
  ASSERT_TRUE(meter->met);
  // Fell 5 m at about sqrt(2 g h); the floor's velocity minus the crate's points up.
  EXPECT_NEAR(meter->relativeVelocity.y, std::sqrt(2 * 9.81f * 5.0f), 0.4f);
}

TEST_F(Contacts, TriggerReportsEnterAndExitOnceEach) {
  engine::GameObject* zone = box("Zone", {0, 0, 5}, {2, 2, 2});
  zone->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* zoneLog = zone->addComponent<PhysicsRecorder>();
  engine::Rigidbody* visitor = floatingSphere("Visitor", {0, 0, 0}, 0.3f);
  auto* visitorLog = visitor->gameObject().addComponent<PhysicsRecorder>();
  // The zone covers z 4 to 6, so a sphere of radius 0.3 overlaps it from z = 3.7 to 6.3, about
  // half a second at this speed. Unhindered it reaches z = 10.
  visitor->setVelocity({0, 0, 5});
  seconds(2.0f);                                       // passes right through
  EXPECT_GT(visitor->transform().position().z, 9.0f);  // a trigger pushes nothing
  EXPECT_EQ(zoneLog->count("triggerEnter:Visitor"), 1);
  EXPECT_EQ(zoneLog->count("triggerExit:Visitor"), 1);
  EXPECT_GT(zoneLog->count("triggerStay:Visitor"), 5);
  EXPECT_EQ(visitorLog->count("triggerEnter:Zone"), 1);
  EXPECT_EQ(visitorLog->count("triggerExit:Zone"), 1);
  EXPECT_EQ(zoneLog->count("collisionEnter:Visitor"), 0);
}

TEST_F(Contacts, TriggerExitIsDeliveredWhenTheVisitorIsDestroyedInside) {
  engine::GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* zoneLog = zone->addComponent<PhysicsRecorder>();
  engine::Rigidbody* visitor = floatingSphere("Visitor", {0, 0, 0}, 0.3f);
  seconds(0.2f);
  ASSERT_EQ(zoneLog->count("triggerEnter:Visitor"), 1);
  engine.destroy(&visitor->gameObject());
  seconds(0.5f);
  EXPECT_EQ(zoneLog->count("triggerExit:Visitor"), 1);
  EXPECT_EQ(zoneLog->count("triggerEnter:Visitor"), 1);
  // The count so far is kept and compared after more time, which shows that the destroyed
  // visitor's overlap is no longer being reported.
  int stays = zoneLog->count("triggerStay:Visitor");
  seconds(0.2f);
  EXPECT_EQ(zoneLog->count("triggerStay:Visitor"), stays);
}

TEST_F(Contacts, TriggerExitIsDeliveredOnDeactivationAndEnterAgainOnReturn) {
  engine::GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* zoneLog = zone->addComponent<PhysicsRecorder>();
  engine::Rigidbody* visitor = floatingSphere("Visitor", {0, 0, 0}, 0.3f);
  auto* visitorLog = visitor->gameObject().addComponent<PhysicsRecorder>();
  seconds(0.2f);
  visitor->gameObject().setActive(false);
  // No step runs between the deactivation and this check, so the exit has to be delivered inside
  // setActive() itself.
  EXPECT_EQ(zoneLog->count("triggerExit:Visitor"), 1);
  EXPECT_EQ(visitorLog->count("triggerExit:Zone"), 0);  // inactive objects hear nothing
  seconds(0.2f);
  // The steps that follow must not report the same exit a second time.
  EXPECT_EQ(zoneLog->count("triggerExit:Visitor"), 1);
  visitor->gameObject().setActive(true);
  seconds(0.2f);
  EXPECT_EQ(zoneLog->count("triggerEnter:Visitor"), 2);
  // Switching the trigger's collider off ends the overlap for both sides at once.
  zone->getComponent<engine::BoxCollider>()->setEnabled(false);
  EXPECT_EQ(zoneLog->count("triggerExit:Visitor"), 2);
  // One, against the zone's two: the visitor was inactive at the first exit and missed it, but is
  // active for this one.
  EXPECT_EQ(visitorLog->count("triggerExit:Zone"), 1);
}

TEST_F(Contacts, TriggerEventsNeedABodyOrAController) {
  engine::GameObject* zone = box("Zone", {0, 0, 0}, {4, 4, 4});
  zone->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* zoneLog = zone->addComponent<PhysicsRecorder>();
  box("Crate", {0, 0, 0}, {1, 1, 1});  // static: no events
  // Has a controller and no Rigidbody, and move() is not called, so the enter has to come from the
  // physics steps alone.
  make("Soldier", {1, 1, 0})->addComponent<engine::CharacterController>();
  seconds(0.2f);
  EXPECT_EQ(zoneLog->count("triggerEnter:Crate"), 0);
  EXPECT_EQ(zoneLog->count("triggerEnter:Soldier"), 1);
}

TEST_F(Contacts, TriggerStaysQuietForABodyRestingInsideIt) {
  ground();
  engine::GameObject* water = box("Water", {0, 1, 0}, {6, 2, 6});
  water->getComponent<engine::BoxCollider>()->setIsTrigger(true);
  auto* log = water->addComponent<PhysicsRecorder>();
  engine::GameObject* player = make("Player", {0, 1.2f, 0});
  // Keeps the capsule upright, so it comes to rest instead of tipping over.
  player->addComponent<engine::Rigidbody>()->setFreezeRotation(true);
  player->addComponent<engine::CapsuleCollider>();
  seconds(4.0f);  // falls asleep on the floor, still inside
  // The overlap has to outlast the body falling asleep. Dropping it then would show up as an exit,
  // and finding it again as a second enter.
  EXPECT_EQ(log->count("triggerEnter:Player"), 1);
  EXPECT_EQ(log->count("triggerExit:Player"), 0);
}

TEST_F(Contacts, EventsReachTheObjectCarryingTheBody) {
  engine::Rigidbody* body = floatingSphere("Body", {0, 3, 0}, 0.2f);
  auto* bodyLog = body->gameObject().addComponent<PhysicsRecorder>();
  // A child collider rides on the body and counts as the body's for hits and events.
  engine::GameObject* shield = box("Shield", {3, 2, 0}, {2, 0.5f, 2});
  shield->transform().setParent(&body->transform());
  auto* shieldLog = shield->addComponent<PhysicsRecorder>();
  steps(1);  // parenting is seen at the next step
  engine::RaycastHit hit;
  ASSERT_TRUE(engine::Physics::raycast({3, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.gameObject, shield);
  EXPECT_EQ(hit.rigidbody, body);
  EXPECT_EQ(shield->getComponent<engine::BoxCollider>()->attachedRigidbody(), body);
  dynamicBox("Crate", {3, 4, 0}, Vec3(0.5f));
  // The crate is 0.5 m wide and lands on the shield, 3 m to the side of the body's own sphere, so
  // the body's object can only hear of it through its child collider.
  seconds(1.5f);
  EXPECT_EQ(shieldLog->count("collisionEnter:Crate"), 1);
  EXPECT_EQ(bodyLog->count("collisionEnter:Crate"), 1);
  // The shield's top is at 2.25, and half the crate's height of 0.5 brings its centre to 2.5.
  EXPECT_NEAR(engine::find("Crate")->transform().position().y, 2.5f, 0.02f);
}

TEST_F(Contacts, IgnoredLayerPairsPassThroughEachOther) {
  box("Bridge", {0, 0, 0}, {4, 0.5f, 4}, 9);
  engine::Rigidbody* ghost = dynamicBox("Ghost", {0, 2, 0}, Vec3(1.0f), 8);
  // The control: same drop and same kind of bridge, but on layer 7, which is not in the ignored
  // pair. It rests at 0.25 + 0.5 = 0.75.
  engine::Rigidbody* solid = dynamicBox("Solid", {6, 2, 0}, Vec3(1.0f), 7);
  box("Bridge2", {6, 0, 0}, {4, 0.5f, 4}, 9);
  auto* ghostLog = ghost->gameObject().addComponent<PhysicsRecorder>();
  engine::Physics::ignoreLayerCollision(8, 9);
  // Asked with the layers swapped, because the setting belongs to the pair and not to an order.
  EXPECT_TRUE(engine::Physics::getIgnoreLayerCollision(9, 8));
  seconds(1.5f);
  EXPECT_LT(ghost->transform().position().y, -2.0f);
  EXPECT_NEAR(solid->transform().position().y, 0.75f, 0.02f);
  // An ignored pair must give no events at all, besides not colliding.
  EXPECT_TRUE(ghostLog->journal.empty());
  // Switching it back on takes effect at the next step.
  engine::Physics::ignoreLayerCollision(8, 9, false);
  ghost->transform().setPosition({0, 1, 0});
  // After 1.5 s of falling the ghost is moving at nearly 15 m/s. Clearing that gives it a gentle
  // drop of 0.25 m onto the bridge.
  ghost->setVelocity(Vec3(0.0f));
  seconds(1.5f);
  EXPECT_NEAR(ghost->transform().position().y, 0.75f, 0.02f);
}

TEST_F(Contacts, ContactsFollowALayerChange) {
  box("Bridge", {0, 0, 0}, {4, 0.5f, 4}, 9);
  engine::Physics::ignoreLayerCollision(8, 9);
  engine::Rigidbody* body = dynamicBox("Crate", {0, 1.5f, 0});
  seconds(1.0f);
  // The pair 8 and 9 is already ignored, yet the crate rests on the bridge because it is still on
  // its original layer. This must hold first, or the fall below would prove nothing.
  ASSERT_NEAR(body->transform().position().y, 0.75f, 0.02f);
  // Nothing else is touched: no new position or velocity. The layer change alone has to end the
  // existing contact and get the resting crate moving, and a second of free fall then takes it
  // well below -1.
  body->gameObject().setLayer(8);
  seconds(1.0f);
  EXPECT_LT(body->transform().position().y, -1.0f);
}

}  // namespace
