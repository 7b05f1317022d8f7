#include "bot/battle_brain.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bot/battle_view.h"
#include "bot/bot_dice.h"
#include "bot/bot_hands.h"
#include "bot/screen_view.h"
#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/physics/physics.h"
#include "platform/touchkit/joystick.h"
#include "player/fps_player.h"
#include "player/ironsights.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/weapon_behavior.h"

using engine::Vec3;

namespace bot {
namespace {

constexpr float kChestAbove = 0.35f;     // m above a soldier's root: the middle of his chest
constexpr float kBodyHalfWidth = 0.3f;   // m: what an aim may be off and still hit
constexpr float kWalkPush = 1.0f;        // the stick walks past its sprint reach (gun lowered)
constexpr float kWalkTurnLimit = 35;     // degrees off the way: turn before walking on
constexpr float kLegReached = 0.9f;      // m from a path point
constexpr double kReplan = 1.0;          // s between paths
constexpr double kGridRebuild = 20.0;    // s: props that moved or broke
constexpr double kStuckInterval = 1.2;   // s between checks that the walk goes somewhere
constexpr float kStuckDistance = 0.4f;   // m moved in that time
constexpr double kGunTapPause = 1.0;     // s between gun-button taps (switches take 0.87 s)
constexpr double kSightsTapPause = 0.5;  // s between taps of the sights button
constexpr float kSightsFrom = 8;         // m: a soldier nearer is shot from the hip
// The guns in the order the bot likes them: the rifle, the pistol, the sniper rifle, the
// shotgun (it reaches least far).
constexpr int kGunPreference[] = {2, 1, 4, 3};

float yawOf(const Vec3& d) {
  return std::atan2(d.x, d.z) * engine::mathf::kRad2Deg;
}

float pitchOf(const Vec3& d) {
  return std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::mathf::kRad2Deg;
}

float flatDistance(const Vec3& a, const Vec3& b) {
  const float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}

// What the view's turn is heading for now (the smoothing follows it within frames).
float intendedYaw(const SmoothMouseLook& look) {
  return yawOf(look.originalRotation * engine::vec3::forward) + look.rotationX + look.recoilX;
}

bool hasRounds(const WeaponBehavior* w) {
  return w && !w->unarmed && w->bulletsLeft + w->ammo > 0;
}

}  // namespace

void BattleBrain::reset() {
  gridTime_ = -1;
  path_.clear();
  leg_ = 0;
  pathTime_ = -100;
  walking_ = false;
  stuckCount_ = 0;
  dodgeUntil_ = -1;
  nextGunTap_ = 0;
  nextSightsTap_ = 0;
  firePressed_ = false;
}

void BattleBrain::stand(BotHands& hands) {
  hands.lift(BotHands::kStickFinger);
  hands.lift(BotHands::kFireFinger);
  walking_ = false;
  firePressed_ = false;
}

void BattleBrain::fight(engine::Engine& engine, BattleView& view, const ScreenView& screen,
                        BotHands& hands, double time) {
  if (gridTime_ < 0 || time > gridTime_ + kGridRebuild) {
    grid_.build(engine);
    gridTime_ = time;
  }
  const SoldierSight* target = pickTarget(view);
  const bool hurt = view.health() < kHurt && view.packAvailable();
  const bool fighting =
      target && (!hurt || flatDistance(target->position, view.feet()) < kCloseThreat);
  targetDistance_ = target ? flatDistance(target->position, view.feet()) : 0;
  const bool reloading = manageGun(view, screen, hands, time, fighting);
  useSights(view, screen, hands, time, fighting && targetDistance_ > kSightsFrom);
  if (fighting) {
    doing_ = "shooting";
    hands.lift(BotHands::kStickFinger);
    walking_ = false;
    shoot(view, screen, hands, *target);
    return;
  }
  pressFire(screen, hands, false);
  if (reloading) {
    // A gun is reloaded standing: the walk lowers it.
    doing_ = "reloading";
    hands.lift(BotHands::kStickFinger);
    walking_ = false;
    return;
  }
  doing_ = hurt ? "to the pack" : "walking";
  walk(view, hands, time);
  checkStuck(view, screen, hands, time);
}

const SoldierSight* BattleBrain::pickTarget(const BattleView& view) const {
  const Vec3 at = view.feet();
  const SoldierSight* best = nullptr;
  float bestDistance = kEngageRange;
  for (const SoldierSight& s : view.soldiers()) {
    const float d = flatDistance(s.position, at);
    if (d >= bestDistance) continue;
    if (!canSee(view, s.position + Vec3(0, kChestAbove, 0))) continue;
    best = &s;
    bestDistance = d;
  }
  return best;
}

// A shot from the eye would reach the point: nothing solid in between but soldiers.
bool BattleBrain::canSee(const BattleView& view, const Vec3& point) const {
  const FPSPlayer* p = view.player();
  const int mask = p ? p->rayMask : engine::Physics::kDefaultRaycastLayers;
  const Vec3 eye = view.eye();
  const Vec3 d = point - eye;
  const float length = engine::magnitude(d);
  if (length < 0.01f) return true;
  engine::RaycastHit hit;
  if (!engine::Physics::raycast(eye, d / length, hit, length, mask,
                                engine::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  return hit.gameObject && hit.gameObject->layer() == layers::kEnemy;
}

void BattleBrain::aimAt(BattleView& view, BotHands& hands, const Aim& aim) {
  const SmoothMouseLook* look = view.look();
  if (!look) return;
  // Degrees one pixel of mouse motion turns: the "Mouse X" axis reads 0.1 a pixel.
  const float perPixel = 0.1f * look->sensitivityAmt;
  if (perPixel <= 0) return;
  const float yawError = engine::mathf::deltaAngle(intendedYaw(*look), aim.yaw);
  const float pitchError = aim.pitch - (look->rotationY + look->recoilY);
  const float limit = 3000;
  hands.look(std::clamp(yawError / perPixel, -limit, limit),
             std::clamp(-pitchError / perPixel, -limit, limit));
}

float BattleBrain::viewError(const BattleView& view, const Vec3& point) const {
  return engine::angleBetween(view.lookDirection(), point - view.eye());
}

void BattleBrain::shoot(BattleView& view, const ScreenView& screen, BotHands& hands,
                        const SoldierSight& target) {
  const Vec3 chest = target.position + Vec3(0, kChestAbove, 0);
  const Vec3 d = chest - view.eye();
  aimAt(view, hands, {yawOf(d), pitchOf(d)});
  const float distance = std::max(1.0f, engine::magnitude(d));
  const float tolerance = std::atan2(kBodyHalfWidth, distance) * engine::mathf::kRad2Deg;
  const bool onTarget = viewError(view, chest) < tolerance;
  pressFire(screen, hands, onTarget);
}

void BattleBrain::pressFire(const ScreenView& screen, BotHands& hands, bool wanted) {
  // A press a frame, lifted the next: single-shot guns fire once a press, and the game lets go
  // of every held button whenever any finger lifts, so a held finger would not stay a press.
  std::optional<engine::ScreenButton> fire =
      wanted && !firePressed_ ? screen.find("FireButton") : std::nullopt;
  if (fire) {
    hands.hold(BotHands::kFireFinger, fire->centre());
  } else {
    hands.lift(BotHands::kFireFinger);
  }
  firePressed_ = fire.has_value();
}

void BattleBrain::useSights(BattleView& view, const ScreenView& screen, BotHands& hands,
                            double time, bool wanted) {
  const FPSPlayer* p = view.player();
  if (!p || time < nextSightsTap_ || p->zoomed == wanted) return;
  // Every short press of the sights button turns them on or off.
  if (!screen.shows("ZoomButton")) return;
  hands.tap("ZoomButton");
  nextSightsTap_ = time + kSightsTapPause;
}

bool BattleBrain::goal(const BattleView& view, Vec3& out) const {
  if (view.health() < kHurt && view.packAvailable()) {
    out = view.packPosition();
    return true;
  }
  const Vec3 at = view.feet();
  float best = 1e30f;
  for (const SoldierSight& s : view.soldiers()) {
    const float d = flatDistance(s.position, at);
    if (d < best) {
      best = d;
      out = s.position;
    }
  }
  return best < 1e30f;
}

void BattleBrain::walk(BattleView& view, BotHands& hands, double time) {
  if (time < dodgeUntil_) {
    aimAt(view, hands, {dodgeYaw_, 0});
    if (engine::Joystick* stick = view.stick()) hands.stick(*stick, {0, kWalkPush});
    walking_ = true;
    return;
  }
  Vec3 target;
  if (!goal(view, target)) {
    // Nobody left to find: look round slowly where he stands.
    hands.lift(BotHands::kStickFinger);
    walking_ = false;
    if (const SmoothMouseLook* look = view.look()) aimAt(view, hands, {intendedYaw(*look) + 2, 0});
    return;
  }
  if (time >= pathTime_ + kReplan || flatDistance(target, pathGoal_) > 3 || leg_ >= path_.size()) {
    path_ = grid_.path(view.feet(), target);
    leg_ = path_.empty() ? 0 : 1;
    pathGoal_ = target;
    pathTime_ = time;
  }
  followPath(view, hands, time);
}

void BattleBrain::followPath(BattleView& view, BotHands& hands, double) {
  const Vec3 at = view.feet();
  Vec3 next = pathGoal_;
  if (!path_.empty()) {
    while (leg_ < path_.size() && flatDistance(at, path_[leg_]) < kLegReached) ++leg_;
    while (leg_ + 1 < path_.size() && grid_.clearLine(at, path_[leg_ + 1])) ++leg_;
    if (leg_ < path_.size()) next = path_[leg_];
  }
  const Vec3 way = next - at;
  const float yaw = yawOf(way);
  aimAt(view, hands, {yaw, 0});
  const float off = std::fabs(engine::mathf::deltaAngle(yawOf(view.lookDirection()), yaw));
  engine::Joystick* stick = view.stick();
  if (stick && off < kWalkTurnLimit) {
    hands.stick(*stick, {0, kWalkPush});
    walking_ = true;
  } else {
    hands.lift(BotHands::kStickFinger);
    walking_ = false;
  }
}

void BattleBrain::checkStuck(BattleView& view, const ScreenView& screen, BotHands& hands,
                             double time) {
  if (!walking_) {
    stuckFrom_ = view.feet();
    stuckCheck_ = time + kStuckInterval;
    return;
  }
  if (time < stuckCheck_) return;
  const bool stuck = flatDistance(view.feet(), stuckFrom_) < kStuckDistance;
  stuckFrom_ = view.feet();
  stuckCheck_ = time + kStuckInterval;
  if (!stuck) {
    stuckCount_ = 0;
    return;
  }
  ++stuckCount_;
  if (screen.shows("JumpButton")) hands.tap("JumpButton");
  // Walk off to one side for a moment, then find the way again.
  const SmoothMouseLook* look = view.look();
  const float side = dice_.chance(0.5f) ? 1.0f : -1.0f;
  dodgeYaw_ = (look ? intendedYaw(*look) : 0) + side * dice_.between(70, 150);
  dodgeUntil_ = time + 0.8 + 0.3 * std::min(stuckCount_, 4);
  pathTime_ = -100;
}

bool BattleBrain::manageGun(BattleView& view, const ScreenView& screen, BotHands& hands,
                            double time, bool fighting) {
  PlayerWeapons* guns = view.weapons();
  const WeaponBehavior* w = view.weapon();
  if (!guns) return false;
  const Ironsights* sights = guns->IronsightsComponent.get();
  const bool reloading = sights && sights->reloading;
  if (reloading || guns->switching) return reloading;
  int best = -1;
  for (int slot : kGunPreference) {
    if (slot < guns->slotCount() && guns->owned(slot) && hasRounds(guns->weaponAt(slot))) {
      best = slot;
      break;
    }
  }
  const bool emptyNow = !hasRounds(w);
  // A switch takes the gun down for most of a second: not while shooting, unless it is empty.
  if (best >= 0 && best != guns->currentWeapon && (!fighting || emptyNow)) {
    if (time >= nextGunTap_ && screen.shows("SwitchButton")) {
      hands.tap("SwitchButton");
      nextGunTap_ = time + kGunTapPause;
    }
    return false;
  }
  if (!w || w->ammo <= 0 || w->bulletsLeft >= w->bulletsPerClip) return false;
  const bool dry = w->bulletsLeft == 0;
  const bool low = !fighting && w->bulletsLeft * 2 < w->bulletsPerClip;
  if (!dry && !low) return false;
  if (time >= nextGunTap_ && screen.shows("ReloadButton")) {
    hands.tap("ReloadButton");
    nextGunTap_ = time + kGunTapPause;
  }
  return true;
}

std::string BattleBrain::describe(const BattleView& view) const {
  const Vec3 at = view.feet();
  const WeaponBehavior* w = view.weapon();
  char line[256];
  std::snprintf(line, sizeof line,
                "%s at (%.1f, %.1f) health %.0f, target %.1f m, %d soldiers, path %zu/%zu, "
                "gun %d/%d, stuck %d, grid %dx%d blocked %d",
                doing_, at.x, at.z, view.health(), targetDistance_,
                static_cast<int>(view.soldiers().size()), leg_, path_.size(),
                w ? w->bulletsLeft : -1, w ? w->ammo : -1, stuckCount_, grid_.width(),
                grid_.depth(), grid_.blockedCells());
  return line;
}

}  // namespace bot
