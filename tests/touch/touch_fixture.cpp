/*
 * Builds and drives the small world the touch tests run in. The constructor clears shared statics,
 * points the preferences at the fixture's own store and assembles a headless engine. startRig then
 * registers a scene whose builder fills `rig` with pointers to the new objects, loads it and runs
 * a frame. From there a test queues input and steps the engine, which moves time on only in whole
 * fixed steps. The destructor takes the engine down before it detaches the store.
 */
#include "tests/touch/touch_fixture.h"

#include <map>

#include "game/game_layers.h"
#include "game/mission_record.h"
#include "game/stored_keys.h"
#include "platform/anim/animation.h"
#include "platform/app/collider_taps.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/gui_texture.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/camera.h"
#include "platform/render/render_module.h"
#include "scenes/game_scenes.h"
#include "touch/bullet.h"
#include "touch/bullet_hit.h"
#include "touch/character_motor.h"
#include "touch/fps_controller.h"
#include "touch/fps_input_controller.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/shell_drop.h"
#include "touch/touch_logic.h"

using engine::GameObject;
using engine::InputEvent;
using engine::InputEventType;

namespace test {

namespace {
// Finger positions in the tests are worked out for this size, such as the look area starting at x
// = 540 and the flips of y against 720.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// One clip per name, kept in a static map for the whole run, so rigs built later get the same
// pointer again. Each is 441 zero samples at 44100 Hz, 10 ms of silence: plays are counted by
// name, not heard.
engine::AudioClip* testClip(const std::string& name) {
  static std::map<std::string, engine::AudioClip*> made;
  engine::AudioClip*& clip = made[name];
  if (!clip) clip = engine::AudioClip::create(name, std::vector<std::int16_t>(441, 0), 1, 44100);
  return clip;
}

// Both keys hold the value 0, so the clip has a length but leaves "Part" at x = 0. The rifle's
// timing can then be tested without its parts moving.
engine::AnimationClip testAnimation(const char* name, float length, engine::WrapMode mode) {
  engine::AnimationClip clip(name, mode);
  clip.setCurve("Part", engine::CurveProperty::PositionX,
                engine::AnimationCurve::linear({{0, 0}, {length, 0}}));
  return clip;
}

engine::Prefab bulletTemplate() {
  return {"Bullet", [](GameObject& root) {
            root.addComponent<touch::Bullet>();
            // Sets every bit except the player layer's, which is the layer buildRigScene gives the
            // rig's root.
            root.addComponent<touch::BulletHit>()->layerMask = ~(1 << layers::kPlayer);
          }};
}

engine::Prefab shellTemplate() {
  return {"Shell", [](GameObject& root) {
            root.addComponent<engine::Rigidbody>()->setMass(0.02f);
            root.addComponent<engine::CapsuleCollider>()->setRadius(0.01f);
            auto* source = root.addComponent<engine::AudioSource>();
            source->playOnAwake = false;
            root.addComponent<touch::ShellDrop>()->Sounds = {testClip("clink")};
          }};
}

// Makes one rifle under the rig's root. `index` counts from 1 and goes into the name, so the
// rack's entry 1 is "Rifle2".
touch::Gun* buildRifle(engine::Scene& s, GameObject& root, GameObject& camera, int index,
                       const RigSetup& setup) {
  GameObject* rifle = s.createObject("Rifle" + std::to_string(index), &root);
  rifle->transform().setLocalPosition({0, 0.7f, 0});
  // The child that the curve in testAnimation addresses by name.
  s.createObject("Part", rifle);
  auto* anim = rifle->addComponent<engine::Animation>();
  anim->playAutomatically = false;
  anim->addClip(testAnimation("Idle", 1, engine::WrapMode::Loop));
  anim->addClip(testAnimation("Shoot", 0.3f, engine::WrapMode::Once));
  if (setup.withClips) {
    anim->addClip(testAnimation("Bolt", TouchTest::kBoltSeconds, engine::WrapMode::Once));
    anim->addClip(testAnimation("Reload", 1, engine::WrapMode::Once));
  }
  rifle->addComponent<engine::AudioSource>()->playOnAwake = false;
  GameObject* ejection = s.createObject("ShellSpawn", rifle);
  ejection->transform().setLocalPosition({0.3f, 0, 0.3f});
  auto* gun = rifle->addComponent<touch::Gun>();
  gun->Bullets = bulletTemplate();
  gun->Shell = shellTemplate();
  gun->ShellSpawn = ejection;
  gun->NormalCamera = &camera;
  gun->ZoomFOVLists = {40, 20, 10, 5};
  gun->SoundGunFire = testClip("fire");
  gun->SoundBoltStart = testClip("bolt_start");
  gun->SoundBoltEnd = testClip("bolt_end");
  gun->SoundReloadStart = testClip("reload_start");
  gun->SoundReloadEnd = testClip("reload_end");
  // Runs after all the defaults above, so a test can overwrite any of them, for instance with an
  // empty zoom list.
  if (setup.tune) setup.tune(*gun);
  return gun;
}

// Fills `out` while the scene is being built. out.gun is written only when the first rifle is
// made, so a setup needs at least one rifle for it to point into this scene.
void buildRigScene(engine::Scene& s, const RigSetup& setup, TestRig& out) {
  GameObject* floor = s.createObject("Floor");
  // The box is 1 high and centred at -0.5, which puts the floor's surface at y = 0.
  floor->transform().setPosition({0, -0.5f, 0});
  floor->addComponent<engine::BoxCollider>()->setSize({200, 1, 200});

  GameObject* root = s.createObject("Rig");
  root->setLayer(layers::kPlayer);
  root->transform().setPosition({0, 1.05f, 0});
  root->addComponent<engine::CharacterController>()->setRadius(0.4f);
  root->addComponent<touch::CharacterMotor>();
  out.view = root->addComponent<touch::FPSController>();
  out.rack = root->addComponent<touch::GunHanddle>();
  out.controls = root->addComponent<touch::FPSInputController>();
  out.root = root;

  GameObject* camera = s.createObject("Main Camera", root);
  camera->setTag("MainCamera");
  camera->transform().setLocalPosition({0, 0.4f, 0});
  auto* cam = camera->addComponent<engine::Camera>();
  cam->fieldOfView = 60;
  cam->nearClipPlane = 0.1f;
  GameObject* gunCamera = s.createObject("GunCamera", root);
  gunCamera->transform().setLocalPosition({0, 0.7f, 0});
  out.view->GunView = gunCamera->addComponent<engine::Camera>();
  out.view->FPSCamera = cam;

  for (int i = 0; i < setup.rifles; ++i) {
    touch::Gun* gun = buildRifle(s, *root, *camera, i + 1, setup);
    out.rack->Guns.emplace_back(gun);
    if (i == 0) out.gun = gun;
  }

  GameObject* fire = s.createObject("FireImage");
  fire->transform().setLocalScale({0, 0, 1});
  auto* image = fire->addComponent<engine::GUITexture>();
  image->pixelInset = {1100, 100, 120, 120};  // pixels from the bottom left
  out.fire = image;
  out.controls->btn_GUITexture = image;
  // Entry 0 is the released picture and entry 1 the pressed one. The tests compare the pointers,
  // so the two must be separate textures.
  out.controls->btn_Textures = {std::make_shared<engine::Texture>(1, 1, 0xFF0000FFu),
                                std::make_shared<engine::Texture>(1, 1, 0x00FF00FFu)};
  out.controls->zoomLabel = "瞄准";
  // Comes last, when the rig is complete and `out` is filled.
  if (setup.extra) setup.extra(s);
}
}  // namespace

// Statics outlive the engine, so a game-over flag or a slowed time scale left by one test would
// otherwise reach the next.
void resetRigStatics() {
  ::GUI_Controllerr::resetStatics();
  ::DragonCounter::resetStatics();
  ::Coins::resetStatics();
  ::GUI_Score::resetStatics();
  ::FPSInputController::resetStatics();
  touch::TouchLogic::resetStatics();
  engine::Time::setTimeScale(1);
}

TouchTest::TouchTest() {
  resetRigStatics();
  engine::Random::seed(7);
  // Must come before anything reads a preference. Each test has its own store, so nothing stored
  // carries over.
  engine::PlayerPrefs::setStore(&store);
  // The rig's own settings, which the range scene stores: the first rifle, sounds on.
  store.setInt(keys::kGun, 1);
  store.setInt(keys::kFx, 1);
  layers::defineGameLayers();
  e = std::make_unique<engine::Engine>(engine::EngineConfig{kStep, false});
  scenes::registerGameScenes(*e);
  // Added ahead of the GUI module, which is built on this module's overlay.
  auto* render = e->addModule(engine::RenderModule::createHeadless(kWidth, kHeight));
  engine::Screen::setSize(kWidth, kHeight);
  input = e->addModule(std::make_unique<engine::InputModule>());
  e->addModule(std::make_unique<engine::PhysicsWorld>());
  gui = e->addModule(std::make_unique<engine::GuiModule>(&render->overlay()));
  e->addModule(std::make_unique<engine::ColliderTapModule>());
  audio = e->addModule(std::make_unique<engine::AudioModule>());
}

TouchTest::~TouchTest() {
  // The engine goes first, while the preferences still have a store. Detaching the store next
  // keeps PlayerPrefs from pointing at a member that is about to be destroyed, and the statics are
  // cleared last, after teardown can no longer change them.
  e.reset();
  engine::PlayerPrefs::setStore(nullptr);
  resetRigStatics();
}

void TouchTest::startRig(const RigSetup& setup) {
  // `setup` is captured by value because the caller's object is often a temporary. Tests call this
  // repeatedly, and each load points `rig` at the new objects, so pointers taken from an earlier
  // rig must not be used afterwards.
  e->registerScene("RigTest", [this, setup](engine::Scene& s) { buildRigScene(s, setup, rig); });
  // A failed assertion leaves only this function; the calling test carries on.
  ASSERT_TRUE(e->loadSceneNow("RigTest"));
  ::GUI_Controllerr::gameover = false;  // no HUD controller here: the controls are open
  e->step();
}

// Leaves `rig` as it was, so a test has to find the objects of a game scene itself.
void TouchTest::loadGameScene(const std::string& name) {
  ASSERT_TRUE(e->loadSceneNow(name));
  e->step();
}

void TouchTest::stepSeconds(double seconds) {
  // Rounded to the nearest frame: 2.5 s is 125 steps of 0.02 s.
  e->step(framesFor(seconds));
}

namespace {
InputEvent fingerEvent(InputEventType type, int finger, float x, float y) {
  InputEvent ev;
  ev.type = type;
  ev.finger = finger;
  ev.x = x;
  ev.y = y;
  return ev;
}
}  // namespace

void TouchTest::touchBegin(int finger, float x, float y) {
  input->push(fingerEvent(InputEventType::TouchBegin, finger, x, y));
}
void TouchTest::touchMove(int finger, float x, float y) {
  input->push(fingerEvent(InputEventType::TouchMove, finger, x, y));
}
void TouchTest::touchEnd(int finger, float x, float y) {
  input->push(fingerEvent(InputEventType::TouchEnd, finger, x, y));
}

void TouchTest::press(const engine::GUITexture& image, int held) {
  const engine::Rect r = image.screenRect();
  const float x = r.x + r.width / 2;
  // screenRect counts y from the bottom and touches count it from the top. The fire image spans
  // 100 to 220 from the bottom, so its centre at 160 becomes 720 - 160 = 560, with x = 1160.
  const float y = static_cast<float>(engine::Screen::height()) - (r.y + r.height / 2);
  // Finger 77 stays clear of the low numbers the tests use for their own fingers. Landing and
  // lifting fall in separate frames, so a press takes held + 1 frames.
  touchBegin(77, x, y);
  e->step(held);
  touchEnd(77, x, y);
  e->step();
}

void TouchTest::key(const std::string& name, bool down) {
  InputEvent ev;
  ev.type = down ? InputEventType::KeyDown : InputEventType::KeyUp;
  ev.key = name;
  input->push(ev);
}

int TouchTest::plays(const std::string& clip) const {
  return audio->countPlays(clip);
}

int TouchTest::countNamed(const std::string& name) const {
  int n = 0;
  for (const auto& go : e->activeScene().objects()) {
    // Names must match in full, so spawned copies are counted as "Shell(Clone)". Objects already
    // marked for destruction are left out although the scene still lists them.
    if (go->name() == name && !go->isDestroying()) ++n;
  }
  return n;
}

}  // namespace test
