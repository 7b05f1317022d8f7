#include "adplacements/ad_panels.h"

#include <string>

#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_default.h"
#include "adplacements/set_kong_tou.h"
#include "adplacements/start_show_my_banner.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace placements {
namespace {

const Color kCard{0.07f, 0.08f, 0.11f, 1};
const Color kDim{0, 0, 0, 0.55f};
const Color kGold{1, 0.82f, 0.3f, 1};
const Color kSoft{0.82f, 0.86f, 0.92f, 1};
const Color kGreen{0.2f, 0.6f, 0.25f, 1};
const Color kOrange{0.85f, 0.55f, 0.1f, 1};
const Color kGrey{0.4f, 0.4f, 0.4f, 1};

// A box anchored at `anchor` of its parent: centre offset and size in canvas units.
struct Box {
  Vec2 anchor{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{100, 100};
};

GameObject* node(GameObject& parent, const std::string& name, const Box& box) {
  GameObject* go = parent.scene()->createObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  rt.anchorMin = rt.anchorMax = box.anchor;
  rt.anchoredPosition = box.offset;
  rt.sizeDelta = box.size;
  return go;
}

GameObject* plate(GameObject& parent, const std::string& name, const Box& box, const Color& c) {
  GameObject* go = node(parent, name, box);
  go->addComponent<engine::UIImage>()->color = c;
  return go;
}

// A full-parent dim layer that takes the taps meant for what lies under a prompt.
GameObject* dimmed(GameObject& parent, const std::string& name) {
  GameObject* go = parent.scene()->createObject(name, &parent);
  engine::RectTransform& rt = engine::RectTransform::of(*go);
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  go->addComponent<engine::UIImage>()->color = kDim;
  return go;
}

engine::UIText* label(GameObject& parent, const std::string& name, const std::string& text,
                      int fontSize, const Box& box, const Color& color = {1, 1, 1, 1}) {
  GameObject* go = node(parent, name, box);
  auto* t = go->addComponent<engine::UIText>();
  t->text = text;
  t->fontSize = fontSize;
  t->alignment = engine::TextAnchor::MiddleCenter;
  t->color = color;
  t->raycastTarget = false;
  return t;
}

GameObject* button(GameObject& parent, const std::string& name, const std::string& text,
                   const Box& box, GameObject& target, const char* method, const Color& color) {
  GameObject* go = plate(parent, name, box, color);
  go->addComponent<engine::UIButton>()->onClick.addBinding(&target, method);
  label(*go, name + "Text", text, 26, Box{{0.5f, 0.5f}, {0, 0}, box.size});
  return go;
}

// The airdrop offer: a card in the middle that leaves the edges, and so the stick and the fire
// buttons, to the player; its close button comes two seconds after it. First of its parent's
// children, so every panel opened over it draws on top.
void buildAirdropPanel(GameObject& parent, setKongTou& kongTou) {
  GameObject& k = kongTou.gameObject();
  GameObject* panel = plate(parent, "KongTouPanel", Box{{0.5f, 0.5f}, {0, 20}, {440, 280}}, kCard);
  panel->transform().setSiblingIndex(0);
  label(*panel, "Title", "空投补给", 40, Box{{0.5f, 1}, {0, -44}, {400, 56}}, kGold);
  label(*panel, "Offer", "观看视频，本局免费试用一把新枪", 24, Box{{0.5f, 1}, {0, -104}, {420, 40}},
        kSoft);
  GameObject* video = button(*panel, "KongTouVideo", "看视频试用",
                             Box{{0.5f, 0}, {0, 70}, {260, 64}}, k, "videoWithKongTou", kGreen);
  GameObject* icon =
      plate(*video, "VideoIcon", Box{{1, 1}, {-6, -6}, {44, 26}}, {0.85f, 0.2f, 0.2f, 1});
  label(*icon, "VideoIconText", "视频", 16, Box{{0.5f, 0.5f}, {0, 0}, {44, 26}});
  GameObject* close = button(*panel, "KongTouClose", "X", Box{{1, 1}, {-28, -28}, {44, 44}}, k,
                             "hideKongTouPanel", kGrey);
  close->setActive(false);
  panel->setActive(false);
  kongTou.m_objWithKongTou = panel;
  kongTou.m_objWithcloseKongTou = close;
  kongTou.m_objWithVideoImage = icon;
}

// A prompt's card: a little larger than the result panels (560 x 400), so the panel it opens
// over does not show around it.
GameObject* promptCard(GameObject& layer, const std::string& title, const std::string& body) {
  GameObject* card = plate(layer, "Card", Box{{0.5f, 0.5f}, {0, 0}, {600, 430}}, kCard);
  label(*card, "Title", title, 40, Box{{0.5f, 1}, {0, -70}, {540, 60}}, kGold);
  label(*card, "Body", body, 26, Box{{0.5f, 1}, {0, -175}, {540, 90}}, kSoft);
  return card;
}

// The rating prompt and its thanks, named as the rating reward looks them up under "Canvas".
void buildRatingPanels(GameObject& canvas, setKongTou& kongTou) {
  GameObject& k = kongTou.gameObject();
  GameObject* prompt = dimmed(canvas, "haoPing");
  GameObject* card =
      promptCard(*prompt, "喜欢这个游戏吗？", "去应用商店给个好评，\n即可永久获得新枪");
  button(*card, "GoRate", "去好评", Box{{0.28f, 0}, {0, 80}, {220, 64}}, k, "startHaoPing",
         kOrange);
  button(*card, "Later", "以后再说", Box{{0.72f, 0}, {0, 80}, {220, 64}}, k, "hideHaopingPanel",
         kGrey);
  prompt->setActive(false);
  kongTou.m_PanelHaoPing = prompt;

  GameObject* thanks = dimmed(canvas, "haoPingCallBack");
  GameObject* thanksCard = promptCard(*thanks, "感谢您的好评！", "新枪已永久解锁");
  button(*thanksCard, "Ok", "好的", Box{{0.5f, 0}, {0, 80}, {220, 64}}, k, "hidehaoPingCallBackTip",
         kOrange);
  thanks->setActive(false);
  kongTou.m_PanelHaoPingCallBack = thanks;
}

// A placeholder the plugin's native ad covers: layout only, so nothing shows when no ad comes,
// and taps pass through it.
GameObject* adSlot(GameObject& parent, const std::string& name, const Box& box) {
  return node(parent, name, box);
}

NativeAdCtl* nativeWidget(GameObject& slot, MyAdID id, const std::string& sceneName) {
  auto* ctl = slot.addComponent<NativeAdCtl>();
  ctl->m_AdID = id;
  ctl->m_AdImage = &slot;
  ctl->m_SceneName = sceneName;
  return ctl;
}

}  // namespace

void buildBattleAdPanels(GameObject& canvas, GameObject& safeArea, setKongTou& kongTou,
                         GameObject* controller) {
  kongTou.m_curController = controller;
  buildAirdropPanel(safeArea, kongTou);
  buildRatingPanels(canvas, kongTou);
}

NativeAdCtl* buildBattleNative(GameObject& safeArea) {
  GameObject* slot = adSlot(
      safeArea, "GameNative",
      Box{{0, 1}, {20 + kBattleNativeWidth / 2, -170}, {kBattleNativeWidth, kBattleNativeHeight}});
  // Refreshed like the plugin says, and closed and reopened by the HUD around its panels.
  NativeAdCtl* ctl = nativeWidget(*slot, MyAdID::Native_200, "GamePlay");
  ctl->bRepeatShow = true;
  return ctl;
}

void buildBannerWidget(engine::Scene& scene) {
  scene.createObject("BannerAd")->addComponent<startShowMyBanner>();
}

NativeAdCtl* buildMenuNative(GameObject& slot) {
  return nativeWidget(slot, MyAdID::Native_201, "MainMenu");
}

void wireGunScreenInterstitial(GameObject& gunsButton) {
  auto* button = gunsButton.getComponent<engine::UIButton>();
  if (!button) {
    engine::log("fff 枪械按钮不是按钮，枪械界面插屏不接");
    return;
  }
  GameObject* holder = gunsButton.scene()->createObject("GunScreenAd");
  // Switched off: it only answers the button (messages reach disabled components too), so the
  // panel's age notice and copyright work never run on the menu.
  holder->addComponent<setDefault>()->setEnabled(false);
  button->onClick.addBinding(holder, "showInterShop");
}

}  // namespace placements
