/*
 * Gives game code the running engine's time, narrowed from double to float. Reads go through
 * state(), which picks the current engine's values or fixed defaults, so they work with no engine,
 * while a time scale set then is dropped. Inside a fixed step, deltaTime() and time() switch to
 * the fixed values, so the same movement code suits both kinds of update.
 */
#include "platform/core/time.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

double SteadyClock::now() {
  // A steady clock does not jump when the system time is changed; seconds count from this object's
  // construction.
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

namespace {
const TimeState& state() {
  static const TimeState defaults;
  Engine* e = Engine::current();
  return e ? e->time() : defaults;
}
}  // namespace

float Time::deltaTime() {
  const TimeState& s = state();
  return static_cast<float>(s.inFixedStep ? s.fixedDeltaTime : s.deltaTime);
}
float Time::unscaledDeltaTime() { return static_cast<float>(state().unscaledDeltaTime); }
float Time::fixedDeltaTime() { return static_cast<float>(state().fixedDeltaTime); }
float Time::timeScale() { return static_cast<float>(state().timeScale); }

void Time::setTimeScale(float scale) {
  if (scale < 0.0f) {
    logError(str("Time scale must not be negative: ", scale));
    return;
  }
  if (Engine* e = Engine::current()) e->time().timeScale = scale;
}

float Time::time() {
  const TimeState& s = state();
  return static_cast<float>(s.inFixedStep ? s.fixedTime : s.time);
}
float Time::fixedTime() { return static_cast<float>(state().fixedTime); }
float Time::unscaledTime() { return static_cast<float>(state().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(state().unscaledTime); }
float Time::timeSinceLevelLoad() { return static_cast<float>(state().timeSinceLevelLoad); }
int Time::frameCount() { return static_cast<int>(state().frameCount); }

}  // namespace engine
