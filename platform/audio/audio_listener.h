// The ears of the scene: put one on the camera object; its pose is the listener's each frame.
#pragma once

#include "platform/core/component.h"

namespace engine {

class AudioModule;

class AudioListener : public Component {
 public:
  ~AudioListener() override;
  void onEnable() override;
  void onDisable() override;

  // Holds every sound still (except sources that ignore it); time scale 0 alone does not.
  static void setPause(bool paused);
  static bool pause();
  // Master volume, 0..1.
  static void setVolume(float volume);
  static float volume();

 private:
  friend class AudioModule;
  AudioModule* module_ = nullptr;  // set while the module counts this listener
};

}  // namespace engine
