#pragma once
// The table controller: its physics settings while it exists, the two pens of a round, the
// strike, the moment the pens have settled after a flick, the end of a round and the change of
// turn.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/pen_fight/pen.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/color.h"

namespace PenFight {

class GameManager : public engine::Component {
 public:
  static inline GameManager* instance = nullptr;
  // The match's templates, player 1's then the second pen's: filled at a match's first spawn,
  // kept over its round reloads and cleared at its end.
  static inline std::vector<std::shared_ptr<const PenTemplate>> MatchPenTemplates;

  static constexpr float MIN_HALT_VELOCITY = 0.0001f;

  float FixedDeltaTime = 0.005f;
  float AngularSpeed = 50;
  std::vector<engine::Ref<Pen>> AllPens;
  std::vector<engine::Ref<engine::Transform>> PenPositions;
  int currentPenID = 0;
  engine::Color AmbientColor = engine::Color(0.6f, 0.63f, 0.72f, 1);
  bool isGameOver = false;
  GameType gameType = GameType::PvC;
  float DefaultFixedDeltaTime = 0;
  float DefaultMaxAngularSpeed = 0;
  bool isPenStriked = false;
  bool arePensOnForce = false;
  bool hasPassedMidMagnitude = false;
  float MidMagnitude = 0;
  std::vector<engine::Ref<Pen>> alivePens;
  // The friction of the pens' surfaces (the table's is its collider's).
  float penFriction = 0.5f;

  void SpawnPens(std::shared_ptr<const PenTemplate> player1Pen, std::shared_ptr<const PenTemplate> botPen);
  void OnStartGame(GameType type);
  Pen* CurrentPen() const;
  void OnStrikeAnyPen();
  void LockYposition();
  void ChangeTurn();
  void UpdatePenScores(const std::array<int, 2>& scores);
  void OnEndAllRound();
  bool isGameDrawn() const { return alivePens.empty(); }
  void MakeTurn();
  // The motion measure: squared speeds of the pens still in play.
  float MotionMeasure() const;
  // A pen has fallen into a knock-out zone. Out of a flick's motion (the pens were at rest and
  // one tipped over the edge, or the pen on turn fell before its flick showed), no motion is left
  // to wait for: the round-over test runs at once.
  void OnPenKnockedOut();

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void EndOfMotion();
  bool started_ = false;
  engine::Color previousAmbient_;
};

}  // namespace PenFight
