/*
 * Adds a BotModule to the engine if the settings enable it, so options must be read first.
 */
#include "bot/bot.h"

#include <memory>

#include "bot/bot_module.h"
#include "platform/core/engine.h"

namespace bot {

void install(engine::Engine& engine) {
  const BotSettings& settings = BotSettings::current();
  if (!settings.enabled) return;
  engine.addModule(std::make_unique<BotModule>(settings));
}

}  // namespace bot
