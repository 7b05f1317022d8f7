// The immediate-mode GUI that components call inside onGUI: labels, boxes, buttons, pictures.
#pragma once

#include <string_view>

#include "platform/core/mathf.h"
#include "platform/gui/gui_skin.h"
#include "platform/gui/gui_style.h"
#include "platform/render/draw_list_2d.h"

namespace engine {

class ImmediatePass;

// How a picture fills a rectangle of another shape.
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };

// Rectangles are in pixels from the top left, mapped by GUI::matrix. Outside a GUI pass the
// calls draw nothing (one log line).
class GUI {
 public:
  // Applied to every rectangle. Each component's onGUI starts from identity, white and true,
  // whatever the one before it left; GUI::depth starts from the value the component itself left
  // in its last pass (0 at first). For resolution scaling set the matrix from a GuiScaler, which
  // keeps it uniform.
  static Mat4 matrix;
  static Color color;   // tints everything drawn
  static int depth;     // lower draws on top and takes taps first
  static bool enabled;  // false: buttons draw faded and ignore taps

  static GUISkin& skin();

  static void label(const Rect& rect, std::string_view text);
  static void label(const Rect& rect, std::string_view text, const GUIStyle& style);
  static void label(const Rect& rect, const TexturePtr& image);
  static void label(const Rect& rect, const TexturePtr& image, const GUIStyle& style);
  static void box(const Rect& rect, std::string_view text = {});
  static void box(const Rect& rect, std::string_view text, const GUIStyle& style);
  // True in the pass after a press and release inside the rectangle, for the top-most button.
  static bool button(const Rect& rect, std::string_view text);
  static bool button(const Rect& rect, std::string_view text, const GUIStyle& style);
  static bool button(const Rect& rect, const TexturePtr& image);
  static bool button(const Rect& rect, const TexturePtr& image, const GUIStyle& style);
  // imageAspect 0: the picture's own width / height. The renderer always blends by alpha, so
  // alphaBlend is accepted for the callers' sake only.
  static void drawTexture(const Rect& rect, const TexturePtr& image,
                          ScaleMode scaleMode = ScaleMode::StretchToFill, bool alphaBlend = true,
                          float imageAspect = 0);
  // texCoords: 0..1 inside the picture, (0,0) its bottom left.
  static void drawTextureWithTexCoords(const Rect& rect, const TexturePtr& image,
                                       const Rect& texCoords, bool alphaBlend = true);

  // The GUI module opens and closes each pass.
  static void beginPass(ImmediatePass* pass);
  static void endPass();

 private:
  struct Content {
    std::string_view text;
    const TexturePtr* image = nullptr;
  };
  static void draw(const Rect& rect, Content content, const GUIStyle& style, bool hover, bool held);
  static bool doButton(const Rect& rect, Content content, const GUIStyle& style);
};

}  // namespace engine
