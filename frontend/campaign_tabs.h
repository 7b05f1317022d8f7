// The campaign tabs of the level page (Compaign1Controller .. Compaign4Controller): the tab in
// front is highlighted, and a tap slides the chosen campaign's level panel in.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/gui/sprite.h"
#include "platform/gui/ui_pointer_handlers.h"

namespace engine {
class AudioClip;
class GameObject;
class UIImage;
}  // namespace engine

class CampaignTab : public engine::Component,
                    public engine::UIPointerEnterHandler,
                    public engine::UIPointerExitHandler {
 public:
  static constexpr int kThirdCampaignAfter = 20;  // "campaign2Completed" above it opens tab 3

  engine::Ref<engine::GameObject> compaign1Levels, compaign2Levels, compaign3Levels;
  engine::SpritePtr normalTex, hoverTex;
  engine::AudioClip* btnClick = nullptr;
  engine::Ref<engine::UIImage> image;  // the tab's picture; null: the one on its own object

  // The tab's button: the click (quietly, at 0.3) when sound is on, then the tab's own step.
  void Tap();

  void onPointerEnter(const engine::PointerEventData&) override { hover(true); }
  void onPointerExit(const engine::PointerEventData&) override { hover(false); }

  template <class T>
  static void describe(engine::Methods<T>& m) {
    m.message("Tap", &CampaignTab::Tap);
  }

 protected:
  virtual void tapped() = 0;
  virtual void hover(bool on);
  void show(const engine::SpritePtr& sprite);
  // Slides campaign n's panel (1-3) in or out.
  void slide(int campaign, bool in);
};

class Compaign1Controller : public CampaignTab {
 public:
  // The campaign whose panel is in front: 1, 2 or 3.
  static int compaingSelected;

  void start() override { compaingSelected = 1; }
  void update() override;

  static void resetStatics() { compaingSelected = 1; }

 protected:
  void tapped() override;
};

class Compaign2Controller : public CampaignTab {
 public:
  engine::SpritePtr LockedTex;
  bool campaign2Locked = true;
  engine::Ref<engine::GameObject> levels, textLocked;

  void start() override;
  void update() override;

 protected:
  void tapped() override;
  void hover(bool on) override;
};

// Tabs 3 and 4 both open the third campaign, and stay locked until the second campaign has
// gone past level 20.
class Compaign3Controller : public CampaignTab {
 public:
  engine::SpritePtr LockedTex;
  bool campaign3Locked = true;
  engine::Ref<engine::GameObject> lockedHint;  // shown when the locked tab is tapped

  void update() override;

 protected:
  void tapped() override;
  void hover(bool) override {}
};

class Compaign4Controller : public Compaign3Controller {};
