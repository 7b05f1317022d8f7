// The input recorder: what it writes plays back through a scripted input as the same input,
// frame by frame; what the program makes itself, or what no script can hold, stays out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/input/input_module.h"
#include "platform/input/input_recorder.h"
#include "platform/input/input_script.h"

using engine::InputEvent;
using engine::InputEventType;
using engine::MouseButton;

namespace {

// Other fields keep the defaults of InputEvent, so a test sets just what its event type needs. The
// helpers below all start from here.
InputEvent ev(InputEventType type) {
  InputEvent e;
  e.type = type;
  return e;
}
InputEvent key(InputEventType type, const char* name) {
  InputEvent e = ev(type);
  e.key = name;
  return e;
}
// Mouse events can leave out the finger, and touches the button. Touches pass a finger id, which
// is how several of them are told apart within a frame.
InputEvent at(InputEventType type, float x, float y, int finger = 0,
              MouseButton button = MouseButton::Left) {
  InputEvent e = ev(type);
  e.x = x;
  e.y = y;
  e.finger = finger;
  e.button = button;
  return e;
}
// A relative motion is given without a position, so its x and y stay 0. The others carry both the
// new position and the step that led there.
InputEvent motion(float dx, float dy, bool relative, float x = 0, float y = 0) {
  InputEvent e = at(InputEventType::MouseMove, x, y);
  e.dx = dx;
  e.dy = dy;
  e.relative = relative;
  return e;
}

// What the game can read of the input in one frame.
std::string snapshot(const engine::InputModule& in) {
  // The whole state goes into one string, so a single comparison covers it and a failure shows
  // both sides. A stream prints floats with six significant digits: 130.125 appears in full, but a
  // difference beyond the sixth digit would go unnoticed.
  std::ostringstream out;
  out << "keys " << in.key("w") << in.key("left shift") << in.key("space") << " mouse "
      << in.mouseButton(0) << in.mouseButton(1) << " at " << in.mousePosition().x << ","
      << in.mousePosition().y << " moved " << in.mouseMotion().x << "," << in.mouseMotion().y
      << " wheel " << in.scrollDelta().y << " focus " << in.focused() << " touches";
  // Touches are listed in the order the module gives them, so a replay with the same touches in
  // another order fails too.
  for (const engine::Touch& t : in.touches()) {
    out << " [" << t.fingerId << " " << static_cast<int>(t.phase) << " " << t.position.x << ","
        << t.position.y << "]";
  }
  return out.str();
}

class InputRecorder : public ::testing::Test {
 protected:
  InputRecorder() {
    engine::Screen::setSize(1280, 720);
    // The test's name is part of the file name, so tests of this fixture running at the same time
    // do not write over each other's script.
    path = std::filesystem::temp_directory_path() /
           ("fps-recorder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt");
  }
  // The recorder is a local of the test body and is gone by now. Removing a file that was never
  // created is no error.
  ~InputRecorder() override { std::filesystem::remove(path); }

  // Opens the file anew on each call, so it returns what is on disk at that moment, even while a
  // recorder still has the file open.
  std::string fileText() const {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }

  std::filesystem::path path;
};

// Events as they reach the game, one group a frame, with the fractions and ids a window gives.
const std::vector<std::vector<InputEvent>> kFrames = {
    {key(InputEventType::KeyDown, "w"), key(InputEventType::KeyDown, "left shift")},
    {motion(12.25f, -3.5f, true)},
    {motion(4, -2, false, 640.5f, 360.25f), at(InputEventType::MouseDown, 640.5f, 360.25f)},
    {motion(-1.5f, 0.75f, false, 639, 361), key(InputEventType::KeyUp, "w")},
    {at(InputEventType::MouseUp, 639, 361), at(InputEventType::TouchBegin, 100.5f, 600, 3)},
    {at(InputEventType::TouchMove, 130.125f, 580, 3), at(InputEventType::TouchBegin, 900, 80, 4)},
    {at(InputEventType::TouchEnd, 131, 579, 3),
     at(InputEventType::MouseDown, 5, 6, 0, MouseButton::Right)},
    {at(InputEventType::TouchCancel, 0, 0, 4), motion(0, 0, false, 20, 30)},
    {[] {
      // Built by hand because at() fills in a position, while a wheel event carries its turn in
      // dy.
      InputEvent wheel = ev(InputEventType::MouseWheel);
      wheel.dy = -1;
      return wheel;
    }()},
    {ev(InputEventType::FocusLost)},
    {ev(InputEventType::FocusGained), key(InputEventType::KeyDown, "space")},
    {},
};

TEST_F(InputRecorder, WhatItWritesPlaysBackAsTheSameInputEveryFrame) {
  std::vector<std::string> recorded;
  {
    // This block ends the recording engine and its recorder before playback begins. Only the file
    // and the snapshots in `recorded` carry over.
    engine::Engine e;
    auto* in = e.addModule(std::make_unique<engine::InputModule>());
    engine::InputRecorder recorder(path.string());
    ASSERT_TRUE(recorder.ok());
    recorder.writeHeader("fps --headless --input FILE");
    recorder.attach(*in);
    for (const auto& frame : kFrames) {
      // Events go in before the step, so the snapshot after it shows the frame that took them. The
      // last group is empty: it checks that a frame without input also reads the same.
      for (const InputEvent& event : frame) in->push(event);
      e.step();
      recorded.push_back(snapshot(*in));
    }
    recorder.finish(e.time().frameCount);
  }
  const engine::InputScript script = engine::parseInputScript(fileText());
  ASSERT_TRUE(script.ok()) << script.error->message << "\n" << fileText();
  engine::Engine e;
  auto* in = e.addModule(std::make_unique<engine::InputModule>());
  // The script is handed over before the first step, since its first events belong to frame 1.
  // Both engines keep the default frame length, so a time recorded in one frame falls due in the
  // same frame here.
  in->play(script.events);
  for (std::size_t i = 0; i < kFrames.size(); ++i) {
    e.step();
    EXPECT_EQ(snapshot(*in), recorded[i]) << "frame " << i + 1;
  }
  // The number is the frameCount given to finish(): one step for each of the 12 groups in kFrames.
  EXPECT_NE(fileText().find("# the run ended after 12 frames"), std::string::npos);
}

// finish() is not called and the recorder is still alive when the file is read, so the line can
// only be there if it was written out during the step.
TEST_F(InputRecorder, EachFramesLinesAreOnDiskBeforeTheNextFrame) {
  engine::Engine e;
  auto* in = e.addModule(std::make_unique<engine::InputModule>());
  engine::InputRecorder recorder(path.string());
  recorder.attach(*in);
  in->push(at(InputEventType::TouchBegin, 10, 20, 1));
  e.step();
  // A run killed now still leaves a script that plays.
  const engine::InputScript script = engine::parseInputScript(fileText());
  ASSERT_TRUE(script.ok());
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(script.events[0].event.type, InputEventType::TouchBegin);
  // The stamp is the unscaled time of the frame that took the event, written with enough digits to
  // read back as the same double.
  EXPECT_DOUBLE_EQ(script.events[0].time, e.time().unscaledTime);
}

TEST(RecordedLines, WhatTheProgramMakesOrNoScriptHoldsStaysOut) {
  struct Case {
    InputEvent event;
    const char* expect;  // "": no line; otherwise the line's start
  };
  InputEvent typed = ev(InputEventType::TextInput);
  typed.text = "a";
  InputEvent tap = ev(InputEventType::Tap);
  tap.text = "领取双倍";
  InputEvent hashTap = ev(InputEventType::Tap);
  // The expected line itself starts with #, so the tap is noted in the script as a comment and is
  // not played.
  hashTap.text = "C#";
  InputEvent sideways = ev(InputEventType::MouseWheel);
  // Only dx is set. The vertical turn in kFrames is recorded, but a purely sideways one gives no
  // line.
  sideways.dx = 2;
  const Case cases[] = {
      // The desktop kit presses its images with fingers of its own when keys are held.
      {at(InputEventType::TouchBegin, 1, 2, engine::InputRecorder::kFirstDerivedFinger), ""},
      {at(InputEventType::TouchEnd, 1, 2, engine::InputRecorder::kFirstDerivedFinger - 3), ""},
      {at(InputEventType::TouchBegin, 1, 2, 7001), "2.5 touch begin 7001 1 2"},
      {typed, ""},
      {ev(InputEventType::Resized), ""},
      {ev(InputEventType::Quit), ""},
      {sideways, ""},
      {tap, "2.5 tap 领取双倍"},
      {hashTap, "# 2.5 a tap"},
      {key(InputEventType::KeyDown, "Left Shift"), "2.5 key down left shift"},
      {key(InputEventType::KeyDown, "no such key"), "# 2.5 key down"},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> line = engine::scriptLine(2.5, c.event);
    if (*c.expect == 0) {
      // The message is evaluated only when the check fails, which is when the line exists, so
      // reading it here is fine.
      EXPECT_FALSE(line.has_value()) << *line;
    } else {
      ASSERT_TRUE(line.has_value()) << c.expect;
      // rfind with position 0 matches only at the very start, so the cases need not spell out the
      // rest of a line, such as the remark after "# 2.5 key down".
      EXPECT_EQ(line->rfind(c.expect, 0), 0u) << *line;
    }
  }
}

// The name contains a space, so the parser must take everything up to the end of the line as the
// name. 0.1 has no exact binary form, so the time also shows that the digits written are enough.
TEST(RecordedLines, ATapByNameReadsBackAsTheSameTap) {
  InputEvent tap = ev(InputEventType::Tap);
  tap.text = "返回 菜单";
  const engine::InputScript script = engine::parseInputScript(*engine::scriptLine(0.1, tap));
  ASSERT_TRUE(script.ok());
  ASSERT_EQ(script.events.size(), 1u);
  EXPECT_EQ(script.events[0].event.type, InputEventType::Tap);
  EXPECT_EQ(script.events[0].event.text, "返回 菜单");
  EXPECT_DOUBLE_EQ(script.events[0].time, 0.1);
}

}  // namespace
