/*
 * Builds the default skin in code, using one-pixel textures as flat backgrounds, so it needs no
 * image files.
 */
#include "platform/gui/gui_skin.h"

#include <memory>

namespace engine {

namespace {
TexturePtr flat(std::uint32_t rgba, const char* name) {
  auto t = std::make_shared<Texture>(1, 1, rgba);
  t->name = name;
  return t;
}
}  // namespace

GUISkin GUISkin::makeDefault() {
  GUISkin skin;
  const Color white{1, 1, 1, 1};

  skin.label.name = "label";
  skin.label.normal.textColor = white;
  skin.label.wordWrap = true;
  skin.label.padding = {2, 2, 2, 2};

  skin.box.name = "box";
  // Each state names white explicitly, because GUIStyleState's own text colour is black.
  skin.box.normal = {flat(0x1A1A1AA0u, "box"), white};
  skin.box.alignment = TextAnchor::UpperCenter;
  skin.box.padding = {4, 4, 4, 4};

  skin.button.name = "button";
  skin.button.normal = {flat(0x4D4D4DE6u, "button"), white};
  skin.button.hover = {flat(0x5E5E5EE6u, "button hover"), white};
  skin.button.active = {flat(0x262626F0u, "button active"), white};
  skin.button.alignment = TextAnchor::MiddleCenter;
  // RectOffset takes left, right, top, bottom: 6 pixels at the sides, 3 above and below.
  skin.button.padding = {6, 6, 3, 3};
  return skin;
}

}  // namespace engine
