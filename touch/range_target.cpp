/*
 * A hit changes the board's state at once, while its tilt catches up over the following frames.
 * ApplyDamage, reached by message name, marks it down and pays the score; update counts the time
 * on the ground, stands it up again and turns it between the two poses, measured from the rotation
 * start saved.
 */
#include "touch/range_target.h"

#include <algorithm>

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"

namespace touch {

void RangeTarget::describe(engine::Methods<RangeTarget>& m) {
  m.message("ApplyDamage", &RangeTarget::ApplyDamage);
}

void RangeTarget::start() {
  standing_ = transform().localRotation();
}

void RangeTarget::setColliders(bool on) {
  for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) {
    c->setEnabled(on);
  }
}

void RangeTarget::ApplyDamage(float) {
  if (down_) return;
  down_ = true;
  downFor_ = 0;
  setColliders(false);
  ++::DragonCounter::killedanimals;
  // Without a main camera only the base score is paid. The cast drops the fraction: 30.9 m adds 30
  // to a score of 50, giving 80.
  float metres = 0;
  if (engine::Camera* cam = engine::Camera::main()) {
    metres = engine::distance(cam->transform().position(), transform().position());
  }
  ::GUI_Score::score += score + static_cast<int>(metres);
  if (hitSound && engine::PlayerPrefs::getInt(keys::kFx) == 1) {
    engine::AudioSource::playClipAtPoint(hitSound, transform().position());
  }
}

void RangeTarget::update() {
  const float dt = engine::Time::deltaTime();
  if (down_) {
    downFor_ += dt;
    if (downFor_ >= upAgainSeconds) {
      down_ = false;
      setColliders(true);
    }
  }
  const float goal = down_ ? 1.0f : 0.0f;
  if (tilt_ == goal) return;
  // At 0.25 turnSeconds a 0.02 s frame moves the tilt 0.08, so the fall takes 13 frames. The clamp
  // below lands exactly on the goal, which the equality test above relies on.
  const float step = turnSeconds > 0 ? dt / turnSeconds : 1.0f;
  tilt_ = goal > tilt_ ? std::min(goal, tilt_ + step) : std::max(goal, tilt_ - step);
  // Hinged at its foot, it falls away from the shooter.
  transform().setLocalRotation(standing_ * engine::angleAxis(85.0f * tilt_, engine::vec3::right));
}

}  // namespace touch
