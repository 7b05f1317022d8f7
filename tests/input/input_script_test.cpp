/*
 * Checks the text format for scripted input: each line holds a time in seconds and an event, and
 * parsing yields either a list of timed events or one error. Tables of good and bad lines go
 * through parseInputScript, and the remaining tests cover tap names, line numbers, time order and
 * loading from a file. Both outcomes carry line numbers counted from 1, with comments and blank
 * lines included.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/input/input_script.h"

using engine::InputEventType;
using engine::MouseButton;
using engine::parseInputScript;

namespace {

// The fields after type have defaults, so a table row stops at the last one that matters. Those
// left out are still compared, which shows that a verb leaves unrelated fields alone.
struct GoodLine {
  const char* text;
  InputEventType type;
  const char* key = "";
  MouseButton button = MouseButton::Left;
  int finger = 0;
  float x = 0, y = 0, dx = 0, dy = 0;
  // Of the verbs below, only "mouse move" sets this; "mouse to" has the same event type but gives
  // a position.
  bool relative = false;
};

// Besides the verbs, the rows pin down some details: a key name is lowered ("W" gives "w") and may
// have two words, extra spaces don't matter, the wheel amount lands in dy, and a comment may
// follow the event.
const GoodLine kGoodLines[] = {
    {"0.0 key down w", InputEventType::KeyDown, "w"},
    {"1 key up W", InputEventType::KeyUp, "w"},
    {"2 key down left shift", InputEventType::KeyDown, "left shift"},
    {"0.25  key   up   space", InputEventType::KeyUp, "space"},
    {"1.5 mouse move 40 -3.5", InputEventType::MouseMove, "", MouseButton::Left, 0, 0, 0, 40, -3.5f,
     true},
    {"1.5 mouse to 512 364", InputEventType::MouseMove, "", MouseButton::Left, 0, 512, 364},
    {"2.0 mouse down left 512 364", InputEventType::MouseDown, "", MouseButton::Left, 0, 512, 364},
    {"2.1 mouse up right 5 6", InputEventType::MouseUp, "", MouseButton::Right, 0, 5, 6},
    {"2.1 mouse down middle 0 0", InputEventType::MouseDown, "", MouseButton::Middle},
    {"2.2 mouse wheel -2", InputEventType::MouseWheel, "", MouseButton::Left, 0, 0, 0, 0, -2},
    {"2.5 touch begin 1 100 600", InputEventType::TouchBegin, "", MouseButton::Left, 1, 100, 600},
    {"2.6 touch move 1 120 580", InputEventType::TouchMove, "", MouseButton::Left, 1, 120, 580},
    {"2.7 touch end 3 120 580 # lifted", InputEventType::TouchEnd, "", MouseButton::Left, 3, 120,
     580},
    {"2.7 touch cancel 2", InputEventType::TouchCancel, "", MouseButton::Left, 2},
    {"3 focus lost", InputEventType::FocusLost},
    {"3 focus gained", InputEventType::FocusGained},
};

TEST(InputScript, ParsesEveryVerb) {
  for (const GoodLine& c : kGoodLines) {
    SCOPED_TRACE(c.text);
    engine::InputScript script = parseInputScript(c.text);
    ASSERT_TRUE(script.ok()) << script.error->message;
    // Stops here on a wrong count, because the next line reads the first event.
    ASSERT_EQ(script.events.size(), 1u);
    const engine::InputEvent& e = script.events[0].event;
    EXPECT_EQ(e.type, c.type);
    EXPECT_EQ(e.key, c.key);
    EXPECT_EQ(e.button, c.button);
    EXPECT_EQ(e.finger, c.finger);
    EXPECT_FLOAT_EQ(e.x, c.x);
    EXPECT_FLOAT_EQ(e.y, c.y);
    EXPECT_FLOAT_EQ(e.dx, c.dx);
    EXPECT_FLOAT_EQ(e.dy, c.dy);
    EXPECT_EQ(e.relative, c.relative);
  }
}

TEST(InputScript, TapNamesAButtonByItsLabelOrObjectName) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"3.5 tap 双倍奖励", "双倍奖励"},
      {"4 tap   Double   Panel  # the panel's button", "Double Panel"},  // words, single spaces
      {"4 tap Revive", "Revive"},
  };
  for (const Case& c : cases) {
    engine::InputScript script = parseInputScript(c.line);
    ASSERT_TRUE(script.ok()) << c.line << ": " << script.error->message;
    ASSERT_EQ(script.events.size(), 1u);
    EXPECT_EQ(script.events[0].event.type, InputEventType::Tap) << c.line;
    // The name travels in text, not in key. The words after the verb are joined by one space each,
    // so a button whose label has double spaces is written the same way.
    EXPECT_EQ(script.events[0].event.text, c.name) << c.line;
  }
}

TEST(InputScript, KeepsTimesAndLinesPastCommentsAndBlanks) {
  engine::InputScript script = parseInputScript(
      "# warm-up\n"
      "\n"
      "0.0  key down w\r\n"
      "   # a comment line\n"
      "3.0  key up w   # end of the walk\n"
      "3.0  mouse move 1 0");
  ASSERT_TRUE(script.ok()) << script.error->message;
  ASSERT_EQ(script.events.size(), 3u);
  EXPECT_EQ(script.events[0].line, 3);
  EXPECT_DOUBLE_EQ(script.events[0].time, 0.0);
  EXPECT_EQ(script.events[1].line, 5);
  EXPECT_DOUBLE_EQ(script.events[1].time, 3.0);
  // The last line has no newline at its end and is still read.
  EXPECT_EQ(script.events[2].line, 6);
}

struct BadLine {
  const char* text;
  const char* complaint;
};

// A number must be valid as a whole: "4x" is refused for its tail, "1.5" because a finger id is an
// integer, and "nan" although some number parsers accept it. Extra words are faults too, as in
// "mouse wheel 1 2".
const BadLine kBadLines[] = {
    {"1 jump", "unknown verb \"jump\""},
    {"1 key press w", "unknown verb \"key press\""},
    {"1 mouse click left 1 2", "unknown verb \"mouse click\""},
    {"1 touch lift 1 2 3", "unknown verb \"touch lift\""},
    {"1 focus away", "unknown verb \"focus away\""},
    {"1 key down wq", "unknown key \"wq\""},
    {"1 key down", "missing key name"},
    {"1 mouse move 4x 0", "bad number \"4x\" for dx"},
    {"1 mouse move 4", "missing dy"},
    {"1 mouse down left 10", "missing y"},
    {"1 mouse down 10 10", "unknown mouse button \"10\""},
    {"1 mouse wheel 1 2", "unexpected \"2\""},
    {"1 touch begin 1.5 0 0", "bad number \"1.5\" for finger id"},
    {"1 touch move 1 nan 0", "bad number \"nan\" for x"},
    {"1", "missing event"},
    {"1 tap", "missing button label or name"},
    {"abc key down w", "bad time \"abc\""},
    {"-1 key down w", "negative time \"-1\""},
};

TEST(InputScript, NamesTheBadLineAndTheFault) {
  for (const BadLine& c : kBadLines) {
    SCOPED_TRACE(c.text);
    // Two good lines and a comment first, so the number must count every line.
    std::string text = std::string("0 key down a\n# note\n0.5 key up a\n") + c.text + "\n";
    engine::InputScript script = parseInputScript(text);
    ASSERT_FALSE(script.ok());
    // One bad line discards the good ones before it, so a script never plays halfway.
    EXPECT_TRUE(script.events.empty());
    EXPECT_EQ(script.error->line, 4);
    EXPECT_EQ(script.error->message, std::string("line 4: ") + c.complaint);
  }
}

TEST(InputScript, PlaysLinesInTimeOrder) {
  engine::InputScript script = parseInputScript(
      "0.0 key down w\n3.0 key up w\n1.5 mouse move 40 0\n1.5 mouse down left 5 5");
  ASSERT_TRUE(script.ok());
  ASSERT_EQ(script.events.size(), 4u);
  std::vector<int> lines;
  for (const auto& e : script.events) lines.push_back(e.line);
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 2}));  // same times keep the file's order
}

TEST(InputScript, LoadsAFileAndNamesItInErrors) {
  namespace fs = std::filesystem;
  fs::path dir = fs::path(::testing::TempDir()) / "input_script_test";
  fs::create_directories(dir);
  fs::path good = dir / "good.txt";
  fs::path bad = dir / "bad.txt";
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before the file is loaded.
  std::ofstream(good) << "0.5 key down space\n1 key up space\n";
  std::ofstream(bad) << "0.5 key down space\n1 kick\n";

  engine::InputScript loaded = engine::loadInputScript(good.string());
  ASSERT_TRUE(loaded.ok());
  EXPECT_EQ(loaded.events.size(), 2u);

  engine::InputScript broken = engine::loadInputScript(bad.string());
  ASSERT_FALSE(broken.ok());
  EXPECT_EQ(broken.error->line, 2);
  // Loading from a file puts the path before the line number, where parsing plain text starts with
  // "line".
  EXPECT_EQ(broken.error->message, bad.string() + ", line 2: unknown verb \"kick\"");

  engine::InputScript missing = engine::loadInputScript((dir / "none.txt").string());
  ASSERT_FALSE(missing.ok());
  // Lines count from 1, so 0 says that the fault lies with the file itself and not with one of its
  // lines.
  EXPECT_EQ(missing.error->line, 0);
  EXPECT_NE(missing.error->message.find("none.txt"), std::string::npos);
  // Not reached if an ASSERT fails above. A later run still works, as it accepts an existing
  // directory and overwrites both files.
  fs::remove_all(dir);
}

}  // namespace
