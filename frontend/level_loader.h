// The hover frame of an older level button: swaps its parent's picture while the pointer is on it.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/render/texture.h"

namespace engine {
class AudioClip;
class GUITexture;
}  // namespace engine

class LevelLoader : public engine::Component {
 public:
  int loadcampaign = 1;
  std::string levelname;
  int loadlevel = 0;                   // not used
  engine::Ref<engine::GUITexture> bg;  // the parent's screen texture, taken when it starts
  engine::TexturePtr bgnormalTex, bghoverTex;
  engine::AudioClip* btnClick = nullptr;  // not used

  void start() override;
  void onMouseEnter() override { show(bghoverTex); }
  void onMouseExit() override { show(bgnormalTex); }

 private:
  void show(const engine::TexturePtr& texture);
};
