// One request to show one ad: placement, kind, delay, and what to run when it closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/my_ad_type.h"

// Owned by whoever holds it: the manager's slots, a pending timer, the on-screen mock.
class MyADBase : public std::enable_shared_from_this<MyADBase> {
 public:
  std::string m_AdID;  // placement id as decimal text, also the request code
  MyADType m_AdType = MyADType::None;
  std::function<void()> m_CloseAction;                        // the reward of a video
  int m_AdWidth = 0, m_AdHeight = 0, m_Ad_X = 0, m_Ad_Y = 0;  // mock rectangle, pixels
  float m_AdFreshTime = 0;                                    // carried, not used
  float m_AdDelayTime = 0;        // seconds before the request; whole seconds count
  std::uint32_t m_AdTimer = 0;    // pending delayed show, 0 when none
  std::uint32_t m_PCAdTimer = 0;  // pending delayed mock show

  MyADBase(std::string id, std::function<void()> closeAction, float delay, MyADType kind);
  virtual ~MyADBase() = default;

  static std::shared_ptr<MyADBase> CreatAnAd(const std::string& id, float delay,
                                             std::function<void()> closeAction, MyADType kind);

  // Checks the state and requests the ad now or after the delay.
  virtual void Show();
  virtual void PC_ShowAd(float delay);
  virtual void PC_HideAd();
  // Runs the close action once per request; a repeated close only logs.
  virtual void Close();
  virtual void Click() {}
  virtual void Skip() {}

  // Whether the last Show sent the request or scheduled it.
  bool requested() const { return requested_; }
  bool closed() const { return closed_; }

 private:
  void DelayShow();
  void showMock();

  bool requested_ = false;
  bool closed_ = false;
  bool hidingMock_ = false;
};
