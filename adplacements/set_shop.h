// What is left of the shop's ad widget: its video badge is kept, nothing is asked.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"

class setShop : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_objWithVideoImage;
};
