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

enum class BlendMode {
  Opaque,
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
  Color color{1, 1, 1, 1};  // "_Color": multiplies the picture; alpha used when blended
  TexturePtr mainTexture;   // null: plain colour
  Vec2 textureScale{1, 1};  // uv tiling
  Vec2 textureOffset{0, 0};
  Color emission{0, 0, 0, 1};  // "_EmissionColor": added after lighting (rgb)
  BlendMode blendMode = BlendMode::Opaque;
  bool unlit = false;  // colour and picture only, no lights, shadows or fog
  ShaderPtr shader;    // null: the built-in surface shader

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

  static MaterialPtr create(const Color& c, BlendMode mode = BlendMode::Opaque);

 private:
  std::map<std::string, Vec4, std::less<>> properties_;
};

}  // namespace engine
