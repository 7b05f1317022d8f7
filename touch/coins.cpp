/*
 * Copies the stored earnings into `earning` each frame; a stored zero is replaced by the first
 * amount at start, which the next update() picks up.
 */
#include "touch/coins.h"

#include "game/stored_keys.h"
#include "platform/prefs/player_prefs.h"

using engine::PlayerPrefs;

namespace touch {

void Coins::start() {
  const int stored = PlayerPrefs::getInt(keys::kEarnings);
  if (stored == 0) {
    PlayerPrefs::setInt(keys::kEarnings, kFirstEarnings);
  } else {
    earning = stored;
  }
}

void Coins::update() {
  earning = PlayerPrefs::getInt(keys::kEarnings);
}

}  // namespace touch
