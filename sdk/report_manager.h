// The stand-alone usage reporter: one per process, surviving scene loads (the game itself
// reports through the ad manager, which carries the same lines).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "sdk/usage_reports.h"

class ReportManager : public engine::Component {
 public:
  static ReportManager* Instance;

  UsageReports reports;

  void ReportData(const std::string& key) { reports.ReportData(key); }
  void StartRepeatReportData() { reports.StartRepeatReportData(); }
  void RepeatReportData();

  void awake() override;
  void update() override { RepeatReportData(); }
  void onApplicationFocus(bool focused) override { reports.OnFocus(focused); }
  void onDestroy() override;

  static void resetStatics() { Instance = nullptr; }

  static void describe(engine::Methods<ReportManager>& m) {
    m.message("ReportData", &ReportManager::ReportData);
    m.message("StartRepeatReportData", &ReportManager::StartRepeatReportData);
  }
};
