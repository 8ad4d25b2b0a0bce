/*
 * Sizes and places rectangles for fitters and for row, column and grid groups. RunLayout makes two
 * walks: FitPass goes from the leaves up, since a parent's preferred size can depend on its
 * children, and ArrangePass goes from the root down, since a group sizes its children before they
 * arrange their own. Groups compute y down from their top-left corner, and Place converts the
 * result to anchors and pivots. Inactive objects are skipped with all beneath them.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/ui/ui_node.h"

namespace engine {

namespace {
// Anchors count three to a row: value 5 gives 5 % 3 = 2, so 1 (right), and in AlignY 5 / 3 = 1, so
// 0.5 (middle).
float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
float AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }
float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Later sources win: the current rectangle, then the object's own preferred size, then a
// LayoutElement, where a negative value leaves that axis alone.
Vector2 PreferredSizeOf(const RectTransform& rt) {
  Vector2 size = rt.rect().size();
  const UiNode& node = rt.node();
  if (node.source && node.sourceComponent->enabled()) size = node.source->preferredSize();
  if (LayoutElement* le = node.element; le && le->enabled()) {
    if (le->preferredWidth >= 0) size.x = le->preferredWidth;
    if (le->preferredHeight >= 0) size.y = le->preferredHeight;
  }
  return size;
}

RectTransform* LayoutGroup::self() const { return AsRect(&transform()); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  RectTransform* me = self();
  if (!me) return out;
  for (RectTransform* rt : me->node().children) {
    if (!rt->gameObject().activeSelf()) continue;
    if (LayoutElement* le = rt->node().element; le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, float w, float h) {
  const Vector2 pivot = child.pivot();
  child.SetAnchors({0, 1}, {0, 1});
  child.SetSizeDelta({w, h});
  // Anchored positions run y up, from the top-left anchor to the pivot. With a centred pivot, x
  // 10, y 20 and size 100 by 40 give (60, -40).
  child.SetAnchoredPosition({x + pivot.x * w, -(y + (1 - pivot.y) * h)});
}

std::vector<HorizontalOrVerticalLayoutGroup::Slot> HorizontalOrVerticalLayoutGroup::Measure(
    const std::vector<RectTransform*>& kids, Vector2 inner) const {
  std::vector<Slot> slots;
  const bool controlW = childControlWidth, controlH = childControlHeight;
  for (RectTransform* k : kids) {
    const Vector2 current = k->rect().size();
    // An axis the group does not control keeps the child's current size, so nothing is measured
    // when neither is controlled.
    const Vector2 pref = (controlW || controlH) ? PreferredSizeOf(*k) : current;
    Vector2 s(controlW ? pref.x : current.x, controlH ? pref.y : current.y);
    // Across the main axis, a controlled child with force expand fills the group.
    if (axis_ == 0 && controlH && childForceExpandHeight) s.y = inner.y;
    if (axis_ == 1 && controlW && childForceExpandWidth) s.x = inner.x;
    slots.push_back({k, s});
  }
  return slots;
}

Vector2 HorizontalOrVerticalLayoutGroup::preferredSize() const {
  const auto kids = LayoutChildren();
  const auto slots = Measure(kids, {0, 0});
  float main = 0, cross = 0;
  for (const Slot& s : slots) {
    main += Axis(s.size, axis_);
    cross = std::max(cross, Axis(s.size, 1 - axis_));
  }
  // Gaps lie only between children; the check also keeps size() - 1 from wrapping round on an
  // empty list.
  if (!slots.empty()) main += spacing * static_cast<float>(slots.size() - 1);
  const float padX = padding->left + padding->right, padY = padding->top + padding->bottom;
  return axis_ == 0 ? Vector2(main + padX, cross + padY) : Vector2(cross + padX, main + padY);
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
  RectTransform* me = self();
  if (!me) return;
  auto kids = LayoutChildren();
  if (reverseArrangement) std::reverse(kids.begin(), kids.end());
  const Vector2 size = me->rect().size();
  const Vector2 inner(size.x - padding->left - padding->right, size.y - padding->top - padding->bottom);
  auto slots = Measure(kids, inner);
  if (slots.empty()) return;
  const bool controlMain = axis_ == 0 ? childControlWidth : childControlHeight;
  const bool expandMain = axis_ == 0 ? childForceExpandWidth : childForceExpandHeight;
  const float innerMain = Axis(inner, axis_), innerCross = Axis(inner, 1 - axis_);
  float total = spacing * static_cast<float>(slots.size() - 1);
  for (const Slot& s : slots) total += Axis(s.size, axis_);
  const float extra = innerMain - total;
  const float n = static_cast<float>(slots.size());
  float slotExtra = 0;
  // Spare room is shared out, but children that are too large are not shrunk. With 300 inside, two
  // children of 100 and spacing 20, extra is 80: controlled children grow to 140 each, others keep
  // 100 inside slots of 140.
  if (expandMain && extra > 0) {
    if (controlMain) {
      for (Slot& s : slots) (axis_ == 0 ? s.size.x : s.size.y) += extra / n;
    } else {
      slotExtra = extra / n;
    }
  }
  const float mainAlign = axis_ == 0 ? AlignX(childAlignment) : AlignY(childAlignment);
  const float crossAlign = axis_ == 0 ? AlignY(childAlignment) : AlignX(childAlignment);
  float used = spacing * (n - 1);
  for (const Slot& s : slots) used += Axis(s.size, axis_) + slotExtra;
  // Negative room is clamped to 0, so content too long for the group starts at the leading edge
  // whatever the alignment.
  float pos = (axis_ == 0 ? padding->left : padding->top) + mainAlign * std::max(innerMain - used, 0.0f);
  for (const Slot& s : slots) {
    const float m = Axis(s.size, axis_), c = Axis(s.size, 1 - axis_);
    const float mainPos = pos + slotExtra * mainAlign;
    const float crossPos = (axis_ == 0 ? padding->top : padding->left) + crossAlign * (innerCross - c);
    if (axis_ == 0) Place(*s.rt, mainPos, crossPos, m, c);
    else Place(*s.rt, crossPos, mainPos, c, m);
    pos += m + slotExtra + spacing;
  }
}

void GridLayoutGroup::GridShape(int count, float innerWidth, int& cols, int& rows) const {
  const int fixed = std::max<int>(1, constraintCount);
  if (constraint == Constraint::FixedColumnCount) {
    cols = fixed;
    // Rounds up: 7 children in 3 columns make (7 + 3 - 1) / 3 = 3 rows.
    rows = (count + cols - 1) / cols;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = fixed;
    cols = (count + rows - 1) / rows;
  } else {
    const float step = cellSize->x + spacing->x;
    // Columns need one gap fewer than their number, so one spacing is added to the width: 320
    // inside with cells of 100 and spacing 10 gives 330 / 110 = 3. The small addend keeps rounding
    // from losing a column that fits exactly.
    cols = step > 0 ? std::max(1, static_cast<int>(std::floor((innerWidth + spacing->x + 1e-3f) / step))) : 1;
    rows = (count + cols - 1) / cols;
  }
  cols = std::max(cols, 1);
  rows = std::max(rows, 0);
}

Vector2 GridLayoutGroup::preferredSize() const {
  const int n = static_cast<int>(LayoutChildren().size());
  const RectTransform* me = self();
  const float innerW = (me ? me->rect().width : 0) - padding->left - padding->right;
  int cols = 1, rows = 0;
  GridShape(n, innerW, cols, rows);
  // A wide group with few children asks only for as many columns as it has children; a fixed
  // column count keeps its empty columns.
  if (constraint == Constraint::Flexible) cols = std::min(cols, std::max(n, 1));
  const float w = cols * cellSize->x + std::max(cols - 1, 0) * spacing->x;
  const float h = rows * cellSize->y + std::max(rows - 1, 0) * spacing->y;
  return {w + padding->left + padding->right, h + padding->top + padding->bottom};
}

void GridLayoutGroup::Arrange() {
  RectTransform* me = self();
  if (!me) return;
  const auto kids = LayoutChildren();
  const int n = static_cast<int>(kids.size());
  if (n == 0) return;
  const Vector2 size = me->rect().size();
  const Vector2 inner(size.x - padding->left - padding->right, size.y - padding->top - padding->bottom);
  int cols = 1, rows = 0;
  GridShape(n, inner.x, cols, rows);
  // Alignment works on a block no wider than the children need, so two children in a three-column
  // grid are centred as two.
  const int usedCols = std::min(cols, n), usedRows = std::min(rows, n);
  const float blockW = usedCols * cellSize->x + (usedCols - 1) * spacing->x;
  const float blockH = usedRows * cellSize->y + (usedRows - 1) * spacing->y;
  const float x0 = padding->left + AlignX(childAlignment) * (inner.x - blockW);
  const float y0 = padding->top + AlignY(childAlignment) * (inner.y - blockH);
  const bool flipCol = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
  const bool flipRow = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
  for (int i = 0; i < n; ++i) {
    // By rows with 3 columns, child 4 lands in column 1, row 1; by columns with 2 rows, child 3
    // lands in column 1, row 1.
    int col = startAxis == Axis::Horizontal ? i % cols : i / std::max(rows, 1);
    int row = startAxis == Axis::Horizontal ? i / cols : i % std::max(rows, 1);
    // Mirrored within the used columns, so the block stays where alignment put it: column 0 of 3
    // becomes 2.
    if (flipCol) col = usedCols - 1 - col;
    if (flipRow) row = usedRows - 1 - row;
    Place(*kids[i], x0 + col * (cellSize->x + spacing->x), y0 + row * (cellSize->y + spacing->y), cellSize->x, cellSize->y);
  }
}

namespace {

void FitPass(RectTransform& rt) {
  if (!rt.gameObject().activeSelf()) return;
  const UiNode& node = rt.node();
  for (RectTransform* child : node.children) FitPass(*child);
  ContentSizeFitter* fit = node.fitter;
  if (!fit || !fit->enabled()) return;
  const bool fitW = fit->horizontalFit == ContentSizeFitter::FitMode::PreferredSize;
  const bool fitH = fit->verticalFit == ContentSizeFitter::FitMode::PreferredSize;
  if (!fitW && !fitH) return;
  if (!node.source || !node.sourceComponent->enabled()) return;
  const Vector2 pref = node.source->preferredSize();
  if (fitW) rt.SetSizeWithCurrentAnchors(0, pref.x);
  if (fitH) rt.SetSizeWithCurrentAnchors(1, pref.y);
}

void ArrangePass(RectTransform& rt) {
  if (!rt.gameObject().activeSelf()) return;
  const UiNode& node = rt.node();
  if (LayoutGroup* group = node.layout; group && group->enabled()) group->Arrange();
  for (RectTransform* child : node.children) ArrangePass(*child);
}

}  // namespace

void RunLayout(RectTransform& root) {
  // Fitted sizes must be in place before arranging, as groups read the current rectangles of
  // children they do not control.
  FitPass(root);
  ArrangePass(root);
}

}  // namespace engine
