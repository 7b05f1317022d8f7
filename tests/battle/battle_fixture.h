// A small battle scene with the real referee components, stepped by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/game_controller.h"
#include "battle/get_health.h"
#include "battle/gui_controller.h"
#include "game/mission_record.h"
#include "game/prefs.h"
#include "battle/radar.h"
#include "battle/relive.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/gui/ui_text.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "player/fps_player.h"
#include "sdk/ad_call_log.h"
#include "sdk/my_zentri_ads_manager.h"

namespace test {

struct BattleSetup {
  int packSize = 27;
  int markers = 11;
  float switchDistance = 30;
};

class BattleTest : public ::testing::Test {
 protected:
  BattleTest();
  ~BattleTest() override;

  // Registers "GamePlay1" (and "GamePlay2", "MainMenu") and loads the battle.
  void startBattle(const std::string& scene = "GamePlay1");
  void stepSeconds(double seconds);
  bool open(const engine::Ref<engine::GameObject>& panel) const;
  int countTagged(const char* tag) const;
  std::vector<std::string> adCalls() const { return sdk::adCallLog(); }

  GameController* controller() const;
  GUI_Controller* hud() const;
  Radar* radar() const;
  GetHealth* healthPack() const;
  Relive* relive() const;
  FPSPlayer* player() const;

  BattleSetup setup;
  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{0.02, false}};  // one fixed step a frame
};

}  // namespace test
