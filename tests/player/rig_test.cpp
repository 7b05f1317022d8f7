#include <gtest/gtest.h>

#include "platform/app/state_dump.h"
#include "platform/input/input_script.h"
#include "platform/touchkit/joystick.h"
#include "player/fps_rigid_body_walker.h"
#include "tests/player/player_fixture.h"

using engine::Vec3;

namespace {

class Rig : public test::PlayerTest {
 protected:
  // Plays a script from the scene's start and runs `seconds` of frames.
  Vec3 run(const std::string& script, double seconds) {
    startRig({}, 0);
    engine::InputScript parsed = engine::parseInputScript(script);
    EXPECT_TRUE(parsed.ok());
    input->play(parsed.events);
    stepSeconds(seconds);
    return bodyPosition();
  }
};

TEST_F(Rig, HeldForwardKeyWalksSeveralMetres) {
  const Vec3 end = run("0.5 key down w\n3.5 key up w\n", 5);
  EXPECT_GT(end.z, 8);
  EXPECT_LT(end.z, 14);  // walking, not running (a sprint covers over 20 m)
  EXPECT_NEAR(end.x, 0, 0.05f);
  EXPECT_FALSE(rig.walker->moving);
}

// A full push on the stick walks: the listener's sprint flag cancels itself every step, so the
// walker never runs, and a small push does not move the player at all.
TEST_F(Rig, AFullPushOnTheStickWalksNeverRuns) {
  // The stick's centre at 1280 x 720: (0.14 w, 0.26 h) from the bottom left.
  const std::string script =
      "0.5 touch begin 1 179 533\n"
      "0.6 touch move 1 179 400\n"
      "3.5 touch end 1 179 400\n";
  const Vec3 end = run(script, 5);
  EXPECT_GT(end.z, 8);
  EXPECT_LT(end.z, 14);  // 4 m/s, not the 9 of a sprint
  EXPECT_FALSE(rig.walker->canRun);
  const Vec3 small =
      run("5.5 touch begin 1 179 533\n5.6 touch move 1 179 510\n7 touch end 1 179 510\n", 3);
  EXPECT_NEAR(small.z, 0, 0.3f);  // a fresh run: a small push leaves the player standing
}

TEST_F(Rig, TurningKeysTurnTheWalk) {
  const Vec3 end = run("0.5 key down d\n1.25 key up d\n1.5 key down w\n3.5 key up w\n", 5);
  // 0.75 s at 120 degrees a second: a quarter turn to the right, then walking along +x.
  EXPECT_GT(end.x, 5);
  EXPECT_NEAR(end.z, 0, 1.0f);
}

// A whole headless run in an engine of its own, as `fps --headless --input FILE` makes one.
Vec3 replay(const std::string& script) {
  engine::Engine run{engine::EngineConfig{test::PlayerTest::kStep, false}};
  auto* in = run.addModule(std::make_unique<engine::InputModule>());
  run.addModule(std::make_unique<engine::PhysicsWorld>());
  run.addModule(std::make_unique<engine::AudioModule>());
  PlayerRig rig;
  run.registerScene("Replay", [&](engine::Scene& s) {
    test::PlayerTest::box(s, {0, -0.5f, 0}, {200, 1, 200}, "Dirt");
    test::PlayerTest::box(s, {3, 1, 6}, {2, 2, 2});  // something to bump into
    rig = scenes::buildPlayerRig(s, {});
  });
  EXPECT_TRUE(run.loadSceneNow("Replay"));
  in->play(engine::parseInputScript(script).events);
  run.step(250);
  return rig.player->transform().position();
}

TEST_F(Rig, SameScriptSameEndPosition) {
  const std::string script =
      "0.2 key down w\n0.8 mouse move 30 0\n1.0 key down left shift\n2.0 key down space\n"
      "2.1 key up space\n2.5 key up left shift\n3.0 key down a\n3.4 key up a\n4.0 key up w\n";
  const Vec3 first = replay(script);
  const Vec3 second = replay(script);
  EXPECT_EQ(first, second);
  EXPECT_GT(glm::length(first), 5);
}

// Pulls the dump's player values out of the state writer.
struct Capture : engine::StateWriter {
  void set(std::string_view section, std::string_view key, const engine::StateValue& v) override {
    if (section == "player") values[std::string(key)] = v;
  }
  std::map<std::string, engine::StateValue> values;
};

TEST_F(Rig, DumpShowsPositionHealthAndFlags) {
  run("0.2 key down w\n", 2);
  Capture out;
  for (const auto& contribute : engine::stateContributors()) contribute(e, out);
  ASSERT_TRUE(out.values.contains("position"));
  const auto& p = std::get<std::vector<double>>(out.values["position"]);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_NEAR(p[2], bodyPosition().z, 1e-4);
  EXPECT_DOUBLE_EQ(std::get<double>(out.values["hitPoints"]), 100);
  EXPECT_TRUE(std::get<bool>(out.values["grounded"]));
  EXPECT_TRUE(std::get<bool>(out.values["moving"]));
  EXPECT_FALSE(std::get<bool>(out.values["crouched"]));
  EXPECT_NE(engine::dumpStateJson(e).find("\"player\""), std::string::npos);
}

}  // namespace
