/*
 * Builds the full demo: the 3D content, then an overlay object with looping music and a canvas
 * button. The two buttons count separately, one inside onGUI and one through the CountTap message,
 * and onGUI shows both counts.
 */
#include "scenes/demo_overlay.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/gui/gui.h"
#include "scenes/demo/demo_scene.h"
#include "scenes/game_scenes.h"
#include "scenes/ui_kit.h"

using engine::Rect;

// The button's text is made before its tap is counted, so the new number shows from the next call.
void DemoOverlay::onGUI() {
  engine::GUIStyle title;
  title.fontSize = 36;
  title.normal.textColor = {1, 1, 1, 1};
  engine::GUI::label(Rect{24, 20, 700, 50}, "演示场景：灯光、阴影、粒子与声音", title);
  // The retained-UI button's count shows here too, so a tap on it is seen.
  if (engine::GUI::button(Rect{24, 84, 220, 56}, engine::str("点击 ", taps, " · 界面 ", uiTaps)))
    ++taps;
}

namespace scenes {

void buildFullDemoScene(engine::Scene& scene) {
  buildDemoScene(scene);
  engine::GameObject* overlay = scene.createObject("DemoOverlay");
  auto* demo = overlay->addComponent<DemoOverlay>();
  auto* music = overlay->addComponent<engine::AudioSource>();
  music->clip = engine::AudioClip::find("music_menu");
  music->loop = true;
  engine::GameObject* canvas = ui::canvas(scene, "Canvas", 0);
  // The message name must match the one registered in DemoOverlay::describe.
  ui::button(*canvas, "TapButton", "界面按钮", ui::Place{{1, 1}, {-130, -50}, {220, 60}},
             &demo->gameObject(), "CountTap");
}

}  // namespace scenes
