#pragma once
// The board on screen: its boxes, dots and lines, the touch that draws a side, and the turns
// and scores. The rules live in the board's BLMatch; these components draw what each line did.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/dots_and_boxes/core/bl_layout.h"
#include "SubGames/dots_and_boxes/core/bl_match.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace BoxLine {

// Board units per world unit: the swipe threshold is given in world units.
constexpr float kUnitsPerWorld = 128;

class BLBox;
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

// Whose turn it is and the scores (kept in the board's match), and the players' colours.
class BLPlayerManager : public engine::Component {
 public:
  static inline BLPlayerManager* instance = nullptr;

  engine::Color Player1BoxColor, Player2BoxColor;
  engine::Color Player1FinalColor, Player2FinalColor;
  engine::Color Player1LastColor, Player2LastColor;

  BLPlayers& state();
  BLPlayerType CurrentTurn() { return state().CurrentTurn; }
  BLPlayerType LastTurn() { return state().LastTurn; }
  int PlayerScore() { return state().PlayerScore; }
  int EnemyScore() { return state().EnemyScore; }
  bool isPlayerTurn() { return state().isPlayerTurn(); }
  bool isEnemyTurn() { return state().isEnemyTurn(); }
  engine::Color GetBoxColor() { return isEnemyTurn() ? Player2BoxColor : Player1BoxColor; }
  engine::Color GetLastTurnColor() { return isEnemyTurn() ? Player2LastColor : Player1LastColor; }
  engine::Color GetFinalTurnColor() { return FinalColorOf(LastTurn()); }
  engine::Color FinalColorOf(BLPlayerType p) const { return p == BLPlayerType::Enemy ? Player2FinalColor : Player1FinalColor; }
  // Picks the first mover, once, when play starts.
  void RandomizePlayerTurn();

  void Awake() override;
  void OnDestroy() override;

 private:
  BLPlayers unset_;  // until the grid is built
};

// The board's clips; every line sounds PlayerLineSpawn.
class BLAudioManager : public engine::Component {
 public:
  static inline BLAudioManager* instance = nullptr;
  std::shared_ptr<const engine::AudioClip> PlayerLineSpawn, EnemyLineSpawn, PlayerBoxFillUp, EnemyBoxFillUp;
  void Play(BLSoundType type);
  void Awake() override;
  void OnDestroy() override;
};

// The touch surface over the board.
class BLInputDetector : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  bool isPointerDown = false;
  void OnPointerDown(engine::PointerEventData& e) override;
  void OnPointerUp(engine::PointerEventData& e) override;
  void Update() override;
};

class BLBoardManager : public engine::Component {
 public:
  static inline BLBoardManager* instance = nullptr;

  // Layout and templates.
  BLLayoutSettings GridSystem;
  engine::Ref<engine::RectTransform> GridBG;
  engine::Ref<engine::RectTransform> BoxParent, DotParent, LineParent;
  engine::Template<> BoxTemplate, DotTemplate, LineTemplate;
  engine::Color BoxColor1, BoxColor2;
  float BoxWidthMultiplier = 0.05f;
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
