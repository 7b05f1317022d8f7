/*
 * Feeds window events to the input module and checks what the static Input and Cursor calls report
 * frame by frame. Pushed events wait in a queue until frame() or world.step() starts the next
 * frame, so a test pushes first, steps, and reads last. Axis numbers rest on a frame of 1/60 s, in
 * which an eased axis moves by 3/60 = 0.05. The facade test runs without the fixture and reads the
 * defaults given when there is no module.
 */
#include <gtest/gtest.h>

#include "tests/input/input_fixture.h"
#include "tests/support/log_capture.h"

using engine::Cursor;
using engine::CursorLockMode;
using engine::Input;
using engine::InputEventType;
using engine::MouseButton;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// These three add nothing to the shared fixture; separate names only group the results by subject.
class InputKeys : public test::InputTest {};
class InputAxes : public test::InputTest {};
class InputButtons : public test::InputTest {};

TEST_F(InputKeys, DownHeldUpAcrossFrames) {
  pressKey("w");
  EXPECT_FALSE(Input::getKey("w"));  // events take effect at the next frame's start
  frame();
  EXPECT_TRUE(Input::getKeyDown("w"));
  EXPECT_TRUE(Input::getKey("w"));
  // Key names match whatever their letter case.
  EXPECT_TRUE(Input::getKey("W"));
  EXPECT_FALSE(Input::getKeyUp("w"));
  frame();
  // The down edge lasts a single frame, while the held state stays until the release.
  EXPECT_FALSE(Input::getKeyDown("w"));
  EXPECT_TRUE(Input::getKey("w"));
  pressKey("w");  // a repeat changes nothing
  frame();
  EXPECT_FALSE(Input::getKeyDown("w"));
  releaseKey("w");
  frame();
  EXPECT_TRUE(Input::getKeyUp("w"));
  EXPECT_FALSE(Input::getKey("w"));
  frame();
  EXPECT_FALSE(Input::getKeyUp("w"));
  EXPECT_FALSE(Input::getKey("space"));
}

// A release that arrives in the same frame as its press is put off to the next frame. Code that
// polls once per frame would otherwise miss the tap.
TEST_F(InputKeys, PressAndReleaseInOneFrameAreSeenOverTwoFrames) {
  pressKey("space");
  releaseKey("space");
  pressKey("e");  // other keys are not held back
  frame();
  EXPECT_TRUE(Input::getKeyDown("space"));
  EXPECT_TRUE(Input::getKey("space"));
  EXPECT_TRUE(Input::getKeyDown("e"));
  frame();
  EXPECT_TRUE(Input::getKeyUp("space"));
  EXPECT_FALSE(Input::getKey("space"));
  // No release was pushed for this key, so it stays held while space goes up.
  EXPECT_TRUE(Input::getKey("e"));
}

// Losing focus has to let go of whatever is held, since the releases may never reach a window
// without focus.
TEST_F(InputKeys, FocusLossReleasesKeysButtonsAndTouches) {
  pressKey("w");
  push(test::mouseEvent(InputEventType::MouseDown, 10, 20));
  push(test::mouseEvent(InputEventType::MouseDown, 10, 20, MouseButton::Right));
  push(test::touchEvent(InputEventType::TouchBegin, 5, 300, 400));
  frame();
  // The left button counts as a touch and so does finger 5; the right button does not.
  ASSERT_EQ(Input::touchCount(), 2);
  pressKey("space");  // pressed in the very frame focus goes: still seen down, then up
  push(test::event(InputEventType::FocusLost));
  frame();
  EXPECT_FALSE(input->focused());
  EXPECT_TRUE(Input::getKeyUp("w"));
  EXPECT_FALSE(Input::getKey("w"));
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_TRUE(Input::getMouseButtonUp(1));
  EXPECT_TRUE(Input::getKeyDown("space"));
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);     // the mouse let go
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Canceled);  // the system took the finger
  // The release of space was put off by one frame, and the ended touches leave the list.
  frame();
  EXPECT_TRUE(Input::getKeyUp("space"));
  EXPECT_EQ(Input::touchCount(), 0);
  push(test::event(InputEventType::FocusGained));
  frame();
  EXPECT_TRUE(input->focused());
}

// Events count y downwards from the top of the window, while Input counts upwards from the bottom.
TEST_F(InputKeys, MousePositionFromTheBottomLeft) {
  push(test::mouseEvent(InputEventType::MouseMove, 100, 20));
  frame();
  EXPECT_EQ(Input::mousePosition(), Vec2(100, kHeight - 20));
  // Motion events are relative: x goes 100 + 5 = 105, and the distance from the top goes 20 + 10 =
  // 30.
  push(test::mouseMotion(5, 10));
  frame();
  EXPECT_EQ(Input::mousePosition(), Vec2(105, kHeight - 30));
}

TEST_F(InputAxes, HorizontalEasesTowardsTheRawValue) {
  pressKey("d");
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 1);
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.05f, 1e-5);  // 3 units/s over 1/60 s
  // Nine more frames make ten in all, and 10 x 0.05 = 0.5.
  world.step(9);
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0.5f, 1e-4);
  // Thirty frames would add up to 1.5 without the clamp.
  world.step(20);
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 1);  // never past the raw value

  releaseKey("d");
  pressKey("left");  // reversing snaps through zero
  // The value was 1. It drops to zero because the direction changed and then takes one step of
  // 0.05 the other way.
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), -1);
  EXPECT_NEAR(Input::getAxis("Horizontal"), -0.05f, 1e-5);

  // The left key is still held, so the two directions cancel, and one step of 0.05 brings -0.05
  // back to zero.
  pressKey("d");  // both ways at once read zero, and the value falls back
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Horizontal"), 0);
  EXPECT_NEAR(Input::getAxis("Horizontal"), 0, 1e-5);
}

TEST_F(InputAxes, VerticalFallsBackAtGravity) {
  pressKey("w");
  // Exactly enough frames to get there: 20 x 0.05 = 1.
  world.step(20);
  EXPECT_NEAR(Input::getAxis("Vertical"), 1, 1e-4);
  releaseKey("w");
  // With no key held the value falls by 0.05 a frame: 1 - 5 x 0.05 = 0.75.
  world.step(5);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), 0);
  EXPECT_NEAR(Input::getAxis("Vertical"), 0.75f, 1e-4);
  pressKey("down");
  // This also depends on the snap through zero. From 0, 20 frames reach -1, but easing down from
  // 0.75 would need 35 and stand at only -0.75 after 30.
  world.step(30);
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Vertical"), -1);
  EXPECT_NEAR(Input::getAxis("Vertical"), -1, 1e-4);
}

TEST_F(InputAxes, MouseAxesAreThisFramesMotion) {
  push(test::mouseMotion(30, -20));
  engine::InputEvent absolute = test::mouseEvent(InputEventType::MouseMove, 50, 60);
  // The axis adds up the dx an event carries, not the jump in position, so this absolute move
  // counts for 10.
  absolute.dx = 10;
  push(absolute);
  engine::InputEvent wheel = test::event(InputEventType::MouseWheel);
  wheel.dy = 2;
  push(wheel);
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 4);  // (30 + 10) px x 0.1
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 2);  // upwards motion reads positive
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Mouse X"), 4);
  // The axis scales the wheel by 0.1, so 2 notches read 0.2, while mouseScrollDelta keeps the
  // plain 2.
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0.2f);
  EXPECT_EQ(Input::mouseScrollDelta(), Vec2(0, 2));
  // The sums start again at zero in a frame without motion.
  frame();
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse X"), 0);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse Y"), 0);
  EXPECT_FLOAT_EQ(Input::getAxis("Mouse ScrollWheel"), 0);
}

// Axis and button lookups share one record of names already reported, and a new frame does not
// clear it. Strafe is asked for three times and Crouch once, which gives two lines.
TEST_F(InputAxes, UnknownNameReadsZeroAndLogsOncePerName) {
  test::LogCapture log;
  EXPECT_FLOAT_EQ(Input::getAxis("Strafe"), 0);
  EXPECT_FALSE(Input::getButton("Strafe"));
  EXPECT_FALSE(Input::getButtonDown("Crouch"));
  frame();
  EXPECT_FLOAT_EQ(Input::getAxisRaw("Strafe"), 0);
  EXPECT_EQ(log.lines.size(), 2u);
  EXPECT_TRUE(log.contains("\"Strafe\""));
  EXPECT_TRUE(log.contains("\"Crouch\""));
}

// One row ties a named button to the pair of events that should press and release it.
struct ButtonCase {
  const char* button;
  engine::InputEvent press, release;
};

engine::InputEvent down(const char* key) {
  return test::keyEvent(InputEventType::KeyDown, key);
}
engine::InputEvent up(const char* key) {
  return test::keyEvent(InputEventType::KeyUp, key);
}
// The position is fixed because only the button matters here.
engine::InputEvent mouse(InputEventType type, MouseButton b) {
  return test::mouseEvent(type, 1, 1, b);
}

// Each row must leave its control released, and the last frame of the loop lets the up edge pass,
// so that the next row starts from rest. Fire1 and Fire2 appear twice because a mouse button and a
// key both drive them.
TEST_F(InputButtons, NamedButtonsFollowTheirControls) {
  const ButtonCase cases[] = {
      {"Fire1", mouse(InputEventType::MouseDown, MouseButton::Left),
       mouse(InputEventType::MouseUp, MouseButton::Left)},
      {"Fire1", down("left ctrl"), up("left ctrl")},
      {"Fire2", mouse(InputEventType::MouseDown, MouseButton::Right),
       mouse(InputEventType::MouseUp, MouseButton::Right)},
      {"Fire2", down("left alt"), up("left alt")},
      {"Fire3", mouse(InputEventType::MouseDown, MouseButton::Middle),
       mouse(InputEventType::MouseUp, MouseButton::Middle)},
      {"Jump", down("space"), up("space")},
      {"Submit", down("return"), up("return")},
      {"Cancel", down("escape"), up("escape")},
  };
  for (const ButtonCase& c : cases) {
    // An event without a key name is labelled as the mouse.
    SCOPED_TRACE(c.button + std::string(" by ") + (c.press.key.empty() ? "mouse" : c.press.key));
    push(c.press);
    frame();
    EXPECT_TRUE(Input::getButtonDown(c.button));
    EXPECT_TRUE(Input::getButton(c.button));
    // Button names can be read as axes too, giving 1 while held.
    EXPECT_FLOAT_EQ(Input::getAxisRaw(c.button), 1);
    frame();
    EXPECT_FALSE(Input::getButtonDown(c.button));
    EXPECT_TRUE(Input::getButton(c.button));
    push(c.release);
    frame();
    EXPECT_TRUE(Input::getButtonUp(c.button));
    EXPECT_FALSE(Input::getButton(c.button));
    frame();
    EXPECT_FALSE(Input::getButtonUp(c.button));
  }
}

TEST(InputFacade, ReadsZeroWithoutAModule) {
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::getKey("w"));
  // The reads above run with no engine at all; from here an engine exists but has no input module.
  engine::Engine bare;
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::getKey("w"));
  EXPECT_FALSE(Input::getButton("Fire1"));
  EXPECT_FLOAT_EQ(Input::getAxis("Horizontal"), 0);
  EXPECT_FALSE(Input::getMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vec2(0, 0));
  // With no module to store it the request is dropped, and the state still reads None.
  Cursor::setLockState(CursorLockMode::Locked);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());
}

// Cursor holds no state of its own here: what it sets can be read back both from the module and
// through Cursor.
TEST_F(InputKeys, CursorWishesAreKeptForTheWindow) {
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());
  Cursor::setLockState(CursorLockMode::Locked);
  Cursor::setVisible(false);
  EXPECT_EQ(input->lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(input->cursorVisible());
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());
}

}  // namespace
