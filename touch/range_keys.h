// Desktop keys for the rifle rig's touch zones, so a keyboard plays through what a finger
// touches: the arrow keys (or W A S D) drag a finger across the look area, Z and the right
// mouse button tap the zoom button, the wheel steps the scope's zoom, Escape pauses and
// resumes. (Fire, breath, reload and the rifle change are images that the touch kit's desktop
// controls press.)
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/input/input_event.h"

namespace touch {

class FPSInputController;
class GunHanddle;
class RangeHud;

class RangeKeys : public engine::Component {
 public:
  // Finger ids of its own touches, far from the ids windows and other tools hand out.
  static constexpr int kLookFingerA = -3000000;
  static constexpr int kLookFingerB = -3000001;
  static constexpr int kZoomFinger = -3000002;

  engine::Ref<FPSInputController> controls;
  engine::Ref<RangeHud> hud;
  engine::Ref<GunHanddle> guns;  // the mouse wheel steps the scope's zoom
  std::vector<std::string> leftKeys{"a", "left"};
  std::vector<std::string> rightKeys{"d", "right"};
  std::vector<std::string> upKeys{"w", "up"};
  std::vector<std::string> downKeys{"s", "down"};
  float lookPixelsPerSecond = 300;  // how fast the finger slides
  std::string zoomKey = "z";
  int zoomMouseButton = 1;
  std::string pauseKey = "escape";

  // Where the finger lands (window pixels from the top left): the middle of the look area's
  // part of the screen.
  engine::Vec2 lookHome() const;

  void update() override;
  void onDisable() override;

 private:
  void look(float dt);
  void lift();
  void tapZoom();
  void push(engine::InputEventType type, int finger, const engine::Vec2& at);

  bool down_ = false;
  bool useB_ = false;  // which of the two look fingers is down
  engine::Vec2 at_{0, 0};
  int zoomPhase_ = 0;  // 1: landed on the zoom button, lifts next frame
  engine::Vec2 zoomAt_{0, 0};
};

}  // namespace touch
