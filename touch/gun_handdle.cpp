/*
 * Keeps a rack of rifles with one current, and passes fire, zoom, reload and breath calls on to
 * it; with no current rifle they do nothing. start picks the stored rifle, which is numbered from
 * 1, while the list and GunIndex count from 0. A change puts the usable rack away first and
 * selects afterwards, so the old rifle is down before the new one comes up.
 */
#include "touch/gun_handdle.h"

#include <algorithm>

#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "touch/fps_controller.h"
#include "touch/gun.h"

namespace touch {

void GunHanddle::describe(engine::Methods<GunHanddle>& m) {
  m.message("Shoot", &GunHanddle::Shoot);
  m.message("Zoom", &GunHanddle::Zoom);
  m.message("ZoomAdjust", &GunHanddle::ZoomAdjust);
  m.message("Reload", &GunHanddle::Reload);
  // The cast picks the overload that takes an index, since SwitchGun has two.
  m.message("SwitchGun", static_cast<void (GunHanddle::*)(int)>(&GunHanddle::SwitchGun));
  m.message("HoldBreath", &GunHanddle::HoldBreath);
}

int GunHanddle::usable() const {
  // Entries past kMaxGuns are neither selected nor hidden.
  return std::min(static_cast<int>(Guns.size()), kMaxGuns);
}

void GunHanddle::Hide(engine::GameObject* object, bool show) {
  if (!object) return;
  for (auto* r : object->getComponentsInChildren<engine::MeshRenderer>(true)) r->setEnabled(show);
  for (auto* r : object->getComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    r->setEnabled(show);
  }
}

void GunHanddle::hideAll() {
  for (int i = 0; i < usable(); ++i) {
    Gun* gun = Guns[static_cast<std::size_t>(i)].get();
    if (!gun) continue;
    Hide(&gun->gameObject(), false);
    gun->SetActive(false);
  }
}

void GunHanddle::select(int index) {
  GunIndex = index;
  // The index is not checked here, so callers must keep it within the list. An empty entry leaves
  // no current rifle, yet GunIndex has moved, so the next switch goes on from there.
  CurrentGun = Guns[static_cast<std::size_t>(index)];
  Gun* gun = CurrentGun.get();
  if (!gun) return;
  Hide(&gun->gameObject(), true);
  gun->SetActive(true);
}

void GunHanddle::start() {
  const int stored = engine::PlayerPrefs::getInt(keys::kGun);
  engine::log(engine::str("Gun ", stored));
  if (stored < 1 || stored > kMaxGuns) return;
  if (stored > usable()) {
    // A rack with fewer rifles than the stored choice keeps what it shows.
    engine::log(engine::str("GunHanddle \"", name(), "\": no rifle ", stored, " on this rack"));
    return;
  }
  hideAll();
  select(stored - 1);
}

void GunHanddle::SwitchGun(int index) {
  hideAll();
  // An index outside the rack leaves all its usable rifles hidden.
  if (index >= 0 && index < usable()) select(index);
}

void GunHanddle::SwitchGun() {
  const int count = usable();
  if (count == 0) return;
  // With three rifles the order is 0, 1, 2 and back to 0.
  SwitchGun(GunIndex + 1 < count ? GunIndex + 1 : 0);
}

void GunHanddle::Shoot() {
  if (Gun* gun = CurrentGun.get()) gun->Shoot();
}

void GunHanddle::Zoom() {
  if (Gun* gun = CurrentGun.get()) gun->Zoom();
}

void GunHanddle::ZoomAdjust(float delta) {
  // Only the threshold counts, not the size: 1 or more goes one step up, anything less, 0
  // included, one step down.
  if (Gun* gun = CurrentGun.get()) gun->ZoomDelta(delta >= 1);
}

void GunHanddle::Reload() {
  if (Gun* gun = CurrentGun.get()) gun->Reload();
}

void GunHanddle::HoldBreath(float noiseMult) {
  Gun* gun = CurrentGun.get();
  // The rifle finds its view in its own start, so before that the call has no effect.
  FPSController* motor = gun ? gun->FPSmotor.get() : nullptr;
  if (motor) motor->Holdbreath(noiseMult);
}

}  // namespace touch
