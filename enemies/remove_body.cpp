/*
 * A physics step past the stay time unparents the pickup first, because destroying the body would
 * destroy its children too.
 */
#include "enemies/remove_body.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"

void RemoveBody::awake() {
  startTime = engine::Time::time();
}

void RemoveBody::fixedUpdate() {
  if (removing_ || engine::Time::time() <= startTime + bodyStayTime) return;
  removing_ = true;
  if (engine::GameObject* gun = GunPickup.get()) gun->transform().setParent(nullptr);
  engine::destroy(&gameObject());
}
