/*
 * Turns the movement stick's signals into walking and sprinting state on the player's components.
 * While enabled, the listener holds three subscriptions, and its handlers write straight to the
 * walker, the input record and the current weapon. How far the stick is pushed picks walk or
 * sprint, and letting go clears both.
 */
#include "player/joystick_event.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/touchkit/joystick_signals.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_lookup.h"
#include "player/player_weapons.h"
#include "player/weapon_behavior.h"

bool JoystickEvent::joystickended = true;

void JoystickEvent::awake() {
  engine::GameObject* player = player_lookup::require(playerObj, "JoystickEvent");
  // Without a player the references stay empty, and the move handlers then return early.
  if (!player) return;
  FPSWalkerComponent = player->getComponent<FPSRigidBodyWalker>();
  inputcontrol = player->getComponent<InputControl>();
  FPSPlayerComponent = player->getComponent<FPSPlayer>();
  if (FPSPlayer* p = FPSPlayerComponent.get()) PlayerWeaponsComponent = p->PlayerWeaponsComponent;
}

void JoystickEvent::onEnable() {
  subscribe();
}
void JoystickEvent::onDisable() {
  unsubscribe();
}
void JoystickEvent::onDestroy() {
  unsubscribe();
}

void JoystickEvent::subscribe() {
  // startToken_ stands for all three subscriptions: nonzero means subscribed, so a second call
  // adds no duplicate handlers.
  if (startToken_) return;
  using engine::JoystickSignals;
  startToken_ = JoystickSignals::moveStart().subscribe(
      [this](const engine::JoystickMove& m) { On_JoystickMoveStart(m); });
  moveToken_ = JoystickSignals::move().subscribe(
      [this](const engine::JoystickMove& m) { On_JoystickMove(m); });
  endToken_ = JoystickSignals::moveEnd().subscribe(
      [this](const engine::JoystickMove& m) { On_JoystickMoveEnd(m); });
}

void JoystickEvent::unsubscribe() {
  // Disabling and destroying both lead here, and the second call finds no token and does nothing.
  // The handlers capture this, so they must be removed before the object goes.
  if (!startToken_) return;
  using engine::JoystickSignals;
  JoystickSignals::moveStart().unsubscribe(startToken_);
  JoystickSignals::move().unsubscribe(moveToken_);
  JoystickSignals::moveEnd().unsubscribe(endToken_);
  startToken_ = moveToken_ = endToken_ = 0;
}

WeaponBehavior* JoystickEvent::currentWeapon() const {
  // The inventory may be resolved after this listener woke; ask the player again then.
  PlayerWeapons* weapons = PlayerWeaponsComponent.get();
  if (!weapons) {
    if (FPSPlayer* p = FPSPlayerComponent.get()) weapons = p->PlayerWeaponsComponent.get();
  }
  return weapons ? weapons->CurrentWeaponBehaviorComponent.get() : nullptr;
}

void JoystickEvent::On_JoystickMoveStart(const engine::JoystickMove&) {}

void JoystickEvent::On_JoystickMove(const engine::JoystickMove& move) {
  if (move.joystickName != kStickName) return;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  InputControl* input = inputcontrol.get();
  if (!walker || !input) return;
  WeaponBehavior* weapon = currentWeapon();
  const float y = move.axis.y;
  walker->moving = true;
  walker->inputY = 1;
  // From 0.5 up to 0.7, and at exactly 0, neither branch runs and the last state holds, so a stick
  // hovering near one limit does not flicker: 0.75 starts a sprint, 0.6 keeps it and 0.4 ends it.
  // Only the size of y counts, not its direction.
  if (y != 0 && std::fabs(y) < kWalkReach) {
    input->sprintHold = false;
    if (weapon) {
      weapon->sprintState = true;
      weapon->canShoot = true;
    }
    walker->sprintActive = false;
    return;
  }
  if (std::fabs(y) >= kSprintReach) {
    joystickended = false;
    input->sprintHold = true;
    if (weapon) {
      weapon->sprintState = false;
      weapon->canShoot = false;
    }
    walker->sprintActive = true;
  }
}

void JoystickEvent::On_JoystickMoveEnd(const engine::JoystickMove& move) {
  if (move.joystickName != kStickName) return;
  FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
  InputControl* input = inputcontrol.get();
  if (!walker || !input) return;
  walker->moving = false;
  walker->inputY = 0;
  // Gives back the shooting that a sprint blocked, even when the stick was let go without passing
  // through the walking range.
  if (WeaponBehavior* weapon = currentWeapon()) {
    weapon->canShoot = true;
    weapon->sprintState = true;
  }
  walker->sprintActive = false;
  input->sprintHold = false;
  joystickended = true;
}
