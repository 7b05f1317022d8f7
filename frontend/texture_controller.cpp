/*
 * Turns a tap into panel and campaign slides, telling the tabs apart by the name of the object the
 * component sits on. The static texturestate is shared by all tabs, so a tap on one changes how
 * the others respond. The settings slide needs its loader on Settingobject itself; otherwise it is
 * skipped with a warning and the rest of the tap still takes effect.
 */
#include "frontend/texture_controller.h"

#include "frontend/campaign_animations.h"
#include "frontend/campaign_tabs.h"
#include "frontend/menu_click.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/gui/ui_image.h"

int TextureController::texturestate = TextureController::kPlay;

namespace {

void showOn(engine::Component& owner, engine::Ref<engine::UIImage>& image,
            const engine::SpritePtr& sprite) {
  engine::UIImage* picture = image ? image.get() : owner.getComponent<engine::UIImage>();
  // A picture not given keeps the one shown (an empty one would show a plain box).
  if (picture && sprite) picture->sprite = sprite;
}

}  // namespace

void TextureController::show(const engine::SpritePtr& sprite) {
  showOn(*this, image, sprite);
}

void TextureController::settingsAnimation(bool in) {
  engine::GameObject* panel = Settingobject.get();
  auto* loader = panel ? panel->getComponent<SettingAnimationLoader>() : nullptr;
  if (!loader) {
    engine::logWarning("TextureController: no settings panel to animate");
    return;
  }
  in ? loader->loadSettingAnimation() : loader->stopSettinganimation();
}

void TextureController::PlayButton() {
  menu::playClick(*this, btnClick, 0.3f);
  // Ignored while play is already in front, so a second tap only clicks and does not replay the
  // slides.
  if (name() == "PlayBtn" && texturestate != kPlay) {
    texturestate = kPlay;
    Compaign1Controller::compaingSelected = 1;
    campaign_slide::slide(compaign1Levels.get(), true);
    settingsAnimation(false);
  }
  if (name() == "Settings") {
    texturestate = kSettings;
    settingsAnimation(true);
    // The campaign in front goes out; the first lies underneath and has no slide.
    const int front = Compaign1Controller::compaingSelected;
    if (front == 2) campaign_slide::slide(compaign2Levels.get(), false);
    if (front == 3) campaign_slide::slide(compaign3Levels.get(), false);
  }
}

// Leaves texturestate alone, so after settings were opened the play tab still answers its next
// tap.
void TextureController::StopSetting() {
  settingsAnimation(false);
}

void TextureController2::show(const engine::SpritePtr& sprite) {
  showOn(*this, image, sprite);
}

void TextureController2::PlayButton() {
  if (engine::GameObject* picture = rateimage.get()) picture->setActive(true);
}
