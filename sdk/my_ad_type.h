// The kind of an ad unit.
#pragma once

enum class MyADType {
  None = -1,
  InsertAd = 0,  // interstitial
  InsertVd = 1,  // interstitial video
  Video = 2,     // reward video
  NativeAd = 3,
  TopBanner = 4,
  BottomBanner = 5,
};
