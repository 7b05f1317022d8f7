/*
 * Checks how the radar shows enemies and health packs. A target within switchDistance shows its
 * inner blip, and a farther one shows a border blip on the rim. Blips are shown and hidden by
 * moving them between the layers "Radar" and "Invisible", so the tests compare layers instead of
 * active flags. The lists of the radar run in parallel, with one index standing for the same
 * target in each. The minimap preference must be stored before the battle starts, and the radar
 * begins to sort blips only after two seconds.
 */
#include "tests/battle/battle_fixture.h"

#include "platform/core/layers.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "scenes/game_scenes.h"

using test::BattleTest;

namespace {
// A blip that is gone gives -1, so a check against a real layer fails instead of following a null
// reference.
int layerOf(const engine::Ref<engine::GameObject>& go) {
  return go ? go->layer() : -1;
}
}  // namespace

TEST_F(BattleTest, RadarWaitsTwoSecondsThenSwitchesByDistance) {
  engine::PlayerPrefs::setInt("minimap", 1);
  setup.packSize = 6;
  setup.switchDistance = 30;
  startBattle();
  const int shown = engine::Layers::nameToLayer("Radar");
  const int hidden = engine::Layers::nameToLayer("Invisible");
  Radar* r = radar();
  e.step();  // callFunction has run
  ASSERT_EQ(r->radarobjects.size(), 6u);
  ASSERT_EQ(r->healthradarObjects.size(), 1u);
  EXPECT_EQ(r->radarobjects[0]->name(), "radarprefab");
  EXPECT_EQ(r->healthradarObjects[0]->name(), "healthprefab");
  stepSeconds(1.8);
  EXPECT_EQ(layerOf(r->radarobjects[0]), 0);  // untouched for the first two seconds

  // Soldier 0 exactly at the switch distance, soldier 1 far away.
  engine::Vec3 center = r->transform().position();
  // The distance equals switchDistance exactly, which still counts as inside, so the inner blip
  // shows.
  r->trackedobjects[0]->transform().setPosition(center + engine::Vec3(30, 0, 0));
  r->trackedobjects[1]->transform().setPosition(center + engine::Vec3(0, 0, 100));
  stepSeconds(0.3);
  EXPECT_EQ(layerOf(r->radarobjects[0]), shown);
  EXPECT_EQ(layerOf(r->borderobjects[0]), hidden);
  EXPECT_EQ(layerOf(r->radarobjects[1]), hidden);
  EXPECT_EQ(layerOf(r->borderobjects[1]), shown);
  // Soldier 1 is 100 units away along z, and its border blip is pulled in to 30 units in the same
  // direction.
  engine::Vec3 rim = r->borderobjects[1]->transform().position() - center;
  EXPECT_NEAR(engine::magnitude(rim), 30.0f, 1e-3f);
  EXPECT_NEAR(rim.z, 30.0f, 1e-3f);
  // The health pack always shows its border blip.
  EXPECT_EQ(layerOf(r->bohealthradarObjects[0]), shown);
  EXPECT_EQ(layerOf(r->healthradarObjects[0]), hidden);
}

TEST_F(BattleTest, RadarSkipsDeadEnemies) {
  engine::PlayerPrefs::setInt("minimap", 1);
  setup.packSize = 6;
  startBattle();
  stepSeconds(2.1);
  Radar* r = radar();
  // The blip goes with its enemy, but its slot stays in the list as an empty reference, so the
  // later indices still match their targets.
  e.destroy(r->trackedobjects[2].get());
  e.step();
  EXPECT_FALSE(r->radarobjects[2]);
  engine::Vec3 center = r->transform().position();
  // Soldier 3 comes after the empty slot, so its blip can change only if the update goes on past
  // the missing enemy.
  r->trackedobjects[3]->transform().setPosition(center + engine::Vec3(1, 0, 0));
  e.step();
  EXPECT_EQ(layerOf(r->radarobjects[3]), engine::Layers::nameToLayer("Radar"));
}

TEST_F(BattleTest, RadarStandsStillWithTheMinimapOff) {
  engine::PlayerPrefs::setInt("minimap", 2);
  setup.packSize = 6;
  startBattle();
  // Three seconds is well past the two-second wait, so a blip still on layer 0 shows that the
  // preference stopped the update, not the delay.
  stepSeconds(3);
  EXPECT_EQ(layerOf(radar()->radarobjects[0]), 0);
  EXPECT_TRUE(controller()->minimap->activeSelf());  // shown again from the first frame
}

TEST_F(BattleTest, HealthPackComesBackAndTheRadarRereads) {
  startBattle();
  GetHealth* pack = healthPack();
  // Closing the offer takes the pack. The radar keeps one health entry while the pack is hidden
  // and must not gain a second when it returns.
  pack->CloseUI();
  EXPECT_FALSE(pack->health->activeSelf());
  EXPECT_EQ(radar()->healthObjects.size(), 1u);
  stepSeconds(30.1);
  EXPECT_TRUE(pack->health->activeSelf());
  EXPECT_EQ(radar()->healthObjects.size(), 1u);
}

TEST_F(BattleTest, HealthOfferGivesExactlyHundred) {
  // Health is set to 100, not raised by 100: 99 must not become 199, nor 5 become 105.
  for (float before : {99.0f, 5.0f}) {
    startBattle();
    player()->hitPoints = before;
    healthPack()->healthUI->setActive(true);
    healthPack()->CureHealth();
    EXPECT_FLOAT_EQ(player()->hitPoints, 100.0f);
    EXPECT_FLOAT_EQ(GUI_Controller::health, 100.0f);
    EXPECT_FALSE(healthPack()->healthUI->activeSelf());
    EXPECT_TRUE(hud()->tip->activeSelf());
  }
}

// On the real level a blip is drawn by a child sphere: hiding the blip must hide the sphere
// from the minimap camera too.
TEST(RadarOnTheLevel, HiddenBlipsAreNotDrawnOnTheMinimap) {
  engine::PrefsStore store;
  engine::PlayerPrefs::setStore(&store);
  engine::PlayerPrefs::setInt("minimap", 1);
  Prefs::resetStatics();
  {
    // At 0.05 s a frame, 50 steps make 2.5 s. The inner block destroys the engine before the
    // statics are reset and the store is detached.
    engine::Engine e{engine::EngineConfig{0.05, false}};
    scenes::registerGameScenes(e);
    ASSERT_TRUE(e.loadSceneNow("GamePlay1"));
    e.step(50);  // the radar starts after two seconds
    engine::Camera* minimap = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras()) {
      if (c->gameObject().name() == "MiniMapCamera") minimap = c;
    }
    ASSERT_NE(minimap, nullptr);
    const std::uint32_t drawn = minimap->cullingMask;
    const int hidden = engine::Layers::nameToLayer("Invisible");
    int hiddenBlips = 0;
    for (engine::GameObject* blip : engine::findGameObjectsWithTag("radarprefab")) {
      if (blip->layer() != hidden) continue;
      ++hiddenBlips;
      // The sphere that is drawn has a layer of its own, so the check covers the renderers of the
      // children as well as the blip. The argument takes in inactive children too.
      for (engine::MeshRenderer* r : blip->getComponentsInChildren<engine::MeshRenderer>(true)) {
        // The culling mask holds one bit per layer, and a set bit means that the camera draws that
        // layer.
        EXPECT_EQ(drawn & (1u << r->gameObject().layer()), 0u) << r->gameObject().name();
      }
    }
    // Without a hidden blip the loop would check nothing and the test would pass for no reason.
    EXPECT_GT(hiddenBlips, 0);
  }
  Prefs::resetStatics();
  engine::PlayerPrefs::setStore(nullptr);
}
