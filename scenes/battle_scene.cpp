// The battle level: a walled compound of buildings and crates, the enemy pack, the player rig,
// the health pack, the minimap and radar, the HUD and its panels.
#include <glm/gtc/matrix_transform.hpp>

#include "adplacements/native_ad_ctl.h"
#include "adplacements/set_kong_tou.h"
#include "battle/game_controller.h"
#include "game/game_layers.h"
#include "battle/get_health.h"
#include "battle/gui_controller.h"
#include "battle/hint_label.h"
#include "game/prefs.h"
#include "battle/radar.h"
#include "battle/relive.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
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
#include "scenes/game_scenes.h"
#include "scenes/player_rig.h"
#include "scenes/ui_kit.h"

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

const Palette& palette() {
  static const Palette p;
  return p;
}

// A solid box that blocks movement, shots and (on its layer) soldier sight.
GameObject* block(const char* name, const Vec3& centre, const Vec3& size, const MaterialPtr& m,
                  int layer, const char* tag = "Untagged") {
  GameObject* go = engine::createPrimitive(PrimitiveType::Box, name, nullptr, m);
  go->transform().setPosition(centre);
  go->transform().setLocalScale(size);
  go->setLayer(layer);
  go->setTag(tag);
  go->addComponent<engine::BoxCollider>();
  return go;
}

void buildGround() {
  GameObject* ground =
      engine::createPrimitive(PrimitiveType::Plane, "Ground", nullptr, palette().ground);
  ground->transform().setLocalScale({20, 1, 20});  // the plane is 10 m a side
  ground->setTag("Dirt");
  auto* floor = ground->addComponent<engine::BoxCollider>();
  floor->setSize({10, 0.2f, 10});
  floor->setCenter({0, -0.1f, 0});
}

void buildCompound() {
  const Palette& p = palette();
  // Outer walls: the player can't leave the compound.
  block("WallNorth", {0, 2, 95}, {190, 4, 1}, p.concrete, layers::kSightBlock, "Concrete");
  block("WallSouth", {0, 2, -95}, {190, 4, 1}, p.concrete, layers::kSightBlock, "Concrete");
  block("WallEast", {95, 2, 0}, {1, 4, 190}, p.concrete, layers::kSightBlock, "Concrete");
  block("WallWest", {-95, 2, 0}, {1, 4, 190}, p.concrete, layers::kSightBlock, "Concrete");
  struct House {
    Vec3 at, size;
  };
  const House houses[] = {{{-40, 4, 40}, {16, 8, 12}},  {{35, 5, 45}, {14, 10, 14}},
                          {{-45, 3, -35}, {12, 6, 18}}, {{40, 3.5f, -40}, {18, 7, 10}},
                          {{0, 6, 70}, {24, 12, 10}},   {{-70, 4, 0}, {10, 8, 24}},
                          {{70, 4, 5}, {10, 8, 20}}};
  int n = 0;
  for (const House& h : houses) {
    ++n;
    block(("Building" + std::to_string(n)).c_str(), h.at, h.size, n % 2 ? p.brick : p.concrete,
          layers::kSightBlock, "Concrete");
  }
  // Low cover walls and crates in the open.
  const Vec3 covers[] = {{-15, 0.75f, 15}, {18, 0.75f, 20}, {-20, 0.75f, -15},
                         {15, 0.75f, -18}, {0, 0.75f, 35},  {0, 0.75f, -35}};
  n = 0;
  for (const Vec3& c : covers) {
    block(("Cover" + std::to_string(++n)).c_str(), c, {8, 1.5f, 0.6f}, p.concrete,
          layers::kSightBlock, "Concrete");
  }
  const Vec3 crates[] = {{-8, 0.6f, 8},   {-9.3f, 0.6f, 8.2f}, {-8.6f, 1.8f, 8.1f},
                         {10, 0.6f, -6},  {25, 0.6f, 30},      {-30, 0.6f, 20},
                         {30, 0.6f, -25}, {-25, 0.6f, -28},    {55, 0.6f, 60},
                         {-55, 0.6f, 60}, {60, 0.6f, -60},     {-60, 0.6f, -60}};
  n = 0;
  for (const Vec3& c : crates) {
    block(("Crate" + std::to_string(++n)).c_str(), c, {1.2f, 1.2f, 1.2f}, p.crate,
          layers::kSightBlockProps, "Wood");
  }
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

// A soldier body: tagged "Flesh" on the enemy layer, its behaviour comes with the enemy AI.
engine::Prefab soldierTemplate(int index, const Vec3& at, float yaw) {
  return engine::Prefab{"Soldier" + std::to_string(index), [at, yaw](GameObject& root) {
                          root.setTag("Flesh");
                          root.setLayer(layers::kEnemy);
                          root.transform().setPosition(at);
                          root.transform().setEulerAngles({0, yaw, 0});
                          auto* body = root.addComponent<engine::CapsuleCollider>();
                          body->setRadius(0.4f);
                          body->setHeight(1.8f);
                          body->setCenter({0, 0.9f, 0});
                          GameObject* torso = engine::createPrimitive(
                              PrimitiveType::Capsule, "Body", &root, palette().uniform);
                          torso->transform().setLocalPosition({0, 0.8f, 0});
                          torso->transform().setLocalScale({0.8f, 0.8f, 0.8f});
                          torso->setLayer(layers::kEnemy);
                          GameObject* head = engine::createPrimitive(PrimitiveType::Sphere, "Head",
                                                                     &root, palette().skin);
                          head->transform().setLocalPosition({0, 1.65f, 0});
                          head->transform().setLocalScale({0.3f, 0.3f, 0.3f});
                          head->setLayer(layers::kEnemy);
                        }};
}

std::vector<engine::Prefab> enemyPack() {
  std::vector<engine::Prefab> pack;
  for (int i = 0; i < 30; ++i) {
    float angle = static_cast<float>(i) * 37.0f;
    float radius = 30.0f + static_cast<float>(i % 6) * 9.0f;
    Vec3 at{radius * std::sin(angle * engine::mathf::kDeg2Rad), 0,
            radius * std::cos(angle * engine::mathf::kDeg2Rad)};
    pack.push_back(soldierTemplate(i + 1, at, angle + 180.0f));
  }
  return pack;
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
  cam->rect = {0.79f, 0.69f, 0.2f, 0.28f};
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
                                {0, 0, 0, 0.8f}, false);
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
  hud.ammobg = hudPlate(8, 8, 0xD4A017E0u);
  hud.textstyle.fontSize = 30;
  hud.textstyle.normal.textColor = {1, 1, 1, 1};
  hud.textstyle.alignment = engine::TextAnchor::MiddleLeft;
  hud.bulletstyle.fontSize = 28;
  hud.bulletstyle.normal.textColor = {1, 0.92f, 0.6f, 1};
  hud.bulletstyle.alignment = engine::TextAnchor::MiddleLeft;
}

// Kill figures at the top of the screen, the kill feed and the pause button.
void buildHudTexts(GameObject& canvas, GameObject& hudObject, GUI_Controller& hud,
                   GameController& controller) {
  GameObject* bar =
      ui::panel(canvas, "KillBar", Place{{0.5f, 1}, {0, -34}, {360, 52}}, {0, 0, 0, 0.45f});
  ui::text(*bar, "NeedKillLabel", "目标", 24, Place{{0, 0.5f}, {45, 0}, {80, 40}});
  hud.needKill = ui::text(*bar, "NeedKill", "0", 30, Place{{0, 0.5f}, {115, 0}, {70, 40}},
                          engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  ui::text(*bar, "CurrentKillLabel", "击杀", 24, Place{{0.5f, 0.5f}, {35, 0}, {80, 40}});
  hud.currentKill = ui::text(*bar, "CurrentKill", "0", 30, Place{{1, 0.5f}, {-70, 0}, {70, 40}},
                             engine::TextAnchor::MiddleCenter, {1, 0.3f, 0.3f, 1});
  engine::UIText* feed = ui::text(canvas, "KillFeed", "", 24, Place{{0, 1}, {220, -100}, {400, 40}},
                                  engine::TextAnchor::MiddleLeft, {1, 0.9f, 0.9f, 1});
  feed->gameObject().setActive(false);
  controller.m_deadNameWithAI = feed;
  ui::button(canvas, "PauseButton", "暂停", Place{{0, 1}, {60, -36}, {100, 52}}, &hudObject,
             "PauseClick", {0.2f, 0.2f, 0.2f, 0.8f});
}

GameObject* outcomePanel(GameObject& canvas, const char* name, const char* title) {
  GameObject* panel = ui::panel(canvas, name, Place{{0.5f, 0.5f}, {0, 0}, {560, 420}},
                                {0.05f, 0.06f, 0.08f, 0.9f}, false);
  ui::text(*panel, "Title", title, 44, Place{{0.5f, 1}, {0, -60}, {520, 70}});
  return panel;
}

void buildPanels(GameObject& canvas, GameObject& hudObject, GUI_Controller& hud) {
  GameObject* h = &hudObject;
  GameObject* pause = outcomePanel(canvas, "PausePanel", "暂停");
  ui::button(*pause, "Resume", "继续游戏", Place{{0.5f, 0.5f}, {0, 30}, {260, 64}}, h,
             "ResumClick");
  ui::button(*pause, "Retry", "重新开始", Place{{0.5f, 0.5f}, {0, -50}, {260, 64}}, h, "Restart");
  ui::button(*pause, "Home", "返回菜单", Place{{0.5f, 0.5f}, {0, -130}, {260, 64}}, h,
             "GoBackMenu");
  hud.pannelPause = pause;

  GameObject* dbl = outcomePanel(canvas, "DoublePanel", "双倍奖励");
  hud.reward = ui::text(*dbl, "Reward", "60", 40, Place{{0.5f, 0.5f}, {0, 40}, {300, 60}},
                        engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  ui::button(*dbl, "Get", "领取双倍", Place{{0.3f, 0}, {0, 70}, {200, 64}}, h, "GetDoubleCash");
  ui::button(*dbl, "Close", "关闭", Place{{0.7f, 0}, {0, 70}, {200, 64}}, h, "CloseDoubleCash",
             {0.4f, 0.4f, 0.4f, 1});
  hud.pannelDouble = dbl;

  GameObject* success = outcomePanel(canvas, "SuccessPanel", "任务完成");
  ui::text(*success, "Coins", "奖励 60 金币", 30, Place{{0.5f, 0.5f}, {0, 70}, {400, 50}},
           engine::TextAnchor::MiddleCenter, {1, 0.85f, 0.3f, 1});
  ui::button(*success, "Next", "下一关", Place{{0.5f, 0.5f}, {0, -10}, {260, 64}}, h, "NextLevel");
  ui::button(*success, "Double", "双倍奖励", Place{{0.25f, 0}, {0, 60}, {200, 60}}, dbl,
             "SetActive");
  ui::button(*success, "Home", "返回菜单", Place{{0.75f, 0}, {0, 60}, {200, 60}}, h, "GoBackMenu",
             {0.4f, 0.4f, 0.4f, 1});
  hud.pannelSuccess = success;

  GameObject* fail = outcomePanel(canvas, "FailPanel", "任务失败");
  ui::button(*fail, "Retry", "重新开始", Place{{0.5f, 0.5f}, {0, 10}, {260, 64}}, h, "Restart");
  ui::button(*fail, "Home", "返回菜单", Place{{0.5f, 0.5f}, {0, -70}, {260, 64}}, h, "GoBackMenu",
             {0.4f, 0.4f, 0.4f, 1});
  hud.pannelFail = fail;
  for (GameObject* withHint : {success, fail}) {
    engine::UIText* hint =
        ui::text(*withHint, "Hint", "", 22, Place{{0.5f, 0}, {0, 130}, {500, 70}},
                 engine::TextAnchor::MiddleCenter, {0.8f, 0.85f, 0.9f, 1});
    hint->gameObject().addComponent<HintLabel>()->hud = &hud;
  }

  GameObject* relive = outcomePanel(canvas, "RelivePanel", "复活继续战斗");
  relive->addComponent<Relive>();
  ui::text(*relive, "Keep", "保留已有的击杀数", 26, Place{{0.5f, 0.5f}, {0, 60}, {420, 50}});
  ui::button(*relive, "Revive", "复活", Place{{0.5f, 0.5f}, {0, -20}, {260, 64}}, relive, "LoadAD");
  ui::button(*relive, "GiveUp", "放弃", Place{{0.5f, 0.5f}, {0, -100}, {260, 64}}, relive,
             "CloseRelivePackage", {0.4f, 0.4f, 0.4f, 1});
  hud.ReliveObj = relive;
  ui::button(*fail, "Revive", "复活", Place{{0.5f, 0.5f}, {0, 90}, {260, 64}}, relive, "SetActive",
             {0.2f, 0.6f, 0.25f, 1});

  GameObject* tip =
      ui::panel(canvas, "Tip", Place{{0.5f, 0.5f}, {0, 240}, {460, 70}}, {0, 0, 0, 0.75f}, false);
  ui::text(*tip, "TipText", "", 28, Place{{0.5f, 0.5f}, {0, 0}, {440, 60}});
  hud.tip = tip;
  hud.mask = ui::fullPanel(canvas, "Mask", {0, 0, 0, 0.01f}, false);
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
    go->setActive(false);
    controller.gunsShop.emplace_back(go);
  }
}

}  // namespace

void buildBattleScene(engine::Scene& s) {
  s.createObject("Prefs")->addComponent<Prefs>();
  GameObject* controllerObject = s.createObject("Controller");
  auto* controller = controllerObject->addComponent<GameController>();
  buildLight(s, *controller);
  buildGround();
  buildCompound();

  GameObject* hudObject = s.createObject("GUI_Controller");
  auto* hud = hudObject->addComponent<GUI_Controller>();
  buildHudStyles(*hud);
  auto* jingles = hudObject->addComponent<engine::AudioSource>();
  jingles->playOnAwake = false;
  hud->audiosource = jingles;
  hud->fileclip = engine::AudioClip::find("failure_jingle");
  hud->successclip = engine::AudioClip::find("success_jingle");
  hud->m_KongTou = s.createObject("KongTou")->addComponent<setKongTou>();
  hud->m_GameNative = s.createObject("GameNative")->addComponent<NativeAdCtl>();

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
  controller->enemyPackToInstantiate02 = enemyPack();
  buildMusic(s, *controller);
  buildGuns(rig, *controller);

  GameObject* canvas = ui::canvas(s, "Canvas", 10);
  buildHudTexts(*canvas, *hudObject, *hud, *controller);
  buildPanels(*canvas, *hudObject, *hud);
  controller->healthBoxTransform = buildHealthPack(*canvas, rig);
}

}  // namespace scenes
