/*
 * Adds physics or audio to the battle scene to check the pack's trigger and the result jingles. In
 * the first test, bodies with different tags are moved into the trigger and the player's health is
 * read after a few steps. In the second, silent clips stand in for the jingles, and the audio
 * module counts how often each one was played.
 */
#include "tests/battle/battle_fixture.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"

using engine::GameObject;
using engine::PlayerPrefs;
using test::BattleTest;

namespace {

// A visitor with a body walks into the pack's trigger over a few fixed steps.
GameObject* visitor(engine::Engine& e, const char* tag, const engine::Vec3& at) {
  GameObject* go = e.createObject(std::string("Visitor") + tag);
  go->setTag(tag);
  go->transform().setPosition(at);
  go->addComponent<engine::SphereCollider>()->setRadius(0.5f);
  auto* body = go->addComponent<engine::Rigidbody>();
  // A kinematic body stays where the test puts it, as neither gravity nor contacts move it.
  body->setIsKinematic(true);
  return go;
}

}  // namespace

TEST_F(BattleTest, HealthPackHealsOnlyThePlayer) {
  e.addModule(std::make_unique<engine::PhysicsWorld>());
  startBattle();
  GetHealth* pack = healthPack();
  auto* trigger = pack->gameObject().addComponent<engine::SphereCollider>();
  trigger->setIsTrigger(true);
  // With the visitor's radius of 0.5, contact begins at a distance of 1.5. Visitors start 3 units
  // away, so the later move is a real entry into the trigger.
  trigger->setRadius(1.0f);
  player()->hitPoints = 40;
  const engine::Vec3 packAt = pack->health->transform().position();
  GameObject* soldier = visitor(e, "Flesh", packAt + engine::Vec3(3, 0, 0));
  e.step(2);
  soldier->transform().setPosition(packAt);
  e.step(3);
  EXPECT_FLOAT_EQ(player()->hitPoints, 40.0f);  // a soldier takes nothing
  EXPECT_TRUE(pack->health->activeSelf());
  // The walker only carries the "Player" tag. The pack heals the FPSPlayer it refers to, which is
  // why player() is read below.
  GameObject* walker = visitor(e, "Player", packAt + engine::Vec3(-3, 0, 0));
  e.step(2);
  walker->transform().setPosition(packAt);
  e.step(3);
  EXPECT_FLOAT_EQ(player()->hitPoints, 100.0f);
  EXPECT_FALSE(pack->health->activeSelf());
}

TEST_F(BattleTest, JinglesFollowTheSoundSwitch) {
  auto* audio = e.addModule(std::make_unique<engine::AudioModule>());
  auto silentClip = [](const char* name) {
    // 2205 zero samples in one channel at 22050 Hz make a tenth of a second of silence.
    return engine::AudioClip::create(name, std::vector<std::int16_t>(2205, 0), 1, 22050);
  };
  engine::AudioClip* success = silentClip("test_success_jingle");
  engine::AudioClip* failure = silentClip("test_failure_jingle");
  auto battleWithJingles = [&] {
    // Each load builds a new HUD, so the audio source and clips must be attached again after it.
    startBattle();
    GUI_Controller* h = hud();
    auto* source = h->gameObject().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    h->audiosource = source;
    h->successclip = success;
    h->fileclip = failure;
    // Plays from the previous battle are dropped, so each count covers one result only.
    audio->clearPlays();
    return h;
  };
  struct Case {
    int soundfx;
    int plays;
  };
  for (Case c : {Case{2, 0}, Case{0, 0}, Case{1, 1}}) {
    PlayerPrefs::setInt("soundfx", c.soundfx);
    battleWithJingles();
    // A hundred kills pass any level's target, so success follows after a second.
    GUI_Controller::KilledAnimals = 100;
    stepSeconds(1.2);
    EXPECT_EQ(audio->countPlays("test_success_jingle"), c.plays) << "soundfx " << c.soundfx;

    GUI_Controller* h = battleWithJingles();
    GUI_Controller::missionrelive = true;
    GUI_Controller::resume = false;
    e.step(3);
    EXPECT_TRUE(open(h->pannelFail));
    EXPECT_EQ(audio->countPlays("test_failure_jingle"), c.plays) << "soundfx " << c.soundfx;
  }
}
