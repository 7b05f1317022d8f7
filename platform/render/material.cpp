/*
 * Keeps a material's named values, with the main and emission colours in their own fields and
 * other names in a map. Floats travel through the same colour functions, using only the x
 * component.
 */
#include "platform/render/material.h"

namespace engine {

void Material::setColor(std::string_view property, const Color& value) {
  if (property == "_Color") {
    color = value;
  } else if (property == "_EmissionColor") {
    emission = value;
  } else if (auto it = properties_.find(property); it != properties_.end()) {
    it->second = value;
  } else {
    properties_.emplace(std::string(property), value);
  }
}

Color Material::getColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emission;
  auto it = properties_.find(property);
  if (it != properties_.end()) return it->second;
  // An unset tint reads as white, so tintedColor leaves the main colour unchanged.
  return property == "_TintColor" ? Color(1) : Color(0);
}

bool Material::hasProperty(std::string_view property) const {
  return property == "_Color" || property == "_EmissionColor" || property == "_TintColor" ||
         properties_.count(property) > 0;
}

void Material::setFloat(std::string_view property, float value) {
  // The whole vector is replaced: setting "_Color" to 0.5 stores (0.5, 0, 0, 0), which also clears
  // its alpha.
  setColor(property, Vec4(value, 0, 0, 0));
}

float Material::getFloat(std::string_view property) const {
  return getColor(property).x;
}

Color Material::tintedColor() const {
  return color * getColor("_TintColor");
}

MaterialPtr Material::create(const Color& c, BlendMode mode) {
  auto m = std::make_shared<Material>(c);
  m->blendMode = mode;
  return m;
}

}  // namespace engine
