#pragma once
// The board on screen: its points, the pawns that rest and move on them, the bases, and the
// effects of a move. The rules live in the match of LudoGameManager; these components play
// back what each rules step returns.

#include <functional>
#include <memory>
#include <vector>

#include "SubGames/ludo/core/ludo_match.h"
#include "SubGames/ludo/ludo_board_data.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "hub/matchmaking/ui_particles.h"

namespace Ludo {

class LudoPawn;
class LudoPlayer;

// Canvas units per world unit of the stacking table.
constexpr float kUnitsPerWorld = 96;

class LudoPoint : public engine::Component {
 public:
  std::vector<engine::Ref<LudoPawn>> pawns;  // resting here, in arrival order
  bool isStarPoint = false;
  int layerNo = 10;
  int mIndex = 0;
  float time = 0.2f;
  engine::Vector2 position;  // on the board, canvas units

  void AddPawn(LudoPawn& pawn);
  void RemovePawn(LudoPawn& pawn);
  // The stacking layout of the table: up to eight pawns shrink and spread; more keep their places.
  void PawnPosUpdate();
  // With more than one pawn resting here, lifts the person's pawns above the others.
  void PawnPosUpdate2();
  static bool StackLayout(int count, std::vector<engine::Vector2>& offsets, float& scale);
};

class LudoPawn : public engine::Component {
 public:
  using PawnStatus = Ludo::PawnStatus;
  int id = 0;  // its pawn in the match
  engine::Ref<LudoPlayer> mPlayer;
  int layerNo = 20;
  engine::Vector2 initPosition;  // its base spot
  engine::Ref<engine::UIImage> circleImage;
  engine::Ref<engine::UIImage> cnavasPawn;
  bool inputActive = false;
  float m_PawnMoveSpeed = 0.15f;
  std::function<void()> BackMoveCallBack;

  // The rules record of this pawn (status, counters, points).
  PawnData& data() const;
  ColorType mColorType() const { return data().mColorType; }
  PawnStatus mStatus() const { return data().mStatus; }
  int pointIndex() const { return data().pointIndex; }
  int GetRemainingMove() const { return data().GetRemainingMove(); }

  void Init(LudoPlayer& seat);
  // Plays back a move the rules made; `done` runs when the pawn has arrived.
  void Move(const MoveResult& move, std::function<void()> done);
  // The arrival: the seat's "safe" reaction on first entering the last five steps, then `done`.
  void MoveAnimationEnd(const MoveResult& move, std::function<void()> done);
  // The back walk of a killed pawn to its base; `done` runs when it is home.
  void Kill(const MoveResult& move, std::function<void()> done);
  // Back in the base: the kill's completion action runs.
  void BackMoveEnd();
  void SetInputActive(bool on);
  void SetSafePoint(bool on);
  void SetLayer(int layer);
  void SetColorType(ColorType colour);
  // The board's pawn picture of that colour; none when the board tints one picture instead.
  std::shared_ptr<engine::Sprite> GetColorSprite(ColorType colour) const;
  engine::RectTransform& rect() const;
  void OnTap();

 private:
  void MoveAnimation(std::shared_ptr<MoveResult> move, size_t step, std::function<void()> done);
  void BackMove(std::shared_ptr<std::vector<int>> path, size_t step, float stepTime, std::function<void()> done);
  engine::Tween pulse_;
};

class LudoBoardManager : public engine::Component {
 public:
  static inline LudoBoardManager* instance = nullptr;

  BoardData board;
  std::vector<engine::Ref<LudoPoint>> points;
  std::vector<engine::Ref<LudoPawn>> pawns;  // on the board (base or route)
  std::vector<engine::Ref<engine::RectTransform>> pawnHolders;  // bases by PlayerPosition
  engine::Ref<engine::RectTransform> pawnLayer;                 // where pawns are drawn
  std::vector<engine::Vector2> m_pawnPosList;                   // spots inside a base
  engine::Template<int> pawnTemplate;                           // builds pawn `id` under a parent
  std::array<engine::Color, kSeats> colorList{};
  std::array<std::shared_ptr<engine::Sprite>, kSeats> pawnSprites{};  // by colour; empty: tint one picture
  // The themed pictures: the board's field, the play area behind everything, the frame behind
  // the board.
  engine::Ref<engine::UIImage> boardImage, gamePlayBackroundImage, boardBackroundImage;
  engine::Ref<engine::RectTransform> moveEffect;
  engine::Ref<engine::RectTransform> SoulAnim;
  engine::Ref<engine::RectTransform> reachParticleEffect;
  engine::Ref<QuorKit::UI::UiParticles> reachSparks;  // the sparks of the reach effect
  float cell = 46;
  int lastPointIndex = BoardLayout::kRing;
  int currentDiceNumber = 0;
  ColorType currentColorType = ColorType::RED;

  engine::Vector2 GetPointPosition(int pointIndex) const;
  void PawnInit(int position, LudoPlayer& seat);
  LudoPawn* PawnById(int id) const;
  // That colour's pawns still on the board.
  std::vector<LudoPawn*> GetPawns(ColorType colour) const;
  void ActivePawns(const std::vector<int>& ids);
  void DeactivePawns();
  void PawnMove(int roll, int pawnId);
  void PawnInput(LudoPawn& pawn);
  void SoulActive(int pointIndex);
  void SoulDeactive();
  // The move effect takes the moving pawn's colour and waits, unseen, at its point.
  void SetColorMoveEffect(LudoPawn& pawn);
  void UpdateMoveEffect(engine::Vector2 position);
  void PawnPointPositionUpdate(int pointIndex);
  int GetLastPointIndex() const { return lastPointIndex; }
  // A theme's pictures; without a frame picture the frame is hidden. A picture that could not
  // be loaded leaves the board's or background's current one.
  void SetBoardTheme(std::shared_ptr<engine::Sprite> board, std::shared_ptr<engine::Sprite> background,
                     std::shared_ptr<engine::Sprite> frame);

  void Awake() override;
  void OnDestroy() override;

 private:
  void PawnMoveEnd(const MoveResult& move);
  // A pawn home: the reach effect, the seat's "home" reaction, the pawn off the board.
  void DestinationReached(LudoPawn& pawn, const MoveResult& move);
};

}  // namespace Ludo
