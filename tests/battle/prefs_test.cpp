/*
 * Checks the stored settings: the key names and accessors of Prefs, its single instance across
 * scene loads, the composed key names and the sound rule. Each test has its own empty store and
 * engine, so a first read shows the default of a missing key. Values written through Prefs are
 * read back from the store under literal names, because a renamed key would lose what players have
 * already saved.
 */
#include <gtest/gtest.h>

#include "game/prefs.h"
#include "game/sound_rule.h"
#include "game/stored_keys.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"

using engine::Engine;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// A fresh in-memory store and a clean singleton for every test.
class PrefsTest : public ::testing::Test {
 protected:
  PrefsTest() {
    Prefs::resetStatics();
    PlayerPrefs::setStore(&store);
  }
  ~PrefsTest() override { PlayerPrefs::setStore(nullptr); }

  // The component is created inside build, and the pointer comes out through the captured
  // variable. The engine keeps ownership, so the pointer must not outlive it.
  Prefs* spawn(const char* name) {
    Prefs* p = nullptr;
    e.build([&] { p = e.createObject(name)->addComponent<Prefs>(); });
    return p;
  }

  engine::PrefsStore store;
  Engine e;
};

}  // namespace

TEST_F(PrefsTest, KeyNamesAndDefaults) {
  Prefs* p = spawn("Prefs");
  EXPECT_EQ(p->k_FirstGame, "IsFirstGame");
  EXPECT_EQ(p->k_hasWeapon, "HasWeaponNumber");
  EXPECT_EQ(p->k_selectedWeapon, "SelectedWeapon");
  EXPECT_EQ(p->k_cash, "Cash");
  EXPECT_EQ(p->CurrentCash(), 0);
  EXPECT_TRUE(p->IsFirstGame());
  // Weapon 0 counts as owned while nothing is stored, and the others do not.
  EXPECT_TRUE(p->HasWeapon(0));
  EXPECT_FALSE(p->HasWeapon(1));
}

TEST_F(PrefsTest, AccessorsWriteTheLiteralKeys) {
  Prefs* p = spawn("Prefs");
  p->setCurrentCash(120);
  p->SetHasWeaponStatus(3, true);
  // A stored false must win over the default that gives weapon 0 to a new player.
  p->SetHasWeaponStatus(0, false);
  p->setIsFirstGame(false);
  p->setSelectedWeapon(2);
  EXPECT_EQ(store.getInt("Cash"), 120);
  EXPECT_EQ(store.getInt("HasWeaponNumber3"), 1);
  EXPECT_EQ(store.getInt("HasWeaponNumber0"), 0);
  EXPECT_FALSE(p->HasWeapon(0));
  // The fallback of 7 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store.getInt("IsFirstGame", 7), 0);
  EXPECT_EQ(store.getInt("SelectedWeapon"), 2);
}

TEST_F(PrefsTest, KillEnemiesWorksWithoutAnInstance) {
  // The kill counter is static, so it has to work in a scene that has no Prefs object.
  ASSERT_EQ(Prefs::Instance(), nullptr);
  Prefs::setKillEnemies(Prefs::KillEnemies() + 1);
  Prefs::setKillEnemies(Prefs::KillEnemies() + 1);
  EXPECT_EQ(store.getInt("KillEnemies"), 2);
}

TEST_F(PrefsTest, SecondInstanceIsDestroyedAndTheFirstSurvivesLoads) {
  e.registerScene("Menu", [](engine::Scene& s) { s.createObject("Prefs")->addComponent<Prefs>(); });
  e.registerScene("Battle", [](engine::Scene& s) { s.createObject("Level"); });
  ASSERT_TRUE(e.loadSceneNow("Menu"));
  Prefs* first = Prefs::Instance();
  ASSERT_NE(first, nullptr);
  e.loadScene("Battle");
  e.step();
  EXPECT_EQ(Prefs::Instance(), first);
  e.loadScene("Menu");  // the menu brings its own Prefs again
  // The steps let the menu load and the duplicate Prefs go, while Instance keeps pointing at the
  // first one.
  e.step(2);
  EXPECT_EQ(Prefs::Instance(), first);
  EXPECT_EQ(e.findObjectsOfType<Prefs>().size(), 1u);
}

TEST_F(PrefsTest, StoredKeyNames) {
  EXPECT_EQ(keys::campaignCompleted(1), "campaign1Completed");
  EXPECT_EQ(keys::campaignCompleted(8), "campaign8Completed");
  EXPECT_EQ(keys::gunUnlock(4), "gun4Unlock");
  EXPECT_EQ(keys::hasWeaponNumber(2), "HasWeaponNumber2");
  EXPECT_EQ(keys::reportIntoGameTimes("com.a.b"), "ReportIntoGameTimescom.a.b");
  EXPECT_STRNE(keys::kMusic, keys::kMusicPlayer);  // "music" and "Music" are two keys
}

TEST_F(PrefsTest, SoundRulePlaysOnlyOnExactlyOne) {
  struct Case {
    int stored;
    bool on;
  };
  // The values 2 and -1 would pass a test for non-zero, yet both must leave the sound off.
  for (Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{-1, false}}) {
    PlayerPrefs::setInt("soundfx", c.stored);
    PlayerPrefs::setInt("music", c.stored);
    EXPECT_EQ(SoundRule::effectsOn(), c.on) << c.stored;
    EXPECT_EQ(SoundRule::musicOn(), c.on) << c.stored;
  }
  PlayerPrefs::setInt("Music", 1);  // the capital key has no say
  PlayerPrefs::setInt("music", 2);
  EXPECT_FALSE(SoundRule::musicOn());
}
