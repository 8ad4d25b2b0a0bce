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
  void SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    SetDirty(true);
  }
  Watched<int> fontSize{this, 28};
  Watched<bool> bold{this, false};
  Watched<TextAnchor> alignment{this, TextAnchor::UpperLeft};
  // Wrap at the rectangle's width; otherwise lines run on past it.
  Watched<bool> wrap{this, true};
  Watched<float> lineSpacing{this, 1};

  void SetFontSize(int size) { fontSize = size; }
  // Best fit: the text is drawn at the largest size from fontSize down to minFontSize at which it
  // fits its rectangle (wrapped at its width when wrapping), so a long name or a second line
  // shrinks instead of running over what lies beside it. A single line that is still too long at
  // minFontSize is cut short with an ellipsis.
  Watched<bool> bestFit{this, false};
  Watched<int> minFontSize{this, 10};
  // The size the text is drawn at, in canvas units: fontSize, or the best fit's size.
  int drawnFontSize() const;
  // What is drawn: text(), or the best fit's shortened line.
  const std::string& shownText() const;

  // Unwrapped size of the text in canvas units (wrapped at the current width when wrapping).
  Vector2 preferredSize() const override;
  float preferredWidth() const { return preferredSize().x; }
  float preferredHeight() const { return preferredSize().y; }

  void PopulateMesh(GraphicMesh& out, const GraphicContext& context) override;

 private:
  float CanvasScale() const;
  bool FitsAt(const std::string& text, int size, Vector2 box, float scale) const;
  std::string text_;
  // The last best fit and what it was worked out for.
  struct Fit {
    std::string text;
    int fontSize = 0, minFontSize = 0;
    bool bold = false, wrap = false;
    float lineSpacing = 0, scale = 0;
    Vector2 box;
    int size = 0;
    std::string shown;
  };
  mutable Fit fit_;
  const Fit& Fitted() const;
};

}  // namespace engine
