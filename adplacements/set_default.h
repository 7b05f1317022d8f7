// The compliance panel: the age-rating notice shown by the plugin while the panel is up, the
// health advisory with the software copyright, the privacy-agreement tick box and its reminder,
// the privacy-policy and more-games pages, and the gun-screen interstitial.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class UIText;
class UIToggle;
}  // namespace engine

class setDefault : public engine::Component {
 public:
  static constexpr float kRefreshDelay = 1;  // game seconds until the copyright is read again
  static constexpr float kTipSeconds = 2;    // the reminder stays this long

  engine::Ref<engine::GameObject> m_GDJC;  // the more-games button
  engine::Ref<engine::GameObject> m_YSZC;
  engine::Ref<engine::UIText> m_JkggText;  // health advisory and copyright
  engine::Ref<engine::UIToggle> m_curToggle;
  engine::Ref<engine::GameObject> m_tipYSXY;         // "tick the box first"
  engine::Ref<engine::GameObject> m_btnYSXYwithTip;  // over the way on while the box is off
  engine::Ref<engine::GameObject> m_videoImage;

  void setInvoke();
  void setToggleTip();
  void hidetipYSXY();
  void setPanel();
  void showShiLin();
  void showInterShop();
  void moreGame();
  void YSXY();

  void onEnable() override;
  void start() override;
  void update() override;
  void onDisable() override;

  static void describe(engine::Methods<setDefault>& m) {
    m.message("setInvoke", &setDefault::setInvoke);
    m.message("setToggleTip", &setDefault::setToggleTip);
    m.message("hidetipYSXY", &setDefault::hidetipYSXY);
    m.message("setPanel", &setDefault::setPanel);
    m.message("showShiLin", &setDefault::showShiLin);
    m.message("showInterShop", &setDefault::showInterShop);
    m.message("moreGame", &setDefault::moreGame);
    m.message("YSXY", &setDefault::YSXY);
  }

 private:
  void refreshCopyright();
};
