// The ad panels and widgets as object trees: the battle's airdrop and rating panels with its
// native ad, and the menu's native ad and banner.
#pragma once

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

class NativeAdCtl;
class setKongTou;

namespace placements {

// The battle's placeholder of its native ad, in canvas units of the battle canvas (1024 x 728,
// scaled by the shorter side): left of centre under the top row, clear of the stick below it.
inline constexpr float kBattleNativeWidth = 220;
inline constexpr float kBattleNativeHeight = 96;

// Fills in `kongTou`'s panels: the airdrop offer first in `safeArea`, under every panel of the
// HUD (pause included, which may open while the offer is up); the rating prompt "haoPing" and
// its thanks "haoPingCallBack" last in the battle's `canvas`, over the result panel they open
// with. `controller` is the mission controller's object.
void buildBattleAdPanels(engine::GameObject& canvas, engine::GameObject& safeArea,
                         setKongTou& kongTou, engine::GameObject* controller);
// The battle's native-ad widget over its placeholder under `safeArea`.
NativeAdCtl* buildBattleNative(engine::GameObject& safeArea);
// The bottom banner while the scene runs: an object of its own, so hiding a page keeps it.
void buildBannerWidget(engine::Scene& scene);
// The menu's native ad over `slot`, a placeholder box the menu lays out on its page (so it comes
// and goes with the page): layout only, nothing shows when no ad comes.
NativeAdCtl* buildMenuNative(engine::GameObject& slot);
// A tap on the menu's gun-screen button also asks for the gun screen's interstitial, through
// the compliance panel's handler (the rest of that panel is not on the menu, so it stays off).
void wireGunScreenInterstitial(engine::GameObject& gunsButton);

}  // namespace placements
