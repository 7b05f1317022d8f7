// Every key of the preferences store, spelled exactly as stored progress expects them.
#pragma once

#include <string>

namespace keys {

// Settings switches: 1 = on (or high quality), 2 = off (or low), 0 = not yet initialised.
inline constexpr const char* kSoundFx = "soundfx";
inline constexpr const char* kMusic = "music";
inline constexpr const char* kMinimap = "minimap";
inline constexpr const char* kQuality = "Quality";

// Progress.
inline constexpr const char* kCurrentLevel = "currentLevel";  // 1..20 within the campaign
inline constexpr const char* kSelectedGun = "selectedGun";    // 1..4
inline constexpr const char* kCash = "Cash";
inline constexpr const char* kKillEnemies = "KillEnemies";
inline constexpr const char* kCurrentMap = "currentMap";
inline constexpr const char* kLevel2Unlock = "level2Unlock";
inline constexpr const char* kLevel3Unlock = "level3Unlock";
inline constexpr const char* kNoAds = "NoAds";
inline constexpr const char* kAdsCounter = "AdsCounter";  // cycles 1, 2, 0

// Revive hand-over between two loads of the battle scene.
inline constexpr const char* kRelivePlayerOk = "RelivePlayerOk";
inline constexpr const char* kRecivesPlayerKillNum = "RecivesPlayerKillNum";
inline constexpr const char* kShowAd = "ShowAd";

// The scoped-rifle rig.
inline constexpr const char* kEarnings = "Earnings";
inline constexpr const char* kLastLevel = "LastLevel";
inline constexpr const char* kAdFree = "AdFree";
inline constexpr const char* kFx = "FX";
inline constexpr const char* kMusicPlayer = "Music";  // capital M: not the same key as "music"
inline constexpr const char* kGun = "Gun";

// Touch-control usage flags.
inline constexpr const char* kShoot = "Shoot";
inline constexpr const char* kAim = "Aim";
inline constexpr const char* kZoom = "Zoom";

// Ad layer.
inline constexpr const char* kIsCanShow = "isCanShow";
inline constexpr const char* kHaveClickHaoPing = "HaveClickHaoPing";
inline constexpr const char* kCheckFirstInGame = "CheckFirstInGame";
inline constexpr const char* kReportIntoGameTimesPrefix = "ReportIntoGameTimes";

// Kept by Prefs; nothing in the game reads them.
inline constexpr const char* kIsFirstGame = "IsFirstGame";
inline constexpr const char* kHasWeaponNumberPrefix = "HasWeaponNumber";
inline constexpr const char* kSelectedWeapon = "SelectedWeapon";

// Named by the ad layer's key holder; never read or written.
inline constexpr const char* kLevel = "Level";
inline constexpr const char* kDoubleCoinDNATime = "DoubleCoinDNATime";
inline constexpr const char* kHPLastSecond = "m_HPLastSecond";
inline constexpr const char* kEnergyLastSecond = "m_EnergyLastSecond";
inline constexpr const char* kLastStoreHPTime = "m_LastStoreHPTime";
inline constexpr const char* kLastStoreEnergyTime = "m_LastStoreEnergyTime";

// "campaign1Completed" .. "campaign8Completed": highest unlocked level of campaign n.
std::string campaignCompleted(int campaign);
// "gun1Unlock" .. "gun4Unlock": 1 = gun n owned.
std::string gunUnlock(int gun);
// "HasWeaponNumber" followed by the weapon number.
std::string hasWeaponNumber(int weapon);
// "ReportIntoGameTimes" followed by the app's package identifier.
std::string reportIntoGameTimes(const std::string& appId);

}  // namespace keys
