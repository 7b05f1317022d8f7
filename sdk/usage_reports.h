// The numbered usage report lines of one run (start-ups, timed presence, leaving and returning
// to the app), handed to the plugin; the reporter and the ad manager each carry one.
#pragma once

#include <functional>
#include <string>

class UsageReports {
 public:
  static constexpr float kTimerSeconds = 15;  // unscaled seconds between timed lines
  static constexpr int kMaxTimerLines = 40;   // the first ten minutes of a run

  using Sender = std::function<void(const std::string& line)>;

  int m_IntoGameTimes = 0;      // start-ups before this run
  int m_EventStep = 0;          // event lines sent this run
  int m_TimerStep = 0;          // timed lines sent this run
  int m_BackGroundStep = 0;     // focus lines sent this run
  double m_FirstDateTime = 0;   // real seconds since start-up at the first event line
  double m_BackGroundTime = 0;  // ... at the first focus line
  bool bRepeatReportData = false;
  float m_ReportDataTimer = 0;  // unscaled seconds since the last timed line

  // Reads the stored start-up count. Every run counts once, however many reporters it has.
  void TakeStartCount();

  // "GS_" n "_EventStep" k "_" key "_" seconds since the first event line ("0" for the first).
  void ReportData(const std::string& key);
  // The first timed line, then one every 15 s from RepeatReportData, 40 at most.
  void StartRepeatReportData();
  void RepeatReportData(float unscaledDelta);
  // "游戏切换到后台" on losing focus, "后台切回到游戏" on gaining it.
  void OnFocus(bool focused);

  // Where lines go: the plugin's report call unless replaced (tests).
  static void setSender(Sender sender);
  static void resetStatics();

 private:
  static void send(const std::string& line);
  std::string prefix() const;
};
