// The health pack: full health when the player walks in or accepts the offer panel.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class FPSPlayer;

class GetHealth : public engine::Component {
 public:
  engine::Ref<FPSPlayer> player;
  engine::Ref<engine::GameObject> health;    // the visible pack, tagged "Health"
  engine::Ref<engine::GameObject> healthUI;  // the offer panel

  void onTriggerEnter(engine::Collider& other) override;
  void GetHealthBtn() { CureHealth(); }
  void CureHealth();
  void CloseUI();

  static void describe(engine::Methods<GetHealth>& m);

 private:
  void hidePack();
  static void healToFull(FPSPlayer& p);
};
