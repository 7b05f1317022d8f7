// Frame and game time: the clock the engine reads, and the Time facade game code reads.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

// Where the engine reads "now" from, in seconds.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double now() = 0;
};

// Wall-clock time for windowed play.
class SteadyClock final : public Clock {
 public:
  double now() override;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

// Time that moves only when told to: headless runs and tests.
class VirtualClock final : public Clock {
 public:
  double now() override { return now_; }
  void advance(double seconds) { now_ += seconds; }

 private:
  double now_ = 0;
};

// Delays arrive as floats: a due time this close to now counts as reached.
inline constexpr double kTimeTolerance = 1e-6;

// Everything the Time facade reports; owned and advanced by the engine.
struct TimeState {
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;  // a stalled frame counts as this much
  static constexpr int kMaxFixedStepsPerFrame = 8;

  double deltaTime = 0;          // scaled, seconds
  double unscaledDeltaTime = 0;  // seconds
  double fixedDeltaTime = 0.02;  // seconds
  double timeScale = 1;          // 0 pauses game time
  double time = 0;               // game time since start, scaled
  double fixedTime = 0;          // game time of the latest fixed step
  double unscaledTime = 0;       // real time since start
  double timeSinceLevelLoad = 0; // scaled, restarts at every scene load
  std::uint64_t frameCount = 0;
  bool inFixedStep = false;      // deltaTime reads the fixed delta inside fixed steps
  double fixedAccumulator = 0;
};

// Game-facing time, read from the running engine (defaults when none runs).
class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float timeScale();
  static void setTimeScale(float scale);  // negative values are refused
  static float time();
  static float fixedTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeSinceLevelLoad();
  static int frameCount();
};

}  // namespace engine
