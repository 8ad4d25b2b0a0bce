#pragma once

#include <string>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace engine {

// A UI text: DejaVu Sans at `fontSize` canvas units, drawn at its final pixel size so it stays
// crisp whatever the canvas scale. Not a raycast target by default, so it never steals a tap
// from the button it labels.
class Text : public Graphic, public ILayoutSource {
 public:
  Text() { raycastTarget = false; }

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  int fontSize = 28;
  bool bold = false;
  TextAnchor alignment = TextAnchor::UpperLeft;
  // Wrap at the rectangle's width; otherwise lines run on past it.
  bool wrap = true;
  float lineSpacing = 1;

  void SetFontSize(int size) { fontSize = size; }

  // Unwrapped size of the text in canvas units (wrapped at the current width when wrapping).
  Vector2 preferredSize() const override;
  float preferredWidth() const { return preferredSize().x; }
  float preferredHeight() const { return preferredSize().y; }

  void PopulateMesh(GraphicMesh& out, const GraphicContext& context) override;

 private:
  float CanvasScale() const;
  std::string text_;
};

}  // namespace engine
