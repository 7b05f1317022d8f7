/*
 * Polls three button images against the current touches and turns them into calls on the rifle
 * rack. The breath runs first as a budget that drains while held and refills at rest; reload and
 * rifle change follow, unless the game is paused or over.
 */
#include "touch/range_buttons.h"

#include <algorithm>

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/time.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input.h"
#include "platform/prefs/player_prefs.h"
#include "touch/gun_handdle.h"

namespace touch {

// With justLanded a finger counts only in the frame it begins, so a resting finger reloads or
// switches once.
bool RangeButtons::touched(const engine::Ref<engine::GUITexture>& button, bool justLanded) const {
  const engine::GUITexture* image = button.get();
  if (!image) return false;
  for (const engine::Touch& t : engine::Input::touches()) {
    if (justLanded && t.phase != engine::TouchPhase::Began) continue;
    if (t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled) continue;
    if (image->hitTest(t.position)) return true;
  }
  return false;
}

// Passes on changes only: HoldBreath gets one call per press and one per release.
void RangeButtons::hold(bool on) {
  if (on == holding_) return;
  holding_ = on;
  if (GunHanddle* g = guns.get()) g->HoldBreath(on ? heldSway : 1.0f);
}

void RangeButtons::update() {
  const float dt = engine::Time::deltaTime();
  const bool blocked = ::GUI_Controllerr::gameover || ::GUI_Controllerr::pause ||
                       ::GUI_Controllerr::missionfailed || ::GUI_Controllerr::missionsuccess;
  if (recovering_ > 0) {
    recovering_ -= dt;
    if (recovering_ <= 0) breathLeft_ = breathSeconds;
  }
  // A pause or a result makes this false, which also releases a breath already held.
  const bool wants = !blocked && recovering_ <= 0 && touched(breathButton, false);
  hold(wants);
  if (holding_) {
    breathLeft_ -= dt;
    // Running out releases the breath even under a resting finger; recovering_ then blocks a new
    // hold.
    if (breathLeft_ <= 0) {
      hold(false);
      recovering_ = recoverSeconds;
      engine::AudioSource* source = voice.get();
      if (source && gaspSound && engine::PlayerPrefs::getInt(keys::kFx) == 1) {
        source->playOneShot(gaspSound);
      }
    }
  } else if (recovering_ <= 0) {
    breathLeft_ = std::min(breathSeconds, breathLeft_ + dt);
  }
  if (blocked) return;
  GunHanddle* g = guns.get();
  if (!g) return;
  if (touched(reloadButton, true)) g->Reload();
  if (touched(switchButton, true)) {
    g->SwitchGun();
    // The rifle in hand is the chosen one: it decides what a bolt cycle chambers.
    engine::PlayerPrefs::setInt(keys::kGun, g->GunIndex + 1);
  }
}

}  // namespace touch
