#include "scenes/player_rig.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battle/gui_controller.h"
#include "game/game_layers.h"
#include "platform/anim/animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/scene.h"
#include "platform/gui/gui_text.h"
#include "platform/gui/gui_texture.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/touchkit/desktop_controls.h"
#include "platform/touchkit/joystick.h"
#include "platform/touchkit/kit_textures.h"
#include "platform/touchkit/touch_button.h"
#include "platform/touchkit/touch_layout.h"
#include "player/camera_kick.h"
#include "player/footsteps.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/health_text.h"
#include "player/input_control.h"
#include "player/ironsights.h"
#include "player/joystick_event.h"
#include "player/lean_collider_damage.h"
#include "player/level_load_fade.h"
#include "player/pain_fade.h"
#include "player/player_dump.h"
#include "player/player_weapons.h"
#include "player/smooth_mouse_look.h"
#include "player/vertical_bob.h"
#include "player/weapon_behavior.h"
#include "player/world_recenter.h"
#include "scenes/weapon_rig.h"

using engine::AnimationClip;
using engine::AnimationCurve;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The pain flash's picture: red towards the screen's edges and clear in the middle, so a hard
// hit (whose flash peaks at full opacity) never hides the whole view.
engine::TexturePtr painVignette() {
  constexpr int kSide = 64;
  auto picture = std::make_shared<engine::Texture>(kSide, kSide, 0u);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
      const float edge = std::clamp((std::sqrt(dx * dx + dy * dy) - 0.55f) / 0.65f, 0.0f, 1.0f);
      picture->setPixel(x, y, 200, 0, 0, static_cast<std::uint8_t>(edge * edge * 190));
    }
  }
  return picture;
}

constexpr int bit(int layer) {
  return 1 << layer;
}

// What the aim, use and movement checks see: not the player's own colliders, the fades or
// anything that only the minimap draws.
constexpr int kWorldMask =
    ~(bit(engine::Physics::kIgnoreRaycastLayer) | bit(layers::kPlayer) | bit(layers::kPlayerExtra) |
      bit(layers::kScreenFades) | bit(layers::kRadar) | bit(layers::kInvisible));

constexpr float kStickTurnRate = 30;  // look units per second at full sideways push (x 4 degrees)

engine::AudioClip* sound(const char* name) {
  return engine::AudioClip::find(name);
}

Footsteps::Clips sounds(std::initializer_list<const char*> names) {
  Footsteps::Clips out;
  for (const char* n : names) {
    if (engine::AudioClip* c = sound(n)) out.push_back(c);
  }
  return out;
}

// Camera clips: their curves drive the kick's turn rates (degrees per 1/75 s).
AnimationClip cameraClip(const char* name, const char* field, AnimationCurve::Points points) {
  AnimationClip clip(name, engine::WrapMode::Once);
  clip.setFieldCurve("", field, AnimationCurve::linear(points));
  return clip;
}

void addCameraClips(GameObject& camera) {
  auto* clips = camera.addComponent<engine::Animation>();
  clips->playAutomatically = false;
  clips->addClip(cameraClip("CameraJump", "CameraPitchAmt",
                            {{0, 0}, {0.08f, -0.35f}, {0.2f, 0.2f}, {0.35f, 0}}));
  clips->addClip(cameraClip("CameraLand", "CameraPitchAmt",
                            {{0, 0}, {0.06f, 0.6f}, {0.18f, -0.25f}, {0.4f, 0}}));
  clips->addClip(cameraClip("CameraSwitch", "CameraRollAmt",
                            {{0, 0}, {0.15f, 0.25f}, {0.35f, -0.2f}, {0.5f, 0}}));
}

engine::Prefab healthReadout() {
  return {"HealthGUI", [](GameObject& root) {
            root.transform().setPosition({0.05f, 0.93f, 5});
            root.addComponent<engine::GUIText>();
            auto* first = root.addComponent<HealthText>();
            first->textColor = {1, 1, 1, 1};
            GameObject* shadow = root.engine().createObject("HealthGUIShadow", &root);
            shadow->addComponent<engine::GUIText>();
            shadow->addComponent<HealthText>()->textColor = {0, 0, 0, 1};
          }};
}

engine::Prefab crosshairTemplate() {
  return {"Crosshair", [](GameObject& root) {
            auto* cross = root.addComponent<engine::GUITexture>();
            root.transform().setLocalScale({0, 0, 1});
            cross->pixelInset = {-16, -16, 32, 32};
          }};
}

engine::Prefab painFadeTemplate() {
  return {"PainFade", [](GameObject& root) { root.addComponent<PainFade>()->painFadeObj = &root; }};
}

engine::Prefab levelFadeTemplate() {
  return {"LevelLoadFade",
          [](GameObject& root) { root.addComponent<LevelLoadFade>()->LevelLoadFadeobj = &root; }};
}

// A ring with a dot: the aiming reticle, made in code.
engine::TexturePtr reticleTexture(const Color& c) {
  auto t = engine::makeDiscTexture(32, {0, 0, 0, 0}, c, 0.15f);
  for (int y = 14; y < 18; ++y) {
    for (int x = 14; x < 18; ++x) t->setPixel(x, y, 255, 255, 255, 255);
  }
  return t;
}

// A round on-screen button of the right-hand cluster: `centre` in reference units from the
// safe area's bottom right (y up), `diameter` likewise; the kit's layout scales them.
engine::TouchButton* addButton(engine::Scene& scene, GameObject* parent, const char* name,
                               const char* label, Vec2 centre, float diameter, const Color& tint) {
  GameObject* go = scene.createObject(name, parent);
  auto* button = go->addComponent<engine::TouchButton>();
  button->label = label;
  button->fontSize = 24;
  button->fill = tint;
  button->placement = engine::TouchPlacement{{1, 0}, centre, diameter};
  return button;
}

struct Body {
  GameObject* object;
  FPSPlayer* player;
  FPSRigidBodyWalker* walker;
  InputControl* input;
};

Body buildBody(engine::Scene& scene, GameObject* root, const PlayerRigSetup& setup) {
  GameObject* body = scene.createObject("Player", root);
  body->setTag("Player");
  body->setLayer(layers::kPlayer);
  body->transform().setPosition(setup.position);
  body->transform().setRotation(engine::euler(0, setup.yaw, 0));
  auto* rb = body->addComponent<engine::Rigidbody>();
  rb->setMass(1);
  auto* capsule = body->addComponent<engine::CapsuleCollider>();
  capsule->setFriction(0);  // the walker sets the speed itself; friction would only grip walls

  auto* source = body->addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  auto* input = body->addComponent<InputControl>();
  body->addComponent<Ironsights>();
  body->addComponent<WorldRecenter>();

  auto* steps = body->addComponent<Footsteps>();
  steps->dirtSteps = sounds({"step_dirt_1", "step_dirt_2"});
  steps->woodSteps = sounds({"step_wood_1", "step_wood_2"});
  steps->metalSteps = sounds({"step_metal_1", "step_metal_2"});
  steps->stoneSteps = sounds({"step_stone_1", "step_stone_2"});
  steps->waterSounds = sounds({"step_water_1", "step_water_2"});
  steps->climbSounds = sounds({"step_ladder"});
  steps->proneSteps = sounds({"step_prone"});
  steps->dirtLand = sound("land_dirt");
  steps->woodLand = sound("land_wood");
  steps->metalLand = sound("land_metal");
  steps->stoneLand = sound("land_stone");
  steps->waterLand = sound("water_splash");

  auto* player = body->addComponent<FPSPlayer>();
  player->painLittle = sound("pain_1");
  player->painBig = sound("pain_3");
  player->painDrown = sound("pain_drown");
  player->die = sound("player_death");
  player->dieDrown = sound("player_death_drown");
  player->jumpfx = sound("jump");
  player->catchBreath = sound("catch_breath");
  player->gasp = sound("gasp");
  player->enterBulletTimeFx = sound("bullet_time_enter");
  player->exitBulletTimeFx = sound("bullet_time_exit");
  player->painTexture = painVignette();
  player->painFadeObj = painFadeTemplate();
  player->levelLoadFadeObj = levelFadeTemplate();
  player->healthGuiObj = healthReadout();
  player->CrosshairGuiObj = crosshairTemplate();
  player->aimingReticle = reticleTexture({1, 1, 1, 1});
  player->pickupReticle = reticleTexture({0.4f, 1, 0.4f, 1});
  player->swapReticle = reticleTexture({1, 0.85f, 0.3f, 1});
  player->noPickupReticle = reticleTexture({1, 0.3f, 0.3f, 1});
  player->rayMask = kWorldMask;
  player->guicontroller = setup.guicontroller;

  auto* walker = body->addComponent<FPSRigidBodyWalker>();
  walker->clipMask = kWorldMask;
  walker->mainObj = root;
  auto* bob = body->addComponent<VerticalBob>();
  bob->playerObj = body;
  bob->bobbingSpeed = 12;  // walking pace until the sights hand over their own
  return {body, player, walker, input};
}

struct Look {
  GameObject* look;
  GameObject* camera;
  engine::Camera* cam;
};

Look buildLook(engine::Scene& scene, GameObject* root, Body& body, const PlayerRigSetup& setup) {
  GameObject* look = scene.createObject("CameraObj", root);
  look->transform().setPosition(setup.position + Vec3(0, body.walker->standingCamHeight, 0));
  look->transform().setRotation(engine::euler(0, setup.yaw, 0));
  look->addComponent<SmoothMouseLook>();

  GameObject* camera = scene.createObject("Main Camera", look);
  camera->setTag("MainCamera");
  auto* cam = camera->addComponent<engine::Camera>();
  cam->fieldOfView = 75;
  cam->nearClipPlane = 0.05f;
  cam->farClipPlane = 600;
  cam->clearFlags = engine::CameraClearFlags::Skybox;
  cam->cullingMask = ~static_cast<std::uint32_t>(bit(layers::kRadar));
  camera->addComponent<engine::AudioListener>();
  addCameraClips(*camera);
  auto* kick = camera->addComponent<CameraKick>();
  kick->playerObj = body.object;

  GameObject* lean = scene.createObject("LeanCollider", camera);
  lean->setLayer(layers::kPlayerExtra);
  auto* leanCapsule = lean->addComponent<engine::CapsuleCollider>();
  leanCapsule->setIsTrigger(true);  // hit by shots, never pushes the body
  leanCapsule->setEnabled(false);
  lean->addComponent<LeanColliderDamage>()->FPSPlayerComponent = body.player;

  body.walker->CameraObj = look;
  body.walker->leanObj = lean;
  body.walker->leanCol = leanCapsule;
  body.player->NormalCamera = camera;
  return {look, camera, cam};
}

GameObject* buildWeapons(engine::Scene& scene, GameObject* root, Body& body, Look& view,
                         const PlayerRigSetup& setup) {
  GameObject* weapons = scene.createObject("Weapons", root);
  weapons->transform().setPosition(view.camera->transform().position());
  scenes::WeaponRig arms = scenes::buildWeaponRig(scene, *weapons, *body.object, *view.look,
                                                  *view.camera, setup.weapons);
  body.player->weaponObj = weapons;
  body.player->WeaponBehaviorComponent = arms.weapons.front();
  body.walker->weaponObj = weapons;
  view.camera->getComponent<CameraKick>()->weaponObj = weapons;
  return weapons;
}

struct Controls {
  GameObject* root;
  GameObject* stickObject;
  engine::Joystick* stick;
};

// The stick fills the bottom left; the five buttons gather round the fire button in the
// bottom right, so the bottom centre stays free for the health read-out. The layout scales the
// kit with the screen's shorter side and keeps every control in the safe area.
Controls buildTouchControls(engine::Scene& scene, Body& body) {
  GameObject* controls = scene.createObject("TouchControls");
  controls->addComponent<engine::TouchLayout>();
  InputControl& in = *body.input;
  const Color grey{0.2f, 0.25f, 0.3f, 0.55f};
  in.firebtn_GUI =
      addButton(scene, controls, "FireButton", "开火", {-80, 80}, 150, {0.75f, 0.15f, 0.1f, 0.55f});
  in.jumpbtn_GUI =
      addButton(scene, controls, "JumpButton", "跳跃", {-220, 55}, 100, {0.2f, 0.3f, 0.2f, 0.55f});
  in.zoombtn_GUI = addButton(scene, controls, "ZoomButton", "瞄准", {-80, 222}, 100, grey);
  in.reloadbtn_GUI = addButton(scene, controls, "ReloadButton", "换弹", {-220, 180}, 100, grey);
  in.switchbtn_GUI = addButton(scene, controls, "SwitchButton", "切换", {-220, 305}, 100, grey);

  GameObject* stickObject = scene.createObject(JoystickEvent::kStickName, controls);
  auto* stick = stickObject->addComponent<engine::Joystick>();
  // On a 1280 x 720 screen it sits where it always has, (0.14, 0.26) of the screen with an
  // 86-pixel travel; its touch zone (zoneScale x the base) stays inside the safe area.
  stick->placement = engine::TouchPlacement{{0, 0}, {165, 173}, 174};
  // Nothing drives the walk axis: a push past the sprint reach walks forward through the
  // joystick listener (its sprint cancels itself at once, so the player walks, never runs). A
  // full pull back stays below that reach, so it is never read as a push forward.
  stick->backwardReach = 0.49f;
  using Kind = engine::StickBinding::Kind;
  stick->bindings = {
      {body.object, "lookX", 0, Kind::Rate, kStickTurnRate, 1},
      {body.object, "lookY", 1, Kind::Rate, 0, 1},  // the stick's y walks; only the mouse pitches
  };
  return {controls, stickObject, stick};
}

void buildDesktopControls(engine::Scene& scene, const Body& body, const Controls& controls,
                          const PlayerRigSetup& setup) {
  GameObject* go = scene.createObject("DesktopControls");
  auto* desk = go->addComponent<engine::DesktopControls>();
  desk->joystick = controls.stick;
  desk->walkReach = 1;  // the forward keys push the stick all the way: the push that walks
  const InputControl& in = *body.input;
  desk->imageKeys = {
      {{"space"}, in.jumpbtn_GUI.get()},   {{"r"}, in.reloadbtn_GUI.get()},
      {{"q"}, in.switchbtn_GUI.get()},     {{"mouse 0"}, in.firebtn_GUI.get()},
      {{"mouse 1"}, in.zoombtn_GUI.get()},
  };
  // F8 hurts the player by 25: the health read-out and the failure screens can be checked
  // (and scripted) on a desktop without a soldier that shoots.
  engine::Ref<FPSPlayer> player = body.player;
  desk->keyActions.push_back({"f8", [player] {
                                if (FPSPlayer* p = player.get()) p->ApplyDamage(25);
                              }});
  engine::Ref<GUI_Controller> hud = setup.guicontroller;
  desk->keyActions.push_back({"escape", [hud] {
                                GUI_Controller* h = hud.get();
                                if (!h) return;
                                // Never past a result panel: only a running battle pauses.
                                if (h->pause) {
                                  h->ResumClick();
                                } else if (h->pauseOffered()) {
                                  h->PauseClick();
                                }
                              }});
}

}  // namespace

namespace scenes {

PlayerRig buildPlayerRig(engine::Scene& scene, const PlayerRigSetup& setup) {
  registerPlayerDump();
  PlayerRig rig;
  // The template's root; the world recentring removes it when the rig wakes.
  GameObject* root = scene.createObject("FPS Player Main");
  Body body = buildBody(scene, root, setup);
  Look view = buildLook(scene, root, body, setup);
  GameObject* weapons = buildWeapons(scene, root, body, view, setup);
  Controls controls = buildTouchControls(scene, body);

  GameObject* listenerObject = scene.createObject("JoystickListener");
  auto* listener = listenerObject->addComponent<JoystickEvent>();
  listener->playerObj = body.object;
  if (setup.desktopControls) buildDesktopControls(scene, body, controls, setup);

  GameObject* upper = scene.createObject("PlayerUpper");
  upper->transform().setPosition(setup.position);

  rig.player = rig.player1 = body.object;
  rig.playerupper = upper;
  rig.cam11 = view.look;
  rig.weapon1 = weapons;
  rig.mainCamera = view.camera;
  rig.touchControls = controls.root;
  rig.joystick = controls.stickObject;
  rig.fpsPlayer = body.player;
  rig.walker = body.walker;
  rig.input = body.input;
  rig.stick = controls.stick;
  rig.listener = listener;
  rig.camera = view.cam;
  return rig;
}

}  // namespace scenes
