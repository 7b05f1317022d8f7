// What is left of a coin-for-an-ad widget: it hides itself, and its coin button shows a tip.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class UIButton;
class UIText;
}  // namespace engine

class CoinAD : public engine::Component {
 public:
  engine::Ref<engine::UIText> time;
  engine::Ref<engine::UIButton> Getcoin;
  engine::Ref<engine::GameObject> Tip;

  void start() override;
  void ClickCoin() { GiveTip(); }
  void GiveTip();
  void GetCoin() {}
  void GetVideoCoin() {}

  static void describe(engine::Methods<CoinAD>& m) {
    m.message("ClickCoin", &CoinAD::ClickCoin);
    m.message("GiveTip", &CoinAD::GiveTip);
    m.message("GetCoin", &CoinAD::GetCoin);
    m.message("GetVideoCoin", &CoinAD::GetVideoCoin);
  }
};
