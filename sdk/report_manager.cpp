#include "sdk/report_manager.h"

#include "platform/core/engine.h"

ReportManager* ReportManager::Instance = nullptr;

void ReportManager::awake() {
  if (Instance && Instance != this) {
    // A second reporter (a scene loaded again) leaves the first one in charge.
    engine::destroy(&gameObject());
    return;
  }
  Instance = this;
  engine::dontDestroyOnLoad(&gameObject());
  reports.TakeStartCount();
}

void ReportManager::RepeatReportData() {
  if (Instance != this) return;
  reports.RepeatReportData(engine::Time::unscaledDeltaTime());
}

void ReportManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}
