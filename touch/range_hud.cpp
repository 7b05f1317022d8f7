/*
 * Redraws the range's interface in every GUI pass from shared game state. The static pause,
 * success and failure flags choose what appears: the read-outs in each pass, then the result panel
 * or, without a result, the pause panel. awake builds the styles once, and small text methods turn
 * counters and rifle state into strings. Buttons act inside the drawing code, where a press
 * changes the pause flag together with the time scale, or loads a scene.
 */
#include "touch/range_hud.h"

#include <algorithm>
#include <cmath>

#include "game/mission_record.h"
#include "platform/core/engine.h"
#include "platform/core/text_format.h"
#include "platform/core/time.h"
#include "platform/gui/gui.h"
#include "platform/render/camera.h"
#include "touch/dragon_counter.h"
#include "touch/fps_controller.h"
#include "touch/gui_controllerr.h"
#include "touch/gun.h"
#include "touch/gun_handdle.h"
#include "touch/range_referee.h"

using engine::GUI;
using engine::Rect;
using engine::Vec2;

namespace touch {

namespace {
engine::TexturePtr solid(std::uint32_t rgba) {
  return std::make_shared<engine::Texture>(1, 1, rgba);
}

engine::GUIStyle textStyle(int size, const engine::Color& colour, engine::TextAnchor anchor) {
  engine::GUIStyle s;
  s.fontSize = size;
  s.normal.textColor = colour;
  s.alignment = anchor;
  return s;
}

// Null both when no rack is set and when no rifle is selected yet, so callers need a single check.
const Gun* gunIn(const engine::Ref<GunHanddle>& guns) {
  const GunHanddle* g = guns.get();
  return g ? g->CurrentGun.get() : nullptr;
}
}  // namespace

// Lets the four actions be called as messages by name, beside the direct calls from the panels
// below.
void RangeHud::describe(engine::Methods<RangeHud>& m) {
  m.message("PauseClick", &RangeHud::PauseClick);
  m.message("ResumeClick", &RangeHud::ResumeClick);
  m.message("Retry", &RangeHud::Retry);
  m.message("BackToMenu", &RangeHud::BackToMenu);
}

void RangeHud::awake() {
  const engine::Color white{1, 1, 1, 1};
  plate.normal.background = solid(0x00000080u);
  panel.normal.background = solid(0x141C24E8u);
  text = textStyle(26, white, engine::TextAnchor::MiddleCenter);
  smallText = textStyle(22, {1, 0.92f, 0.6f, 1}, engine::TextAnchor::MiddleLeft);
  title = textStyle(40, white, engine::TextAnchor::MiddleCenter);
  button = textStyle(28, white, engine::TextAnchor::MiddleCenter);
  button.normal.background = solid(0x2E4A3ACCu);
  button.hover.background = solid(0x3E6A52E0u);
  button.hover.textColor = white;
  button.active.background = solid(0x1E3026FFu);
  button.active.textColor = white;
}

// False during a pause and after either result, which keeps the pause button and PauseClick from
// acting over a panel.
bool RangeHud::running() const {
  return !::GUI_Controllerr::pause && !::GUI_Controllerr::missionsuccess &&
         !::GUI_Controllerr::missionfailed;
}

void RangeHud::PauseClick() {
  if (!running()) return;
  ::GUI_Controllerr::pause = true;
  engine::Time::setTimeScale(0);
}

// Acts only on a real pause, so a stray call leaves the time scale alone.
void RangeHud::ResumeClick() {
  if (!::GUI_Controllerr::pause) return;
  ::GUI_Controllerr::pause = false;
  engine::Time::setTimeScale(1);
}

// After a result with no pause set, this reaches PauseClick, which refuses, so the key then does
// nothing.
void RangeHud::togglePause() {
  if (::GUI_Controllerr::pause) {
    ResumeClick();
  } else {
    PauseClick();
  }
}

void RangeHud::Retry() {
  engine::Time::setTimeScale(1);
  engine::reloadActiveScene();
}

// The pause panel calls this with the time scale at 0, so it goes back to 1 before the menu loads.
void RangeHud::BackToMenu() {
  engine::Time::setTimeScale(1);
  engine::loadScene(menuScene);
}

std::string RangeHud::killText() const {
  const DragonCounter* c = counter.get();
  return engine::str("击杀 ", ::DragonCounter::killedanimals, " / ", c ? c->totalkilled : 0);
}

// While the hud is still starting, the full limit stands in for the count. A count below zero
// shows as 0, and seconds under ten get a leading zero: 65 gives 1:05.
std::string RangeHud::timeText() const {
  const GUI_Controllerr* h = hud.get();
  const int left =
      h ? std::max(0, h->starting ? static_cast<int>(::GUI_Controllerr::time_Limit) : h->timeCount)
        : 0;
  return engine::str("时间 ", left / 60, ":", left % 60 < 10 ? "0" : "", left % 60);
}

std::string RangeHud::ammoText() const {
  const Gun* g = gunIn(guns);
  if (!g) return "没有步枪";
  return engine::str("膛内 ", g->AmmoIn, "   弹匣 ", g->Clip, " / ", g->ClipSize);
}

// The order is a priority: bolt, then reload, then breath. The breath shows only while zoomed and
// with the view's target below 1; an empty string means there is nothing to show.
std::string RangeHud::stateText() const {
  const Gun* g = gunIn(guns);
  if (!g) return "";
  if (g->gunState == Gun::kBolt) return "拉栓";
  if (g->gunState == Gun::kReloadAsked || g->gunState == Gun::kReloading) return "换弹";
  const FPSController* v = view.get();
  if (g->Zooming && v && v->breathHolderValtarget < 1) return "屏息";
  return "";
}

void RangeHud::onGUI() {
  // Set before any drawing, because the rectangles below are laid out in the scaler's units, not
  // in screen pixels.
  GUI::matrix = scaler.matrix();
  GUI::depth = -1;  // panels above the rig's buttons
  drawReadouts();
  // A result outranks a pause, so at most one panel is drawn in a pass.
  if (::GUI_Controllerr::missionsuccess || ::GUI_Controllerr::missionfailed) {
    drawResultPanel();
  } else if (::GUI_Controllerr::pause) {
    drawPausePanel();
  }
}

void RangeHud::drawReadouts() {
  // The first pair given to place is the anchor: {0, 0} is the top left, {1, 0} the top right,
  // {0.5, 1} the bottom centre.
  const Rect pause = scaler.place({0, 0}, {0, 0}, {120, 56});
  // running() is tested first, so the button is not even drawn while a panel is up.
  if (running() && GUI::button(pause, "暂停", button)) PauseClick();

  const Rect top = scaler.place({0.5f, 0}, {0, 0}, {420, 56});
  GUI::box(top, "", plate);
  GUI::label({top.x, top.y, top.width / 2, top.height}, killText(), text);
  GUI::label({top.x + top.width / 2, top.y, top.width / 2, top.height}, timeText(), text);

  const Rect side = scaler.place({1, 0}, {0, 0}, {220, 112});
  GUI::box(side, "", plate);
  const GUI_Controllerr* h = hud.get();
  // Three rows of 34 start 4 below the plate's top and end at 106, inside its height of 112.
  const Rect line{side.x + 16, side.y + 4, side.width - 20, 34};
  GUI::label(line, engine::str("金币 ", ::Coins::earning), smallText);
  GUI::label({line.x, line.y + 34, line.width, line.height},
             engine::str("得分 ", ::GUI_Score::score), smallText);
  GUI::label({line.x, line.y + 68, line.width, line.height},
             engine::str("爆头 ", ::DragonCounter::headshoots, "   第", h ? h->level : 1, "关"),
             smallText);

  const Rect ammo = scaler.place({0.5f, 1}, {0, 0}, {360, 50});
  GUI::box(ammo, "", plate);
  GUI::label(ammo, ammoText(), text);
  const std::string state = stateText();
  if (!state.empty()) {
    GUI::label({ammo.x, ammo.y - 46, ammo.width, 40}, state, title);
  }
}

// Centres a row of equal buttons near the panel's bottom. Two take 190 + 24 + 190 = 404, so in a
// 480 wide frame they start at 38 and 252, leaving 38 on the right. The top edge is 90 above the
// frame's bottom, which leaves 26 below a button.
bool RangeHud::panelButton(const Rect& frame, int slot, int of, const char* label) {
  const float w = 190, gap = 24;
  const float total = static_cast<float>(of) * w + static_cast<float>(of - 1) * gap;
  const float x = frame.x + (frame.width - total) / 2 + static_cast<float>(slot) * (w + gap);
  return GUI::button({x, frame.yMax() - 90, w, 64}, label, button);
}

void RangeHud::drawPausePanel() {
  const Rect frame = scaler.place({0.5f, 0.5f}, {0, 0}, {480, 260});
  GUI::box(frame, "", panel);
  GUI::label({frame.x, frame.y + 30, frame.width, 60}, "已暂停", title);
  if (panelButton(frame, 0, 2, "继续")) ResumeClick();
  if (panelButton(frame, 1, 2, "返回菜单")) BackToMenu();
}

// Success is tested alone: without it the panel reads as a loss on time and leaves out the reward.
// The reward shows as 0 if no referee is set.
void RangeHud::drawResultPanel() {
  const bool won = ::GUI_Controllerr::missionsuccess;
  const Rect frame = scaler.place({0.5f, 0.5f}, {0, 0}, {520, 340});
  GUI::box(frame, "", panel);
  GUI::label({frame.x, frame.y + 24, frame.width, 60}, won ? "任务完成" : "时间到", title);
  const RangeReferee* r = referee.get();
  GUI::label({frame.x, frame.y + 96, frame.width, 40},
             engine::str(killText(), "   爆头 ", ::DragonCounter::headshoots), text);
  GUI::label({frame.x, frame.y + 140, frame.width, 40},
             won ? engine::str("得分 ", ::GUI_Score::score, "   奖励 ", r ? r->reward : 0, " 金币")
                 : engine::str("得分 ", ::GUI_Score::score),
             text);
  if (panelButton(frame, 0, 2, "再来一次")) Retry();
  if (panelButton(frame, 1, 2, "返回菜单")) BackToMenu();
}

}  // namespace touch
