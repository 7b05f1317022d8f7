/*
 * Builds key names by joining fixed text with a plain unpadded number or an identifier:
 * gunUnlock(2) gives "gun2Unlock". Changing a piece would orphan values already stored.
 */
#include "game/stored_keys.h"

namespace keys {

std::string campaignCompleted(int campaign) {
  return "campaign" + std::to_string(campaign) + "Completed";
}
std::string gunUnlock(int gun) {
  return "gun" + std::to_string(gun) + "Unlock";
}
std::string hasWeaponNumber(int weapon) {
  return std::string(kHasWeaponNumberPrefix) + std::to_string(weapon);
}
std::string reportIntoGameTimes(const std::string& appId) {
  return std::string(kReportIntoGameTimesPrefix) + appId;
}

}  // namespace keys
