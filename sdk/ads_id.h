// The SDK's named request codes (texts sent as the plugin's first argument).
#pragma once

// Names the request codes as compile-time text, in two structs without state. The codes in both
// are distinct, so a new one should avoid the numbers of either struct. They are const char
// pointers: compare them through std::string or std::string_view, since == between two of them
// compares addresses.
struct ADsID {
  static constexpr const char* kefu = "100";
  static constexpr const char* DontOpen = "暂不开放";  // a text for the player, not a code
  static constexpr const char* KaiPing = "103";        // open-screen (splash) ad
  static constexpr const char* InformationBoard = "132";
  static constexpr const char* GoToSetting = "119";
  static constexpr const char* GoToAchievement = "118";
  static constexpr const char* GoToMusic = "120";
  static constexpr const char* GoToShop = "121";
  static constexpr const char* GoToGameSetting = "122";
  static constexpr const char* GoToMission = "123";
  static constexpr const char* GoToDot = "124";
  static constexpr const char* GoToWeapons = "125";
  // The top banner's number appears again as the integer 104 in BaseAdsShown::ShowABanner, which
  // looks up the ad configuration by it; change both together.
  static constexpr const char* OpenBannerTop = "104";
  // The bottom counterpart, repeated there as 126; it does not follow 104 in sequence.
  static constexpr const char* OpenBannerBottom = "126";
  // There is one close code for the two banner codes, so it does not say which edge is meant.
  static constexpr const char* CloseBanner = "112";
  static constexpr const char* InsertAD_01 = "106";  // the periodic interstitial
  static constexpr const char* Vd_CallTank = "57";
  static constexpr const char* Vd_InfinityHP = "58";
  static constexpr const char* Vd_InfinityEnergy = "59";
  static constexpr const char* Vd_WeaponPack = "60";
  static constexpr const char* Vd_ClothesPack = "61";
  static constexpr const char* Vd_CarPack = "62";
  static constexpr const char* Vd_RangdomAmmo = "63";
  static constexpr const char* Vd_DoubleQwestReward = "64";
  static constexpr const char* InsertAd_Weapon = "160";
  static constexpr const char* InsertAd_Clothes = "161";
  static constexpr const char* InsertAd_Car = "162";
  static constexpr const char* InsertAd_FinishQwest = "163";
  static constexpr const char* InsertAd_Dialog = "164";
  static constexpr const char* InsertVd_FinishQwest = "165";
  static constexpr const char* NativeAd_Game = "200";
  static constexpr const char* NativeAd_Weapon = "201";
  static constexpr const char* NativeAd_Clothes = "202";
  static constexpr const char* NativeAd_Car = "203";
  static constexpr const char* initAndroid = "800";
};

// Other request codes the SDK sends.
struct SdkCodes {
  static constexpr const char* GameStarted = "500";  // the start handshake is done
  static constexpr const char* CloseNative = "906";
  static constexpr const char* OpenPrivacy = "911";
  static constexpr const char* MoreGames = "902";
  static constexpr const char* ShowAgeNotice = "904";
  static constexpr const char* HideAgeNotice = "905";
  static constexpr const char* RatingPage = "907";
  // Follows 800, which is initAndroid in ADsID, so the 80x numbers are spread over both structs.
  static constexpr const char* StartOk = "801";
  static constexpr const char* StartFailed = "802";
};
