/*
 * Runs the whole game in process for the screen tests and turns what it shows into text and
 * rectangles they can compare. The constructor hands the base run a function that resets the
 * game's static state and diverts opened addresses into a list. A snapshot depends on the one
 * before it: each call leaves a marker object in the scene, and the next call finds out from its
 * absence that the scene was loaded again. Tests therefore take one snapshot before a tap and one
 * after it. The free functions at the end work on the top-left pixel rectangles that uiRect
 * returns.
 */
#include "tests/screens/game_run.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "battle/game_controller.h"
#include "battle/gui_controller.h"
#include "game/mission_record.h"
#include "game/prefs.h"
#include "platform/app/application.h"
#include "platform/app/collider_taps.h"
#include "platform/app/state_dump.h"
#include "platform/audio/audio_module.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/screen.h"
#include "platform/core/time.h"
#include "platform/gui/button_press.h"
#include "platform/gui/gui_module.h"
#include "platform/gui/rect_transform.h"
#include "platform/gui/ui_text.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_module.h"
#include "player/fps_player.h"
#include "player/joystick_event.h"
#include "scenes/game_scenes.h"
#include "sdk/ad_call_log.h"
#include "sdk/my_zentri_ads_manager.h"
#include "tests/support/headless_game.h"

namespace test {

namespace {
// Static fields outlive a GameRun, so whatever one run leaves in them would leak into the next run
// of the same process. The time scale belongs here too: a run that ended paused would otherwise
// start the next one frozen.
void resetGameStatics() {
  GUI_Controller::resetStatics();
  GameController::resetStatics();
  // The double r is a class of its own, not a repeat of the first call; both need resetting.
  GUI_Controllerr::resetStatics();
  JoystickEvent::resetStatics();
  Prefs::resetStatics();
  MyZentriAdsManager::resetStatics();
  engine::Time::setTimeScale(1);
}
}  // namespace

GameRun::GameRun(int width, int height) : HeadlessGameRun(width, height, &resetGameStatics) {
  // The ad log is shared by the process, and snapshot() prints it whole, so entries of an earlier
  // run must go.
  sdk::adCallLog().clear();
  // Returning true tells the caller the page opened, while no browser starts. The address lands in
  // openedUrls_, where snapshot() picks it up.
  engine::Application::setUrlOpener([this](const std::string& url) {
    openedUrls_.push_back(url);
    return true;
  });
}

GameRun::~GameRun() {
  // The opener captured this run's pointer; left installed, a later call would write to a
  // destroyed vector.
  engine::Application::setUrlOpener(nullptr);
}

void GameRun::key(const std::string& name) {
  engine::InputEvent down;
  down.type = engine::InputEventType::KeyDown;
  down.key = name;
  input_->push(down);
  // The press gets a frame of its own before the release is pushed, so code that polls the key
  // sees it held once.
  engine_->step();
  engine::InputEvent up = down;
  up.type = engine::InputEventType::KeyUp;
  input_->push(up);
  engine_->step();
}

std::vector<engine::ScreenButton> GameRun::buttons() const {
  return gui_->buttons();
}

GUI_Controller* GameRun::hud() const {
  return engine_->findObjectOfType<GUI_Controller>();
}

FPSPlayer* GameRun::player() const {
  return engine_->findObjectOfType<FPSPlayer>();
}

engine::GameObject* GameRun::find(const std::string& name) const {
  return engine_->find(name);
}

engine::Rect GameRun::uiRect(engine::GameObject& object) const {
  engine::RectTransform& rt = engine::RectTransform::of(object);
  // Layout is brought up to date first, since the corners are read right after and the box may not
  // have been laid out in a frame yet.
  rt.applyLayout();
  const auto corners = rt.worldCorners();  // pixels from the bottom left
  const float h = static_cast<float>(engine::Screen::height());
  // Corners 0 and 2 are opposite ones. Taking min and max keeps width and height from going
  // negative when the box is mirrored.
  const float x0 = std::min(corners[0].x, corners[2].x), x1 = std::max(corners[0].x, corners[2].x);
  const float y0 = std::min(corners[0].y, corners[2].y), y1 = std::max(corners[0].y, corners[2].y);
  // Flips y to count from the top: on a screen 720 high, a box from 600 to 700 above the bottom
  // gets y = 720 - 700 = 20 and height 100.
  return {x0, h - y1, x1 - x0, y1 - y0};
}

std::string GameRun::snapshot() {
  engine::Scene& scene = engine_->activeScene();
  // A marker only this load of the scene holds: a reload (restart, revive) loses it.
  engine::GameObject* probe = nullptr;
  for (const auto& go : scene.objects()) {
    if (go->name() == "SnapshotProbe") probe = go.get();
  }
  // The first snapshot of a run finds no marker either, but that is no reload; probePlaced_ tells
  // the two apart.
  const bool loadedAgain = probePlaced_ && !probe;
  std::string out = scene.name() + (loadedAgain ? " " + std::string(kNewLoad) + "\n" : "\n");
  if (!probe) scene.createObject("SnapshotProbe");
  probePlaced_ = true;
  for (const auto& go : scene.objects()) {
    // The marker stays out of the text, or the snapshot that places it would differ from the next
    // one with nothing changed.
    if (go->name() == "SnapshotProbe") continue;
    out += go->name() + (go->activeSelf() ? " on" : " off");
    if (auto* text = go->getComponent<engine::UIText>()) out += " \"" + text->text + "\"";
    // Retained-UI boxes that move (a panel sliding in, a page turned) count as a change.
    if (auto* rt = go->getComponent<engine::RectTransform>()) {
      const engine::Vec2 at = rt->anchoredPosition;
      // Whole units hide tiny drift: 10.2 and 10.4 both print as 10.
      out += engine::str(" at ", std::lround(at.x), ",", std::lround(at.y));
    }
    out += "\n";
  }
  for (const auto& [key, value] : store_.keys()) out += engine::str(key, "=", value, "\n");
  for (const engine::ScreenButton& b : gui_->buttons())
    out += "button " + b.name + " " + b.label + "\n";
  // What leaves the game: store pages opened and ads asked for.
  for (const std::string& url : openedUrls_) out += "opened " + url + "\n";
  for (const std::string& call : sdk::adCallLog()) out += "ad " + call + "\n";
  out += engine::str("time scale ", engine::Time::timeScale(), "\n");
  // The dump's sections that only a game event changes (soldiers and the player move by
  // themselves).
  const auto state = nlohmann::json::parse(engine::dumpStateJson(*engine_));
  for (const char* section : {"mission", "hud", "panels"}) {
    if (state.contains(section)) out += state[section].dump() + "\n";
  }
  return out;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  // Strict comparisons mean boxes that only share an edge don't overlap: one ending at x = 100 and
  // one starting there fail 100 < 100.
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool inside(const engine::Rect& inner, const engine::Rect& outer) {
  // With an outer box starting at x = 0, an inner one at -0.4 still counts as inside and one at
  // -0.6 doesn't.
  constexpr float kSlack = 0.5f;
  return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
         inner.x + inner.width <= outer.x + outer.width + kSlack &&
         inner.y + inner.height <= outer.y + outer.height + kSlack;
}

std::string describe(const engine::Rect& r) {
  return engine::str("(", r.x, ", ", r.y, ", ", r.width, " x ", r.height, ")");
}

}  // namespace test
