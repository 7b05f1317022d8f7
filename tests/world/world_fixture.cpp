/*
 * Brings up an engine for each test, fills a scene with floor, props and player, and lets the test
 * drive time by hand. The constructor starts the engine; start() then loads a scene whose builder
 * lays the floor, runs the test's additions and builds the rig last. From there stepSeconds() and
 * stepUntil() advance the world, and results are read from the rig, a SoldierStub's hits or the
 * play counts. placePlayer(), bodyPosition() and detachStick() use the rig, so they need a start()
 * that built one.
 */
#include "tests/world/world_fixture.h"

#include <map>

#include "battle/gui_controller.h"
#include "game/game_layers.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/render_settings.h"
#include "platform/touchkit/joystick.h"
#include "player/damage_message.h"
#include "player/joystick_event.h"
#include "tests/support/rig_engine.h"
#include "world/explosive_object.h"
#include "world/mine_explosion.h"
#include "world/world_layers.h"

namespace test {

PlayerRigSetup rigAt(const engine::Vec3& position) {
  PlayerRigSetup setup;
  setup.position = position;
  return setup;
}

float SoldierStub::total() const {
  float sum = 0;
  for (const Hit& h : hits) sum += h.amount;
  return sum;
}

// The message carries only the amount; the origin travels in a static field, so it is copied at
// once, before another hit can overwrite it.
void SoldierStub::ApplyDamage(float amount) {
  hits.push_back({amount, DamageMessage::attackerPos});
}

// Registers the method under the name that senders use, since messages are delivered by name.
void SoldierStub::describe(engine::Methods<SoldierStub>& m) {
  m.message("ApplyDamage", &SoldierStub::ApplyDamage);
}

// Length becomes a sample count at 44100 a second, so 4 s makes 176400 samples. The map is static
// and outlives the single test.
engine::AudioClip* testClip(const std::string& name, double seconds) {
  static std::map<std::string, engine::AudioClip*> made;
  return silentClip(made, name, static_cast<std::size_t>(seconds * 44100));
}

// Render settings are static, so they are reset before the engine starts, lest a previous test's
// fog or light show up in this one.
WorldTest::WorldTest() {
  engine::RenderSettings::resetStatics();
  const RigModules modules = startRigEngine(e, store);
  input = modules.input;
  physics = modules.physics;
  audio = modules.audio;
}

// The store is a member and dies with the fixture, so PlayerPrefs must let go of it first.
WorldTest::~WorldTest() {
  engine::PlayerPrefs::setStore(nullptr);
  engine::RenderSettings::resetStatics();
}

engine::GameObject* WorldTest::box(engine::Scene& s, const engine::Vec3& centre,
                                   const engine::Vec3& size, const std::string& tag, int layer) {
  return solidBox(s, centre, size, tag, layer);
}

engine::GameObject* WorldTest::triggerBox(engine::Scene& s, const std::string& name,
                                          const engine::Vec3& centre, const engine::Vec3& size) {
  engine::GameObject* go = s.createObject(name);
  go->transform().setPosition(centre);
  auto* trigger = go->addComponent<engine::BoxCollider>();
  trigger->setSize(size);
  trigger->setIsTrigger(true);
  return go;
}

// The position is the capsule's middle, half of 1.8 m above the feet: feet at y = 0 give a body
// from 0 to 1.8. It has no rigidbody, so it stays where it is put.
SoldierStub* WorldTest::soldier(engine::Scene& s, const engine::Vec3& feet) {
  engine::GameObject* go = s.createObject("Soldier");
  go->setLayer(layers::kEnemy);
  go->setTag("Flesh");
  go->transform().setPosition(feet + engine::Vec3(0, 0.9f, 0));
  auto* capsule = go->addComponent<engine::CapsuleCollider>();
  capsule->setRadius(0.4f);
  capsule->setHeight(1.8f);
  return go->addComponent<SoldierStub>();
}

namespace {

// Both emitters are idle until triggered; fixed ranges make each burst 5 particles that live half
// a second.
engine::GameObject* effects(engine::Scene& s, engine::GameObject* parent) {
  engine::GameObject* holder = s.createObject("Explosion", parent);
  for (const char* name : {"Fire", "Shockwave"}) {
    engine::GameObject* child = s.createObject(name, holder);
    auto* emitter = child->addComponent<engine::ParticleEmitter>();
    emitter->emitting = false;
    emitter->minEmission = emitter->maxEmission = 5;
    emitter->minEnergy = emitter->maxEnergy = 0.5f;
  }
  return holder;
}

}  // namespace

engine::GameObject* WorldTest::barrel(engine::Scene& s, const engine::Vec3& at) {
  engine::GameObject* go = s.createObject("Barrel");
  go->setLayer(layers::kSightBlockProps);
  go->setTag("Metal");
  go->transform().setPosition(at);
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({0.62f, 0.92f, 0.62f});
  // Half the height, so the barrel's origin is at its foot and `at` is the point it stands on.
  box->setCenter({0, 0.46f, 0});
  auto* source = go->addComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->clip = testClip("explosion", 1.0);
  auto* barrel = go->addComponent<ExplosiveObject>();
  barrel->blastMask = kBlastMask;
  barrel->explosionEffect = effects(s, go);
  return go;
}

engine::GameObject* WorldTest::mine(engine::Scene& s, const engine::Vec3& at, float radius) {
  engine::GameObject* go = s.createObject("Mine");
  go->setLayer(layers::kSightBlockProps);
  go->transform().setPosition(at);
  auto* box = go->addComponent<engine::BoxCollider>();
  box->setSize({0.3f, 0.08f, 0.3f});
  box->setCenter({0, 0.04f, 0});
  go->addComponent<engine::AudioSource>()->playOnAwake = false;
  auto* mine = go->addComponent<MineExplosion>();
  mine->explosionFX = testClip("explosion", 1.0);
  mine->beepFx = testClip("mine_beep", 0.15);
  mine->blastMask = kBlastMask;
  // Layer 0 alone, where box() puts the floor unless told otherwise.
  mine->initPosMask = 1 << 0;
  mine->explosionEffect = effects(s, go);
  engine::GameObject* reach = s.createObject("Radius", go);
  reach->setLayer(world_layers::kTriggers);
  reach->transform().setLocalPosition({0, 0, 0});
  auto* sphere = reach->addComponent<engine::SphereCollider>();
  sphere->setRadius(radius);
  sphere->setIsTrigger(true);
  // The same component serves both objects; this flag marks the child as the one that senses the
  // radius, so it gets no sounds, masks or effect of its own.
  reach->addComponent<MineExplosion>()->isRadiusCollider = true;
  return go;
}

void WorldTest::start(const std::function<void(engine::Scene&)>& extra, const PlayerRigSetup& setup,
                      double settle, bool withRig) {
  // The builder is kept by the engine, so it holds copies of the arguments. `extra` runs before
  // the rig is built and must not use `rig`; work that needs it belongs in dressRig, set before
  // start() is called.
  e.registerScene("WorldTest", [this, setup, extra, withRig](engine::Scene& s) {
    box(s, {0, -0.5f, 0}, {200, 1, 200}, "Dirt");
    if (extra) extra(s);
    if (!withRig) return;
    rig = scenes::buildPlayerRig(s, setup);
    if (dressRig) dressRig(s, rig);
  });
  ASSERT_TRUE(e.loadSceneNow("WorldTest"));
  stepSeconds(settle);
}

void WorldTest::stepSeconds(double seconds) {
  // Adding 0.5 rounds to the nearest step, so 0.5 s is 25 steps even if the division lands a hair
  // below.
  e.step(static_cast<int>(seconds / kStep + 0.5));
}

// Steps first and asks afterwards, so a condition that already holds still costs one step and
// returns 0.02, never 0.
double WorldTest::stepUntil(const std::function<bool()>& done, double limit) {
  for (double t = 0; t < limit; t += kStep) {
    e.step();
    if (done()) return t + kStep;
  }
  return -1;
}

void WorldTest::placePlayer(const engine::Vec3& centre) {
  rig.player->transform().setPosition(centre);
  // Without this, speed gathered in a fall or walk would carry on from the new place.
  if (auto* body = rig.player->getComponent<engine::Rigidbody>()) body->setVelocity({0, 0, 0});
}

engine::Vec3 WorldTest::bodyPosition() const {
  return rig.player->transform().position();
}

void WorldTest::detachStick() {
  rig.stick->bindings.clear();
}

std::vector<std::string> WorldTest::logDuring(const std::function<void()>& fn) {
  std::vector<std::string> lines;
  // While `fn` runs the lines go here instead of to the previous sink. The new sink refers to the
  // local vector, so the old one has to be back before this returns.
  engine::LogSink previous = engine::setLogSink(
      [&](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  fn();
  engine::setLogSink(previous);
  return lines;
}

}  // namespace test
