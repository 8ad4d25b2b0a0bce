#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// Something with a size of its own that layouts ask for (text, a layout group).
struct ILayoutSource {
  virtual ~ILayoutSource() = default;
  virtual Vector2 preferredSize() const = 0;
};

// Overrides what layouts use for this child; negative values mean "not set".
class LayoutElement : public Component {
 public:
  float preferredWidth = -1;
  float preferredHeight = -1;
  bool ignoreLayout = false;
};

struct Padding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Places its active children (those without ignoreLayout) in its rectangle. Placed children get
// top-left anchors. Runs every frame in the UI phase.
class LayoutGroup : public Component, public ILayoutSource {
 public:
  Padding padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  virtual void Arrange() = 0;

 protected:
  std::vector<RectTransform*> LayoutChildren() const;
  // Puts a child's rectangle at (x, y) from the group's top-left (y down), size w x h.
  static void Place(RectTransform& child, float x, float y, float w, float h);
  RectTransform* self() const;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  // Controlled children are sized to their preferred size (and, with force expand, share the
  // space left over); others keep their size and force expand spreads their slots.
  bool childControlWidth = false;
  bool childControlHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
  bool reverseArrangement = false;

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

  Vector2 cellSize = {100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;  // fill rows first
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void Arrange() override;
  Vector2 preferredSize() const override;

 private:
  void GridShape(int count, float innerWidth, int& cols, int& rows) const;
};

// Sizes its own rectangle to what its content asks for (its layout group or text).
class ContentSizeFitter : public Component {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
};

// The size a layout uses for this object: LayoutElement, else its own preferred size, else its
// current rectangle.
Vector2 PreferredSizeOf(const RectTransform& rt);

// Content size fitters from the leaves up, then layout groups from the root down.
void RunLayout(RectTransform& root);

}  // namespace engine
