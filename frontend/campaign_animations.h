// The slide animators of the level page: the campaign panels and the settings panel switch their
// animator between an incoming and an outgoing state.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class Animator;
}

// Shared by the panels: the animator taken at start and the two state ids.
class PanelAnimation : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;
  int incoming = 0;  // ids of the states, worked out at construction (not used afterwards)
  int outgoing = 0;

  void start() override;

 protected:
  PanelAnimation(const char* incomingState, const char* outgoingState);
  // Switches the animator to a state; without an animator, one log line.
  void playState(const char* state);
};

// Campaign 1 lies under the others and has no slide: both operations do nothing.
class compaign1Animation : public PanelAnimation {
 public:
  compaign1Animation();
  void loadAnimation() {}
  void stopanimation() {}
};

class compaign2Animation : public PanelAnimation {
 public:
  compaign2Animation();
  void loadAnimation() { playState("Compaign2incoming"); }
  void stopanimation() { playState("Compaign2outgoing"); }
};

// Campaign 3 slides like campaign 2, so an opened third campaign shows its own grid.
class compaign3Animation : public PanelAnimation {
 public:
  compaign3Animation();
  void loadAnimation() { playState("Compaign3incoming"); }
  void stopanimation() { playState("Compaign3outgoing"); }
};

class LevelAnimationLoader : public PanelAnimation {
 public:
  LevelAnimationLoader();
  void loadAnimation() {}
  void stopanimation() {}
};

class SettingAnimationLoader : public engine::Component {
 public:
  engine::Ref<engine::Animator> anim;

  void start() override;
  void loadSettingAnimation();
  void stopSettinganimation();

  static void describe(engine::Methods<SettingAnimationLoader>& m) {
    m.message("loadSettingAnimation", &SettingAnimationLoader::loadSettingAnimation);
    m.message("stopSettinganimation", &SettingAnimationLoader::stopSettinganimation);
  }

 private:
  void playState(const char* state);
};

namespace campaign_slide {

// The panel of a campaign slides in or out, by whichever campaign animator it carries.
void slide(engine::GameObject* panel, bool in);

}  // namespace campaign_slide
