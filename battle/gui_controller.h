// The battle HUD and referee: kill figures, success and failure, pause and the panel buttons.
#pragma once

#include <string>
#include <vector>

#include "game/mission_state.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/gui/gui_scaler.h"
#include "platform/gui/gui_style.h"
#include "platform/render/texture.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class UIText;
}  // namespace engine

class NativeAdCtl;
class setKongTou;

class GUI_Controller : public engine::Component, public GUI_ControllerState {
 public:
  float originalWidth = 1024;
  float originalHeight = 728;  // 728, not 768: the HUD's own virtual screen
  engine::Vec3 scale{1, 1, 1};
  bool pause = false;
  bool adstatus = true;
  bool calledOnce = true;
  engine::GUIStyle pausebtnstyle, resumestyle, retrystyle, nextstyle, homestyle, textstyle,
      bulletstyle, titlestyle;
  engine::TexturePtr BG, cashTexture, counterbg, healthbg, ammobg, fireButton;
  engine::Ref<engine::GameObject> joystick;
  engine::Ref<engine::GameObject> playerRadarScript;
  std::string hint1, hint2, hint3, hint4, hint5, hint6;
  int hintno = 1;  // which tip (1..6) a panel shows
  bool onceCall = false;
  engine::Ref<engine::GameObject> pannelPause, pannelSuccess, pannelFail, pannelDouble;
  engine::Ref<engine::AudioSource> audiosource;
  engine::AudioClip* fileclip = nullptr;     // failure jingle
  engine::AudioClip* successclip = nullptr;  // success jingle
  engine::Ref<engine::GameObject> ReliveObj;
  engine::Ref<engine::UIText> reward;
  engine::Ref<engine::GameObject> tip;
  engine::Ref<engine::UIText> needKill;
  engine::Ref<engine::UIText> currentKill;
  engine::Ref<engine::GameObject> mask;
  engine::Ref<setKongTou> m_KongTou;
  engine::Ref<NativeAdCtl> m_GameNative;

  void awake() override;
  void start() override;
  void update() override;
  void onGUI() override;

  void PauseClick();
  void ResumClick();
  void Restart();
  void GoBackMenu();
  void NextLevel();
  void GetDoubleCash() { CloseDoubleCash(); }
  void CloseDoubleCash();
  void HideMask();
  void resetAdds() { onceCall = true; }

  // Whether the battle runs with no panel up, so a pause may be asked for.
  bool pauseOffered() const;

  // The immediate-mode HUD's scaler: the 1024 x 728 layout with one scale for both axes (by
  // the screen's shorter side), inside the safe area.
  engine::GuiScaler hudScaler() const;
  // Where the read-outs sit now, in GUI units: the health plate at the bottom centre and the
  // ammunition plate at the right, each moved up above any touch control it would cover.
  struct HudLayout {
    engine::Rect healthPlate, healthLabel, ammoPlate, ammoIcon, ammoLabel;
  };
  HudLayout hudLayout() const;
  // The health and ammunition plates in screen pixels from the top left.
  std::vector<engine::Rect> hudScreenRects() const;
  // The health read-out's text: the health as stored, shown no lower than 0.
  std::string healthText() const;

  // The tip of hintno.
  const std::string& currentHint() const;
  // Shows the reward toast with its text.
  void showTip(const std::string& text);
  void leaveBattle();

  static void describe(engine::Methods<GUI_Controller>& m);
  static void resetStatics() { GUI_ControllerState::resetStatics(); }

 private:
  engine::Routine successRoutine();
  void failureStep();
  void drawHud();
  void presentOutcome();
  void advanceCampaign();
  void setJoystickShown(bool shown);
  void closeNative();
  void askRating();
  void playJingle(engine::AudioClip* clip);
};
