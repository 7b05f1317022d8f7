// A drink in the level: used by a thirsty player it lowers thirst and gives a little health.
// With the player's thirst switched off (the default) it only sounds "full".
#pragma once

#include "platform/core/component.h"
#include "world/player_link.h"

namespace engine {
class AudioClip;
}

class DrinkPickup : public engine::Component {
 public:
  int thirstToRemove = 15;
  int healthToRestore = 5;
  bool removeOnUse = true;
  engine::AudioClip* pickupSound = nullptr;
  engine::AudioClip* fullSound = nullptr;

  void awake() override;
  void PickUpItem();

  static void describe(engine::Methods<DrinkPickup>& m);

 private:
  PlayerLink player_;
};
