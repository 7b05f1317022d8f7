/*
 * Turns a touch, or the desktop push while no finger holds the stick, into one pair of axes and
 * sends it on as events and field writes. update() lets trackFinger() settle axis_ and held_,
 * compares held_ with its earlier value to choose the events, then writes the bindings. A push
 * lasts until it is replaced, but extra look is cleared after each write, so it must be added
 * before update() runs in the frame. Positions count from the bottom left, and draw() flips them.
 */
#include "platform/touchkit/joystick.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/touchkit/joystick_signals.h"
#include "platform/touchkit/kit_textures.h"

namespace engine {

namespace {

enum Phase { kStart, kMove, kEnd };

bool finished(TouchPhase phase) {
  return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

Vec2 Joystick::centre() const {
  Vec2 at;
  float scale = 1;
  return placedAt(at, scale) ? at : anchorPoint();
}

float Joystick::travelPixels() const {
  Vec2 at;
  float scale = 1;
  // Half the base's diameter in screen pixels: a diameter of 200 at scale 1.5 gives a travel of
  // 150.
  if (placedAt(at, scale)) return placement->diameter * 0.5f * scale;
  return radius * static_cast<float>(Screen::height());
}

void Joystick::setPush(const Vec2& axis) {
  push_ = glm::clamp(axis, Vec2(-1), Vec2(1));
}

Rect Joystick::screenRect() const {
  const Vec2 c = centre();
  const float reach = travelPixels() * zoneScale;
  return {c.x - reach, c.y - reach, 2 * reach, 2 * reach};
}

void Joystick::draw(DrawList2D& out) const {
  const float h = static_cast<float>(Screen::height());
  const Vec2 c = centre();
  const float travel = travelPixels();
  // The draw list counts y from the top, so the upper edge is h - (c.y + travel): height 600,
  // centre 100 and travel 60 give 440.
  out.addRect({c.x - travel, h - c.y - travel, 2 * travel, 2 * travel}, baseColor, baseTexture);
  const Vec2 knob = c + axis_ * travel;
  const float r = travel * knobScale;
  out.addRect({knob.x - r, h - knob.y - r, 2 * r, 2 * r}, knobColor, knobTexture);
}

void Joystick::awake() {
  if (!baseTexture) baseTexture = makeDiscTexture(128, {0.2f, 0.2f, 0.2f, 0.6f}, {1, 1, 1, 1});
  if (!knobTexture) knobTexture = makeDiscTexture(64, {0.9f, 0.9f, 0.9f, 1}, {1, 1, 1, 1}, 0.2f);
}

void Joystick::update() {
  const bool wasHeld = held_;
  trackFinger();
  // The first held frame raises both start and move; the frame that lets go raises end alone.
  if (held_ && !wasHeld) raise(kStart);
  if (held_) raise(kMove);
  if (!held_ && wasHeld) raise(kEnd);
  writeBindings();
}

void Joystick::onDisable() {
  // A hidden stick lets go, so whatever it drove stops with it.
  if (held_) {
    // Let go before the event, so a handler that reads the stick finds it at rest.
    release();
    raise(kEnd);
  }
  // Dropped before the write: with axis_ at zero too, Position and Rate bindings both get 0.
  look_ = {0, 0};
  writeBindings();
  GUIElement::onDisable();
}

void Joystick::trackFinger() {
  const std::vector<Touch>& touches = Input::touches();
  if (finger_) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == *finger_; });
    if (it == touches.end() || finished(it->phase)) {
      // Goes on to the search below: a finger that began this frame, or the push, can take over at
      // once, and held_ then stays true with no end or start between them.
      finger_.reset();
    } else {
      setKnob(it->position - centre());
      held_ = true;
      return;
    }
  }
  const float zone = travelPixels() * zoneScale;
  for (const Touch& t : touches) {
    // Only a touch that begins in the zone takes the stick; one that slides in from outside is
    // ignored.
    if (t.phase == TouchPhase::Began && distance(Vec3(t.position, 0), Vec3(centre(), 0)) <= zone) {
      finger_ = t.fingerId;
      setKnob(t.position - centre());
      held_ = true;
      return;
    }
  }
  if (push_ != Vec2(0, 0)) {
    axis_ = {push_.x, std::max(push_.y, -backwardReach)};
    held_ = true;
    return;
  }
  release();
}

void Joystick::setKnob(const Vec2& offset) {
  const float travel = travelPixels();
  Vec2 a = travel > 0 ? offset / travel : Vec2(0, 0);
  const float length = glm::length(a);
  // Brings an offset beyond the travel back to the circle and keeps its direction: (3, 4) becomes
  // (0.6, 0.8). The backward limit comes after, so with a backwardReach of 0.5, (0.6, -0.8) ends
  // as (0.6, -0.5).
  if (length > 1) a /= length;
  a.y = std::max(a.y, -backwardReach);
  axis_ = a;
}

void Joystick::release() {
  held_ = false;
  finger_.reset();
  axis_ = {0, 0};
}

void Joystick::raise(int phase) const {
  JoystickMove move{gameObject().name(), axis_};
  if (phase == kStart) JoystickSignals::moveStart().raise(move);
  if (phase == kMove) JoystickSignals::move().raise(move);
  if (phase == kEnd) JoystickSignals::moveEnd().raise({gameObject().name(), {0, 0}});
}

void Joystick::writeBindings() {
  const float dt = Time::unscaledDeltaTime();
  for (const StickBinding& b : bindings) {
    const int i = b.axis == 0 ? 0 : 1;
    const float a = axis_[i];
    float value = 0;
    if (b.kind == StickBinding::Kind::Position) {
      // With fullAt 0.5 and scale 4, an axis of 0.25 gives 2 and an axis of 0.8 gives the full 4;
      // a fullAt of 0 or less gives 0 instead of dividing.
      value = b.fullAt > 0 ? std::clamp(a / b.fullAt, -1.0f, 1.0f) * b.scale : 0.0f;
    } else {
      // The axis is a speed and needs the frame time; look_ is already this frame's motion, so it
      // is added without dt or the binding's scale.
      value = a * b.scale * dt + look_[i];
    }
    writeField(b, value);
  }
  look_ = {0, 0};
}

void Joystick::writeField(const StickBinding& binding, float value) const {
  GameObject* target = binding.target.get();
  if (target) {
    for (const auto& c : target->components()) {
      if (float* field = c->findField(binding.field)) {
        *field = value;
        return;
      }
    }
  }
  // One flag for all sticks and bindings, so a missing target or field is logged once per process,
  // not every frame.
  static bool warned = false;
  if (!warned) {
    warned = true;
    logWarning(str("Joystick ", gameObject().name(), ": nothing to drive for field \"",
                   binding.field.text(), "\""));
  }
}

}  // namespace engine
