/*
 * Plays at random by drawing each control anew when its own timer runs out and holding the stick,
 * turn and fire choices in between. play() is called again and again with a rising time; reset()
 * clears the timers for a new start.
 */
#include "bot/random_hands.h"

#include "bot/battle_view.h"
#include "bot/bot_dice.h"
#include "bot/bot_hands.h"
#include "bot/screen_view.h"
#include "platform/touchkit/joystick.h"

namespace bot {

namespace {
const char* const kButtons[] = {"ReloadButton", "SwitchButton", "JumpButton", "ZoomButton"};
}

void RandomHands::reset() {
  // Zero makes every choice due on the next play().
  nextStick_ = nextLook_ = nextFire_ = nextButton_ = 0;
  stickX_ = stickY_ = turn_ = 0;
  fire_ = false;
}

void RandomHands::play(BattleView& view, const ScreenView& screen, BotHands& hands, double time) {
  if (time >= nextStick_) {
    nextStick_ = time + dice_.between(0.3f, 2.5f);
    const bool rest = dice_.chance(0.25f);
    stickX_ = rest ? 0 : dice_.between(-1, 1);
    stickY_ = rest ? 0 : dice_.between(-0.5f, 1);
  }
  if (engine::Joystick* stick = view.stick()) hands.stick(*stick, {stickX_, stickY_});
  if (time >= nextLook_) {
    nextLook_ = time + dice_.between(0.2f, 1.5f);
    turn_ = dice_.chance(0.4f) ? 0 : dice_.between(-25, 25);
  }
  // The turn lasts until the next draw, but the up and down part is drawn on each call.
  hands.look(turn_, dice_.between(-2, 2));
  if (time >= nextFire_) {
    nextFire_ = time + dice_.between(0.1f, 1.2f);
    fire_ = dice_.chance(0.5f);
  }
  std::optional<engine::ScreenButton> fire = fire_ ? screen.find("FireButton") : std::nullopt;
  if (fire) {
    hands.hold(BotHands::kFireFinger, fire->centre());
  } else {
    // Also lifts when the fire button is not on screen, so no finger stays down on a hidden
    // control.
    hands.lift(BotHands::kFireFinger);
  }
  if (time >= nextButton_) {
    nextButton_ = time + dice_.between(0.5f, 4);
    const char* name = kButtons[dice_.below(0, 4)];
    if (screen.shows(name)) hands.tap(name);
  }
}

}  // namespace bot
