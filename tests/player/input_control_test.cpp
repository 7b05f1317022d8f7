/*
 * Tests how touches become the flags that the player's code reads. The first fixture builds a
 * scene with just an InputControl and five images and hands it lists of touches, one list standing
 * for one frame. The second uses the complete rig and pushes key and mouse events, which must
 * arrive at the same flags by way of the on-screen images. Touch positions count from the bottom
 * left, input events from the top left, so tests that go through the input module flip y.
 */
#include <gtest/gtest.h>

#include "platform/gui/gui_texture.h"
#include "platform/input/input.h"
#include "player/input_control.h"
#include "tests/player/player_fixture.h"

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// Five buttons side by side along the bottom of the screen, 100 x 100 pixels each.
class InputControlPass : public test::PlayerTest {
 protected:
  // Button centres: each image is 100 wide and starts at a multiple of 200, so the zoom button at
  // x = 200 has its centre at 250. kEmpty lies above the whole row.
  static constexpr Vec2 kFire{50, 50}, kZoom{250, 50}, kSwitch{450, 50}, kReload{650, 50},
      kJump{850, 50}, kEmpty{1000, 500};

  // Loading the scene runs the builder, which sets record, so the tests may use it only after this
  // has succeeded. No rig is built here, and the fixture's rig stays empty.
  void SetUp() override {
    e.registerScene("Buttons", [this](engine::Scene& s) {
      engine::GameObject* go = s.createObject("Player");
      record = go->addComponent<InputControl>();
      record->firebtn_GUI = button(s, 0);
      record->zoombtn_GUI = button(s, 200);
      record->switchbtn_GUI = button(s, 400);
      record->reloadbtn_GUI = button(s, 600);
      record->jumpbtn_GUI = button(s, 800);
    });
    ASSERT_TRUE(e.loadSceneNow("Buttons"));
  }

  static engine::GUITexture* button(engine::Scene& s, float x) {
    engine::GameObject* go = s.createObject("Button");
    // With no scale in x and y, the pixel inset alone gives the image its size.
    go->transform().setLocalScale({0, 0, 1});
    auto* t = go->addComponent<engine::GUITexture>();
    t->pixelInset = {x, 0, 100, 100};
    return t;
  }

  static Touch touch(int finger, Vec2 at, TouchPhase phase) {
    Touch t;
    t.fingerId = finger;
    t.position = at;
    t.phase = phase;
    return t;
  }

  // Calls touchPass directly, without a frame of the engine, so the flags can be checked right
  // after each list.
  void pass(std::vector<Touch> touches) { record->touchPass(touches); }

  InputControl* record = nullptr;
};

// Leaving the button is not a release. The flag outlasts both Moved and Stationary touches on
// empty screen and falls only with the Ended phase.
TEST_F(InputControlPass, FireSlidOffStaysHeldUntilAFingerLifts) {
  pass({touch(1, kFire, TouchPhase::Began)});
  EXPECT_TRUE(record->fireHold);
  pass({touch(1, kEmpty, TouchPhase::Moved)});
  pass({touch(1, kEmpty, TouchPhase::Stationary)});
  EXPECT_TRUE(record->fireHold);
  pass({touch(1, kEmpty, TouchPhase::Ended)});
  EXPECT_FALSE(record->fireHold);
}

// Fingers 1 and 2 rest on their buttons throughout, yet a tap by finger 4 on empty screen clears
// fire, zoom and jump together. A flag is not tied to the finger that set it.
TEST_F(InputControlPass, SecondFingerLiftedAnywhereReleasesHeldButtons) {
  pass({touch(1, kFire, TouchPhase::Began), touch(2, kZoom, TouchPhase::Began)});
  pass({touch(1, kFire, TouchPhase::Stationary), touch(2, kZoom, TouchPhase::Stationary),
        touch(3, kJump, TouchPhase::Began)});
  EXPECT_TRUE(record->fireHold);
  EXPECT_TRUE(record->zoomHold);
  EXPECT_TRUE(record->jumpPress);
  pass({touch(1, kFire, TouchPhase::Stationary), touch(2, kZoom, TouchPhase::Stationary),
        touch(4, kEmpty, TouchPhase::Began)});
  pass({touch(1, kFire, TouchPhase::Stationary), touch(2, kZoom, TouchPhase::Stationary),
        touch(4, kEmpty, TouchPhase::Ended)});
  EXPECT_FALSE(record->fireHold);
  EXPECT_FALSE(record->zoomHold);
  EXPECT_FALSE(record->jumpPress);
}

// A reload asked for is released by any lifted finger, like the other buttons: one that slid
// off the button and was lifted elsewhere must not leave a reload asked for at every release of
// the trigger.
TEST_F(InputControlPass, ReloadIsReleasedByAnyLiftedFinger) {
  pass({touch(1, kReload, TouchPhase::Began)});
  EXPECT_TRUE(record->reloadPress);
  pass({touch(1, kEmpty, TouchPhase::Moved)});
  EXPECT_TRUE(record->reloadPress);
  pass({touch(1, kEmpty, TouchPhase::Ended)});  // slid off, then lifted
  EXPECT_FALSE(record->reloadPress);
  pass({touch(1, kReload, TouchPhase::Began)});
  // Finger 1 is not in this list at all; the one Ended touch is enough to clear the flag.
  pass({touch(2, kEmpty, TouchPhase::Ended)});  // another finger's tap
  EXPECT_FALSE(record->reloadPress);
}

// The value is set afresh in each pass and does not add up: after five held frames it is still
// 0.1, not 0.5.
TEST_F(InputControlPass, SwitchHeldKeepsAskingForTheNextWeapon) {
  pass({touch(1, kSwitch, TouchPhase::Began)});
  for (int frame = 0; frame < 5; ++frame) {
    pass({touch(1, kSwitch, TouchPhase::Stationary)});
    EXPECT_FLOAT_EQ(record->mouseWheel, 0.1f);
  }
  pass({touch(1, kSwitch, TouchPhase::Ended)});
  EXPECT_FLOAT_EQ(record->mouseWheel, 0.0f);
}

TEST_F(InputControlPass, HiddenButtonTakesNoTouch) {
  // The image is switched off but still exists, so the record keeps a valid pointer to it.
  record->jumpbtn_GUI->gameObject().setActive(false);
  pass({touch(1, kJump, TouchPhase::Began)});
  EXPECT_FALSE(record->jumpPress);
  pass({});  // no touches: nothing changes
  EXPECT_FALSE(record->jumpPress);
}

TEST_F(InputControlPass, ReadsTheInputModulesTouches) {
  // Window pixels from the top left: the jump button's centre.
  engine::InputEvent begin;
  begin.type = engine::InputEventType::TouchBegin;
  begin.finger = 7;
  begin.x = kJump.x;
  // Event y runs down the window, so the centre at 50 from the bottom of a 720 pixel screen
  // becomes 670.
  begin.y = 720 - kJump.y;
  input->push(begin);
  // One frame carries the event from the module's queue to the flag; the release below needs one
  // as well.
  e.step();
  EXPECT_TRUE(record->jumpPress);
  engine::InputEvent end = begin;
  end.type = engine::InputEventType::TouchEnd;
  input->push(end);
  e.step();
  EXPECT_FALSE(record->jumpPress);
}

// Keys press the on-screen images through the same touch pass a finger goes through.
class DesktopKeys : public test::PlayerTest {
 protected:
  void SetUp() override { startRig({}, 0.2); }
  // Only queues the event; nothing changes until the next step.
  void key(const char* name, bool down) {
    engine::InputEvent k;
    k.type = down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp;
    k.key = name;
    input->push(k);
  }
  void mouse(engine::InputEventType type, engine::MouseButton b, Vec2 at) {
    engine::InputEvent m;
    m.type = type;
    m.button = b;
    m.x = at.x;
    m.y = at.y;
    input->push(m);
  }
};

// The member pointer lets one loop check a different flag for each key. Each key is let go within
// its own turn, so the next case starts with nothing held.
TEST_F(DesktopKeys, KeysHoldTheirImages) {
  struct Case {
    const char* key;
    bool InputControl::*flag;
  };
  for (Case c : {Case{"space", &InputControl::jumpPress}, Case{"r", &InputControl::reloadPress}}) {
    SCOPED_TRACE(c.key);
    key(c.key, true);
    e.step(3);  // the key, then the touch it makes
    EXPECT_TRUE(rig.input->*c.flag);
    key(c.key, false);
    e.step(3);
    EXPECT_FALSE(rig.input->*c.flag);
  }
}

TEST_F(DesktopKeys, SwitchKeyAndRightMouse) {
  key("q", true);
  mouse(engine::InputEventType::MouseDown, engine::MouseButton::Right, {640, 360});
  e.step(3);
  EXPECT_FLOAT_EQ(rig.input->mouseWheel, 0.1f);
  EXPECT_TRUE(rig.input->zoomHold);
  // The right mouse button gets no MouseUp here, so zoomHold can fall only because of the lifted
  // key.
  key("q", false);  // lifting one finger releases every held image, as on a phone
  e.step(3);
  EXPECT_FLOAT_EQ(rig.input->mouseWheel, 0.0f);
  EXPECT_FALSE(rig.input->zoomHold);
}

TEST_F(DesktopKeys, MouseWorksAsAFingerOnTheButtons) {
  engine::Rect r = rig.input->jumpbtn_GUI->screenRect();
  // screenRect counts from the bottom left and mouse events from the top left, hence the flip.
  Vec2 centre{r.x + r.width / 2, 720 - (r.y + r.height / 2)};
  mouse(engine::InputEventType::MouseDown, engine::MouseButton::Left, centre);
  e.step(2);
  EXPECT_TRUE(rig.input->jumpPress);
  mouse(engine::InputEventType::MouseUp, engine::MouseButton::Left, centre);
  e.step(2);
  EXPECT_FALSE(rig.input->jumpPress);
}

}  // namespace
