// Health of the scoped-rifle rig: reports a failure to that rig's HUD when it runs out.
#pragma once

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/render/texture.h"

class PlayerHealth : public engine::Component {
 public:
  static float playerhealth;

  float originalWidth = 1024;
  float originalHeight = 768;
  engine::Vec3 scale{1, 1, 1};
  engine::TexturePtr healthbg;
  engine::TexturePtr healthtexture;
  float healthbarsize = 0;

  void start() override;
  void update() override;
  void onGUI() override;

  static void resetStatics() { playerhealth = 30; }
};
