/*
 * Lets a hanging body go once. Collisions and damage both lead to drop, where the gravity flag
 * doubles as the record of having fallen, so later bumps neither replay the sound nor wake the
 * body.
 */
#include "world/apple_fall.h"

#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/physics/rigidbody.h"
#include "world/prop_sound.h"

void AppleFall::describe(engine::Methods<AppleFall>& m) {
  m.message("ApplyDamage", &AppleFall::ApplyDamage);
}

void AppleFall::awake() {
  if (!getComponent<engine::Rigidbody>()) {
    engine::logWarning("AppleFall \"" + gameObject().name() + "\": no rigid body, it cannot fall");
  }
}

void AppleFall::onCollisionEnter(const engine::Collision&) {
  drop();
}

void AppleFall::ApplyDamage(float) {
  drop();
}

void AppleFall::drop() {
  auto* body = getComponent<engine::Rigidbody>();
  if (!body || body->useGravity()) return;
  prop_sound::playPitched(getComponent<engine::AudioSource>(), 0.75f);
  body->setUseGravity(true);
  // A sleeping body could otherwise go on hanging.
  body->wakeUp();
}
