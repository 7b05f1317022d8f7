// Test support: a headless engine with physics, input and audio, a floor, the player rig as a
// battle builds it and the game's own soldiers placed by hand; one fixed step a frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "enemies/ai.h"
#include "enemies/auto_way_point.h"
#include "enemies/character_damage.h"
#include "enemies/npc_attack.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/input/input_module.h"
#include "platform/physics/controller_collider_hit.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs_store.h"
#include "player/fps_player.h"
#include "scenes/player_rig.h"
#include "scenes/soldier_prefab.h"

namespace test {

class EnemyTest : public ::testing::Test {
 public:
  static constexpr double kStep = 0.02;  // s: frame and fixed step alike

 protected:
  EnemyTest();
  ~EnemyTest() override;

  // Loads a scene holding a 200 x 200 m floor (top at y = 0), whatever `extra` adds, and the
  // player standing with his centre at `player`; lets him settle for half a second.
  void start(const engine::Vec3& player = {0, 1.1f, 0},
             const std::function<void(engine::Scene&)>& extra = {});
  // A soldier of the game's template, standing (or patrolling from `post.firstWayPoint`).
  engine::GameObject* soldier(const SoldierPost& post);
  engine::GameObject* soldierAt(const engine::Vec3& position, float yaw = 0);
  void stepSeconds(double seconds);
  // A solid block on a layer (10 blocks sight).
  engine::GameObject* wall(const engine::Vec3& centre, const engine::Vec3& size, int layer);

  static AI& ai(engine::GameObject* s) { return *s->getComponent<AI>(); }
  static NPCAttack& gun(engine::GameObject* s) { return *s->getComponent<NPCAttack>(); }
  static CharacterDamage& life(engine::GameObject* s) {
    return *s->getComponent<CharacterDamage>();
  }
  float playerHealth() const;
  engine::Vec3 playerPosition() const;
  int plays(const std::string& clip) const { return audio->countPlays(clip); }

  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kStep, false}};
  engine::InputModule* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::AudioModule* audio = nullptr;
  PlayerRig rig;
};

}  // namespace test
