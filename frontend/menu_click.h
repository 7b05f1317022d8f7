// The button click of the menu screens, played by the sound rule.
#pragma once

namespace engine {
class AudioClip;
class Component;
}  // namespace engine

namespace menu {

// Plays `clip` once on the AudioSource of the component's object when "soundfx" is exactly 1.
// A missing clip or source logs one line and plays nothing.
void playClick(const engine::Component& on, engine::AudioClip* clip, float volume = 1.0f);

}  // namespace menu
