/*
 * Drives the whole game headless for the menu tests, and puts its class-wide state back to the
 * start values so that one run does not leak into another. Lookups go by object name through the
 * active scene and then the persistent one, and the visibility and controller queries build on
 * that lookup. Sound checks read the audio module's record of plays instead of listening to any
 * output.
 */
#include "tests/frontend/menu_run.h"

#include <cmath>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "frontend/menu_controller1.h"
#include "frontend/menu_statics.h"
#include "game/mission_record.h"
#include "game/prefs.h"
#include "platform/app/collider_taps.h"
#include "platform/audio/audio_module.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_module.h"
#include "player/joystick_event.h"
#include "scenes/game_scenes.h"
#include "sdk/ad_call_log.h"
#include "sdk/my_zentri_ads_manager.h"
#include "sdk/zentri_call_sdk.h"
#include "tests/support/headless_game.h"

namespace test {

void resetGameStatics() {
  GUI_Controller::resetStatics();
  GameController::resetStatics();
  GUI_Controllerr::resetStatics();
  JoystickEvent::resetStatics();
  Prefs::resetStatics();
  MyZentriAdsManager::resetStatics();
  ZentriCallSDK::resetStatics();
  menu::resetStatics();
  sdk::adCallLog().clear();
  // A paused battle leaves the time scale at 0, which would stop the clock for the next run.
  engine::Time::setTimeScale(1);
}

MenuRun::MenuRun(int width, int height) : HeadlessGameRun(width, height, &resetGameStatics) {}

// Asks the GUI for the button without pressing it, so the query changes nothing in the game.
bool MenuRun::offered(std::string_view label) const {
  return gui_->findButton(label).has_value();
}

std::string MenuRun::scene() {
  return engine_->activeScene().name();
}

// The first match wins, and inactive objects are found too. The pointer belongs to the scene and
// must not be kept across a scene load.
engine::GameObject* MenuRun::find(const std::string& name) const {
  for (engine::Scene* s : {&engine_->activeScene(), &engine_->persistentScene()}) {
    for (const auto& go : s->objects()) {
      if (go->name() == name) return go.get();
    }
  }
  return nullptr;
}

bool MenuRun::shown(const std::string& name) const {
  engine::GameObject* go = find(name);
  // A missing object and an inactive one both give false, so a test that expects false cannot tell
  // them apart.
  return go && go->activeInHierarchy();
}

MenuController1* MenuRun::controller() const {
  engine::GameObject* go = find("MenuController");
  return go ? go->getComponent<MenuController1>() : nullptr;
}

int MenuRun::plays(std::string_view clip) const {
  int n = 0;
  for (const engine::PlayRecord& r : audio_->plays()) n += r.clip == clip ? 1 : 0;
  return n;
}

}  // namespace test
