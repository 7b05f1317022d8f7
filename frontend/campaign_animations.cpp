/*
 * Plays named animator states for the panels of the level page. Both kinds of panel go through one
 * helper, which looks up the animator if none is held yet and logs when there is none. A caller
 * that has only a panel object uses the slide function, which finds the campaign component on it
 * and calls its incoming or outgoing step.
 */
#include "frontend/campaign_animations.h"

#include "platform/anim/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"

namespace {

// The reference is taken by address so that an animator found here stays in the component; a call
// that comes before start() therefore still works.
void playOn(engine::Component& owner, engine::Ref<engine::Animator>& anim, const char* state) {
  if (!anim) anim = owner.getComponent<engine::Animator>();
  engine::Animator* a = anim.get();
  if (!a) {
    engine::logWarning(engine::str(owner.name(), ": no animator to play \"", state, "\""));
    return;
  }
  a->play(state);
}

}  // namespace

// The ids hash the full path with the layer name, while playState() is given the bare state name,
// so the two spellings differ.
PanelAnimation::PanelAnimation(const char* incomingState, const char* outgoingState)
    : incoming(engine::Animator::stringToHash(incomingState)),
      outgoing(engine::Animator::stringToHash(outgoingState)) {}

void PanelAnimation::start() {
  anim = getComponent<engine::Animator>();
}

void PanelAnimation::playState(const char* state) {
  playOn(*this, anim, state);
}

compaign1Animation::compaign1Animation()
    : PanelAnimation("Base Layer.Compaign1incoming", "Base Layer.Compaign1outgoing") {}
compaign2Animation::compaign2Animation()
    : PanelAnimation("Base Layer.Compaign2incoming", "Base Layer.Compaign2outgoing") {}
compaign3Animation::compaign3Animation()
    : PanelAnimation("Base Layer.Compaign3incoming", "Base Layer.Compaign3outgoing") {}
LevelAnimationLoader::LevelAnimationLoader()
    : PanelAnimation("Base Layer.LevelsSelectBGincomingAnimation",
                     "Base Layer.LevelsSelectBGOutgoingAnimation") {}

void SettingAnimationLoader::start() {
  anim = getComponent<engine::Animator>();
}

void SettingAnimationLoader::loadSettingAnimation() {
  playState("SettingIncomeAnimation");
}

void SettingAnimationLoader::stopSettinganimation() {
  playState("SettingOutGoingnimation");
}

void SettingAnimationLoader::playState(const char* state) {
  playOn(*this, anim, state);
}

namespace campaign_slide {

void slide(engine::GameObject* panel, bool in) {
  if (!panel) {
    engine::logWarning("Campaign tab: no level panel to slide");
    return;
  }
  // The types are tried in the order 1, 2, 3 and the first one found decides, so a panel should
  // carry just one of them.
  if (auto* a = panel->getComponent<compaign1Animation>()) {
    in ? a->loadAnimation() : a->stopanimation();
  } else if (auto* b = panel->getComponent<compaign2Animation>()) {
    in ? b->loadAnimation() : b->stopanimation();
  } else if (auto* c = panel->getComponent<compaign3Animation>()) {
    in ? c->loadAnimation() : c->stopanimation();
  } else {
    engine::logWarning(engine::str("Campaign tab: \"", panel->name(), "\" has no slide"));
  }
}

}  // namespace campaign_slide
