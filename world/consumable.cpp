#include "world/consumable.h"

#include "platform/core/engine.h"
#include "player/fps_player.h"
#include "world/prop_sound.h"

void Consumable::use(PlayerLink& player, engine::GameObject& item, const char* who) const {
  if (!player.resolve(who)) return;
  FPSPlayer* p = player.vitals();
  if (!p) return;
  const engine::Vec3 at = item.transform().position();
  const float need = p->*points;
  if (need <= 0 || !(p->*inUse)) {
    prop_sound::playAt(fullSound, at);
    return;
  }
  const float removed =
      need - static_cast<float>(toRemove) > 0 ? static_cast<float>(toRemove) : need;
  (p->*update)(-removed);
  const float heal = static_cast<float>(healthToRestore);
  const float room = p->maximumHitPoints - p->hitPoints;
  const float amount = p->hitPoints + heal < p->maximumHitPoints ? heal : room;
  // The player's heal caps at the maximum, so health above it (set by another part) would be
  // cut down by even a heal of 0: only a real heal is asked for.
  if (amount > 0) p->HealPlayer(amount);
  prop_sound::playAt(pickupSound, at);
  if (removeOnUse) engine::destroy(&item);
}
