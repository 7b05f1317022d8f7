/*
 * Checks how mouse and finger events become the list of touches that Input reports in each frame.
 * The left mouse button acts as finger 0, and system finger numbers are mapped to small ids from 1
 * up. A touch goes from Began through Moved or Stationary to Ended or Canceled, is reported once
 * in its last phase and then leaves the list. A frame shows one phase per touch, so events that
 * would need two are carried into the next frame.
 */
#include <gtest/gtest.h>

#include "tests/input/input_fixture.h"
#include "tests/support/log_capture.h"

using engine::Input;
using engine::InputEventType;
using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

namespace {

// The helpers take window coordinates, with y down from the top; the expected positions are
// therefore written as kHeight - y.
class InputTouch : public test::InputTest {
 protected:
  void touch(InputEventType type, int finger, float x, float y) {
    push(test::touchEvent(type, finger, x, y));
  }
  void mouse(InputEventType type, float x, float y) { push(test::mouseEvent(type, x, y)); }
};

TEST_F(InputTouch, MouseActsAsFingerZero) {
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  push(test::mouseEvent(InputEventType::MouseMove, 100, 100));  // hovering is no touch
  frame();
  EXPECT_EQ(Input::touchCount(), 0);

  mouse(InputEventType::MouseDown, 200, 20);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  Touch t = Input::getTouch(0);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.phase, TouchPhase::Began);
  EXPECT_EQ(t.position, Vec2(200, kHeight - 20));
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));

  // Two motions in one frame merge into one change: x 200 + 15 + 5 = 220, and y from the top 20 +
  // 10 = 30.
  push(test::mouseMotion(15, 10));
  push(test::mouseMotion(5, 0));
  frame();
  t = Input::getTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  EXPECT_EQ(t.position, Vec2(220, kHeight - 30));
  EXPECT_EQ(t.deltaPosition, Vec2(20, -10));  // y up: moving down the window reads negative
  EXPECT_NEAR(t.deltaTime, 1.0f / 60, 1e-6);

  // A frame without motion keeps the touch in the list, but with a zero delta.
  frame();
  t = Input::getTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Stationary);
  EXPECT_EQ(t.deltaPosition, Vec2(0, 0));

  // The release carries its own position, so the last report can still move: from (220, 30) to
  // (230, 40) in window terms, which is (10, -10) with y up.
  mouse(InputEventType::MouseUp, 230, 40);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  t = Input::getTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  EXPECT_EQ(t.position, Vec2(230, kHeight - 40));
  EXPECT_EQ(t.deltaPosition, Vec2(10, -10));
  EXPECT_NEAR(t.deltaTime, 2.0f / 60, 1e-6);  // since the last change, two frames back

  frame();  // an ended touch is reported once
  EXPECT_EQ(Input::touchCount(), 0);
}

// Only the left button stands in for a finger; the right one still reads as a button.
TEST_F(InputTouch, RightButtonIsNoTouch) {
  push(test::mouseEvent(InputEventType::MouseDown, 5, 5, engine::MouseButton::Right));
  frame();
  EXPECT_TRUE(Input::getMouseButton(1));
  EXPECT_EQ(Input::touchCount(), 0);
}

// Ids are given in the order fingers land: 70 becomes 1 and 33 becomes 2, while the mouse keeps 0
// although it came between them. The list itself is ordered by when each touch began.
TEST_F(InputTouch, FingersGetSmallIdsApartFromTheMouse) {
  touch(InputEventType::TouchBegin, 70, 100, 600);
  mouse(InputEventType::MouseDown, 640, 360);
  touch(InputEventType::TouchBegin, 33, 900, 100);
  frame();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::getTouch(0).fingerId, 1);
  EXPECT_EQ(Input::getTouch(1).fingerId, 0);
  EXPECT_EQ(Input::getTouch(2).fingerId, 2);
  EXPECT_EQ(Input::getTouch(2).position, Vec2(900, kHeight - 100));

  // The window y falls from 100 to 90, which is upwards, so the delta reads +10.
  touch(InputEventType::TouchMove, 33, 910, 90);
  touch(InputEventType::TouchEnd, 70, 100, 600);
  frame();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::getTouch(2).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::getTouch(2).deltaPosition, Vec2(10, 10));

  // Finger 70 held id 1 until its Ended frame had passed. The new finger takes that id but goes to
  // the end of the list, so an index is not an id and may change between frames.
  touch(InputEventType::TouchBegin, 71, 50, 50);  // a new finger takes the freed id
  frame();
  ASSERT_EQ(Input::touchCount(), 3);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(1).fingerId, 2);
  EXPECT_EQ(Input::getTouch(2).fingerId, 1);
  EXPECT_EQ(Input::getTouch(2).phase, TouchPhase::Began);
}

// A move or an end for a finger that never began must not create a touch, neither now nor a frame
// later.
TEST_F(InputTouch, StrayMovesAndEndsAreIgnored) {
  touch(InputEventType::TouchMove, 4, 1, 1);
  touch(InputEventType::TouchEnd, 4, 1, 1);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// A tap arriving within one frame, by finger or by mouse: Began this frame, Ended the next.
struct TapCase {
  const char* name;
  bool byMouse;
};

TEST_F(InputTouch, TapWithinOneFrameKeepsBothPhases) {
  for (TapCase c : {TapCase{"finger", false}, TapCase{"mouse", true}}) {
    SCOPED_TRACE(c.name);
    if (c.byMouse) {
      mouse(InputEventType::MouseDown, 300, 200);
      mouse(InputEventType::MouseUp, 310, 200);
    } else {
      touch(InputEventType::TouchBegin, 9, 300, 200);
      touch(InputEventType::TouchEnd, 9, 310, 200);
    }
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
    // The first frame shows where the tap landed; the lift at x = 310 waits for the next one.
    EXPECT_EQ(Input::getTouch(0).position, Vec2(300, kHeight - 200));
    // Only the mouse tap presses button 0; a finger leaves the mouse buttons alone.
    EXPECT_EQ(Input::getMouseButtonDown(0), c.byMouse);
    frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::getTouch(0).position, Vec2(310, kHeight - 200));
    EXPECT_EQ(Input::getMouseButtonUp(0), c.byMouse);
    frame();
    EXPECT_EQ(Input::touchCount(), 0);
  }
}

// The same system finger lifts and lands again between two frames. The end is shown first and the
// new begin waits, since one touch cannot show both phases at once.
TEST_F(InputTouch, LiftAndLandInOneFrameEndsThenBegins) {
  touch(InputEventType::TouchBegin, 2, 10, 10);
  frame();
  touch(InputEventType::TouchEnd, 2, 10, 10);
  touch(InputEventType::TouchBegin, 2, 500, 500);
  touch(InputEventType::TouchMove, 2, 520, 500);  // follows its begin into the next frame
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::getTouch(0).position, Vec2(10, kHeight - 10));
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  // The carried move is folded into the begin, so the touch starts at 520 rather than 500 and no
  // separate Moved is needed.
  EXPECT_EQ(Input::getTouch(0).position, Vec2(520, kHeight - 500));
}

TEST_F(InputTouch, CancelledTouchReportsCanceledOnce) {
  touch(InputEventType::TouchBegin, 1, 10, 10);
  frame();
  // The coordinates of a cancel are not used: the touch keeps its last position, as checked below.
  touch(InputEventType::TouchCancel, 1, 0, 0);
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::getTouch(0).position, Vec2(10, kHeight - 10));
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
}

// With one touch, index 0 is the only valid one. Each bad read writes a line of its own, unlike
// unknown axis names, which are reported once.
TEST_F(InputTouch, OutOfRangeIndexGivesADefaultTouchAndALogLine) {
  test::LogCapture log;
  touch(InputEventType::TouchBegin, 1, 10, 10);
  frame();
  Touch t = Input::getTouch(1);
  EXPECT_EQ(t.fingerId, 0);
  EXPECT_EQ(t.position, Vec2(0, 0));
  EXPECT_EQ(log.lines.size(), 1u);
  Input::getTouch(-1);
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
