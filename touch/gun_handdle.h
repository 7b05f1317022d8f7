// The scoped-rifle rig's rifle rack: up to eight rifles, one selected from the stored "Gun",
// and the calls the touch controls make on the rifle in hand.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

namespace touch {

class Gun;

class GunHanddle : public engine::Component {
 public:
  static constexpr int kMaxGuns = 8;

  std::vector<engine::Ref<Gun>> Guns;  // the first eight are used
  int GunIndex = 0;
  engine::Ref<Gun> CurrentGun;  // null until one is selected

  static void describe(engine::Methods<GunHanddle>& m);

  void Shoot();
  void Zoom();
  // The next zoom step when delta >= 1, else the previous one; within the list.
  void ZoomAdjust(float delta);
  void Reload();
  void SwitchGun(int index);
  void SwitchGun();  // the next one, back to the first after the last
  void HoldBreath(float noiseMult);
  // Turns every renderer below the object on or off.
  static void Hide(engine::GameObject* object, bool show);

  void start() override;

 private:
  int usable() const;
  void hideAll();
  void select(int index);
};

}  // namespace touch
