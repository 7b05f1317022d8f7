// The scoped-rifle rig's HUD controller: blocks the touch controls for the first half second,
// runs the countdown and its ticking sound, and stores the earnings and the level reached.
#pragma once

#include "game/mission_record.h"
#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/gui/gui_style.h"
#include "platform/render/texture.h"

namespace engine {
class AudioClip;
class GameObject;
}  // namespace engine

namespace touch {

// The class-wide flags (gameover, pause, missionfailed, missionsuccess, timerstop, time_Limit,
// ...) come from the state floor, where the other rigs read them.
class GUI_Controllerr : public engine::Component, public ::GUI_Controllerr {
 public:
  float originalWidth = 1024;
  float originalHeight = 728;
  engine::Vec3 scale{1.0f};
  engine::AudioClip* btnaudio = nullptr;
  engine::Ref<engine::GameObject> timeraudio;  // the countdown's ticking sound
  engine::GUIStyle upgradebtn, empty, coinstyle, rewardstyle, pausebtn, homestyle, resumestyle,
      retrystyle, nextstyle, startstyle, textstyle, Timerstyle, countstyle;
  engine::TexturePtr pausedTexture, upgradeweapongtexture;
  bool upgradeshow = false;
  bool starting = true;  // the game's `start`: true until the controls open
  int savedlevel = 1;
  int level = 0;
  int earn = 0;
  int a = 0;          // whole seconds of game time when the countdown started
  int timeCount = 0;  // seconds left
  int bonus = 0;
  int total = 0;
  engine::AudioClip* completesound = nullptr;
  engine::AudioClip* failedsound = nullptr;
  int headbonus = 0;
  int otherbonus = 0;
  bool hidestart = false;

  static constexpr float kControlsBlockedSeconds = 0.5f;

  static void describe(engine::Methods<GUI_Controllerr>& m);

  void overmethod();  // the controls open
  void waittoshow();
  void earnings(int money);  // stores "Earnings" = money when that is more than now
  void CheckLevel();         // stores "LastLevel" = level when that is past savedlevel

  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace touch
