/*
 * Builds numbered report lines and passes them to the sender, or to ZentriCallSDK when none is
 * set. Event, timed and focus lines each have their own counter in the object, and all begin with
 * the start-up count from prefix(). TakeStartCount has to run before the first line, or that count
 * reads 0. The sender and the start-up count are shared by all reporters of the process.
 */
#include "sdk/usage_reports.h"

#include "game/stored_keys.h"
#include "platform/app/application.h"
#include "platform/core/engine.h"
#include "platform/core/text_format.h"
#include "platform/prefs/player_prefs.h"
#include "sdk/zentri_call_sdk.h"

namespace {

struct ReportStatics {
  UsageReports::Sender sender;
  bool counted = false;  // this run's start-up is stored
  int startCount = 0;
};

ReportStatics& statics() {
  static ReportStatics s;
  return s;
}

double now() {
  return engine::Time::realtimeSinceStartup();
}

std::string seconds(double value) {
  return engine::formatFloat(value);
}

}  // namespace

void UsageReports::setSender(Sender sender) {
  statics().sender = std::move(sender);
}

void UsageReports::resetStatics() {
  statics() = ReportStatics{};
}

void UsageReports::send(const std::string& line) {
  if (statics().sender) {
    statics().sender(line);
  } else {
    ZentriCallSDK::QelCallSDKGameProgress(line);
  }
}

void UsageReports::TakeStartCount() {
  ReportStatics& s = statics();
  // Only the first reporter touches the stored value. With 3 stored, it writes 4, and this and
  // each later reporter take 3.
  if (!s.counted) {
    const std::string key = keys::reportIntoGameTimes(engine::Application::identifier());
    s.startCount = engine::PlayerPrefs::getInt(key, 0);
    engine::PlayerPrefs::setInt(key, s.startCount + 1);
    s.counted = true;
  }
  m_IntoGameTimes = s.startCount;
}

std::string UsageReports::prefix() const {
  return "GS_" + std::to_string(m_IntoGameTimes);
}

void UsageReports::ReportData(const std::string& key) {
  std::string line = prefix() + "_EventStep" + std::to_string(m_EventStep) + "_" + key + "_";
  // The first event sets the time origin, so later lines give the seconds since that event, not
  // since the previous one.
  if (m_EventStep == 0) {
    m_FirstDateTime = now();
    line += "0";
  } else {
    line += seconds(now() - m_FirstDateTime);
  }
  send(line);
  ++m_EventStep;
}

void UsageReports::StartRepeatReportData() {
  send(prefix() + "_TimerStep" + std::to_string(m_TimerStep) + "_定时上报_0");
  bRepeatReportData = true;
  ++m_TimerStep;
}

void UsageReports::RepeatReportData(float unscaledDelta) {
  if (!bRepeatReportData) return;
  m_ReportDataTimer += unscaledDelta;
  // At most one line goes out per call, and the overshoot is dropped with the reset to 0. The
  // seconds in the line come from the step number, not from a clock: step 2 reports 30 and the
  // last, step 39, reports 585.
  if (m_ReportDataTimer >= kTimerSeconds && m_TimerStep < kMaxTimerLines) {
    m_ReportDataTimer = 0;
    send(prefix() + "_TimerStep" + std::to_string(m_TimerStep) + "_定时上报_" +
         std::to_string(m_TimerStep * static_cast<int>(kTimerSeconds)));
    ++m_TimerStep;
  }
  // Once the limit is reached the flag goes off, and later calls return at the top.
  if (m_TimerStep >= kMaxTimerLines) bRepeatReportData = false;
}

// Leaving and returning share one counter and one time origin, the first focus change, so the time
// spent away is the difference between two lines.
void UsageReports::OnFocus(bool focused) {
  std::string line = prefix() + "_BackGroundStep" + std::to_string(m_BackGroundStep) +
                     (focused ? "_后台切回到游戏_" : "_游戏切换到后台_");
  if (m_BackGroundStep == 0) {
    m_BackGroundTime = now();
    line += "0";
  } else {
    line += seconds(now() - m_BackGroundTime);
  }
  send(line);
  ++m_BackGroundStep;
}
