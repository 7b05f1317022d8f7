// The older level button, a screen texture named after its level number: a tap stores that
// level and loads the battle at once.
#pragma once

#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/render/texture.h"

namespace engine {
class AudioClip;
}

class LevelButtonClicker : public engine::Component {
 public:
  int loadcampaign = 1;
  std::string levelname;
  int loadlevel = 0;  // the object's name as a number; 0 while the name is not one
  engine::TexturePtr bgnormalTex, bghoverTex;  // not used
  engine::AudioClip* btnClick = nullptr;

  void start() override { readName(); }
  void update() override { readName(); }
  void onMouseUpAsButton() override { Click(); }

  // Stores the level and loads its battle; a button whose name is no level number does nothing.
  void Click();

  static void describe(engine::Methods<LevelButtonClicker>& m) {
    m.message("Click", &LevelButtonClicker::Click);
  }

 private:
  // The name is parsed when it changes, not every frame, and a bad one is logged once.
  void readName();

  std::optional<std::string> readName_;
  bool nameIsLevel_ = false;
};
