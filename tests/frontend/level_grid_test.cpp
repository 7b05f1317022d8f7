// The level grids and the older level buttons on their own: which slots open for a stored
// campaign value, and what a button stores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/campaign_unlock.h"
#include "frontend/level_button_clicker.h"
#include "frontend/level_selection.h"
#include "frontend/menu_statics.h"
#include "platform/core/engine.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "tests/support/log_capture.h"

namespace {

using engine::GameObject;

class Grid : public ::testing::Test {
 protected:
  Grid() {
    menu::resetStatics();
    engine::PlayerPrefs::setStore(&store);
    e.registerScene("Menu", [](engine::Scene&) {});
    e.registerScene("GamePlay1", [](engine::Scene&) {});
    e.loadSceneNow("Menu");
  }
  ~Grid() override { engine::PlayerPrefs::setStore(nullptr); }

  // 16 slots whose open looks and locks start shown, as the scene makes them.
  template <class T>
  T* grid(const char* name) {
    T* g = nullptr;
    e.build([&] {
      GameObject* root = e.createObject(name);
      g = root->addComponent<T>();
      for (int k = 1; k <= 16; ++k) {
        g->unlocked.emplace_back(e.createObject("Open" + std::to_string(k), root));
        g->locked.emplace_back(e.createObject("Lock" + std::to_string(k), root));
      }
    });
    e.step();
    return g;
  }

  // "o" for an open slot, "x" for a locked one, "b" for an open look under its lock.
  template <class T>
  static std::string slots(const T& g) {
    std::string out;
    for (int i = 0; i < 16; ++i) {
      const bool open = g.unlocked[i]->activeSelf(), lock = g.locked[i]->activeSelf();
      out += open && lock ? 'b' : open ? 'o' : 'x';
    }
    return out;
  }

  engine::PrefsStore store;
  engine::Engine e;
};

struct Case {
  int stored;         // the campaign's stored value before the grid starts
  int after;          // the value after it started
  const char* all;    // the slots of the grids of campaigns 2-8 and the twin of campaign 1
  const char* first;  // the slots of LevelSelection, which leaves the locks above on top
};

const Case kCases[] = {
    {0, 1, "oxxxxxxxxxxxxxxx", "obbbbbbbbbbbbbbb"},
    {1, 1, "oxxxxxxxxxxxxxxx", "obbbbbbbbbbbbbbb"},
    {5, 5, "oooooxxxxxxxxxxx", "ooooobbbbbbbbbbb"},
    {15, 15, "ooooooooooooooox", "ooooooooooooooob"},
    {16, 16, "oooooooooooooooo", "oooooooooooooooo"},
    {20, 20, "oooooooooooooooo", "oooooooooooooooo"},
};

TEST_F(Grid, EachCampaignOpensLevelByLevel) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    store.deleteAll();
    store.setInt("campaign1Completed", c.stored);
    store.setInt("campaign2Completed", c.stored);
    store.setInt("campaign8Completed", c.stored);
    auto* first = grid<LevelSelection>("First");
    auto* twin = grid<Campaign1_Unlock>("Twin");
    auto* second = grid<Campaign2_Unlock>("Second");
    auto* eighth = grid<Campaign8_Unlock>("Eighth");
    EXPECT_EQ(store.getInt("campaign1Completed"), c.after);
    EXPECT_EQ(store.getInt("campaign8Completed"), c.after);
    EXPECT_EQ(first->unlockedCount, c.after);
    EXPECT_EQ(slots(*first), c.first);
    EXPECT_EQ(slots(*twin), c.all);
    EXPECT_EQ(slots(*second), c.all);
    EXPECT_EQ(slots(*eighth), c.all);
  }
}

TEST_F(Grid, AFreshInstallOpensLevel1OfEveryCampaign) {
  grid<Campaign1_Unlock>("C1");
  grid<Campaign3_Unlock>("C3");
  grid<Campaign5_Unlock>("C5");
  grid<Campaign7_Unlock>("C7");
  for (int c : {1, 3, 5, 7})
    EXPECT_EQ(store.getInt("campaign" + std::to_string(c) + "Completed"), 1);
  EXPECT_EQ(store.getInt("campaign2Completed"), 0);  // no grid of it was made
}

TEST_F(Grid, PlayFreelyOnEitherFirstGridOpensAllAndHidesTheOffer) {
  store.setInt("campaign1Completed", 5);
  auto* first = grid<LevelSelection>("First");
  auto* twin = grid<Campaign1_Unlock>("Twin");
  first->playFreely = e.createObject("Offer");
  twin->playFreely = e.createObject("TwinOffer");
  first->ClosePlayFreely();  // closing the offer takes it as well
  EXPECT_EQ(store.getInt("campaign1Completed"), 16);
  EXPECT_EQ(first->unlockedCount, 16);
  EXPECT_EQ(slots(*first), "oooooooooooooooo");
  EXPECT_FALSE(first->playFreely->activeSelf());
  twin->GetPlayFreely();
  EXPECT_EQ(slots(*twin), "oooooooooooooooo");
  EXPECT_FALSE(twin->playFreely->activeSelf());
}

TEST_F(Grid, AGridWithMissingSlotsSaysSoAndShowsTheRest) {
  test::LogCapture log;
  LevelSelection* g = nullptr;
  e.build([&] {
    GameObject* root = e.createObject("Short");
    g = root->addComponent<LevelSelection>();
    g->unlocked.emplace_back(e.createObject("Open1", root));
    g->locked.emplace_back(e.createObject("Lock1", root));
    g->locked.emplace_back(nullptr);
  });
  e.step();
  EXPECT_TRUE(log.contains("lacks some of its 16 slots"));
  EXPECT_FALSE(g->locked[0]->activeSelf());
}

TEST_F(Grid, TheOlderLevelButtonTakesItsLevelFromItsName) {
  LevelButtonClicker* seven = nullptr;
  LevelButtonClicker* bad = nullptr;
  test::LogCapture log;
  e.build([&] {
    seven = e.createObject("7")->addComponent<LevelButtonClicker>();
    bad = e.createObject("Level seven")->addComponent<LevelButtonClicker>();
  });
  e.step(30);
  int warnings = 0;
  for (const std::string& line : log.lines)
    warnings += line.find("Level seven") != std::string::npos;
  EXPECT_EQ(warnings, 1);  // once, not every frame
  bad->Click();
  e.step();
  EXPECT_EQ(store.getInt("currentLevel"), 0);
  EXPECT_EQ(e.activeScene().name(), "Menu");
  EXPECT_EQ(seven->loadlevel, 7);
  EXPECT_EQ(seven->levelname, "GamePlay1");
  seven->Click();
  e.step();
  EXPECT_EQ(store.getInt("currentLevel"), 7);
  EXPECT_EQ(e.activeScene().name(), "GamePlay1");
}

}  // namespace
