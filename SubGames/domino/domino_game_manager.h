#pragma once
// A round of the domino scene from its start: the shuffled set, the tiles made in the boneyard
// pools, the deal, the first mover, and the ways out (restart, exit, settings). What must
// outlive the scene's reload (the match) is static.

#include <array>
#include <functional>
#include <vector>

#include "SubGames/domino/core/domino_match.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"

namespace Domino {

class DominoDice;

class DominoGameManager : public engine::Component {
 public:
  static inline DominoGameManager* Instance = nullptr;

  std::array<DicePattern, kTileCount> DicePaterns{};
  std::vector<engine::Ref<DominoDice>> m_InitialisedDiceList;
  engine::Ref<engine::RectTransform> m_ClientPlayerDiceParentTransform;
  engine::Ref<engine::RectTransform> m_AIPlayerDiceParentTransform;
  std::vector<engine::Ref<engine::RectTransform>> m_DicePoolParentTransform;  // four rows of seven
  engine::Ref<engine::RectTransform> extraDicePanel;
  engine::Template<> diceTemplate;

  // The match, kept across reloads of the scene.
  static inline MatchScore match;
  static inline int& Round_Number = match.Round_Number;
  static inline std::vector<Score>& PlayerScoreList = match.PlayerScoreList;
  static inline std::vector<Score>& OpponentScoreList = match.OpponentScoreList;

  void StartGame();
  std::array<DicePattern, kTileCount> Shuffle() const;
  void InitAllDices();
  void PlaceExtraDicesOnPanel();
  void ExtraDicePanel(bool show);
  void ResetGame();
  void RestartGame();
  void BackToLobby();
  void ShowExitConfirmationPanel();
  void ShowSettings();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::HandlerId restartHandler_ = 0;
};

}  // namespace Domino
