/*
 * Swaps the parent's picture on hover. The texture component is looked up once at start, and when
 * there is none the later swaps silently do nothing.
 */
#include "frontend/level_loader.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/gui/gui_texture.h"

void LevelLoader::start() {
  engine::Transform* parent = transform().parent();
  bg = parent ? parent->gameObject().getComponent<engine::GUITexture>() : nullptr;
  if (!bg) engine::logWarning("LevelLoader: the parent has no screen texture to swap");
}

void LevelLoader::show(const engine::TexturePtr& texture) {
  if (engine::GUITexture* g = bg.get()) g->texture = texture;
}
