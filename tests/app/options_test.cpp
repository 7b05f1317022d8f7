/*
 * Checks how command-line words become one of several commands, or an error when they make no
 * sense. The parser's result holds an optional command and an error text, and the command is a
 * variant, so each test first checks that a command exists and then which kind it is. Good input
 * is compared field by field; bad input must give no command and a one-line message that mentions
 * the culprit or the form expected.
 */
#include <gtest/gtest.h>

#include "platform/app/app_options.h"

using engine::HelpCommand;
using engine::parseCommandLine;
using engine::PrefsCommand;
using engine::RunOptions;

namespace {
// Turns literals into the vector of strings the parser takes. The program name is not part of the
// list.
std::vector<std::string> words(std::initializer_list<const char*> list) {
  return {list.begin(), list.end()};
}
}  // namespace

TEST(Options, RunOptionsParse) {
  auto r = parseCommandLine(words({"--headless", "--scene", "GamePlay1", "--frames", "120", "--dt",
                                   "0.02", "--prefs", "/tmp/p", "--set", "currentLevel=2", "--set",
                                   "Cash=-5", "--dump-state", "-", "--input", "in.txt"}));
  ASSERT_TRUE(r.command) << r.error;
  // std::get throws if the variant holds another kind of command, so a wrong kind fails the test
  // here.
  auto& run = std::get<RunOptions>(*r.command);
  EXPECT_TRUE(run.headless);
  EXPECT_EQ(run.scene, "GamePlay1");
  EXPECT_EQ(run.frames, 120u);
  EXPECT_DOUBLE_EQ(run.dt, 0.02);
  EXPECT_EQ(run.prefsPath, "/tmp/p");
  ASSERT_EQ(run.sets.size(), 2u);
  // Repeated --set options pile up in the order given instead of replacing each other, so Cash is
  // the second entry. Its value also shows that a minus sign is accepted here, though --frames
  // refuses one.
  EXPECT_EQ(run.sets[1], (std::pair<std::string, int>{"Cash", -5}));
  EXPECT_EQ(run.dumpState, "-");
  EXPECT_EQ(run.inputFile, "in.txt");
}

TEST(Options, BadCommandLinesSayWhatIsWrong) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;
  };
  // Several rows sit on an edge. In "--scene --headless" the second word is an option and must not
  // be taken as the scene's name. "12x" starts with a number but has a tail, "=3" has an equals
  // sign but no key, and 99999999999 is a whole number above the 32-bit limit of 2147483647.
  const Case cases[] = {
      {words({"--bogus"}), "--bogus"},
      {words({"--frames"}), "--frames"},
      {words({"--frames", "-3"}), "whole number"},
      {words({"--frames", "12x"}), "whole number"},
      {words({"--dt", "0"}), "--dt"},
      {words({"--dt", "abc"}), "--dt"},
      {words({"--scene"}), "--scene"},
      {words({"--scene", "--headless"}), "--scene"},
      {words({"--set", "Cash"}), "KEY=VALUE"},
      {words({"--set", "Cash=1.5"}), "32-bit"},
      {words({"--set", "Cash=99999999999"}), "32-bit"},
      {words({"--set", "=3"}), "KEY=VALUE"},
      {words({"--headless", "--screenshot", "a.png"}), "window"},
      {words({"--size", "10x10"}), "--size"},
      {words({"prefs"}), "list"},
      {words({"prefs", "get"}), "get KEY"},
      {words({"prefs", "set", "Cash", "x"}), "32-bit"},
      {words({"prefs", "drop", "Cash"}), "list"},
  };
  for (const Case& c : cases) {
    auto r = parseCommandLine(c.args);
    EXPECT_FALSE(r.command) << c.args[0];
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos);  // one line
  }
}

TEST(Options, PrefsAndHelpCommands) {
  // --prefs follows the action and its operands here, so options are recognised after the
  // positional words too.
  auto set = parseCommandLine(words({"prefs", "set", "Cash", "5", "--prefs", "x.db"}));
  ASSERT_TRUE(set.command);
  auto& cmd = std::get<PrefsCommand>(*set.command);
  EXPECT_EQ(cmd.action, PrefsCommand::Action::Set);
  EXPECT_EQ(cmd.key, "Cash");
  EXPECT_EQ(cmd.value, 5);
  EXPECT_EQ(cmd.prefsPath, "x.db");
  // Help wins even though a valid run option comes before it.
  auto help = parseCommandLine(words({"--frames", "3", "--help"}));
  ASSERT_TRUE(help.command);
  EXPECT_TRUE(std::holds_alternative<HelpCommand>(*help.command));
  EXPECT_NE(engine::usageText().find("--dump-state"), std::string::npos);
}
