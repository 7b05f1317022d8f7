#include <gtest/gtest.h>

#include "game/prefs.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "scenes/game_scenes.h"

// The start-up scene shows its notice for a second, then goes to the menu, and a battle
// started straight from a fresh store still has a Prefs object.
TEST(Startup, NoticeThenMenuAfterOneSecond) {
  engine::PrefsStore store;
  engine::PlayerPrefs::setStore(&store);
  Prefs::resetStatics();
  {
    engine::Engine e{engine::EngineConfig{0.05, false}};
    scenes::registerGameScenes(e);
    ASSERT_TRUE(e.loadSceneNow(scenes::kStartupScene));
    e.step(10);                     // 0.5 s
    engine::Time::setTimeScale(0);  // an interstitial stopped game time
    e.step(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(e.activeScene().name(), "Startup");
    e.step(12);
    EXPECT_EQ(e.activeScene().name(), "MainMenu");
    ASSERT_NE(Prefs::Instance(), nullptr);
  }
  Prefs::resetStatics();
  {
    engine::Engine e{engine::EngineConfig{0.05, false}};
    scenes::registerGameScenes(e);
    ASSERT_TRUE(e.loadSceneNow("GamePlay1"));
    e.step(2);
    EXPECT_NE(Prefs::Instance(), nullptr);
  }
  engine::PlayerPrefs::setStore(nullptr);
}
