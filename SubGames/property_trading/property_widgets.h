#pragma once
// The game screen's small builders, shared by the scene's parts: its pictures by name, a picture
// stretched over a rectangle, and a centred label that may shrink to fit.

#include <memory>
#include <string>

#include "engine/render/picture.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PropertyTrading::Widgets {

inline std::string Art(const std::string& name) { return "PropertyTrading/" + name + ".svg"; }
inline std::shared_ptr<engine::Sprite> Pic(const std::string& name) { return engine::LoadPicture(Art(name)); }

inline engine::UIImage& Drawn(const std::string& name, engine::RectTransform& parent, engine::Vector2 at,
                              engine::Vector2 size, const std::string& art) {
  auto& image = Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), Art(art));
  image.preserveAspect = false;
  return image;
}

inline engine::Text& Words(const std::string& name, engine::RectTransform& parent, engine::Vector2 at, engine::Vector2 size,
                           const std::string& text, int fontSize, engine::Color colour = Ui::Palette::Text(), bool bold = true,
                           int minSize = 0, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter) {
  auto& label = Ui::Label(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), text, fontSize, colour, alignment, bold);
  if (minSize > 0) Ui::Fit(label, minSize);
  return label;
}

}  // namespace PropertyTrading::Widgets
