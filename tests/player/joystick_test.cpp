/*
 * Tests the on-screen stick and the listener that turns its signals into walking and sprinting.
 * Stick tests push touches, keys or mouse motion into the input module, step the engine and look
 * at the stick's axis, the signals it raised and the walker. Listener tests raise the signals
 * themselves, so they need no frames and can pick an exact reach. The signals are shared by the
 * whole process, so whatever subscribes must unsubscribe before it dies.
 */
#include <gtest/gtest.h>

#include "platform/touchkit/joystick.h"
#include "platform/touchkit/joystick_signals.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/joystick_event.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"
#include "tests/player/player_fixture.h"

using engine::InputEvent;
using engine::InputEventType;
using engine::JoystickMove;
using engine::JoystickSignals;
using engine::Vec2;

namespace {

// Counts the kit's events for one stick.
struct EventLog {
  // The handlers capture this, so an EventLog has to stay where it was made. They don't look at
  // joystickName and count the events of whichever stick raises them.
  EventLog() {
    tokens[0] = JoystickSignals::moveStart().subscribe([this](const JoystickMove&) { ++starts; });
    tokens[1] = JoystickSignals::move().subscribe([this](const JoystickMove& m) {
      ++moves;
      last = m;
    });
    tokens[2] = JoystickSignals::moveEnd().subscribe([this](const JoystickMove&) { ++ends; });
  }
  // The signals outlive the log; a handler left behind would write to counters that no longer
  // exist.
  ~EventLog() {
    JoystickSignals::moveStart().unsubscribe(tokens[0]);
    JoystickSignals::move().unsubscribe(tokens[1]);
    JoystickSignals::moveEnd().unsubscribe(tokens[2]);
  }
  int starts = 0, moves = 0, ends = 0;
  JoystickMove last;
  int tokens[3] = {};
};

class Stick : public test::PlayerTest {
 protected:
  void SetUp() override { startRig({}, 0.2); }

  // The stick's centre in window pixels (top left origin).
  Vec2 centreInWindow() const {
    // The stick gives its centre from the bottom left, while events count y from the top.
    Vec2 c = rig.stick->centre();
    return {c.x, 720 - c.y};
  }
  void touch(InputEventType type, Vec2 windowAt) {
    InputEvent t;
    t.type = type;
    t.finger = 3;
    t.x = windowAt.x;
    t.y = windowAt.y;
    input->push(t);
  }
  void key(const char* name, bool down) {
    InputEvent k;
    k.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
    k.key = name;
    input->push(k);
  }
};

// The frame of the first touch already raises a move, and three more frames make 4. Dragging twice
// the travel upwards would give an axis of 2, which is held at 1.
TEST_F(Stick, FingerDragsTheKnobAndRaisesStartMoveEnd) {
  EventLog log;
  const float travel = rig.stick->travelPixels();
  touch(InputEventType::TouchBegin, centreInWindow());
  e.step();
  EXPECT_EQ(log.starts, 1);
  EXPECT_TRUE(rig.stick->held());
  touch(InputEventType::TouchMove, centreInWindow() + Vec2(0, -2 * travel));  // up the screen
  e.step(3);
  EXPECT_EQ(log.starts, 1);
  EXPECT_EQ(log.moves, 4);  // once a frame while held
  EXPECT_EQ(log.last.joystickName, "Move_Turn_Joystick");
  EXPECT_NEAR(log.last.axis.y, 1.0f, 1e-4);  // clamped to the rim
  EXPECT_NEAR(log.last.axis.x, 0.0f, 1e-4);
  touch(InputEventType::TouchEnd, centreInWindow());
  e.step();
  EXPECT_EQ(log.ends, 1);
  EXPECT_FALSE(rig.stick->held());
  EXPECT_EQ(rig.stick->axis(), Vec2(0, 0));
}

// A pull of 1.5 times the travel would reach -1 if both directions had the same limit. The
// listener sprints on a far reach either way, as its test with -0.75 shows, so this limit keeps a
// backward pull at walking pace.
TEST_F(Stick, PullingBackStopsShortOfTheSprintReach) {
  touch(InputEventType::TouchBegin, centreInWindow());
  touch(InputEventType::TouchMove, centreInWindow() + Vec2(0, 1.5f * rig.stick->travelPixels()));
  e.step(2);
  EXPECT_NEAR(rig.stick->axis().y, -0.49f, 1e-4);
}

TEST_F(Stick, TouchOutsideItsZoneIsNotTaken) {
  EventLog log;
  touch(InputEventType::TouchBegin, {1200, 100});
  e.step(2);
  EXPECT_FALSE(rig.stick->held());
  EXPECT_EQ(log.starts, 0);
}

// The axes are limited separately: "d" with "w" gives (1, 1), not a vector shortened to length 1.
// Shift with "up" gives no more than "w" alone, as the stick is already at its rim.
TEST_F(Stick, KeysPushItToWalkAndTurn) {
  struct Case {
    std::vector<const char*> keys;
    Vec2 axis;
  };
  const Case cases[] = {
      {{"w"}, {0, 1}},  {{"up", "left shift"}, {0, 1}}, {{"s"}, {0, -0.49f}},
      {{"a"}, {-1, 0}}, {{"d", "w"}, {1, 1}},
  };
  for (const Case& c : cases) {
    for (const char* k : c.keys) key(k, true);
    e.step(2);
    EXPECT_NEAR(rig.stick->axis().x, c.axis.x, 1e-5) << c.keys[0];
    EXPECT_NEAR(rig.stick->axis().y, c.axis.y, 1e-5) << c.keys[0];
    // Every key of the case has to be lifted, or the stick would still be held when the next case
    // begins.
    for (const char* k : c.keys) key(k, false);
    e.step(2);
    EXPECT_FALSE(rig.stick->held());
  }
}

// The stick turns the view; walking comes from the joystick listener, never the walk axis.
TEST_F(Stick, DrivesTheTurnButNotTheWalkAxis) {
  key("w", true);
  key("d", true);
  e.step(2);
  EXPECT_FLOAT_EQ(rig.input->moveY, 0.0f);
  EXPECT_TRUE(rig.walker->moving);
  // A full push to the side turns by 30 * 0.02 = 0.6 in a frame.
  EXPECT_NEAR(rig.input->lookX, 30 * kStep, 1e-5);
  key("w", false);
  key("d", false);
  e.step(2);
  EXPECT_FLOAT_EQ(rig.input->moveY, 0.0f);
  EXPECT_FLOAT_EQ(rig.input->lookX, 0.0f);
}

// Motion of 40 pixels to the right gives 4 and 20 pixels up gives +2: event y grows downwards, so
// its sign is turned round for lookY.
TEST_F(Stick, MouseMotionTurnsWhileThePointerIsLocked) {
  InputEvent m;
  m.type = InputEventType::MouseMove;
  m.relative = true;
  m.dx = 40;
  m.dy = -20;  // up the screen
  input->push(m);
  e.step();
  EXPECT_NEAR(rig.input->lookX, 4.0f, 1e-4);  // 0.1 per pixel
  EXPECT_NEAR(rig.input->lookY, 2.0f, 1e-4);
  e.step();
  EXPECT_FLOAT_EQ(rig.input->lookX, 0.0f);  // one frame's motion only

  key("left alt", true);  // frees the pointer: motion no longer turns
  e.step(2);
  input->push(m);
  e.step();
  EXPECT_FLOAT_EQ(rig.input->lookX, 0.0f);
}

// No frame runs between hiding the controls and the checks, so the end signal and the walker's
// stop must happen within setActive itself. The key is still down at that point.
TEST_F(Stick, HiddenStickLetsGo) {
  EventLog log;
  key("w", true);
  e.step(2);
  EXPECT_TRUE(rig.walker->moving);
  rig.touchControls->setActive(false);
  EXPECT_EQ(log.ends, 1);
  EXPECT_FALSE(rig.walker->moving);
  EXPECT_FLOAT_EQ(rig.input->moveY, 0.0f);
}

// The listener alone: how far the stick is pushed decides the sprint.
class Listener : public test::PlayerTest {
 protected:
  // Without its bindings the stick no longer writes the input's axes, so what the tests see comes
  // from the signals they raise.
  void SetUp() override {
    startRig({}, 0.2);
    detachStick();
  }
  // Reaches the listener at once, without a step; sideways push is left at 0.
  void push(float y, const char* name = JoystickEvent::kStickName) {
    JoystickSignals::move().raise({name, {0, y}});
  }
  WeaponBehavior* weapon() const {
    return rig.fpsPlayer->PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get();
  }
};

// Sprinting starts at one reach and ends at a lower one. A push to 0.6 from rest does not start
// it, but easing from 0.8 to 0.6 keeps it, and 0.49 ends it. The gap stops a thumb near the limit
// from switching back and forth.
TEST_F(Listener, ReachThresholds) {
  struct Case {
    float from, to;
    bool sprinting;
    bool atRest;  // the weapons' view: only the end of a move puts the stick at rest
  };
  const Case cases[] = {
      {0, 0.3f, false, true},     // walking
      {0, 0.6f, false, true},     // between the reaches: nothing changes from rest
      {0, 0.7f, true, false},     // sprint reach
      {0, -0.75f, true, false},   // either way
      {0.8f, 0.6f, true, false},  // easing back stays in the sprint
      {0.8f, 0.49f, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
    // Puts the listener back at rest, since a sprint left over from the last row would change what
    // a push to 0.6 does.
    JoystickSignals::moveEnd().raise({JoystickEvent::kStickName, {0, 0}});
    if (c.from != 0) push(c.from);
    push(c.to);
    EXPECT_TRUE(rig.walker->moving);
    // The same value for every row, however far the push and whichever way; the reach shows only
    // in the sprint flags.
    EXPECT_FLOAT_EQ(rig.walker->inputY, 1.0f);
    EXPECT_EQ(rig.input->sprintHold, c.sprinting);
    EXPECT_EQ(rig.walker->sprintActive, c.sprinting);
    // In the last row the sprint is over but this stays false, because no end signal has come
    // since the push to 0.8.
    EXPECT_EQ(JoystickEvent::joystickended, c.atRest);
    EXPECT_EQ(weapon()->canShoot, !c.sprinting);
    // Works the opposite way to its name: false during a sprint, true otherwise.
    EXPECT_EQ(weapon()->sprintState, !c.sprinting);
  }
}

TEST_F(Listener, MoveEndRestsEverything) {
  // Starts from a sprint so that each value checked below has something to undo.
  push(0.9f);
  JoystickSignals::moveEnd().raise({JoystickEvent::kStickName, {0, 0}});
  EXPECT_FALSE(rig.walker->moving);
  EXPECT_FLOAT_EQ(rig.walker->inputY, 0.0f);
  EXPECT_FALSE(rig.walker->sprintActive);
  EXPECT_FALSE(rig.input->sprintHold);
  EXPECT_TRUE(JoystickEvent::joystickended);
  EXPECT_TRUE(weapon()->canShoot);
  EXPECT_TRUE(weapon()->sprintState);
}

// The first signal has the right kind but another stick's name, the second the right name but the
// wrong kind. The listener must turn down both.
TEST_F(Listener, OtherSticksAndTheStartEventDoNothing) {
  push(0.9f, "Camera_Joystick");
  JoystickSignals::moveStart().raise({JoystickEvent::kStickName, {0, 1}});
  EXPECT_FALSE(rig.walker->moving);
  EXPECT_FALSE(rig.input->sprintHold);
}

TEST_F(Listener, LeavesTheEventsWhenDestroyed) {
  // Compared as a difference, so the test does not depend on how many others listen.
  const std::size_t before = JoystickSignals::move().listenerCount();
  engine::destroy(&rig.listener->gameObject());
  // The frame lets the destruction be carried out before the listeners are counted.
  e.step();
  EXPECT_EQ(JoystickSignals::move().listenerCount(), before - 1);
  push(0.9f);  // nobody left to hear it
  EXPECT_FALSE(rig.input->sprintHold);
}

}  // namespace
