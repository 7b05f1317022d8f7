// The fingers on the screen: turns begin/move/end events into per-frame touches with phases.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/mathf.h"
#include "platform/input/input.h"

namespace engine {

class TouchTracker {
 public:
  // Drops touches reported as ended or cancelled last frame.
  void startFrame();

  // `source` is the event source's own finger id. A false answer means the finger already
  // began or ended this frame: the caller keeps the event for the next frame, so a tap that
  // arrives within one frame reports Began, then Ended. Stray moves and ends are ignored.
  // Positions are window pixels from the top left.
  bool begin(int source, Vec2 position, double now);
  bool move(int source, Vec2 position);
  bool end(int source, Vec2 position, bool cancelled);

  // Fixes this frame's phases and deltas and fills the list the game reads.
  void finishFrame(double now, int screenHeight);

  const std::vector<Touch>& touches() const { return published_; }
  // Source ids of the fingers still down (not ended this frame).
  std::vector<int> activeSources() const;

  // The source id whose touches get finger id 0 (the mouse, far from any id a window hands
  // out); other fingers get 1, 2, ...
  static constexpr int kMouseSource = std::numeric_limits<int>::min();

 private:
  struct Finger {
    int source = 0;
    int fingerId = 0;
    Vec2 position{0, 0};       // window pixels
    Vec2 framePosition{0, 0};  // where the previous frame left it
    double lastChange = 0;     // seconds
    bool beganThisFrame = true;
    bool ended = false;
    bool cancelled = false;
  };

  Finger* find(int source);
  int freeFingerId() const;
  static Touch publish(Finger& finger, double now, int screenHeight);

  std::vector<Finger> fingers_;  // in the order they landed
  std::vector<Touch> published_;
};

}  // namespace engine
