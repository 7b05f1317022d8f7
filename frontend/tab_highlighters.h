// The highlights of the menu tabs: each shows its active picture while its tab is in front.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/sprite.h"

namespace engine {
class UIImage;
}

class TabHighlighter : public engine::Component {
 public:
  engine::SpritePtr activetexture, normaltexture;
  engine::Ref<engine::UIImage> image;  // null: the picture on its own object

  void update() override;

 protected:
  explicit TabHighlighter(int state) : state_(state) {}

 private:
  int state_;
};

// Follows the play tab.
class playActive : public TabHighlighter {
 public:
  playActive();
};

// Follows the settings tab.
class settingactive : public TabHighlighter {
 public:
  settingactive();
};
