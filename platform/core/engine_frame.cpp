// The frame: time, fixed steps, the hook passes, invokes and routines, then destroys and loads.
#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace engine {

// ---- Hooks ----

void Engine::runHooks(HookKind kind, void (Component::*hook)()) {
  // The checks run as each component's turn comes, so a hook that disables a later component, or
  // switches its object off, keeps that one from being called in the same pass.
  hooks_.forEach(kind, [&](Component& c) {
    if (c.started_ && c.enabled_ && c.gameObject_->activeInHierarchy_) (c.*hook)();
  });
}

void Engine::runGuiHooks() {
  hooks_.forEach(HookKind::Gui, [&](Component& c) {
    if (!c.started_ || !c.enabled_ || !c.gameObject_->activeInHierarchy_) return;
    // The GUI module resets per-component state (depth, colour) before each one draws.
    forEachModule([&](EngineModule& m) { m.componentGui(*this, c); });
    c.onGUI();
  });
}

// ---- Invokes ----

void Engine::invoke(Component& target, Name method, double delay, double rate) {
  if (rate == 0.0) {
    logError(str("InvokeRepeating '", method.text(), "' needs a rate above 0"));
    return;
  }
  // A negative delay counts as 0, so the due time never lies before the current time. The frame
  // number is stored with it, and runInvokes passes its own to runDue.
  invokes_.add(target, method, time_.time + std::max(0.0, delay), rate, time_.frameCount);
}

void Engine::cancelInvoke(const Component& target, std::optional<Name> method) {
  invokes_.cancel(target, method);
}

bool Engine::isInvoking(const Component& target, std::optional<Name> method) const {
  return invokes_.has(target, method);
}

void Engine::runInvokes() {
  invokes_.runDue(time_.time, time_.frameCount, [](Component& c, Name method) {
    if (!c.callMethod(method)) {
      logError(
          str("Trying to Invoke method: ", c.name(), ".", method.text(), " couldn't be called."));
    }
  });
}

// ---- The frame ----

void Engine::step(int frames) {
  // The quit flag is read between frames, so a frame in which quit is asked for still runs to its
  // end.
  for (int i = 0; i < frames && !quitRequested_; ++i) {
    if (virtualClock_) virtualClock_->advance(config_.frameDelta);
    frame();
  }
}

void Engine::run(std::optional<std::uint64_t> maxFrames) {
  std::uint64_t frames = 0;
  // Without maxFrames this runs until quit; with 0 it runs no frame at all.
  while (!quitRequested_ && (!maxFrames || frames < *maxFrames)) {
    step(1);
    ++frames;
  }
}

void Engine::runFixedSteps() {
  time_.fixedAccumulator += time_.deltaTime;
  int steps = 0;
  const double fixed = time_.fixedDeltaTime;
  // With a fixed step of 0.02 and 0.05 in the accumulator, two steps run and 0.01 waits for the
  // next frame. The 1e-9 lets a sum that rounding left a hair short of a full step still count as
  // one.
  while (time_.fixedAccumulator + 1e-9 >= fixed && steps < TimeState::kMaxFixedStepsPerFrame) {
    time_.fixedAccumulator -= fixed;
    time_.fixedTime += fixed;
    ++steps;
    time_.inFixedStep = true;
    hooks_.merge();
    runHooks(HookKind::FixedUpdate, &Component::fixedUpdate);
    forEachModule([&](EngineModule& m) { m.fixedStep(*this); });
    routines_.fixedStepDone();
    routines_.resume(WaitKind::FixedStep);
    time_.inFixedStep = false;
  }
  // A long stall drops the steps past the cap instead of catching up forever.
  if (steps == TimeState::kMaxFixedStepsPerFrame) {
    // The remainder keeps the step rhythm: 0.05 left over with a step of 0.02 becomes 0.01.
    time_.fixedAccumulator = std::fmod(time_.fixedAccumulator, fixed);
  }
}

void Engine::frame() {
  Scope scope(*this);
  double now = clock_->now();
  // A clock that goes backwards gives a delta of 0, and a long stall gives at most kMaxFrameDelta.
  // The clamp comes before timeScale, so unscaled time is capped as well.
  double raw = std::clamp(now - lastClock_, 0.0, TimeState::kMaxFrameDelta);
  lastClock_ = now;
  time_.unscaledDeltaTime = raw;
  time_.deltaTime = raw * time_.timeScale;
  time_.unscaledTime += raw;
  time_.time += time_.deltaTime;
  time_.timeSinceLevelLoad += time_.deltaTime;
  ++time_.frameCount;

  forEachModule([&](EngineModule& m) { m.beginFrame(*this); });
  hooks_.merge();
  processStarts();
  runFixedSteps();
  hooks_.merge();
  // Starts are run again because fixed steps may have woken components, and runHooks passes over
  // those not yet started. Without this they would miss this frame's update.
  processStarts();
  runHooks(HookKind::Update, &Component::update);
  runInvokes();
  routines_.resume(WaitKind::NextFrame);
  runHooks(HookKind::LateUpdate, &Component::lateUpdate);
  forEachModule([&](EngineModule& m) { m.afterUpdate(*this); });
  forEachModule([&](EngineModule& m) { m.render(*this); });
  forEachModule([&](EngineModule& m) { m.beginGui(*this); });
  runGuiHooks();
  forEachModule([&](EngineModule& m) { m.endGui(*this); });
  routines_.resume(WaitKind::EndOfFrame);
  // Destroys wait until rendering, GUI and the last routines are done, so an object destroyed in
  // update is still there for them.
  runDestroys();
  runPendingLoad();
  hooks_.tidy();
  forEachModule([&](EngineModule& m) { m.endFrame(*this); });
}

}  // namespace engine
