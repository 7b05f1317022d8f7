// The sniper range's read-outs and panels, drawn over the rifle rig: kills against the target,
// time left, earnings, score, head shots, level, the rifle's cartridges and what it is doing;
// a pause panel and the result panel with their buttons.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/gui_scaler.h"
#include "platform/gui/gui_style.h"

namespace touch {

class DragonCounter;
class FPSController;
class GUI_Controllerr;
class GunHanddle;
class RangeReferee;

class RangeHud : public engine::Component {
 public:
  engine::Ref<GUI_Controllerr> hud;
  engine::Ref<DragonCounter> counter;
  engine::Ref<GunHanddle> guns;
  engine::Ref<FPSController> view;
  engine::Ref<RangeReferee> referee;
  std::string menuScene = "MainMenu";
  engine::GuiScaler scaler;  // 1024 x 728, by the shorter side, in the safe area
  engine::GUIStyle plate, panel, text, smallText, title, button;

  static void describe(engine::Methods<RangeHud>& m);

  void PauseClick();
  void ResumeClick();
  void Retry();
  void BackToMenu();
  // Escape on a desktop: pauses a running range, resumes a paused one.
  void togglePause();
  bool running() const;

  // What the read-outs say now.
  std::string killText() const;
  std::string timeText() const;
  std::string ammoText() const;
  std::string stateText() const;  // the rifle's bolt or reload, or holding the breath

  void awake() override;
  void onGUI() override;

 private:
  void drawReadouts();
  void drawPausePanel();
  void drawResultPanel();
  bool panelButton(const engine::Rect& frame, int slot, int of, const char* label);
};

}  // namespace touch
