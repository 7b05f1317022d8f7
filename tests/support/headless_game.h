// Test support: the game's scenes and every engine module of a headless run, added to an engine.
#pragma once

#include <memory>

#include "platform/app/collider_taps.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/screen.h"
#include "platform/gui/gui_module.h"
#include "platform/input/input_module.h"
#include "platform/physics/physics_world.h"
#include "platform/render/render_module.h"
#include "scenes/game_scenes.h"

namespace test {

// The modules a test reaches into.
struct HeadlessModules {
  engine::RenderModule* render = nullptr;
  engine::InputModule* input = nullptr;
  engine::GuiModule* gui = nullptr;
  engine::AudioModule* audio = nullptr;
};

// Whether taps on 3D colliders (the menu's models) reach their objects.
enum class ColliderTaps { Off, On };

// Registers the game's scenes and adds a headless renderer for a screen of that size with the
// input, physics, GUI and audio modules.
inline HeadlessModules addHeadlessGame(engine::Engine& e, int width, int height,
                                       ColliderTaps taps = ColliderTaps::Off) {
  HeadlessModules m;
  scenes::registerGameScenes(e);
  m.render = e.addModule(engine::RenderModule::createHeadless(width, height));
  engine::Screen::setSize(width, height);
  m.input = e.addModule(std::make_unique<engine::InputModule>());
  e.addModule(std::make_unique<engine::PhysicsWorld>());
  m.gui = e.addModule(std::make_unique<engine::GuiModule>(&m.render->overlay()));
  if (taps == ColliderTaps::On) e.addModule(std::make_unique<engine::ColliderTapModule>());
  m.audio = e.addModule(std::make_unique<engine::AudioModule>());
  return m;
}

}  // namespace test
