/*
 * Draws one quad: the element's box is first shrunk to the sprite's shape if asked, then cut to
 * the filled part, with the texture rectangle cut by the same share so the picture is cropped, not
 * squeezed.
 */
#include "platform/gui/ui_image.h"

#include <algorithm>

#include "platform/gui/rect_transform.h"

namespace engine {

void UIImage::setNativeSize() {
  if (!sprite) return;
  RectTransform& rt = rectTransform();
  // With both anchors together the size no longer depends on the parent, so sizeDelta alone gives
  // it.
  rt.anchorMax = rt.anchorMin;
  rt.sizeDelta = {sprite->rect.width, sprite->rect.height};
}

void UIImage::draw(const UiDrawContext& context) {
  Rect r = rectTransform().rect();
  Rect uv = sprite ? sprite->uv() : Rect{0, 0, 1, 1};
  if (preserveAspect && sprite && sprite->rect.height > 0 && r.height > 0) {
    float aspect = sprite->rect.width / sprite->rect.height;
    // A 200x100 sprite (aspect 2) in a 100x100 box gets height 50 and y raised by 25, which
    // centres it.
    if (aspect > r.width / r.height) {
      float h = r.width / aspect;
      r.y += (r.height - h) * 0.5f;
      r.height = h;
    } else {
      float w = r.height * aspect;
      r.x += (r.width - w) * 0.5f;
      r.width = w;
    }
  }
  if (type == ImageType::Filled) {
    const float a = mathf::clamp01(fillAmount);
    if (a <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      if (fillOrigin == 1) {
        r.x += r.width * (1 - a);
        uv.x += uv.width * (1 - a);
      }
      r.width *= a;
      uv.width *= a;
    } else {
      // Local y runs up, texture v runs down.
      if (fillOrigin == 1) {
        r.y += r.height * (1 - a);
      } else {
        // Filling from the bottom at 0.25 skips the top 0.75 of the texture, since v starts at the
        // top.
        uv.y += uv.height * (1 - a);
      }
      r.height *= a;
      uv.height *= a;
    }
  }
  context.addRect(r, uv, sprite ? sprite->texture : nullptr, drawColor());
}

}  // namespace engine
