// The shop's gun stand: the gun whose display object is shown turns slowly in the band of the
// screen between the shop's top bar and its buttons, framed to fit whatever the screen's shape.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"

namespace engine {
class Camera;
class Canvas;
class GameObject;
}  // namespace engine

class GunTurntable : public engine::Component {
 public:
  float degreesPerSecond = 35;  // unscaled time: the stand turns whatever the time scale
  // The shop's display object of each gun (MenuController1::waponsList) and the model each one
  // shows: a model is shown while its display object is.
  std::vector<engine::Ref<engine::GameObject>> cards, models;
  engine::Ref<engine::Camera> camera;
  engine::Ref<engine::Canvas> canvas;  // the shop's canvas, whose units the band is given in
  float bandTop = 100;                 // canvas units kept clear at the top of the screen
  float bandBottom = 220;              // and at the bottom
  float bandSides = 0;                 // and along each side, where the paging arrows are
  // Per model: metres that must fit across the band (the widest the model gets as it turns)
  // and up it; a model without an entry uses the last one, or 1 x 1.
  std::vector<engine::Vec2> fits;

  void update() override;
  void lateUpdate() override;

  // The camera's distance that shows the whole of a model of this fit in a band of this
  // aspect (width / height), its near side included as it turns towards the camera.
  float distanceFor(const engine::Vec2& fit, float aspect) const;

 private:
  engine::Vec2 shownFit() const;
};
