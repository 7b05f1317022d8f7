// The root of a retained-UI tree: a screen-space overlay whose box fills the screen, scaled from
// a reference resolution; canvases draw in sort order (higher on top) over the legacy elements.
//
// The scaler: with ScaleWithScreenSize one canvas unit is computedScale() screen pixels on both
// axes, chosen by screenMatchMode (by default the blend of width and height by
// matchWidthOrHeight; ShorterSide suits a HUD played in both orientations). The canvas box is
// the screen in canvas units; a UISafeArea child keeps its panels clear of the screen's edges.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/mathf.h"
#include "platform/core/object.h"
#include "platform/gui/gui_scaler.h"

namespace engine {

class Engine;
class GameObject;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class Canvas : public Component {
 public:
  // Camera and world canvases are drawn as overlays too (one log line); the mode is kept so
  // code can ask how a canvas is meant to be shown.
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  Ref<GameObject> worldCamera;  // the camera object of a camera canvas

  CanvasScaleMode uiScaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1.0f;            // ConstantPixelSize: screen pixels per canvas unit
  Vec2 referenceResolution{800, 600};  // ScaleWithScreenSize: the layout's own screen
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  float matchWidthOrHeight = 0.0f;  // 0: follow the width, 1: the height, between: blend
  int sortingOrder = 0;

  ~Canvas() override;
  void awake() override;
  void onEnable() override;
  void onDisable() override;

  // Screen pixels per canvas unit now.
  float computedScale() const;
  // No canvas above it: it fills the screen and draws its tree.
  bool isRootCanvas() const;
  // Sizes the own box to the screen and sets the root's Transform (centre, scale).
  void fitToScreen();

  // The enabled root canvases of one engine, in drawing order, into out (cleared first).
  static void shown(const Engine& engine, std::vector<Canvas*>& out);
  static std::vector<Canvas*> shown(const Engine& engine);

 private:
  // The inputs of the last computedScale() and its answer: the box of every child asks for it.
  struct ScaleInputs {
    Vec2 screen{0, 0};
    CanvasScaleMode mode = CanvasScaleMode::ConstantPixelSize;
    float scaleFactor = 0;
    Vec2 reference{0, 0};
    ScreenMatchMode match = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = -1;
    friend bool operator==(const ScaleInputs&, const ScaleInputs&) = default;
  };
  mutable ScaleInputs scaledFor_;
  mutable float scale_ = 1;
  mutable bool scaled_ = false;
  bool modeNoted_ = false;
};

}  // namespace engine
