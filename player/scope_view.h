// On a scoped weapon: while its sights are up the player looks through the scope. The weapon
// camera stops drawing the held weapon (the scope's end would fill the view) and a scope
// picture, with dark bars at the sides, covers the screen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class Ironsights;
class WeaponBehavior;

class ScopeView : public engine::Component {
 public:
  // Its children carry GUITextures: "Lens" (square, centred) and "LeftBar", "RightBar".
  engine::Ref<engine::GameObject> scopeOverlay;

  void start() override;
  void lateUpdate() override;
  void onDisable() override;

  bool lookingThrough() const { return shown_; }

 private:
  void show(bool on);
  void layout();

  engine::Ref<Ironsights> sights_;
  bool shown_ = false;
};
