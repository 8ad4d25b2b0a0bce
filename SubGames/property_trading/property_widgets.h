#pragma once
// The game screen's small builders, shared by the scene's parts: its pictures by name, a picture
// stretched over a rectangle, a centred label that may shrink to fit, a button with its action, and
// the game's framed windows, alone or as a modal panel over the screen.

#include <memory>
#include <string>
#include <utility>

#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PropertyTrading::Widgets {

// The dark ink of the game's light cards and tiles.
inline const engine::Color kInk = engine::Color::Hex("#0E1A3D");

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

template <typename F>
engine::Button& Action(engine::RectTransform& parent, const std::string& name, const std::string& label, engine::Vector2 at,
                       engine::Vector2 size, engine::Color fill, int fontSize, F&& onClick) {
  auto& button = Ui::SoundTextButton(parent, name, label, at, size, fill, fontSize);
  button.onClick.AddListener(std::forward<F>(onClick));
  return button;
}

// The game's window look over `window`: its edge and its face. The window takes the taps that
// land on it.
inline engine::RectTransform& Framed(engine::RectTransform& window) {
  Ui::Panel(window, Ui::Palette::WindowEdge(), 30).raycastTarget = true;
  Ui::Panel(Ui::Fill("Face", window, 5), Ui::Palette::Window(), 26).raycastTarget = false;
  return window;
}

// A panel whose root fills `layer` (so a shade under its window can fill the screen), with a fade
// group and its framed window at `at`; built hidden.
struct Modal {
  engine::GameObject* root = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::RectTransform* window = nullptr;
  engine::GameObject* shade = nullptr;
};

inline Modal MakeModal(engine::RectTransform& layer, const std::string& name, engine::Vector2 at, engine::Vector2 size,
                       bool withShade) {
  Modal m;
  auto& root = Ui::Fill(name, layer);
  m.root = &root.gameObject();
  m.group = &root.gameObject().AddComponent<engine::CanvasGroup>();
  if (withShade) m.shade = &Ui::Shade(root).gameObject();
  m.window = &Framed(Ui::Rect("Window", root, {0.5f, 0.5f}, at, size));
  root.gameObject().SetActive(false);
  return m;
}

}  // namespace PropertyTrading::Widgets
