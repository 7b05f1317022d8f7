/*
 * Plays timed text scripts through the input module and checks the frame in which their events
 * show. A script is parsed, its events are handed to the module, and stepping the world releases
 * them as the clock reaches their times. With frames of 1/60 s, an event at t seconds lands in
 * frame t x 60. One test records the same run twice in fresh engines and compares the frames as
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/text_format.h"
#include "tests/input/input_fixture.h"
#include "tests/support/log_capture.h"

using engine::Input;
using engine::Time;

namespace {

class ScriptedInput : public test::InputTest {
 protected:
  // A failed ASSERT returns from this helper only, not from the calling test, so the failure is
  // recorded and the test goes on with nothing played.
  void play(std::string_view text) {
    engine::InputScript script = engine::parseInputScript(text);
    ASSERT_TRUE(script.ok()) << script.error->message;
    input->play(std::move(script.events));
  }
};

TEST_F(ScriptedInput, EventsArriveWhenTheClockReachesThem) {
  play("0.0 key down w\n0.5 key up w\n1.0 touch begin 1 100 600\n");
  frame();
  EXPECT_TRUE(Input::getKeyDown("w"));
  // This stops one frame short of the release, which is due in frame 30.
  world.step(28);
  EXPECT_EQ(Time::frameCount(), 29);
  EXPECT_TRUE(Input::getKey("w"));
  frame();  // 30 frames of 1/60 s: half a second
  EXPECT_TRUE(Input::getKeyUp("w"));
  // Now at frame 59, with the touch at 1.0 s due in frame 60. While an event is pending the script
  // does not count as finished.
  world.step(29);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(input->scriptFinished());
  frame();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_TRUE(input->scriptFinished());
}

TEST_F(ScriptedInput, TapLandsOneFrameOnTheCentreItsNameFinds) {
  std::vector<std::string> asked;
  // The finder turns a name into a point, or into nullopt when nothing on screen has that name.
  // The test keeps the names to see when and how often it is asked.
  input->setTapTargets([&](std::string_view name) -> std::optional<engine::Vec2> {
    asked.emplace_back(name);
    if (name == "复活") return engine::Vec2(640, 200);  // window pixels from the top left
    return std::nullopt;
  });
  play("0.1 tap 复活\n0.5 tap 双倍奖励\n");
  test::LogCapture logs;
  world.step(6);  // 0.1 s
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Began);
  // The finder's point is measured from the top, so it is flipped like a touch event's.
  EXPECT_EQ(Input::getTouch(0).position, engine::Vec2(640, kHeight - 200));
  frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, engine::TouchPhase::Ended);
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(input->missedTaps(), 0);
  // Eight frames have run, so this goes on to frame 38, past the second tap at 0.5 s (frame 30).
  world.step(30);
  EXPECT_EQ(Input::touchCount(), 0) << "a tap that finds nothing touches nothing";
  EXPECT_EQ(input->missedTaps(), 1);
  // Each name is looked up once, when its tap is due, and only the miss writes a log line.
  EXPECT_EQ(asked, (std::vector<std::string>{"复活", "双倍奖励"}));
  ASSERT_EQ(logs.lines.size(), 1u);
  EXPECT_TRUE(logs.contains("双倍奖励"));
}

// No finder was set, which counts as a miss just like a finder that finds nothing.
TEST_F(ScriptedInput, TapWithoutAnyGuiIsAMiss) {
  play("0 tap 开始游戏\n");
  test::LogCapture logs;
  frame();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(input->missedTaps(), 1);
}

// One line of state per frame: keys, axes, buttons and every touch.
std::string snapshot() {
  // Held states are written as True or False and the phase as its number, so two runs can be
  // compared as plain strings.
  std::string line = engine::str(Time::frameCount(), " w", Input::getKey("w"), " h",
                                 Input::getAxis("Horizontal"), " v", Input::getAxis("Vertical"),
                                 " mx", Input::getAxis("Mouse X"), " f", Input::getButton("Fire1"));
  for (const engine::Touch& t : Input::touches()) {
    line += engine::str(" [", t.fingerId, " ", static_cast<int>(t.phase), " ", t.position.x, ",",
                        t.position.y, " d", t.deltaPosition.x, ",", t.deltaPosition.y, "]");
  }
  return line;
}

// The run mixes keys, mouse and two overlapping fingers, so that the order of events sharing a
// time is compared as well.
constexpr const char* kRun = R"(# a short fight
0.0  key down w
0.2  key down d
0.5  key up d
0.6  mouse move 40 0
0.7  mouse down left 512 364
0.75 mouse move 10 -5
0.8  mouse up left 530 350
1.0  touch begin 1 100 600
1.05 touch move 1 120 580
1.05 touch begin 2 900 300
1.1  touch end 1 120 580
1.1  touch end 2 900 300
1.2  key up w
)";

// A new engine each time keeps state from leaking between runs. The screen size is set first
// because touch heights are flipped against it.
std::vector<std::string> recordRun() {
  engine::Screen::setSize(1280, 720);
  engine::Engine world;
  auto* input = world.addModule(std::make_unique<engine::InputModule>());
  engine::InputScript script = engine::parseInputScript(kRun);
  EXPECT_TRUE(script.ok());
  input->play(std::move(script.events));
  std::vector<std::string> frames;
  // 90 frames are 1.5 s, enough to pass the last event at 1.2 s.
  for (int i = 0; i < 90; ++i) {
    world.step();
    frames.push_back(snapshot());
  }
  return frames;
}

TEST(ScriptedRun, ReplaysToTheSameStateEveryTime) {
  std::vector<std::string> first = recordRun();
  std::vector<std::string> second = recordRun();
  EXPECT_EQ(first, second);
  // And the run did something: the mouse tap landed at frame 42 (0.7 s), the fingers at 60.
  EXPECT_NE(first[41].find("[0 0 512,356"), std::string::npos) << first[41];
  // Index 59 is frame 60, since the list starts at frame 1. The finger goes down 600 from the top,
  // and 720 - 600 = 120.
  EXPECT_NE(first[59].find("[1 0 100,120"), std::string::npos) << first[59];
  // The release at 1.2 s falls in frame 72, index 71.
  EXPECT_NE(first[71].find(" wFalse "), std::string::npos) << first[71];
}

// A script loads whole or not at all: the first line is valid, yet its key must not go down
// because the second fails.
TEST_F(ScriptedInput, LoadScriptRefusesABadFileAndPlaysNothing) {
  namespace fs = std::filesystem;
  fs::path file = fs::path(::testing::TempDir()) / "scripted_run_bad.txt";
  std::ofstream(file) << "0 key down w\n0.1 key down hyperspace\n";
  std::optional<engine::InputScriptError> error = input->loadScript(file.string());
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->line, 2);
  EXPECT_NE(error->message.find("unknown key \"hyperspace\""), std::string::npos);
  frame();
  EXPECT_FALSE(Input::getKey("w"));

  // Opening the stream again empties the file, so only the good line is left.
  std::ofstream(file) << "0 key down w\n";
  EXPECT_FALSE(input->loadScript(file.string()).has_value());
  frame();
  EXPECT_TRUE(Input::getKey("w"));
  fs::remove(file);
}

}  // namespace
