// Test support: a headless engine with the real physics world, input and audio, a 200 m floor
// (top at y = 0), the player rig as a battle builds it, and helpers that build the world's props
// the way a level does; one fixed step a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "scenes/player_rig.h"

namespace engine {
class AudioClip;
}

namespace test {

// A soldier's damage as the world sees it: a receiver of "ApplyDamage" on the enemy layer that
// notes each amount and where the damage came from.
class SoldierStub : public engine::Component {
 public:
  struct Hit {
    float amount;
    engine::Vec3 from;
  };
  std::vector<Hit> hits;
  float total() const;
  void ApplyDamage(float amount);
  static void describe(engine::Methods<SoldierStub>& m);
};

// The rig as a battle sets it up, its body's centre at `position`.
PlayerRigSetup rigAt(const engine::Vec3& position);

class WorldTest : public ::testing::Test {
 public:
  static constexpr double kStep = 0.02;  // s: frame and fixed step alike
  // Every layer but Ignore Raycast and the trigger volumes': what the level's blasts use.
  static constexpr int kBlastMask = ~((1 << 2) | (1 << 21));

  static engine::GameObject* box(engine::Scene& s, const engine::Vec3& centre,
                                 const engine::Vec3& size, const std::string& tag = "Untagged",
                                 int layer = 0);
  // A trigger box holding nothing yet.
  static engine::GameObject* triggerBox(engine::Scene& s, const std::string& name,
                                        const engine::Vec3& centre, const engine::Vec3& size);
  // A capsule on the enemy layer, 1.8 m tall, standing at `feet`.
  static SoldierStub* soldier(engine::Scene& s, const engine::Vec3& feet);
  // An explosive barrel (box collider, own audio source with the "explosion" clip, effects).
  static engine::GameObject* barrel(engine::Scene& s, const engine::Vec3& at);
  // A mine with its radius child (trigger sphere of `radius`), placed on the ground.
  static engine::GameObject* mine(engine::Scene& s, const engine::Vec3& at, float radius = 1);

 protected:
  WorldTest();
  ~WorldTest() override;

  // Loads a scene holding the floor plus whatever `extra` adds, and (unless `withRig` is false)
  // the rig standing at `setup.position`; then steps `settle` seconds.
  void start(const std::function<void(engine::Scene&)>& extra, const PlayerRigSetup& setup = {},
             double settle = 0.5, bool withRig = true);
  void stepSeconds(double seconds);
  // Steps until the predicate holds; the seconds it took, or -1 after `limit`.
  double stepUntil(const std::function<bool()>& done, double limit);
  int plays(const std::string& clip) const { return audio->countPlays(clip); }
  // Moves the player's body (and stops it).
  void placePlayer(const engine::Vec3& centre);
  engine::Vec3 bodyPosition() const;
  // Keeps the walk axes where a test wants them: the stick would write them back every frame.
  void detachStick();
  // The log lines written while `fn` runs.
  std::vector<std::string> logDuring(const std::function<void()>& fn);

  // Runs inside the scene's builder once the rig is there (extra weapons and the like).
  std::function<void(engine::Scene&, PlayerRig&)> dressRig;

  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kStep, false}};
  engine::InputModule* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::AudioModule* audio = nullptr;
  PlayerRig rig;
};

// A short clip made in code, so tests can tell which sound played.
engine::AudioClip* testClip(const std::string& name, double seconds = 0.01);

}  // namespace test
