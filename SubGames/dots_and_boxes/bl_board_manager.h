#pragma once
// The board on screen: its boxes, dots and lines and the touch that draws a side. The rules
// live in the board's BLMatch; these components draw what each line did.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/dots_and_boxes/bl_box.h"
#include "SubGames/dots_and_boxes/core/bl_layout.h"
#include "SubGames/dots_and_boxes/core/bl_match.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace BoxLine {

// Board units per world unit: the swipe threshold is given in world units.
constexpr float kUnitsPerWorld = 128;

// The board on screen: it builds the grid, turns a touch into a side and draws each line.
class BLBoardManager : public engine::Component {
 public:
  static inline BLBoardManager* instance = nullptr;

  // Layout and templates.
  BLGridSystem GridSystem;
  engine::Ref<engine::RectTransform> GridBG;
  engine::Ref<engine::RectTransform> BoxParent, DotParent, LineParent;
  engine::Template<> BoxTemplate, DotTemplate, LineTemplate;
  engine::Color BoxColor1, BoxColor2;
  float BoxWidthMultiplier = 0.05f;
  float BoxSizeReducer = 20;
  float DotSizeReducer = 0.73f;
  float BoxHeightMultiplier = 0.25f;
  float FillAmountSpeed = 0.6f;
  // The rectangle whose local space is the board's world: pointer points are taken in it.
  engine::Ref<engine::RectTransform> canvas;

  // Feedback.
  float FadingSpeed = 1;
  std::array<engine::Ref<engine::UIImage>, 2> FadingDots;
  engine::Ref<engine::RectTransform> FadingDot;  // four pulse children, by Direction
  engine::Ref<engine::RectTransform> Arrow;      // four arrow children, by Direction
  engine::Ref<engine::RectTransform> LineIndicator;
  engine::Ref<engine::UIImage> LineIndicatorImage;
  engine::Color FreeDotColor, BookedDotColor, TappedDotColor;

  // State.
  std::vector<engine::Ref<BLBox>> Boxes;  // row by row
  std::vector<engine::Ref<BLDot>> Dots;
  float BoxSize = 0;
  engine::Ref<engine::UIImage> LastSpawnedLine;
  std::array<BLDot*, 2> NearestDots{};
  engine::Tween arrowTweener;
  std::array<engine::Tween, 4> DotScalingTweeners, DotFadingTweeners;
  engine::Color DotDefaultColor = engine::Color::white();  // the dot template's colour
  bool matchStarted = false;
  bool isTapDown = false;
  bool isSwiped = false;
  engine::Vector2 startPos;
  BLSwipeDirection swipeDirection = BLSwipeDirection::None;
  engine::Ref<BLDot> tempDot;
  engine::Ref<BLBox> tempBox;
  engine::Ref<BLDot> LastHoveringDot;
  bool isInputLocked = false;

  void SetUpGrid(int row, int column);
  void DrawLine(BLBox& box, Direction dir);
  BLBox* GetBox(BLLocation at) const;
  BLBox* BoxAt(int index) const;
  BLDot* DotAt(int index) const;
  BLMatch* match() const { return match_.get(); }
  const BLLayout& layout() const { return layout_; }
  // The board's local point of a screen point (pixels).
  bool ToBoard(engine::Vector2 screen, engine::Vector2& board) const;

  // Pointer input in screen pixels, from the touch surface.
  void OnPointerDown(engine::Vector2 screen);
  void OnDrag(engine::Vector2 screen);
  void OnPointerUp(engine::Vector2 screen);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void Release(engine::Vector2 board);
  void SpawnLine(const BLMoveResult& r, BLBox& box, Direction dir);
  void PulseLineEnds(const BLMoveResult& r);
  void Completed(const BLMoveResult& r);
  void ClearHighlight();
  void Highlight(BLDot& dot);
  bool InputIgnored() const;

  std::unique_ptr<BLMatch> match_;
  BLLayout layout_;
  std::array<engine::Tween, 2> endPulse_, endFade_;
  std::array<engine::Tween, 2> endScale_;
};

}  // namespace BoxLine
