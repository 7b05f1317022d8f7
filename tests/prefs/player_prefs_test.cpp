#include <gtest/gtest.h>

#include "platform/prefs/player_prefs.h"
#include "tests/prefs/prefs_test_support.h"

namespace {

using engine::PlayerPrefs;
using engine::PrefsStore;

// Each case starts on an empty stand-in store and leaves nothing installed.
class PlayerPrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PlayerPrefs::setStore(nullptr);
    PlayerPrefs::store().deleteAll();
  }
  void TearDown() override { PlayerPrefs::setStore(nullptr); }
};
using PlayerPrefsFacade = PlayerPrefsTest;

TEST_F(PlayerPrefsFacade, WorksWithoutAnInstalledStore) {
  EXPECT_EQ(PlayerPrefs::getInt("soundfx"), 0);
  EXPECT_EQ(PlayerPrefs::getInt("Earnings", 600), 600);
  // Reading a missing key returns a default without creating the key.
  EXPECT_FALSE(PlayerPrefs::hasKey("soundfx"));
  PlayerPrefs::setInt("soundfx", 1);
  EXPECT_EQ(PlayerPrefs::getInt("soundfx"), 1);
  EXPECT_TRUE(PlayerPrefs::hasKey("soundfx"));
}

TEST_F(PlayerPrefsFacade, ReadsAndWritesTheInstalledStore) {
  PrefsStore store;
  store.setInt("Cash", 120);
  PlayerPrefs::setStore(&store);
  EXPECT_EQ(PlayerPrefs::getInt("Cash"), 120);
  PlayerPrefs::setInt("KillEnemies", 3);
  EXPECT_EQ(store.getInt("KillEnemies"), 3);
  EXPECT_EQ(PlayerPrefs::addInt("Cash", 60), 180);
  EXPECT_EQ(store.getInt("Cash"), 180);
  EXPECT_EQ(&PlayerPrefs::store(), &store);

  PlayerPrefs::setStore(nullptr);  // back to the stand-in, which never saw these keys
  EXPECT_FALSE(PlayerPrefs::hasKey("Cash"));
  EXPECT_EQ(PlayerPrefs::getInt("KillEnemies", -1), -1);
}

TEST_F(PlayerPrefsFacade, WritesThroughAnInstalledFile) {
  prefs_test::TempDir dir;
  {
    PrefsStore store(dir / "prefs.sqlite");
    PlayerPrefs::setStore(&store);
    PlayerPrefs::setInt("campaign1Completed", 16);
    // Uninstalled before the block ends, so PlayerPrefs holds no pointer to a destroyed store.
    PlayerPrefs::setStore(nullptr);
  }
  PrefsStore reopened(dir / "prefs.sqlite");
  EXPECT_EQ(reopened.getInt("campaign1Completed"), 16);
}

}  // namespace
