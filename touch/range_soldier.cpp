/*
 * Walks a target between two points until its hit points run out, then tips it over and removes
 * it. Damage arrives as a message; the fatal hit does the scoring and sets dead_, which switches
 * update from patrol to fall for good.
 */
#include "touch/range_soldier.h"

#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/prefs/player_prefs.h"
#include "touch/bullet_hit.h"
#include "touch/range_hit_zone.h"

using engine::Vec3;

namespace touch {

void RangeSoldier::describe(engine::Methods<RangeSoldier>& m) {
  m.message("ApplyDamage", &RangeSoldier::ApplyDamage);
}

void RangeSoldier::start() {
  transform().setPosition(pointA);
  playClip(walkClip);
}

// A missing component or clip is skipped, and a clip already playing is not restarted.
void RangeSoldier::playClip(const std::string& clip) {
  auto* anim = getComponent<engine::Animation>();
  if (anim && anim->state(clip) && !anim->isPlaying(clip)) anim->crossFade(clip, 0.25f);
}

void RangeSoldier::ApplyDamage(float damage) {
  // Keeps further hits from counting the same kill again before the body is removed.
  if (dead_) return;
  hitPoints -= damage;
  if (hitPoints > 0) return;
  dead_ = true;
  // Only the zone of the fatal hit matters for the bonus; earlier head hits add none.
  const RangeHitZone* zone = BulletHit::currentZone();
  const bool headshot = zone && zone->head;
  ++::DragonCounter::killedanimals;
  ::GUI_Score::score += killScore + (headshot ? headshotBonus : 0);
  for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true)) {
    c->setEnabled(false);
  }
  if (auto* anim = getComponent<engine::Animation>()) anim->stop();
  if (deathSound && engine::PlayerPrefs::getInt(keys::kFx) == 1) {
    engine::AudioSource::playClipAtPoint(deathSound, transform().position());
  }
  standing_ = transform().rotation();
  engine::destroy(&gameObject(), kBodyStaysSeconds);
}

void RangeSoldier::update() {
  const float dt = engine::Time::deltaTime();
  if (dead_) {
    fall(dt);
  } else {
    patrol(dt);
  }
}

void RangeSoldier::patrol(float dt) {
  if (resting_ > 0) {
    resting_ -= dt;
    if (resting_ <= 0) playClip(walkClip);
    return;
  }
  const Vec3 goal = toB_ ? pointB : pointA;
  const Vec3 at = transform().position();
  Vec3 way = goal - at;
  // Flattened for facing only, so he stays upright on a slope; the move below still uses the full
  // goal.
  way.y = 0;
  if (glm::length(way) > 1e-3f) transform().setRotation(engine::lookRotation(way));
  transform().setPosition(engine::moveTowards(at, goal, walkSpeed * dt));
  if (engine::distance(transform().position(), goal) < 1e-3f) {
    toB_ = !toB_;
    resting_ = restSeconds;
    playClip(idleClip);
  }
}

void RangeSoldier::fall(float dt) {
  if (fallen_ >= kFallSeconds) return;
  fallen_ = std::min(kFallSeconds, fallen_ + dt);
  // Backwards onto the ground, faster as he goes.
  const float k = fallen_ / kFallSeconds;
  const Vec3 side = standing_ * engine::vec3::right;
  // Turns from the saved standing pose, so steps do not add up errors. Halfway through, k * k is
  // 0.25 and the tilt 22 of 88 degrees.
  transform().setRotation(engine::angleAxis(-88.0f * k * k, side) * standing_);
}

}  // namespace touch
