// What eating and drinking share: a need of the player (hunger or thirst) lowered by an item,
// with a little health; used by FoodPickup and DrinkPickup.
#pragma once

#include "world/player_link.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

class FPSPlayer;

struct Consumable {
  float FPSPlayer::*points;          // hungerPoints or thirstPoints
  bool FPSPlayer::*inUse;            // usePlayerHunger or usePlayerThirst
  void (FPSPlayer::*update)(float);  // UpdateHunger or UpdateThirst
  int toRemove;                      // need points taken away (never below 0)
  int healthToRestore;               // health given (never past the maximum, never negative)
  bool removeOnUse;
  engine::AudioClip* pickupSound;
  engine::AudioClip* fullSound;

  // Eats or drinks `item`: lowers the need, heals, sounds and goes; or only sounds "full" when
  // the player has no such need (or the need is switched off).
  void use(PlayerLink& player, engine::GameObject& item, const char* who) const;
};
