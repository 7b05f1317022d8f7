// Test support: a headless engine with physics, input and audio, a floor, and the player rig
// built the way a battle scene builds it; one fixed step a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "scenes/player_rig.h"

namespace test {

class PlayerTest : public ::testing::Test {
 public:
  static constexpr double kStep = 0.02;  // s: frame and fixed step alike

  // A solid box in the scene being built (or the active one).
  static engine::GameObject* box(engine::Scene& s, const engine::Vec3& centre,
                                 const engine::Vec3& size, const std::string& tag = "Untagged",
                                 int layer = 0);

 protected:
  PlayerTest();
  ~PlayerTest() override;

  // Loads a scene holding a 200 x 200 m floor (top at y = 0) plus whatever `extra` adds, and the
  // rig standing on it; then lets the body settle for `settle` seconds.
  void startRig(const PlayerRigSetup& setup = {}, double settle = 1.0,
                const std::function<void(engine::Scene&)>& extra = {});
  void stepSeconds(double seconds);
  int plays(const std::string& clip) const { return audio->countPlays(clip); }
  engine::Vec3 bodyPosition() const;
  float horizontalSpeed() const;
  // Keeps the walk axes where a test wants them: the stick would write them back every frame.
  void detachStick();

  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kStep, false}};
  engine::InputModule* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::AudioModule* audio = nullptr;
  PlayerRig rig;
};

// A one-sample clip made in code, so tests can tell which sound played.
engine::AudioClip* testClip(const std::string& name);

}  // namespace test
