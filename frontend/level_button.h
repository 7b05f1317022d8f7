// A level slot's button: stores its level as the one to play and shows it chosen.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class LevelSelection;

class LevelButton : public engine::Component {
 public:
  int num = 1;  // the level number, 1-16
  engine::Ref<engine::GameObject> select;
  engine::Ref<engine::UIImage> locked;  // not used
  engine::Ref<LevelSelection> levelselect;

  // Marks a level chosen, stores "currentLevel" = num and moves the highlight here; the battle
  // starts from the start button.
  void Click();

  static void describe(engine::Methods<LevelButton>& m) { m.message("Click", &LevelButton::Click); }
};
