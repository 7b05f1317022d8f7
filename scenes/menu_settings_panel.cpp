// The settings panel of the main menu: four switches in a window that grows in and shrinks away.
#include <memory>

#include "frontend/campaign_animations.h"
#include "frontend/menu_controller1.h"
#include "frontend/remove_setting.h"
#include "frontend/setting_switch.h"
#include "frontend/shown_while_in_view.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_image.h"
#include "platform/gui/ui_text.h"
#include "scenes/menu_art.h"
#include "scenes/menu_scenes.h"
#include "scenes/menu_ui.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::CurveProperty;
using engine::GameObject;
using engine::Vec2;
using scenes::menu_art::Icon;
using namespace scenes::menu_ui;

namespace scenes::menu {
namespace {

// Gives X and Y the same curve so the panel scales evenly. ClampForever holds the last key once
// the clip has run out, so an opened panel stays at 1 and a closed one at 0.
std::shared_ptr<const AnimationClip> scaleClip(const char* name, AnimationCurve curve) {
  auto clip = std::make_shared<AnimationClip>(name, engine::WrapMode::ClampForever);
  clip->setCurve("", CurveProperty::ScaleX, curve);
  clip->setCurve("", CurveProperty::ScaleY, curve);
  return clip;
}

// Closed (nothing to see), growing in with a small overshoot, shrinking away.
std::shared_ptr<engine::AnimatorController> settingsMotion() {
  auto c = std::make_shared<engine::AnimatorController>();
  // As the default state, it keeps the freshly built panel at scale 0 until another state is
  // played. No transitions are added here, so the state names are the handles for switching and
  // must keep their exact spelling.
  c->addState("SettingIdle",
              scaleClip("SettingIdle", AnimationCurve::constant({{0, 0}, {0.1f, 0}})), 1, false);
  // Passes full size at 0.2 s with 1.05, then settles back to 1 at 0.3 s.
  c->addState("SettingIncomeAnimation",
              scaleClip("SettingIncomeAnimation",
                        AnimationCurve::smooth({{0, 0}, {0.2f, 1.05f}, {0.3f, 1}})),
              1, false);
  c->addState("SettingOutGoingnimation",
              scaleClip("SettingOutGoingnimation", AnimationCurve::easeInOut(0, 1, 0.2f, 0)), 1,
              false);
  c->baseLayer().defaultState = "SettingIdle";
  return c;
}

// The holder string is also the prefix for the other object names: "MusicSwitch" gives
// "MusicSwitchButton", "MusicSwitchIcon" and "MusicSwitchLabel".
struct SwitchLook {
  const char* holder;
  const char* label;
  Icon on, off;
};

// Puts the switch component on a holder under the panel, while its button and label go in the
// window. Switch must have btnClick and image members. The component is returned because the
// picture fields differ between switch types and are left to the caller.
template <class Switch>
Switch* addSwitch(GameObject& panel, GameObject& window, const SwitchLook& look, float x,
                  engine::AudioClip* click) {
  GameObject* holder = panel.scene()->createObject(look.holder, &panel);
  auto* sw = holder->addComponent<Switch>();
  holder->addComponent<engine::AudioSource>()->playOnAwake = false;
  sw->btnClick = click;
  const Vec2 tile{140, 140};
  // The tap reaches the switch through the holder, by the method name "Tap", so each Switch type
  // needs a method of that name.
  engine::UIButton* b = button(window, std::string(look.holder) + "Button", "",
                               at({0.5f, 0.5f}, {x, 10}, tile), Style::Dark, 28, holder, "Tap");
  engine::UIImage* iconImage = image(b->gameObject(), std::string(look.holder) + "Icon",
                                     at({0.5f, 0.5f}, {0, 0}, {100, 100}), menu_art::icon(look.on));
  // The icon covers the middle of the button, so it must let taps through to it.
  iconImage->raycastTarget = false;
  sw->image = iconImage;
  // The label spans 75 to 125 units below the window's centre, clear of the tile, which ends at
  // 60, and of the hint, which starts at 140. Its width equals the column spacing, so neighbouring
  // labels meet without overlapping.
  text(window, std::string(look.holder) + "Label", look.label, 32,
       at({0.5f, 0.5f}, {x, -100}, {160, 50}));
  return sw;
}

}  // namespace

// Needs canvas and controller set, since both are dereferenced, and music and click already filled
// in, since their pointers are copied here. Leaves settings and settingsClose in parts for the
// later wiring.
void buildSettingsPanel(MenuParts& parts) {
  GameObject* panel = fill(*parts.canvas, "SettingPanel");
  parts.settings = panel;
  parts.controller->Settingobject = panel;
  auto* anim = panel->addComponent<engine::Animator>();
  anim->setController(settingsMotion());
  panel->addComponent<SettingAnimationLoader>();
  // The animator, the loader and the switch holders stay outside this child, so deactivating the
  // content does not stop them.
  GameObject* content = fill(*panel, "SettingContent");
  panel->addComponent<ShownWhileInView>()->content = content;

  // Covers the menu while open, so taps stay in the panel.
  content->addComponent<engine::UIImage>()->color = {0, 0, 0, 0.6f};
  const Vec2 size{680, 400};
  GameObject* window =
      &image(*content, "SettingWindow", at({0.5f, 0.5f}, {0, 0}, size),
             panelSprite(size, {0.17f, 0.2f, 0.27f, 1}, {0.09f, 0.1f, 0.14f, 1}, 24))
           ->gameObject();
  shadowedText(*window, "SettingTitle", "设置", 46, at({0.5f, 1}, {0, -50}, {300, 70}));
  // Built without a target because the tap goes to a component on the button's own object, which
  // exists only after this call. The 72-unit box centred 46 units in from the corner leaves 10
  // units to the top and right edges.
  engine::UIButton* close =
      iconButton(*window, "SettingClose", "", at({1, 1}, {-46, -46}, {72, 72}), Style::Danger, 28,
                 menu_art::icon(Icon::Close));
  GameObject& closeObject = close->gameObject();
  closeObject.addComponent<RemoveSetting>();
  // The method is found by this string, so it has to change together with the name in
  // RemoveSetting.
  bind(*close, &closeObject, "RemoveSettingg");
  parts.settingsClose = close;

  text(*window, "SettingHint", "点击图标开启或关闭", 26, at({0.5f, 0}, {0, 40}, {500, 40}),
       engine::TextAnchor::MiddleCenter, {0.7f, 0.74f, 0.8f, 1});
  engine::AudioClip* click = parts.click;
  // The four columns stand at -240, -80, 80 and 240, 160 apart, which leaves 20 units between the
  // 140-unit tiles and 30 between the outer tiles and the window's sides.
  auto* music = addSwitch<musicController>(
      *panel, *window, {"MusicSwitch", "音乐", Icon::MusicOn, Icon::MusicOff}, -240, click);
  music->OnTexture = menu_art::icon(Icon::MusicOn);
  music->OffTexture = menu_art::icon(Icon::MusicOff);
  music->bgmusic = parts.music;
  auto* sound = addSwitch<soundfxController>(
      *panel, *window, {"SoundSwitch", "音效", Icon::SoundOn, Icon::SoundOff}, -80, click);
  sound->OnTexture = menu_art::icon(Icon::SoundOn);
  sound->OffTexture = menu_art::icon(Icon::SoundOff);
  auto* map = addSwitch<MiniMapController>(
      *panel, *window, {"MinimapSwitch", "小地图", Icon::MapOn, Icon::MapOff}, 80, click);
  map->OnTexture = menu_art::icon(Icon::MapOn);
  map->OffTexture = menu_art::icon(Icon::MapOff);
  auto* quality = addSwitch<graphicsController>(
      *panel, *window, {"QualitySwitch", "画质", Icon::QualityHigh, Icon::QualityLow}, 240, click);
  quality->HighTexture = menu_art::icon(Icon::QualityHigh);
  quality->LowTexture = menu_art::icon(Icon::QualityLow);
}

}  // namespace scenes::menu
