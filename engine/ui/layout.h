#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/watched.h"

namespace engine {

// Something with a size of its own that layouts ask for (text, a layout group).
struct ILayoutSource {
  virtual ~ILayoutSource() = default;
  virtual Vector2 preferredSize() const = 0;
};

// Overrides what layouts use for this child; negative values mean "not set".
class LayoutElement : public Component {
 public:
  Watched<float> preferredWidth{this, -1};
  Watched<float> preferredHeight{this, -1};
  Watched<bool> ignoreLayout{this, false};
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
  bool operator==(const Padding&) const = default;
};

// Places its active children (those without ignoreLayout) in its rectangle. Placed children get
// top-left anchors. Runs in the UI phase when something it depends on changed.
class LayoutGroup : public Component, public ILayoutSource {
 public:
  Watched<Padding> padding{this, {}};
  Watched<TextAnchor> childAlignment{this, TextAnchor::UpperLeft};
  virtual void Arrange() = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's rectangle at (x, y) from the group's top-left (y down), size w x h.
  static void Place(RectTransform& child, float x, float y, float w, float h);
  RectTransform* self() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  Watched<float> spacing{this, 0};
  // Controlled children are sized to their preferred size (and, with force expand, share the
  // space left over); others keep their size and force expand spreads their slots.
  Watched<bool> childControlWidth{this, false};
  Watched<bool> childControlHeight{this, false};
  Watched<bool> childForceExpandWidth{this, false};
  Watched<bool> childForceExpandHeight{this, false};
  Watched<bool> reverseArrangement{this, false};

  void Arrange() override;
  Vector2 preferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(int axis) : axis_(axis) {}

 private:
  struct Slot {
    RectTransform* rt;
    Vector2 size;
  };
  std::vector<Slot> Measure(const std::vector<RectTransform*>& kids, Vector2 inner) const;
  int axis_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size in rows and columns.
class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Watched<Vector2> cellSize{this, {100, 100}};
  Watched<Vector2> spacing{this, {}};
  Watched<Corner> startCorner{this, Corner::UpperLeft};
  Watched<Axis> startAxis{this, Axis::Horizontal};  // fill rows first
  Watched<Constraint> constraint{this, Constraint::Flexible};
  Watched<int> constraintCount{this, 2};

  void Arrange() override;
  Vector2 preferredSize() const override;

 private:
  void GridShape(int count, float innerWidth, int& cols, int& rows) const;
};

// Sizes its own rectangle to what its content asks for (its layout group or text).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  Watched<FitMode> horizontalFit{this, FitMode::Unconstrained};
  Watched<FitMode> verticalFit{this, FitMode::Unconstrained};
};

// The size a layout uses for this object: LayoutElement, else its own preferred size, else its
// current rectangle.
Vector2 PreferredSizeOf(const RectTransform& rt);

// Content size fitters from the leaves up, then layout groups from the root down.
void RunLayout(RectTransform& root);

}  // namespace engine
