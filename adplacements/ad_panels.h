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

// Fills in `kongTou`'s panels, built as the last children of the battle's `canvas` so they
// draw over the HUD's panels: the airdrop offer, the rating prompt "haoPing" and its thanks
// "haoPingCallBack". `controller` is the mission controller's object.
void buildBattleAdPanels(engine::GameObject& canvas, setKongTou& kongTou,
                         engine::GameObject* controller);
// The battle's native-ad widget over its placeholder under `safeArea`.
NativeAdCtl* buildBattleNative(engine::GameObject& safeArea);
// The bottom banner while the scene runs: an object of its own, so hiding a page keeps it.
void buildBannerWidget(engine::Scene& scene);
// The menu page's native ad, on `page`: it comes and goes with the page.
NativeAdCtl* buildMenuNative(engine::GameObject& page);

}  // namespace placements
