#pragma once
// A box of the grid and a dot at its corners, on screen; their state lives in the board's match.

#include <array>

#include "SubGames/dots_and_boxes/core/bl_grid.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace BoxLine {

class BLDot;

class BLBox : public engine::Component {
 public:
  int index = -1;  // its box in the board's match
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::UIImage> image;

  const BoxState& state() const;
  BLLocation Location() const { return state().Location; }
  bool isBooked() const { return state().isBooked; }
  BLPhase Phase() const { return state().Phase; }
  BLBox* GetBoxOnDir(Direction d) const;
  bool isDirectionBooked(Direction d) const { return state().isDirectionBooked(d); }
  std::array<Direction, 4> GetCopyOfDirections() const { return state().engagedDirections; }
  // The side's end dots, or two nulls when it is drawn already or `d` is None.
  void DotsOnDir(std::array<BLDot*, 2>& dots, Direction d) const;
  BLDot* GetDot(Corner c) const;
  Direction GetDirectionOfNearbyBox(const BLBox& other) const;
  static Direction GetInverseDirection(Direction d) { return BoxLine::GetInverseDirection(d); }
  bool ContainsPoint(float x, float y) const;
};

class BLDot : public engine::Component {
 public:
  int index = -1;  // its dot in the board's match
  engine::Ref<engine::RectTransform> rectTransform;
  engine::Ref<engine::UIImage> DotImage;
  std::array<engine::Color, 4> LastColors{};
  engine::Color myLastColor;
  bool isHighLighted = false;

  const DotState& state() const;
  BLDot* GetDot(Direction d) const;
  BLBox* GetBox(Corner c) const;
  bool isDirectionBooked(Direction d) const { return state().isDirectionBooked(d); }
  void BookADiretion(Direction d);
  bool ContainsPoint(float x, float y) const;
  void HighLightNearbyDots();
  void GetBackToDefaultColor();
};

}  // namespace BoxLine
