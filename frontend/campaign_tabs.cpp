/*
 * Keeps one shared number for the campaign in front and lets the tabs redraw themselves from it. A
 * tap plays the click, then the tab's own step slides panels by the old number and only then
 * stores the new one. That order matters, because the old number tells which panel has to leave.
 */
#include "frontend/campaign_tabs.h"

#include <string>

#include "frontend/campaign_animations.h"
#include "frontend/menu_click.h"
#include "game/stored_keys.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/gui/ui_image.h"
#include "platform/prefs/player_prefs.h"

int Compaign1Controller::compaingSelected = 1;

namespace {

int& selected() {
  return Compaign1Controller::compaingSelected;
}

// Asked every frame: the key is spelled once.
bool thirdCampaignOpen() {
  static const std::string key = keys::campaignCompleted(2);
  // Strictly above: a stored 20 keeps the campaign locked and 21 opens it.
  return engine::PlayerPrefs::getInt(key) > CampaignTab::kThirdCampaignAfter;
}

}  // namespace

void CampaignTab::Tap() {
  menu::playClick(*this, btnClick, 0.3f);
  tapped();
}

void CampaignTab::hover(bool on) {
  show(on ? hoverTex : normalTex);
}

void CampaignTab::show(const engine::SpritePtr& sprite) {
  engine::UIImage* picture = image ? image.get() : getComponent<engine::UIImage>();
  // A picture not given keeps the one shown (an empty one would show a plain box).
  if (picture && sprite) picture->sprite = sprite;
}

void CampaignTab::slide(int campaign, bool in) {
  engine::GameObject* panels[] = {compaign1Levels.get(), compaign2Levels.get(),
                                  compaign3Levels.get()};
  // The campaign must be 1 to 3, which gives index 0 to 2.
  campaign_slide::slide(panels[campaign - 1], in);
}

void Compaign1Controller::update() {
  show(selected() == 1 ? hoverTex : normalTex);
}

void Compaign1Controller::tapped() {
  // Campaign 1 lies underneath, so moving the panel in front away is enough and nothing slides in.
  if (selected() == 2) slide(2, false);
  if (selected() == 3) slide(3, false);
  selected() = 1;
}

void Compaign2Controller::start() {
  if (engine::GameObject* l = levels.get()) l->setActive(true);
  if (engine::GameObject* t = textLocked.get()) t->setActive(false);
  show(normalTex);
  campaign2Locked = false;
}

void Compaign2Controller::update() {
  if (!campaign2Locked) show(selected() == 2 ? hoverTex : normalTex);
}

void Compaign2Controller::hover(bool on) {
  if (!campaign2Locked) CampaignTab::hover(on);
}

void Compaign2Controller::tapped() {
  if (selected() == 3) slide(3, false);
  // Coming from 3, both lines run: panel 3 leaves and panel 2 enters. With 2 already in front
  // nothing slides.
  if (selected() == 1 || selected() == 3) slide(2, true);
  selected() = 2;
}

void Compaign3Controller::update() {
  if (!thirdCampaignOpen()) {
    show(LockedTex);
    return;
  }
  // The tap tests this flag and not the key, so the tab accepts taps from the first update that
  // finds the campaign open.
  campaign3Locked = false;
  show(selected() == 3 ? hoverTex : normalTex);
}

void Compaign3Controller::tapped() {
  if (campaign3Locked) {
    // A locked campaign keeps the page as it is: the panel in front stays in front.
    engine::log("战役三未解锁");
    if (engine::GameObject* hint = lockedHint.get()) hint->setActive(true);
    return;
  }
  if (selected() == 2) slide(2, false);
  if (selected() != 3) slide(3, true);
  selected() = 3;
}
