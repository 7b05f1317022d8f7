/*
 * Runs an endless routine that picks a direction from the current height, moves, and waits a
 * frame. The height is tested before the step, so the elevator passes a limit by up to one step
 * before it turns; between the limits the direction holds.
 */
#include "world/moving_elevator.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"

namespace {
constexpr float kFramesPerSecond = 60;
}

void MovingElevator::awake() {
  pointA = transform().position();
  if (!pointB) engine::logWarning("MovingElevator \"" + gameObject().name() + "\": no pointB");
}

void MovingElevator::onEnable() {
  // Routines end when the object is switched off; the shuttle takes up again when it is back.
  startRoutine(shuttle());
}

engine::Routine MovingElevator::shuttle() {
  for (;;) {
    if (const engine::GameObject* lower = pointB.get()) {
      const float y = transform().position().y;
      if (y > pointA.y) {
        direction = -1;
      } else if (y < lower->transform().position().y) {
        direction = 1;
      }
      // Speed 1 at a frame time of 0.02 s gives 1.2 m.
      const float step = direction * speed * engine::Time::deltaTime() * kFramesPerSecond;
      transform().setPosition(transform().position() + engine::Vec3(0, step, 0));
    }
    co_await engine::nextFrame();
  }
}
