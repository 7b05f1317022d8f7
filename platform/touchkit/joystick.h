// An on-screen stick drawn over the game: a finger (or the mouse) that lands in its zone drags the
// knob; while held it raises move start, move (once a frame) and move end with its axes, and it
// drives the fields it is bound to (walking and turning a rig). Its name is the name the events
// carry. Placed by a TouchLayout (set `placement`: the base's diameter in reference units, the
// touch zone zoneScale times that), it keeps its proportion to the screen at every size and
// orientation; without a placement the object's position (x, y as screen fractions) is its
// centre and `radius` a fraction of the screen height.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/name.h"
#include "platform/core/object.h"
#include "platform/gui/gui_element.h"
#include "platform/render/texture.h"
#include "platform/touchkit/touch_control.h"

namespace engine {

class GameObject;

// One field the stick writes every frame, on the first component of `target` that has it.
struct StickBinding {
  enum class Kind {
    Position,  // value = clamp(axis / fullAt, -1, 1) * scale; 0 while the stick is at rest
    Rate,      // value = axis * scale * frame seconds + the extra look of the frame
  };
  Ref<GameObject> target;
  Name field;
  int axis = 1;  // 0 horizontal, 1 vertical
  Kind kind = Kind::Position;
  float scale = 1;
  float fullAt = 1;  // Position: reach (0..1] that already gives the full value
};

class Joystick : public GUIElement, public TouchControl {
 public:
  // Before the game's own updates, so they see this frame's stick.
  static constexpr int kExecutionOrder = -200;

  float radius = 0.12f;     // knob travel, a fraction of the screen height
  float zoneScale = 1.7f;   // a touch that begins within radius x this of the centre takes it
  float knobScale = 0.45f;  // knob radius / travel
  // How far back the knob may go (0..1); a stick that walks forwards only can limit it.
  float backwardReach = 1;
  TexturePtr baseTexture;  // null: a plain disc made by the kit
  TexturePtr knobTexture;
  Color baseColor{1, 1, 1, 0.35f};
  Color knobColor{1, 1, 1, 0.7f};
  std::vector<StickBinding> bindings;

  // The knob: x right, y forward, within the unit circle (and the backward reach).
  Vec2 axis() const { return axis_; }
  bool held() const { return held_; }
  std::optional<int> fingerId() const { return finger_; }
  // Centre and travel in screen pixels from the bottom left.
  Vec2 centre() const;
  float travelPixels() const;

  // Desktop push: the stick acts as if pushed to `axis` (clamped per axis to -1..1) while no
  // finger holds it; (0, 0) lets it go.
  void setPush(const Vec2& axis);
  Vec2 push() const { return push_; }
  // Extra turn for this frame only (mouse motion), added to the Rate bindings of each axis.
  void addLook(const Vec2& delta) { look_ += delta; }

  Rect screenRect() const override;
  void draw(DrawList2D& out) const override;
  float reach() const override { return zoneScale; }

  void awake() override;
  void update() override;
  void onDisable() override;

 protected:
  const Component& self() const override { return *this; }

 private:
  void trackFinger();
  void setKnob(const Vec2& offset);
  void release();
  void raise(int phase) const;
  void writeBindings();
  void writeField(const StickBinding& binding, float value) const;

  Vec2 axis_{0, 0};
  Vec2 push_{0, 0};
  Vec2 look_{0, 0};
  std::optional<int> finger_;
  bool held_ = false;
};

}  // namespace engine
