#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/math/color.h"

namespace engine {

// Named colour properties, as a shader reads them ("_ColorTop"). A material is shared by the
// things drawn with it; a property block holds one renderer's own values.
class MaterialProperties {
 public:
  void SetColor(const std::string& name, Color value) { colors_[name] = value; }
  std::optional<Color> GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    if (it == colors_.end()) return std::nullopt;
    return it->second;
  }
  bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
  void Clear() { colors_.clear(); }

 private:
  std::map<std::string, Color> colors_;
};

class Material : public MaterialProperties {};
class MaterialPropertyBlock : public MaterialProperties {};

// The vertical gradient shader's two colours: the top and the bottom edge, blended between.
inline constexpr const char* kGradientTopColor = "_ColorTop";
inline constexpr const char* kGradientBottomColor = "_ColorBottom";

}  // namespace engine
