// Ladders and ledges, elevators and platforms with the real player body.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/game_layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "tests/world/world_fixture.h"
#include "world/edge_climb_trigger.h"
#include "world/edge_climb_trigger_activate.h"
#include "world/ladder.h"
#include "world/moving_elevator.h"
#include "world/moving_platform.h"

using engine::GameObject;
using engine::Vec3;

namespace {

// Tries ladders, ledges, lifts and platforms with the physical player body, and checks where the
// body and the decks end up. The ladder tests build their scene with house(), which also fills in
// the shared ladder, ledge and walker pointers, so it must run before those are used. The deck
// tests call start() themselves and build from platform() and point(). Movement comes from writing
// to the rig's input or from placing the player, and results are read after stepping.
class Movers : public test::WorldTest {
 protected:
  // A 4 m house (its wall at z = 3) with a ladder up its face and a ledge trigger at the top,
  // re-armed at the ladder's foot.
  void house(const Vec3& playerAt) {
    PlayerRigSetup setup;
    setup.position = playerAt;
    start(
        [this](engine::Scene& s) {
          box(s, {0, 2, 6}, {6, 4, 6}, "Concrete");
          // The three triggers meet in a chain. The ladder fills z 2.2 to 3, up to the wall, and
          // rises to y = 5, a metre over the roof. The ledge spans y 4 to 6.4 and z 2.2 to 4.2,
          // reaching over the roof's edge. The foot ends at z = 2.1, just short of the ladder.
          GameObject* rungs = triggerBox(s, "Ladder", {0, 2.5f, 2.6f}, {1, 5, 0.8f});
          ladder = rungs->addComponent<Ladder>();
          GameObject* top = triggerBox(s, "Ledge", {0, 5.2f, 3.2f}, {1.2f, 2.4f, 2});
          // Kept because the collider's enabled state is what shows whether the ledge is armed.
          ledge = top->getComponent<engine::BoxCollider>();
          top->addComponent<EdgeClimbTrigger>();
          GameObject* foot = triggerBox(s, "LadderFoot", {0, 0.25f, 1.6f}, {1.5f, 0.5f, 1});
          foot->addComponent<EdgeClimbTriggerActivate>()->triggerToActivate = ledge;
        },
        setup, 0.5);
    // Without this the on-screen stick could overwrite the movement that tests write into the
    // input.
    detachStick();
    walker = rig.walker;
  }
  // A platform on the moving-platform layer, 3 x 0.3 x 3, its top at y = top.
  static GameObject* platform(engine::Scene& s, const Vec3& centre) {
    GameObject* go = box(s, centre, {3, 0.3f, 3}, "Metal", layers::kMovingPlatform);
    go->setName("Platform");
    // Kinematic, so gravity and the rider's weight cannot move the deck; only its mover does.
    go->addComponent<engine::Rigidbody>()->setIsKinematic(true);
    return go;
  }
  static GameObject* point(engine::Scene& s, const char* name, const Vec3& at) {
    GameObject* go = s.createObject(name);
    go->transform().setPosition(at);
    return go;
  }

  Ladder* ladder = nullptr;
  engine::BoxCollider* ledge = nullptr;
  FPSRigidBodyWalker* walker = nullptr;
};

TEST_F(Movers, LadderAndLedgeTakeThePlayerOntoTheRoof) {
  house({0, 1.2f, 0.5f});
  rig.input->moveY = 1;
  ASSERT_GT(stepUntil([&] { return walker->climbing; }, 2), 0);
  float highest = 0;
  stepUntil(
      [&] {
        highest = std::max(highest, bodyPosition().y);
        // Past the wall at z = 3 by a metre, so the body is over the roof and no longer on the
        // ladder.
        return bodyPosition().z > 4;
      },
      12);
  rig.input->moveY = 0;
  stepSeconds(1.5);
  EXPECT_GT(bodyPosition().z, 3.5f);
  // The body's position is about 1 m above its feet, hence 5 on a roof at 4.
  EXPECT_NEAR(bodyPosition().y, 5, 0.15f);  // standing on the roof (top at 4)
  EXPECT_FALSE(walker->climbing);
  EXPECT_FALSE(ledge->enabled());  // used: off until re-armed at the foot
  // Inside the foot trigger and outside the ladder's, so only the re-arming is tried.
  placePlayer({0, 1.2f, 1.6f});
  stepSeconds(0.2);
  EXPECT_TRUE(ledge->enabled());
}

TEST_F(Movers, LeavingALadderPausesTheLandingAndDisarmsTheJump) {
  house({0, 1.2f, 2.4f});  // inside the ladder's trigger
  stepSeconds(0.1);
  ASSERT_TRUE(walker->climbing);
  // Switched off while the player is already on the ladder: the walker's flag must follow during
  // the climb, not just on entry.
  ladder->playClimbingAudio = false;
  stepSeconds(0.1);
  EXPECT_TRUE(walker->noClimbingSfx);
  // Set by hand so that its clearing on the way off can be seen.
  walker->jumpBtn = true;
  // Moves the body straight out of the trigger, which ends the climb without a jump or a landing.
  placePlayer({5, 1.2f, -3});
  ASSERT_GT(stepUntil([&] { return !walker->climbing; }, 1), 0);
  // The landing time is set ahead of the clock by the pause; the tolerance is one step.
  EXPECT_NEAR(walker->landStartTime, engine::Time::time() + Ladder::kLandPause, 0.021f);
  EXPECT_FALSE(walker->noClimbingSfx);
  EXPECT_FALSE(walker->jumpBtn);  // re-armed later by the walker itself
}

TEST_F(Movers, ElevatorRisesOneStepThenShuttlesBetweenItsHeights) {
  MovingElevator* lift = nullptr;
  start(
      [&](engine::Scene& s) {
        GameObject* go = platform(s, {0, 5, 20});
        lift = go->addComponent<MovingElevator>();
        // Only the lower end is given; the height at which the lift starts, 5, serves as the upper
        // one.
        lift->pointB = point(s, "Bottom", {0, 1, 20});
        lift->speed = 0.05f;  // 3 m/s
      },
      {}, 0);
  engine::Transform& t = lift->transform();
  e.step();
  EXPECT_NEAR(t.position().y, 5.06f, 1e-4f);  // first up by a step (0.05 x 0.02 s x 60)
  e.step();
  EXPECT_NEAR(t.position().y, 5, 1e-4f);  // then turned down
  float lowest = 5, highest = 5;
  int turns = 0;
  float last = lift->directionValue();
  for (int i = 0; i < 300; ++i) {  // 6 s: a little over two legs of 4 m
    e.step();
    lowest = std::min(lowest, t.position().y);
    highest = std::max(highest, t.position().y);
    if (lift->directionValue() != last) ++turns;
    last = lift->directionValue();
  }
  // One step is 0.06 m, so the lift may turn up to a step away from the exact height.
  EXPECT_NEAR(lowest, 1, 0.06f);
  EXPECT_NEAR(highest, 5, 0.06f);
  EXPECT_GE(turns, 2);
}

TEST_F(Movers, PlatformShuttlesOnADiagonalBetweenItsPoints) {
  MovingPlatform* mover = nullptr;
  start(
      [&](engine::Scene& s) {
        GameObject* go = platform(s, {0, 0.5f, 23});
        mover = go->addComponent<MovingPlatform>();
        mover->pointA = point(s, "A", {0, 0.5f, 20});
        mover->pointB = point(s, "B", {0, 0.5f, 26});
        mover->speed = 0.05f;
      },
      {}, 0);
  engine::Transform& t = mover->transform();
  const Vec3 from = t.position();
  float lowZ = from.z, highZ = from.z;
  for (int i = 0; i < 400; ++i) {
    e.step();
    const Vec3 p = t.position();
    // Compared with the start, each metre gained in z must be a metre lost in x, on the way out
    // and on the way back.
    EXPECT_NEAR(p.x - from.x, -(p.z - from.z), 1e-3f);  // x goes back as z goes on
    lowZ = std::min(lowZ, p.z);
    highZ = std::max(highZ, p.z);
  }
  EXPECT_NEAR(lowZ, 20, 0.06f);
  EXPECT_NEAR(highZ, 26, 0.06f);
}

TEST_F(Movers, PlayerRidesAPlatformAndAnElevator) {
  struct Case {
    const char* what;
    bool elevator;
  };
  for (const Case c : {Case{"platform", false}, Case{"elevator", true}}) {
    SCOPED_TRACE(c.what);
    GameObject* deck = nullptr;
    PlayerRigSetup setup;
    // The deck's top is 0.15 above its centre and the body starts 1.2 above that: 5 + 0.15 + 1.2 =
    // 6.35 for the lift, 0.5 + 0.15 + 1.2 = 1.85 for the platform.
    setup.position = {0, c.elevator ? 6.35f : 1.85f, 23};
    start(
        [&](engine::Scene& s) {
          if (c.elevator) {
            deck = platform(s, {0, 5, 23});
            auto* lift = deck->addComponent<MovingElevator>();
            lift->pointB = point(s, "Bottom", {0, 1, 23});
            // By the step rule of the lift test this is 1.2 m/s, so 2 s carry the deck about 2.4
            // m, clear of the 1.5 m asked for below.
            lift->speed = 0.02f;
          } else {
            deck = platform(s, {0, 0.5f, 23});
            auto* mover = deck->addComponent<MovingPlatform>();
            mover->pointA = point(s, "A", {0, 0.5f, 20});
            mover->pointB = point(s, "B", {0, 0.5f, 26});
            mover->speed = 0.02f;
          }
        },
        setup, 0.5);
    detachStick();
    // Both starting points are read at the same moment, once the player is on the deck, so the two
    // movements can be compared.
    const Vec3 deckFrom = deck->transform().position();
    const Vec3 bodyFrom = bodyPosition();
    stepSeconds(2);
    EXPECT_TRUE(rig.walker->parentState);
    const Vec3 deckMoved = deck->transform().position() - deckFrom;
    const Vec3 bodyMoved = bodyPosition() - bodyFrom;
    // Without this a deck that stood still would pass the comparisons below.
    EXPECT_GT(glm::length(deckMoved), 1.5f);
    EXPECT_NEAR(bodyMoved.x, deckMoved.x, 0.15f);
    EXPECT_NEAR(bodyMoved.y, deckMoved.y, 0.15f);
    EXPECT_NEAR(bodyMoved.z, deckMoved.z, 0.15f);
  }
}

}  // namespace
