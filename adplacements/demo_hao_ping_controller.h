// A demonstration rating page: sends the player to the store's rating page once.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class DemoHaoPingController : public engine::Component {
 public:
  static DemoHaoPingController* Instance;

  engine::Ref<engine::GameObject> m_page;
  bool bClickHaoPing = false;  // sent to the rating page, the thanks not shown yet

  void awake() override;
  void onDestroy() override;

  void ShowHaoPingPage();
  void ClickHaoPing();
  void GiveReward();
  void HideHaoPingPage();

  static void resetStatics() { Instance = nullptr; }

  static void describe(engine::Methods<DemoHaoPingController>& m) {
    m.message("ShowHaoPingPage", &DemoHaoPingController::ShowHaoPingPage);
    m.message("ClickHaoPing", &DemoHaoPingController::ClickHaoPing);
    m.message("GiveReward", &DemoHaoPingController::GiveReward);
    m.message("HideHaoPingPage", &DemoHaoPingController::HideHaoPingPage);
  }
};
