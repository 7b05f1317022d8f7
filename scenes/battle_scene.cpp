// The battle level: a walled compound of buildings and crates, the enemy pack, the player rig,
// the health pack, the minimap and radar, the HUD and its panels.
#include <glm/gtc/matrix_transform.hpp>

#include "adplacements/ad_panels.h"
#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_kong_tou.h"
#include "adplacements/touch_kit_banner_clearance.h"
#include "battle/game_controller.h"
#include "battle/get_health.h"
#include "battle/gui_controller.h"
#include "battle/hint_label.h"
#include "battle/radar.h"
#include "battle/relive.h"
#include "enemies/hide_ai_name.h"
#include "game/game_layers.h"
#include "game/prefs.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/gui/ui_button.h"
#include "platform/gui/ui_text.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "player/fps_player.h"
#include "player/shop_gun_unlock.h"
#include "scenes/battle_level.h"
#include "scenes/game_scenes.h"
#include "scenes/minimap_frame.h"
#include "scenes/panel_raise.h"
#include "scenes/player_rig.h"
#include "scenes/toast_timeout.h"
#include "scenes/ui_kit.h"
#include "scenes/waypoints.h"
#include "scenes/world_props.h"

using engine::Color;
using engine::GameObject;
using engine::MaterialPtr;
using engine::PrimitiveType;
using engine::Vec2;
using engine::Vec3;
using scenes::ui::Place;

namespace scenes {
namespace {

struct Palette {
  MaterialPtr ground = engine::Material::create({0.36f, 0.42f, 0.27f, 1});
  MaterialPtr concrete = engine::Material::create({0.62f, 0.6f, 0.55f, 1});
  MaterialPtr brick = engine::Material::create({0.55f, 0.33f, 0.25f, 1});
  MaterialPtr crate = engine::Material::create({0.55f, 0.4f, 0.2f, 1});
  MaterialPtr metal = engine::Material::create({0.35f, 0.38f, 0.4f, 1});
  MaterialPtr uniform = engine::Material::create({0.3f, 0.35f, 0.2f, 1});
  MaterialPtr skin = engine::Material::create({0.85f, 0.68f, 0.55f, 1});
  MaterialPtr medkit = engine::Material::create({0.9f, 0.15f, 0.15f, 1});
  MaterialPtr enemyBlip = engine::Material::create({1.0f, 0.1f, 0.1f, 1});
  MaterialPtr healthBlip = engine::Material::create({0.1f, 1.0f, 0.2f, 1});
};

// The top band of the safe area, in canvas units: the pause button (left), the kill bar
// (centre) and the minimap (right) share its first row.
constexpr float kTopRow = 52;
constexpr float kMinimapSide = 176;

const Palette& palette() {
  static const Palette p;
  return p;
}

void buildLight(engine::Scene& s, GameController& controller) {
  engine::RenderSettings::ambientLight = {0.35f, 0.37f, 0.4f, 1};
  engine::RenderSettings::fog = true;
  engine::RenderSettings::fogColor = {0.62f, 0.68f, 0.75f, 1};
  engine::RenderSettings::fogDensity = 0.006f;
  GameObject* sun = s.createObject("Directional Light");
  sun->transform().setEulerAngles({50, -30, 0});
  auto* light = sun->addComponent<engine::Light>();
  light->type = engine::LightType::Directional;
  light->color = {1, 0.96f, 0.88f, 1};
  controller.mainlight = light;
}

// The player's start for each level slot.
void buildStartMarkers(engine::Scene& s, GameController& controller) {
  const Vec2 spots[] = {{0, -80},  {-80, -80}, {80, -80},  {-80, 80}, {80, 80}, {-85, 0},
                        {85, -10}, {0, 85},    {-20, -60}, {20, -60}, {0, 0}};
  int n = 0;
  for (const Vec2& spot : spots) {
    GameObject* marker = s.createObject("PlayerStart" + std::to_string(n++));
    marker->transform().setPosition({spot.x, 1.2f, spot.y});
    controller.playerPosition.emplace_back(marker);
  }
}

engine::Prefab blipTemplate(const char* name, MaterialPtr material) {
  return engine::Prefab{name, [material](GameObject& root) {
                          root.setTag("radarprefab");
                          root.setLayer(layers::kRadar);
                          GameObject* dot = engine::createPrimitive(PrimitiveType::Sphere, "Dot",
                                                                    &root, material);
                          dot->transform().setLocalPosition({0, 12, 0});
                          dot->transform().setLocalScale({3, 0.2f, 3});
                          dot->setLayer(layers::kRadar);
                        }};
}

// The minimap: a camera high above the player that draws only the radar's blips.
void buildMinimap(engine::Scene& s, const PlayerRig& rig, GameController& controller,
                  Radar*& radarOut) {
  GameObject* radarObject = s.createObject("PlayerRadar", rig.player);
  auto* radar = radarObject->addComponent<Radar>();
  radar->switchDistance = 40;
  radar->radarprefab = blipTemplate("radarprefab", palette().enemyBlip);
  radar->healthprefab = blipTemplate("healthprefab", palette().healthBlip);
  radar->helptransform = s.createObject("RadarPointer", radarObject);
  controller.radar = radar;
  radarOut = radar;

  GameObject* map = s.createObject("MiniMapCamera", rig.player);
  map->transform().setLocalPosition({0, 60, 0});
  map->transform().setEulerAngles({90, 0, 0});
  auto* cam = map->addComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 45;
  cam->depth = 5;
  map->addComponent<MinimapFrame>()->side = kMinimapSide;
  cam->backgroundColor = {0.05f, 0.12f, 0.08f, 1};
  cam->cullingMask = 1u << layers::kRadar;
  controller.minimap = map;
  // The player's own view never shows the blips.
  if (rig.camera) rig.camera->cullingMask &= ~((1u << layers::kRadar) | (1u << layers::kInvisible));
}

GetHealth* buildHealthPack(GameObject& canvas, const PlayerRig& rig) {
  // The trigger, the tag and the pick-up sit on the visible pack, so taking it hides all three.
  GameObject* box =
      engine::createPrimitive(PrimitiveType::Box, "HealthBox", nullptr, palette().medkit);
  GameObject* packObject = box;
  auto* pack = box->addComponent<GetHealth>();
  box->setTag("Health");
  box->transform().setPosition({6, 0.4f, -70});
  box->transform().setLocalScale({0.8f, 0.5f, 0.8f});
  auto* trigger = box->addComponent<engine::SphereCollider>();
  trigger->setRadius(1.2f);
  trigger->setIsTrigger(true);
  pack->health = box;
  pack->player = rig.fpsPlayer;

  GameObject* offer = ui::panel(canvas, "HealthOffer", Place{{0.5f, 0.5f}, {0, 0}, {420, 240}},
                                {0.05f, 0.06f, 0.08f, 1}, false);
  offer->addComponent<PanelRaise>();
  ui::text(*offer, "Title", "获得血包，恢复满血", 30, Place{{0.5f, 1}, {0, -50}, {400, 60}});
  ui::button(*offer, "Accept", "领取", Place{{0.3f, 0}, {0, 55}, {140, 56}}, packObject,
             "GetHealthBtn");
  ui::button(*offer, "Close", "关闭", Place{{0.7f, 0}, {0, 55}, {140, 56}}, packObject, "CloseUI",
             {0.4f, 0.4f, 0.4f, 1});
  pack->healthUI = offer;
  return pack;
}

engine::TexturePtr hudPlate(int w, int h, std::uint32_t rgba) {
  auto t = std::make_shared<engine::Texture>(w, h, rgba);
  t->name = "hud plate";
  return t;
}

void buildHudStyles(GUI_Controller& hud) {
  hud.healthbg = hudPlate(8, 8, 0x1A1A1AB0u);
  hud.counterbg = hudPlate(8, 8, 0x1A1A1AB0u);  // the ammunition read-out's plate
  hud.ammobg = hudPlate(8, 8, 0xD4A017E0u);
  hud.textstyle.fontSize = 30;
  hud.textstyle.normal.textColor = {1, 1, 1, 1};
  hud.textstyle.alignment = engine::TextAnchor::MiddleCenter;
  hud.bulletstyle.fontSize = 28;
  hud.bulletstyle.normal.textColor = {1, 0.92f, 0.6f, 1};
  hud.bulletstyle.alignment = engine::TextAnchor::MiddleCenter;
}

// The kill feed hangs under the pause button and the reward toast under the kill bar, both
// above where panels begin.

// Kill figures at the top of the screen and the kill feed.
void buildHudTexts(GameObject& safe, GUI_Controller& hud, GameController& controller) {
  GameObject* bar = ui::panel(safe, "KillBar", Place{{0.5f, 1}, {0, -kTopRow / 2}, {320, kTopRow}},
                              {0, 0, 0, 0.45f});
  auto column = [](int i) { return Place{{0, 0.5f}, {40.0f + 80.0f * i, 0}, {76, 40}}; };
  ui::text(*bar, "NeedKillLabel", "目标", 24, column(0));
  hud.needKill = ui::text(*bar, "NeedKill", "0", 30, column(1), engine::TextAnchor::MiddleCenter,
                          {1, 0.85f, 0.3f, 1});
  ui::text(*bar, "CurrentKillLabel", "击杀", 24, column(2));
  hud.currentKill = ui::text(*bar, "CurrentKill", "0", 30, column(3),
                             engine::TextAnchor::MiddleCenter, {1, 0.3f, 0.3f, 1});
  // Two lines: "成功击败敌人" and the soldier's name.
  engine::UIText* feed = ui::text(safe, "KillFeed", "", 20, Place{{0, 1}, {100, -88}, {200, 56}},
                                  engine::TextAnchor::MiddleLeft, {1, 0.9f, 0.9f, 1});
  feed->gameObject().addComponent<hideAIName>();
  feed->gameObject().setActive(false);
  controller.m_deadNameWithAI = feed;
}

// The pause button lives on the touch controls' own canvas: it comes and goes with the stick,
// so no panel (pause, success, failure, revive) ever offers it.
void buildTouchHud(engine::Scene& s, GameObject& touchControls, GameObject& hudObject) {
  GameObject* touchHud = ui::canvas(s, "TouchHud", 5);
  touchHud->transform().setParent(&touchControls.transform(), false);
  ui::button(*ui::safeArea(*touchHud), "PauseButton", "暂停",
             Place{{0, 1}, {50, -kTopRow / 2}, {100, kTopRow}}, &hudObject, "PauseClick",
             {0.2f, 0.2f, 0.2f, 0.8f});
}

// Result and pause panels: an opaque box with the title at its top; each one opened is raised
// above the panels opened before it.
constexpr Vec2 kPanelSize{560, 400};
constexpr Vec2 kRowButton{220, 64};
constexpr Vec2 kWideButton{300, 64};
const Color kGrey{0.4f, 0.4f, 0.4f, 1};
const Color kGreen{0.2f, 0.6f, 0.25f, 1};

// A box hanging from the top of its panel: `top` is the distance of its centre from there.
Place fromTop(float top, const Vec2& size) {
  return Place{{0.5f, 1}, {0, -top}, size};
}
// One of the two buttons of a panel's bottom row (column 0 or 1).
Place bottomRow(int column) {
  return Place{{column == 0 ? 0.27f : 0.73f, 0}, {0, 56}, kRowButton};
}

GameObject* outcomePanel(GameObject& canvas, const char* name, const char* title) {
  GameObject* panel = ui::panel(canvas, name, Place{{0.5f, 0.5f}, {0, 0}, kPanelSize},
                                {0.05f, 0.06f, 0.08f, 1}, false);
  panel->addComponent<PanelRaise>();
  ui::text(*panel, "Title", title, 44, fromTop(50, {520, 64}));
  return panel;
}

void addHint(GameObject& panel, GUI_Controller& hud, float top) {
  engine::UIText* hint = ui::text(panel, "Hint", "", 22, fromTop(top, {500, 64}),
                                  engine::TextAnchor::MiddleCenter, {0.8f, 0.85f, 0.9f, 1});
  hint->gameObject().addComponent<HintLabel>()->hud = &hud;
}

void buildPausePanel(GameObject& canvas, GameObject* h, GUI_Controller& hud) {
  GameObject* pause = outcomePanel(canvas, "PausePanel", "暂停");
  ui::button(*pause, "Resume", "继续游戏", fromTop(130, kWideButton), h, "ResumClick");
  ui::button(*pause, "Retry", "重新开始", fromTop(210, kWideButton), h, "Restart");
  ui::button(*pause, "Home", "返回菜单", fromTop(290, kWideButton), h, "GoBackMenu", kGrey);
  hud.pannelPause = pause;
}

// The success panel and the double-reward panel it opens; a reward taken once can't be
// taken again, so both buttons of the double panel also take the offer away.
void buildSuccessPanels(GameObject& canvas, GameObject* h, GUI_Controller& hud) {
  GameObject* dbl = outcomePanel(canvas, "DoublePanel", "双倍奖励");
  hud.reward = ui::text(*dbl, "Reward", "60", 48, fromTop(150, {300, 80}),
                        engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  engine::UIButton* get = ui::button(*dbl, "Get", "领取双倍", bottomRow(0), h, "GetDoubleCash");
  engine::UIButton* close =
      ui::button(*dbl, "Close", "关闭", bottomRow(1), h, "CloseDoubleCash", kGrey);
  hud.pannelDouble = dbl;

  GameObject* success = outcomePanel(canvas, "SuccessPanel", "任务完成");
  ui::text(*success, "Coins", "奖励 60 金币", 30, fromTop(115, {400, 44}),
           engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  addHint(*success, hud, 175);
  ui::button(*success, "Next", "下一关", fromTop(255, kWideButton), h, "NextLevel");
  engine::UIButton* offer =
      ui::button(*success, "Double", "双倍奖励", bottomRow(0), dbl, "SetActive", true);
  ui::button(*success, "Home", "返回菜单", bottomRow(1), h, "GoBackMenu", kGrey);
  for (engine::UIButton* taken : {get, close}) {
    taken->onClick.addBinding(&offer->gameObject(), "SetActive", false);
  }
  hud.pannelSuccess = success;
}

// The failure panel and the revive panel its first button opens.
void buildFailurePanels(GameObject& canvas, GameObject* h, GUI_Controller& hud) {
  GameObject* fail = outcomePanel(canvas, "FailPanel", "任务失败");
  addHint(*fail, hud, 120);
  hud.pannelFail = fail;

  GameObject* relive = outcomePanel(canvas, "RelivePanel", "复活继续战斗");
  relive->addComponent<Relive>();
  ui::text(*relive, "Keep", "保留已有的击杀数", 26, fromTop(130, {420, 44}));
  ui::button(*relive, "ReviveNow", "立即复活", fromTop(210, kWideButton), relive, "LoadAD", kGreen);
  ui::button(*relive, "GiveUp", "放弃", Place{{0.5f, 0}, {0, 56}, kRowButton}, relive,
             "CloseRelivePackage", kGrey);
  hud.ReliveObj = relive;

  ui::button(*fail, "Revive", "复活", fromTop(200, kWideButton), relive, "SetActive", true, kGreen);
  ui::button(*fail, "Retry", "重新开始", bottomRow(0), h, "Restart");
  ui::button(*fail, "Home", "返回菜单", bottomRow(1), h, "GoBackMenu", kGrey);
}

void buildPanels(GameObject& canvas, GameObject& hudObject, GUI_Controller& hud) {
  GameObject* h = &hudObject;
  buildPausePanel(canvas, h, hud);
  buildSuccessPanels(canvas, h, hud);
  buildFailurePanels(canvas, h, hud);

  // The reward toast sits under the kill bar, clear of every panel, and goes by itself.
  GameObject* tip =
      ui::panel(canvas, "Tip", Place{{0.5f, 1}, {0, -122}, {280, 36}}, {0, 0, 0, 0.75f}, false);
  tip->addComponent<PanelRaise>();
  tip->addComponent<ToastTimeout>();
  ui::text(*tip, "TipText", "", 24, Place{{0.5f, 0.5f}, {0, 0}, {270, 32}});
  hud.tip = tip;
}

// The full-screen input blocker covers the edges too, so it sits on the canvas itself.
void buildMask(GameObject& canvas, GUI_Controller& hud) {
  GameObject* mask = ui::fullPanel(canvas, "Mask", {0, 0, 0, 0.01f}, false);
  mask->addComponent<PanelRaise>();
  hud.mask = mask;
}

void buildMusic(engine::Scene& s, GameController& controller) {
  const char* names[] = {"bgmusic", "bgmusic2"};
  const float volumes[] = {0.45f, 0.15f};
  for (int i = 0; i < 2; ++i) {
    GameObject* go = s.createObject(names[i]);
    auto* source = go->addComponent<engine::AudioSource>();
    source->clip = engine::AudioClip::find("music_battle");
    source->loop = true;
    source->volume = volumes[i];
    (i == 0 ? controller.bgmusic : controller.bgmusic2) = go;
  }
}

void buildGuns(const PlayerRig& rig, GameController& controller) {
  for (int gun = 1; gun <= 4; ++gun) {
    GameObject* go = engine::createObject("Gun" + std::to_string(gun), rig.weapon1);
    go->addComponent<ShopGunUnlock>()->weaponNumber = gun;  // gun n is weapon slot n
    go->setActive(false);
    controller.gunsShop.emplace_back(go);
  }
}

}  // namespace

void buildBattleScene(engine::Scene& s) {
  s.createObject("Prefs")->addComponent<Prefs>();
  // Before the controller: a trial gun a run never returned goes back before guns are read.
  auto* kongTou = s.createObject("KongTou")->addComponent<setKongTou>();
  GameObject* controllerObject = s.createObject("Controller");
  auto* controller = controllerObject->addComponent<GameController>();
  buildLight(s, *controller);
  buildBattleLevel(s);

  GameObject* hudObject = s.createObject("GUI_Controller");
  auto* hud = hudObject->addComponent<GUI_Controller>();
  buildHudStyles(*hud);
  auto* jingles = hudObject->addComponent<engine::AudioSource>();
  jingles->playOnAwake = false;
  hud->audiosource = jingles;
  hud->fileclip = engine::AudioClip::find("failure_jingle");
  hud->successclip = engine::AudioClip::find("success_jingle");
  hud->m_KongTou = kongTou;

  PlayerRigSetup setup;
  setup.position = {0, 1.2f, -80};
  setup.guicontroller = hud;
  PlayerRig rig = buildPlayerRig(s, setup);
  hud->joystick = rig.touchControls;
  controller->player = rig.player;
  controller->player1 = rig.player1;
  controller->playerupper = rig.playerupper;
  controller->cam11 = rig.cam11;
  controller->weapon1 = rig.weapon1;
  controller->fpsplayer = rig.fpsPlayer;
  if (rig.fpsPlayer) rig.fpsPlayer->guicontroller = hud;

  Radar* radar = nullptr;
  buildMinimap(s, rig, *controller, radar);
  hud->playerRadarScript = radar ? &radar->gameObject() : nullptr;
  controller->playerRadarScript = hud->playerRadarScript;
  buildStartMarkers(s, *controller);
  controller->enemyPackToInstantiate02 = buildEnemyPack(s);
  buildMusic(s, *controller);
  buildGuns(rig, *controller);

  GameObject* canvas = ui::canvas(s, "Canvas", 10);
  GameObject* safe = ui::safeArea(*canvas);
  buildHudTexts(*safe, *hud, *controller);
  if (rig.touchControls) {
    buildTouchHud(s, *rig.touchControls, *hudObject);
    rig.touchControls->addComponent<TouchKitBannerClearance>();
  }
  buildPanels(*safe, *hudObject, *hud);
  controller->healthBoxTransform = buildHealthPack(*safe, rig);
  hud->m_GameNative = placements::buildBattleNative(*safe);
  placements::buildBattleAdPanels(*canvas, *safe, *kongTou, controllerObject);
  placements::buildBannerWidget(s);
  buildMask(*canvas, *hud);
  buildWorldProps(s);
}

}  // namespace scenes
