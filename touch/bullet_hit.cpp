/*
 * Settles the whole shot in start(): one ray, then the shot count, the damage message, the sound
 * and the puff. The struck zone is shared through a class-wide pointer only while the message is
 * delivered, so a receiver can ask currentZone() during the call but not later.
 */
#include "touch/bullet_hit.h"

#include "game/game_layers.h"
#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/physics/raycast_hit.h"
#include "platform/prefs/player_prefs.h"
#include "touch/range_hit_zone.h"

namespace touch {

const RangeHitZone* BulletHit::current_ = nullptr;

void BulletHit::start() {
  engine::RaycastHit found;
  const engine::Vec3 from = transform().position();
  const engine::Vec3 along = transform().forward();
  hit = engine::Physics::raycast(from, along, found, range, layerMask,
                                 engine::QueryTriggerInteraction::Ignore);
  if (!hit || !found.gameObject) return;
  point = found.point;
  engine::GameObject* target = found.gameObject;
  const RangeHitZone* zone = target->getComponent<RangeHitZone>();
  // The layer alone decides what counts as a body; a zone on another layer still scales the damage
  // but adds no shot count.
  const bool body = target->layer() == layers::kEnemy;
  if (body) {
    if (zone && zone->head) {
      ++::DragonCounter::headshoots;
    } else {
      ++::DragonCounter::bodyshoots;
    }
  }
  current_ = zone;
  // With damage 100, a zone factor of 2 sends 200, and a collider without a zone gets the plain
  // 100.
  target->sendMessageUpwards("ApplyDamage", damage * (zone ? zone->damageMultiplier : 1.0f),
                             engine::SendMessageOptions::DontRequireReceiver);
  current_ = nullptr;
  engine::AudioClip* sound = body ? fleshSound : hardSound;
  if (sound && engine::PlayerPrefs::getInt(keys::kFx) == 1) {
    engine::AudioSource::playClipAtPoint(sound, point);
  }
  if (impact) {
    engine::GameObject* puff =
        engine::instantiate(impact, point, engine::lookRotation(found.normal));
    if (puff) engine::destroy(puff, 2);
  }
}

}  // namespace touch
