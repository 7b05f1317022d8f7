// Hands every touch to scene objects by message name: to its own object when the touch is on
// the object's screen image, to its own object always, and to the object the touch's ray hits.
#pragma once

#include "platform/core/component.h"
#include "platform/input/input.h"
#include "platform/physics/raycast_hit.h"
#include "platform/render/ray.h"

namespace touch {

class TouchLogic : public engine::Component {
 public:
  static int currTouch;  // index of the touch being handed out
  engine::Ray ray;       // the last touch's ray
  engine::RaycastHit rayHitInfo;
  int touch2Watch = 64;  // kept for scene data

  // The three message names of a phase (image, anywhere, 3D); null names for a cancelled
  // touch, which sends nothing.
  struct PhaseMessages {
    const char* onImage;
    const char* anywhere;
    const char* hit3D;
  };
  static PhaseMessages messagesFor(engine::TouchPhase phase);

  void fixedUpdate() override;

  static void resetStatics() { currTouch = 0; }

 private:
  bool warnedCamera_ = false;
};

}  // namespace touch
