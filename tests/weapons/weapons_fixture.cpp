/*
 * Builds a player with weapons and drives it through input and engine steps. A rig must be started
 * before the accessors or input helpers are used, since they reach through it on each call. hold
 * only sets a flag, which takes effect as frames are stepped, for instance by shotsDuring.
 */
#include "tests/weapons/weapons_fixture.h"

#include "game/game_layers.h"
#include "platform/core/engine.h"
#include "platform/gui/gui_texture.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"

namespace test {

void DamageProbe::describe(engine::Methods<DamageProbe>& m) {
  m.message("ApplyDamage", &DamageProbe::ApplyDamage);
}

void DamageProbe::ApplyDamage(float damage) {
  ++hits;
  total += damage;
  // The message carries only the amount, so direction and origin are read from DamageMessage
  // during the call.
  lastDir = DamageMessage::attackDir;
  lastFrom = DamageMessage::attackerPos;
}

DamageProbe* WeaponTest::receiver(engine::Scene& s, const engine::Vec3& at,
                                  const engine::Vec3& size) {
  engine::GameObject* go = box(s, at, size, "Flesh", layers::kEnemy);
  go->setName("Receiver");
  return go->addComponent<DamageProbe>();
}

void WeaponTest::startWeapons(const std::function<void(engine::Scene&)>& extra,
                              scenes::WeaponRigSetup weapons) {
  PlayerRigSetup setup;
  setup.weapons = weapons;
  startRig(setup, kSettled, extra);
}

PlayerWeapons& WeaponTest::inventory() const {
  return *rig.weapon1->getComponent<PlayerWeapons>();
}

WeaponBehavior& WeaponTest::weapon(int slot) const {
  return *inventory().weaponAt(slot);
}

WeaponBehavior& WeaponTest::current() const {
  return *inventory().CurrentWeaponBehaviorComponent.get();
}

// A readyTime of 1 waits 1.25 s; below 0.65 the 0.9 s floor applies.
void WeaponTest::draw(int slot) {
  inventory().startRoutine("SelectWeapon", slot);
  // The switch blocks for 0.87 s; the weapon is ready after its ready time.
  stepSeconds(std::max(0.9, 0.2 + weapon(slot).readyTime + 0.05));
}

void WeaponTest::hold(bool trigger) {
  rig.input->fireHold = trigger;
}

void WeaponTest::pressButton(bool down) {
  engine::Touch t;
  // Press and lift share one finger id, so the lift ends the same touch.
  t.fingerId = 1;
  const engine::Rect r = rig.input->firebtn_GUI->screenRect();
  t.position = {r.x + r.width / 2, r.y + r.height / 2};
  t.phase = down ? engine::TouchPhase::Began : engine::TouchPhase::Ended;
  rig.input->touchPass({t});
}

int WeaponTest::shotsDuring(double seconds) {
  int shots = 0;
  // Adding 0.5 rounds to the nearest frame, so 14.999 still gives 15.
  const int frames = static_cast<int>(seconds / kStep + 0.5);
  for (int i = 0; i < frames; ++i) {
    const int before = current().bulletsLeft;
    e.step();
    // Compared frame by frame, so a reload raising the count cancels no earlier shots.
    if (current().bulletsLeft < before) shots += before - current().bulletsLeft;
  }
  return shots;
}

}  // namespace test
