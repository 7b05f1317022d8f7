// A bot battle recorded with --record and played back with --input on a copy of the same
// stored progress ends in the same state: the bot reached the game through its input alone,
// and a player's recording shows what he did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/bot/fps_run.h"

namespace {

std::string readFile(const std::filesystem::path& path) {
  std::ifstream f(path);
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

TEST(Replay, ARecordedBotBattlePlaysBackToTheSameState) {
  test::FpsRun run("replay");
  // The same progress for both runs: coins that buy the rifle on the way, so the recording
  // holds the shop's taps too.
  const std::string progress = "--set Cash=800";
  const test::FpsResult bot =
      run.run(std::string("--dt ") + test::kBotDt + " --prefs recorded.db " + progress +
                  " --frames 9000 --bot --bot-battles 1 --bot-level 1 --record input.txt",
              "recorded.json");
  ASSERT_EQ(bot.exitCode, 0);
  ASSERT_TRUE(bot.state.is_object());
  ASSERT_EQ(bot.state["mission"]["GUI_Controller.missionSuccess"], true);

  const std::string input = readFile(run.file("input.txt"));
  for (const char* kind : {" tap GunsBtn", " tap BuyGun", " tap C1Level1", " touch begin 7001 ",
                           " touch end 7002 ", " mouse move "}) {
    EXPECT_NE(input.find(kind), std::string::npos) << kind;
  }
  // The header names the replay's options; the footer how many frames the run took.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(input, m, std::regex("\n# (fps --headless [^\n]*)\n")));
  const std::string replay = m[1];
  EXPECT_NE(replay.find("--dt 0.03333333333333333"), std::string::npos) << replay;
  EXPECT_NE(replay.find("--set 'Cash=800'"), std::string::npos) << replay;
  ASSERT_TRUE(std::regex_search(input, m, std::regex("replay with --frames (\\d+)\n$")));
  const std::string frames = m[1];

  const std::string options = replay.substr(std::string("fps --headless ").size());
  const test::FpsResult again =
      run.run(options + " --prefs replayed.db --frames " + frames, "replayed.json");
  ASSERT_EQ(again.exitCode, 0);
  ASSERT_TRUE(again.state.is_object());
  EXPECT_EQ(again.state, bot.state) << "recorded: " << bot.state.dump().substr(0, 2000)
                                    << "\nreplayed: " << again.state.dump().substr(0, 2000);
}

TEST(Replay, ARecordingThatCannotBeWrittenStopsTheRunBeforeItStarts) {
  test::FpsRun run("unwritable");
  const test::FpsResult r = run.run("--frames 1 --record no/such/folder/input.txt");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(r.state.is_object());  // nothing ran, nothing was dumped
}

}  // namespace
