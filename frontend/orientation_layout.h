// Places a retained-UI box one way on a landscape screen and another on a portrait one, so a
// menu page uses the room either shape gives; it follows the screen when its shape changes.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"

struct UiPlacement {
  engine::Vec2 anchor{0.5f, 0.5f};  // 0..1 of the parent, from its bottom left
  engine::Vec2 offset{0, 0};        // canvas units from the anchor to the box's centre, y up
  engine::Vec2 size{100, 100};      // canvas units
  float scale = 1;                  // of the box and everything in it, about its centre
};

class OrientationLayout : public engine::Component {
 public:
  UiPlacement landscape, portrait;

  void start() override { apply(); }
  void update() override;

  static bool portraitScreen();
  void apply();

 private:
  int appliedFor_ = -1;  // 0 landscape, 1 portrait
};

// Sets a box's anchors, offset, size and scale.
void placeBox(engine::GameObject& object, const UiPlacement& placement);
