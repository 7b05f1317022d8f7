// Joins the plugin bridge to the frame: queued plugin messages reach their objects before the
// per-frame hooks run.
#pragma once

#include "platform/core/engine.h"

namespace engine {

class BridgeModule final : public EngineModule {
 public:
  void beginFrame(Engine& engine) override;
};

}  // namespace engine
