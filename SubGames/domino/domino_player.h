#pragma once
// The two sides of a round and whose move it is: dealing, the hands' spacing, the bot's move
// and the end of every move.

#include <vector>

#include "SubGames/domino/domino_game_manager.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"

namespace Domino {

class DominoDice;

class DominoPlayer : public engine::Component {
 public:
  std::vector<engine::Ref<DominoDice>> m_PlayerDiceList;  // the hand, in order
  engine::Ref<engine::RectTransform> HolderTransform;
  bool IsBot = false;
  engine::Ref<engine::GameObject> DeckLineObj;
  float _initialDistance = 81;

  // Seven tiles, each a random one of those left in `list`, taken out of it into this hand.
  void InitializePlayer(std::vector<engine::Ref<DominoDice>>& list, bool isBot);
  void ResizeAllDices();
  // The bot's move: lays its preferred playable tile, or draws.
  void ThroughDice();

  void Awake() override;
};

class DominoPlayerController : public engine::Component {
 public:
  static inline DominoPlayerController* Instance = nullptr;

  int TerminalScore = MatchScore::kTerminalScore;
  engine::Ref<DominoPlayer> LocalPlayer;
  engine::Ref<DominoPlayer> OpponentPlayer;
  bool ClientPlayerTurn = false;
  // The match totals, kept across reloads.
  static inline int& LocalPlayerSocre = DominoGameManager::match.LocalPlayerSocre;
  static inline int& OppoentScore = DominoGameManager::match.OppoentScore;

  void InitializePlayers();
  // Ends a move: the round ends when the mover's hand is empty, else the other side moves.
  void ChangeTurn();
  void ShowOpponentDices();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace Domino
