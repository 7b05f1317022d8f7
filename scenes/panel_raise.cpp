/*
 * On each enable, moves its transform to the last sibling index; without a parent it does nothing.
 */
#include "scenes/panel_raise.h"

#include "platform/core/game_object.h"
#include "platform/core/transform.h"

namespace scenes {

void PanelRaise::onEnable() {
  engine::Transform& t = transform();
  if (engine::Transform* parent = t.parent()) t.setSiblingIndex(parent->childCount() - 1);
}

}  // namespace scenes
