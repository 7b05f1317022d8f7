// An engine with the headless audio module and clips of known length.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_module.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"

namespace test {

// A clip of constant non-zero samples, `seconds` long at 22050 Hz.
inline engine::AudioClip* clipOf(const std::string& name, double seconds) {
  auto frames = static_cast<std::size_t>(seconds * 22050 + 0.5);
  return engine::AudioClip::create(name, std::vector<std::int16_t>(frames, 1000), 1, 22050);
}

class AudioSources : public ::testing::Test {
 protected:
  explicit AudioSources(
      std::unique_ptr<engine::AudioModule> module = std::make_unique<engine::AudioModule>())
      : audio(engine.addModule(std::move(module))) {}

  // An active object at position with a source that does not play on awake.
  engine::AudioSource* sourceAt(const std::string& name, engine::AudioClip* clip,
                                const engine::Vec3& position = engine::Vec3(0.0f)) {
    engine::GameObject* go = engine.createObject(name);
    go->transform().setPosition(position);
    auto* s = go->addComponent<engine::AudioSource>();
    s->playOnAwake = false;
    s->clip = clip;
    return s;
  }

  engine::Engine engine;  // 60 frames a second on the virtual clock
  engine::AudioModule* audio;
  engine::AudioClip* halfSecond = clipOf("half_second", 0.5);  // 30 frames
  engine::AudioClip* tick = clipOf("tick", 0.1);               // 6 frames
};

}  // namespace test
