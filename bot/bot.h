// The bot that plays the game through its own controls: `fps --bot` and its options.
#pragma once

#include "bot/bot_settings.h"

namespace engine {
class Engine;
}

namespace bot {

// Puts the bot into the engine when `--bot` (or `--bot-random`) was given.
void install(engine::Engine& engine);

}  // namespace bot
