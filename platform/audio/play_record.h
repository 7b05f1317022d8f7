// One sound started, as the audio module logs it so that tests can see what was heard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/mathf.h"

namespace engine {

enum class PlayKind { Play, OneShot, AtPoint };

struct PlayRecord {
  std::string clip;  // clip name
  PlayKind kind = PlayKind::Play;
  float volume = 1;  // source volume x one-shot scale
  float pitch = 1;
  bool loop = false;
  float spatialBlend = 0;  // 0 = 2D .. 1 = 3D
  Vec3 position{0.0f};     // world position of the source's object at the start
  std::string source;      // name of the source's object
  double time = 0;         // game time (scaled) at the start, seconds
  std::uint64_t frame = 0;
};

}  // namespace engine
