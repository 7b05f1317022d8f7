/*
 * Folds finger events into one phase per finger per frame. startFrame comes first, then begin,
 * move and end update fingers_, and finishFrame turns each entry into a published touch. An ended
 * finger stays listed until the next startFrame, so its last phase is reported.
 */
#include "platform/input/touch_tracker.h"

#include <algorithm>

namespace engine {

void TouchTracker::startFrame() {
  std::erase_if(fingers_, [](const Finger& f) { return f.ended; });
  for (Finger& f : fingers_) f.beganThisFrame = false;
}

TouchTracker::Finger* TouchTracker::find(int source) {
  for (Finger& f : fingers_) {
    if (f.source == source) return &f;
  }
  return nullptr;
}

// Gives the lowest id not in use: with 1 and 3 taken it returns 2. An ended finger keeps its id
// until startFrame removes it.
int TouchTracker::freeFingerId() const {
  for (int id = 1;; ++id) {
    bool taken = std::any_of(fingers_.begin(), fingers_.end(),
                             [&](const Finger& f) { return f.fingerId == id; });
    if (!taken) return id;
  }
}

bool TouchTracker::begin(int source, Vec2 position, double now) {
  if (Finger* f = find(source)) {
    if (f->ended) return false;
    f->position = position;  // a second begin without an end: the finger just moved
    return true;
  }
  Finger f;
  f.source = source;
  f.fingerId = source == kMouseSource ? 0 : freeFingerId();
  f.position = f.framePosition = position;
  f.lastChange = now;
  fingers_.push_back(f);
  return true;
}

bool TouchTracker::move(int source, Vec2 position) {
  Finger* f = find(source);
  if (f && !f->ended) f->position = position;
  return true;
}

bool TouchTracker::end(int source, Vec2 position, bool cancelled) {
  Finger* f = find(source);
  if (!f || f->ended) return true;
  // Ending now would overwrite the Began phase before anyone saw it.
  if (f->beganThisFrame) return false;
  // A cancel keeps the last known position and ignores the one passed in.
  if (!cancelled) f->position = position;
  f->ended = true;
  f->cancelled = cancelled;
  return true;
}

std::vector<int> TouchTracker::activeSources() const {
  std::vector<int> out;
  for (const Finger& f : fingers_) {
    if (!f.ended) out.push_back(f.source);
  }
  return out;
}

Touch TouchTracker::publish(Finger& f, double now, int screenHeight) {
  Touch t;
  t.fingerId = f.fingerId;
  // Flips y to count from the bottom: with a height of 720, a y of 100 becomes 620. The delta
  // changes sign for the same reason.
  t.position = Vec2(f.position.x, static_cast<float>(screenHeight) - f.position.y);
  Vec2 moved = f.position - f.framePosition;
  t.deltaPosition = Vec2(moved.x, -moved.y);
  t.deltaTime = static_cast<float>(now - f.lastChange);
  if (f.beganThisFrame) {
    t.phase = TouchPhase::Began;
    t.deltaPosition = Vec2(0, 0);  // a slide within the landing frame is not a move yet
  } else if (f.ended) {
    t.phase = f.cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
  } else {
    t.phase = moved == Vec2(0, 0) ? TouchPhase::Stationary : TouchPhase::Moved;
  }
  // A resting finger keeps its old time, so deltaTime on the next change covers the whole rest.
  if (t.phase != TouchPhase::Stationary) f.lastChange = now;
  f.framePosition = f.position;
  return t;
}

void TouchTracker::finishFrame(double now, int screenHeight) {
  published_.clear();
  for (Finger& f : fingers_) published_.push_back(publish(f, now, screenHeight));
}

}  // namespace engine
