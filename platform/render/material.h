// Surface look shared by many renderers: colour, picture, emission, blending, optional shader.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/mathf.h"
#include "platform/render/shader.h"
#include "platform/render/texture.h"

namespace engine {

// How a surface's alpha is used (a glTF alpha mode maps: OPAQUE, MASK, BLEND = Transparent).
enum class BlendMode {
  Opaque,
  Mask,         // opaque where alpha >= alphaCutoff, nothing elsewhere (leaves, fences)
  Transparent,  // alpha-blended, drawn after the opaque objects, far to near, no depth write
  Additive,     // added to what is behind (flashes, sparks)
};

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Material {
 public:
  Material() = default;
  explicit Material(const Color& c) : color(c) {}

  std::string name;
  Color color{1, 1, 1, 1};     // "_Color": multiplies the picture; alpha used when blended
  TexturePtr mainTexture;      // base colour picture, times the colour; null: plain colour
  Vec2 textureScale{1, 1};     // uv tiling: 2 repeats the picture twice across the surface
  Vec2 textureOffset{0, 0};    // added to the uv after tiling
  Color emission{0, 0, 0, 1};  // "_EmissionColor": added after lighting (rgb)
  BlendMode blendMode = BlendMode::Opaque;
  float alphaCutoff = 0.5f;  // Mask: alpha below this is not drawn (nor casts a shadow)
  bool doubleSided = false;  // back faces drawn too (lit from their own side)
  bool unlit = false;        // colour and picture only, no lights, shadows or fog
  ShaderPtr shader;          // null: the built-in surface shader

  // Named colours as shaders name them: "_Color" and "_EmissionColor" map to the fields above;
  // "_TintColor" (default white) multiplies the colour; other names are kept for custom shaders.
  void setColor(std::string_view property, const Color& value);
  Color getColor(std::string_view property) const;  // transparent black when unknown
  bool hasProperty(std::string_view property) const;
  void setFloat(std::string_view property, float value);
  float getFloat(std::string_view property) const;  // 0 when unknown
  const std::map<std::string, Vec4, std::less<>>& properties() const { return properties_; }
  // "_TintColor" times the main colour: what the built-in shaders draw with.
  Color tintedColor() const;
  // Drawn in the opaque pass (Opaque and Mask), with depth writes and shadows.
  bool opaque() const { return blendMode == BlendMode::Opaque || blendMode == BlendMode::Mask; }

  static MaterialPtr create(const Color& c, BlendMode mode = BlendMode::Opaque);

 private:
  std::map<std::string, Vec4, std::less<>> properties_;
};

}  // namespace engine
