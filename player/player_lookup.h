// The one way the camera and the stick listener reach the player object they were given.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/object.h"

namespace player_lookup {

// The player object, or null with one warning naming `who`.
inline engine::GameObject* require(const engine::Ref<engine::GameObject>& playerObj,
                                   const char* who) {
  engine::GameObject* player = playerObj.get();
  if (!player) engine::logWarning(std::string(who) + ": no player object");
  return player;
}

}  // namespace player_lookup
