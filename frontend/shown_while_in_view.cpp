/*
 * Recomputes visibility every late update from local scale and position; the comparisons are
 * strict, so with the defaults an offset of exactly 1000 already hides the content.
 */
#include "frontend/shown_while_in_view.h"

#include <cmath>

#include "platform/core/game_object.h"

bool ShownWhileInView::inView() const {
  const engine::Transform& t = transform();
  return t.localScale().x > minScale && t.localScale().y > minScale &&
         std::abs(t.localPosition().x) < maxOffset && std::abs(t.localPosition().y) < maxOffset;
}

void ShownWhileInView::lateUpdate() {
  if (engine::GameObject* c = content.get()) c->setActive(inView());
}
