// How the bot fights: it picks the nearest soldier it can see and shoots him standing, or walks
// the grid's path to the nearest one (to the health pack when hurt); it turns with the mouse,
// walks with the stick, fires, reloads and switches guns with the on-screen buttons, and gets
// itself loose when it walks into something.
#pragma once

#include <string>
#include <vector>

#include "bot/nav_grid.h"
#include "platform/core/mathf.h"

namespace engine {
class Engine;
}

namespace bot {

class BattleView;
class BotDice;
class BotHands;
class ScreenView;
struct SoldierSight;

class BattleBrain {
 public:
  static constexpr float kEngageRange = 70;  // m: a soldier seen nearer is shot at
  static constexpr float kHurt = 55;         // hit points below which the pack is wanted
  static constexpr float kCloseThreat = 20;  // m: a soldier this near is fought even when hurt

  explicit BattleBrain(BotDice& dice) : dice_(dice) {}

  // A fresh load of the battle scene (a start, a restart or a revive).
  void reset();
  // One frame of fighting; `time` is game seconds since the scene loaded.
  void fight(engine::Engine& engine, BattleView& view, const ScreenView& screen, BotHands& hands,
             double time);
  // Lets go of the stick and the fire button.
  void stand(BotHands& hands);

  const NavGrid& grid() const { return grid_; }
  // One line on what it does now, for --bot-trace.
  std::string describe(const BattleView& view) const;

 private:
  struct Aim {
    float yaw = 0, pitch = 0;  // degrees the view should turn to
  };
  const SoldierSight* pickTarget(const BattleView& view) const;
  bool canSee(const BattleView& view, const engine::Vec3& point) const;
  void aimAt(BattleView& view, BotHands& hands, const Aim& aim);
  float viewError(const BattleView& view, const engine::Vec3& point) const;
  void shoot(BattleView& view, const ScreenView& screen, BotHands& hands,
             const SoldierSight& target);
  void walk(BattleView& view, BotHands& hands, double time);
  bool goal(const BattleView& view, engine::Vec3& out) const;
  void followPath(BattleView& view, BotHands& hands, double time);
  void checkStuck(BattleView& view, const ScreenView& screen, BotHands& hands, double time);
  // Switches to the best gun with rounds and reloads; true while the gun is (to be) reloaded.
  bool manageGun(BattleView& view, const ScreenView& screen, BotHands& hands, double time,
                 bool fighting);
  void pressFire(const ScreenView& screen, BotHands& hands, bool wanted);
  void useSights(BattleView& view, const ScreenView& screen, BotHands& hands, double time,
                 bool wanted);

  BotDice& dice_;
  NavGrid grid_;
  double gridTime_ = -1;
  std::vector<engine::Vec3> path_;
  std::size_t leg_ = 0;
  engine::Vec3 pathGoal_{0.0f};
  double pathTime_ = -100;
  bool walking_ = false;
  engine::Vec3 stuckFrom_{0.0f};
  double stuckCheck_ = 0;
  int stuckCount_ = 0;
  double dodgeUntil_ = -1;
  float dodgeYaw_ = 0;
  double nextGunTap_ = 0;
  double nextSightsTap_ = 0;
  bool firePressed_ = false;
  const char* doing_ = "waiting";
  float targetDistance_ = 0;
};

}  // namespace bot
