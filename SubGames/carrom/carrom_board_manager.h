#pragma once
// The carrom table on screen: it builds the nineteen men, turns the physics into rules events
// (pots, a settled shot), acts on each shot's verdict from the rules core (fouls, returned men,
// the red and its cover, the winner, the payout) and starts every turn. The rules themselves
// live in CarromRules; this component keeps its pieces in step with them.

#include <array>
#include <optional>
#include <vector>

#include "SubGames/carrom/carrom_table.h"
#include "SubGames/carrom/core/carrom_rules.h"
#include "SubGames/carrom/core/carrom_ticker.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/rect_transform.h"

namespace CARROM {

class CarromPlayer;
class Pawn;
class Striker;
class UIManager;

// The computer seat's waits before a shot, in seconds (see MakeStrikeRequest).
struct FakeDelayData {
  float minValue = 0.5f;
  float initialDelayMax = 1;
  float fakeDelayMax = 1;
  float shotDelayMax = 1;
};

class BoardManager : public engine::Component {
 public:
  static inline BoardManager* instance = nullptr;
  // The seat to move.
  static inline CarromPlayer* currentPlayer = nullptr;

  // Raised by the table; all of them are cleared when the table is destroyed.
  static inline engine::Event<CarromPlayer&> OnTurnChange;
  static inline engine::Event<CarromGameType, int> OnRedPot;
  static inline engine::Event<CarromGameType, int> OnRedCovered;
  static inline engine::Event<CarromGameType, int> OnRedCoverFailed;
  static inline engine::Event<CarromGameType, int> OnFoul;
  static inline engine::Event<CarromGameType, int> OnStrikerPot;
  static inline engine::Event<CarromGameType, int> OnGameOver;  // the winning seat

  // Scene data.
  bool m_DirectSimulation = false;
  int m_MinStrikeStrength = 350;
  int m_MaxStrikeStrength = 700;
  std::array<engine::Ref<CarromPlayer>, 2> m_AllPlayers;
  std::array<engine::Ref<engine::GameObject>, 4> m_AllPots;  // PotType order
  engine::Ref<engine::GameObject> m_GamePlay;
  engine::Ref<engine::GameObject> m_GameBoard;
  engine::Ref<engine::GameObject> m_PotttedPawnHolder;
  // Builds one man under the given parent (the board centre).
  engine::Template<> m_PawnTemplate;
  FakeDelayData m_FakeDelayData;
  float m_BoardWidth = 0.9f;
  engine::Ref<engine::GameObject> m_MidPos;
  engine::Ref<engine::GameObject> m_StrikerParent;
  engine::Ref<Striker> m_Striker;
  engine::Ref<engine::SpriteRenderer> m_StrikerBody;
  CarromGameType m_GameType = CarromGameType::NONE;
  engine::Ref<UIManager> m_UIManager;
  engine::Ref<engine::RectTransform> MainCanvas;
  std::vector<engine::Ref<engine::Transform>> UIsToBeResized;
  TableGeometry geometry;  // the authored table the pieces were built from

  // Starts a match of `type`.
  void InitializeBoard(CarromGameType type);
  void TakeTurn();
  // A shot left the striker.
  void OnStrike();
  // Resolves the settled shot.
  void OnStrikeEnd();
  void Pot(Pawn& pawn, engine::Vector2 pocketPosition);
  void PotStriker();
  void CommitFoul(PawnType colour, int count);
  void Ressurect(int id);
  void RessurectStriker();
  bool IsCollidingAt(engine::Vector2 point, float touchThreshold);
  engine::Vector2 SearchForValidStrikerPosition(float y, bool& found, std::optional<float> left = {},
                                                std::optional<float> right = {},
                                                std::optional<float> preferred = {});
  void OnSliderMove(float fraction);
  // The computer seat's shot; ignored unless `seat` is the seat to move.
  void MakeStrikeRequest(int seat, engine::Vector2 strikerPosition, engine::Vector2 direction, float strength);

  Pawn* GetPawnViaId(int id);
  const std::vector<engine::Ref<Pawn>>& GetAllPawns() const { return mAllPawns; }
  engine::Vector2 GetBoardSize() const;
  float GetBoardBorder() const { return m_BoardWidth; }
  int PlayerCount() const { return static_cast<int>(m_AllPlayers.size()); }
  CarromGameType GameType() const { return m_GameType; }
  RedCoverType RedStatus() const { return rules_.RedStatus(); }
  int CurrentPlayerID() const { return rules_.CurrentPlayerID(); }
  bool IsGameOver() const { return rules_.IsGameOver(); }
  bool HasStriked() const { return mHasStriked; }
  float StrikerTouchThreshold() const { return rules_.StrikerTouchThreshold(); }
  float PawnTouchThreshold() const { return rules_.PawnTouchThreshold(); }
  // The rules as they stand, the men's places brought up to date first.
  const CarromRules& Rules();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void BuildPawns();
  void SetupPlayers();
  void ResizeUIs();
  void SyncPositions();
  void CheckSettled();
  void ValidateStriker();
  void ApplyReturns(const std::vector<int>& ids);
  void PlaceOnSpot(Pawn& pawn);
  void PayAndReport(int winner);

  CarromRules rules_;
  std::vector<engine::Ref<Pawn>> mAllPawns;
  std::vector<engine::Vector2> mAllPawnPosList;
  bool mHasStriked = false;
  float mTimePassedAfterStrike = 0;
  // Physics steps since the shot: none yet means its force has not moved anything.
  int stepsAfterStrike_ = 0;
  float mAbsStrikeBoundary = 0;
  Ticker mShotTicker, mPreShotTicker, mTurnTicker;
  engine::HandlerId strikeHandler_ = 0, sliderHandler_ = 0;
};

}  // namespace CARROM
