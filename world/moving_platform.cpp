/*
 * Runs an endless routine that turns on z alone and moves x by the same amount the other way, so x
 * has no limit of its own. While either turning point is missing the platform waits, checking
 * again next frame.
 */
#include "world/moving_platform.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace {
constexpr float kFramesPerSecond = 60;
}

void MovingPlatform::awake() {
  if (!pointA || !pointB) {
    engine::logWarning("MovingPlatform \"" + gameObject().name() +
                       "\": a turning point is missing");
  }
}

void MovingPlatform::onEnable() {
  startRoutine(shuttle());
}

engine::Routine MovingPlatform::shuttle() {
  for (;;) {
    const engine::GameObject* a = pointA.get();
    const engine::GameObject* b = pointB.get();
    if (a && b) {
      const float z = transform().position().z;
      if (z < a->transform().position().z) {
        direction = 1;
      } else if (z > b->transform().position().z) {
        direction = -1;
      }
      const float step = direction * speed * engine::Time::deltaTime() * kFramesPerSecond;
      // Speed 1 at a frame time of 0.02 s moves x by -1.2 and z by 1.2 while direction is 1.
      transform().setPosition(transform().position() + engine::Vec3(-step, 0, step));
    }
    co_await engine::nextFrame();
  }
}
