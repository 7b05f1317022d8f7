// Test support: what the player-rig fixtures share: the engine's modules and statics set up,
// solid boxes, and silent clips made in code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/gui_controller.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_module.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/input/input_module.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/player_prefs.h"
#include "platform/prefs/prefs_store.h"
#include "player/joystick_event.h"

namespace test {

// The modules a rig test reaches into.
struct RigModules {
  engine::InputModule* input = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::AudioModule* audio = nullptr;
};

// A 1280 x 720 screen, `store` as the preferences with the sound on, the HUD's and the stick's
// statics reset, and the input, physics and audio modules added to `e`.
inline RigModules startRigEngine(engine::Engine& e, engine::PrefsStore& store) {
  engine::Screen::setSize(1280, 720);
  engine::PlayerPrefs::setStore(&store);
  store.setInt("soundfx", 1);
  GUI_Controller::resetStatics();
  JoystickEvent::resetStatics();
  RigModules m;
  m.input = e.addModule(std::make_unique<engine::InputModule>());
  m.physics = e.addModule(std::make_unique<engine::PhysicsWorld>());
  m.audio = e.addModule(std::make_unique<engine::AudioModule>());
  return m;
}

// A solid box named "Box" in the scene.
inline engine::GameObject* solidBox(engine::Scene& s, const engine::Vec3& centre,
                                    const engine::Vec3& size, const std::string& tag, int layer) {
  engine::GameObject* go = s.createObject("Box");
  go->transform().setPosition(centre);
  go->setTag(tag);
  go->setLayer(layer);
  go->addComponent<engine::BoxCollider>()->setSize(size);
  return go;
}

// A silent mono clip of `frames` samples at 44.1 kHz, made once per name in `made`.
inline engine::AudioClip* silentClip(std::map<std::string, engine::AudioClip*>& made,
                                     const std::string& name, std::size_t frames) {
  engine::AudioClip*& clip = made[name];
  if (!clip) clip = engine::AudioClip::create(name, std::vector<std::int16_t>(frames, 0), 1, 44100);
  return clip;
}

}  // namespace test
