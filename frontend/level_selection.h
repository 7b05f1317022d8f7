// The level grid of campaign 1 on the level page: open and locked slots, the selection
// highlights its level buttons share, and the offer to open every level.
#pragma once

#include <vector>

#include "frontend/level_grid.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/sprite.h"

namespace engine {
class GameObject;
class UIImage;
}  // namespace engine

class LevelSelection : public engine::Component {
 public:
  // A level button has been pressed since the last start; the start button consumes it.
  static bool click;

  std::vector<engine::Ref<engine::UIImage>> levelBorderImgs;         // not used
  engine::SpritePtr normalLvlBorderSprite, selectedLvlBorderSprite;  // not used
  level_grid::Slots locked;    // the lock overlay of each slot, index 0-15
  level_grid::Slots unlocked;  // the open look of each slot
  // The highlight of each level button that reports to this grid (it may list the buttons of
  // other grids too, so one chosen level shows across the page).
  level_grid::Slots selected;
  int unlockedCount = 0;  // the stored "campaign1Completed"
  engine::Ref<engine::GameObject> playFreely;

  void start() override;

  // Both buttons of the offer open all 16 levels; nothing is paid and no ad is shown.
  void GetPlayFreely();
  void ClosePlayFreely() { GetPlayFreely(); }

  // Hides every highlight of the grid.
  void clearHighlights();

  static void resetStatics() { click = false; }

  static void describe(engine::Methods<LevelSelection>& m) {
    m.message("GetPlayFreely", &LevelSelection::GetPlayFreely);
    m.message("ClosePlayFreely", &LevelSelection::ClosePlayFreely);
  }
};
