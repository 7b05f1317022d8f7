// The first full battle, "GamePlay1" as the game builds it: every level opens out of the
// soldiers' sight, a player who waits at level 1 is found, shot and killed, one who kills the
// pack wins, and the ambush on the south path lets its two soldiers out.
#include <memory>
#include <string>
#include <vector>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "enemies/enemy_roster.h"
#include "game/mission_record.h"
#include "game/prefs.h"
#include "platform/audio/audio_module.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "platform/render/render_module.h"
#include "player/damage_message.h"
#include "player/fps_player.h"
#include "player/joystick_event.h"
#include "scenes/game_scenes.h"
#include "tests/enemies/enemy_fixture.h"
#include "tests/support/headless_game.h"

using engine::GameObject;
using engine::Vec3;

namespace {

void resetStatics() {
  GUI_Controller::resetStatics();
  GameController::resetStatics();
  GUI_Controllerr::resetStatics();
  JoystickEvent::resetStatics();
  Prefs::resetStatics();
  AutoWayPoint::resetStatics();
  engine::Time::setTimeScale(1);
}

// The whole game headless, as `fps --headless` runs it, at 60 frames a second.
class Battle : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  Battle() {
    resetStatics();
    engine::PlayerPrefs::setStore(&store);
    test::addHeadlessGame(e, 1280, 720);
  }
  ~Battle() override {
    e.loadSceneNow("GamePlay1");  // leave no soldier of this test for the next
    engine::PlayerPrefs::setStore(nullptr);
    resetStatics();
  }

  void level(int n) {
    engine::PlayerPrefs::setInt("currentLevel", n);
    ASSERT_TRUE(e.loadSceneNow("GamePlay1"));
    e.step();  // the controller's start spawns the pack
  }
  void stepSeconds(double s) { e.step(static_cast<int>(s / kFrame + 0.5)); }
  std::vector<CharacterDamage*> soldiers() const { return e.findObjectsOfType<CharacterDamage>(); }
  FPSPlayer* player() const { return e.findObjectOfType<FPSPlayer>(); }
  int shots() const {
    int n = 0;
    for (NPCAttack* g : e.findObjectsOfType<NPCAttack>()) n += g->totalShots();
    return n;
  }

  engine::PrefsStore store;
  engine::Engine e{engine::EngineConfig{kFrame, false}};
};

}  // namespace

TEST_F(Battle, EveryLevelOpensOutOfTheSoldiersSight) {
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE(testing::Message() << "level " << n);
    level(n);
    EXPECT_EQ(static_cast<int>(soldiers().size()), GameController::killTargetFor(n));
    stepSeconds(2);
    for (AI* soldier : e.findObjectsOfType<AI>()) {
      EXPECT_EQ(soldier->lastVisiblePlayerPosition, Vec3(0.0f)) << soldier->name() << " saw him";
    }
    EXPECT_EQ(shots(), 0);
    EXPECT_FLOAT_EQ(player()->hitPoints, 100.0f);
  }
}

TEST_F(Battle, APlayerWhoWaitsAtLevelOneIsFoundShotAndKilled) {
  level(1);
  stepSeconds(15);
  EXPECT_FLOAT_EQ(player()->hitPoints, 100.0f);  // time to get going
  stepSeconds(45);
  EXPECT_LT(player()->hitPoints, 1.0f);
  EXPECT_GT(shots(), 0);
  stepSeconds(6);  // the death fade, then the failure step
  EXPECT_TRUE(GUI_Controller::missionfailed || GUI_Controller::missionrelive);
  GUI_Controller* hud = e.findObjectOfType<GUI_Controller>();
  ASSERT_NE(hud, nullptr);
  EXPECT_TRUE(hud->pannelFail->activeSelf());
}

TEST_F(Battle, KillingThePackWinsTheLevel) {
  level(1);
  stepSeconds(1);
  const Vec3 from = player()->transform().position();
  std::vector<engine::Ref<GameObject>> pack;
  for (CharacterDamage* s : soldiers()) pack.emplace_back(&s->gameObject());
  ASSERT_EQ(pack.size(), 6u);
  for (auto& s : pack) {
    const Vec3 dir = engine::normalized(s->transform().position() - from);
    for (int shot = 0; shot < 4; ++shot) {
      DamageMessage::Scope context(dir, from);  // as the player's weapon sends a hit
      s->sendMessageUpwards("ApplyDamage", 30.0f);
    }
  }
  e.step();
  for (auto& s : pack) EXPECT_FALSE(s);
  EXPECT_EQ(GUI_Controller::KilledAnimals, 6);
  EXPECT_EQ(EnemyRoster::of(e).killed, 6);
  EXPECT_EQ(Prefs::KillEnemies(), 6);
  stepSeconds(2);
  EXPECT_TRUE(GUI_Controller::missionSuccess);
}

TEST_F(Battle, TheAmbushOnTheSouthPathLetsItsTwoSoldiersOut) {
  level(1);
  stepSeconds(1);
  auto ambushers = [this] {
    int n = 0;
    for (CharacterDamage* s : soldiers()) n += s->name().rfind("AmbushSoldier", 0) == 0;
    return n;
  };
  EXPECT_EQ(ambushers(), 0);
  player()->transform().setPosition({0, 1.1f, -52});
  stepSeconds(1);
  EXPECT_EQ(ambushers(), 0);
  player()->transform().setPosition({0, 1.1f, -48});
  stepSeconds(0.2);
  EXPECT_EQ(ambushers(), 2);
  EXPECT_EQ(e.find("AmbushTrigger"), nullptr);
}

TEST_F(Battle, ThePlayersGunKillsASoldierInHisSights) {
  level(1);
  stepSeconds(2);
  CharacterDamage* target = soldiers().front();
  engine::Ref<GameObject> alive = &target->gameObject();
  AI* mind = target->getComponent<AI>();
  mind->stopAllRoutines();  // he stands in the open and does not shoot back
  mind->setEnabled(false);
  // Straight ahead of the player, down the south path: he looks level, as the touch controls
  // always leave him, and the soldier is in his sights.
  const Vec3 eye = e.find("Main Camera")->transform().position();
  target->transform().setPosition({eye.x, 1, eye.z + 12});
  for (int i = 0; i < 600 && alive; ++i) e.step();
  EXPECT_FALSE(alive) << "still at " << target->hitPoints << " hit points";
  EXPECT_EQ(GUI_Controller::KilledAnimals, 1);
  EXPECT_EQ(EnemyRoster::of(e).killed, 1);
}
