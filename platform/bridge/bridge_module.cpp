/*
 * Delivers the waiting plugin messages when a frame begins.
 */
#include "platform/bridge/bridge_module.h"

#include "platform/bridge/plugin_messages.h"

namespace engine {

void BridgeModule::beginFrame(Engine& engine) {
  PluginMessages::deliver(engine);
}

}  // namespace engine
