// The revive panel: reload the lost battle keeping the kills, or settle for the failure.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace engine {
class GameObject;
}

class Relive : public engine::Component {
 public:
  // Parts of the panel; the code does not use them.
  engine::Ref<engine::GameObject> Heibao;
  engine::Ref<engine::GameObject> ADVideo;
  engine::Ref<engine::GameObject> tip;
  engine::Ref<engine::GameObject> Text;

  void LoadAD();
  void BuyRelivePackage();
  void ReliveSuccess();
  void CloseRelivePackage();

  static void describe(engine::Methods<Relive>& m);
};
