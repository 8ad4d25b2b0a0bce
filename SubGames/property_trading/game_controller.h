#pragma once
// The match of the property-trading scene: its start on the chosen board, the turn engine (the
// rules core's Match, shown through the scene's components), the hub's hooks for play again and
// back to the menu, the end with the ranking handed to the game-end panel, and the
// match-leaving panel.

#include <array>
#include <memory>

#include "SubGames/property_trading/core/match.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"

namespace PropertyTrading {

class DataManager;
class PlayerController;
class BoardManager;
class AnimationManager;
class LocalPlayer;
class LobbyManager;
class ActionScript;
class HighlightManager;
class SceneView;

class GameController : public engine::Component {
 public:
  static inline GameController* Instance = nullptr;

  // What survives a scene reload: "play again" starts the same board and seat count.
  static inline bool IsRestart = false;
  static inline BoardType CachedBoardType = BoardType::NULL_;
  static inline int CachedNumberOfPlayer = 0;

  static constexpr int LocalPlayerIndex = Match::LocalPlayerIndex;

  // The rules and turn state of the match (task stack, current seat, rolls, tax, flags).
  std::unique_ptr<Match> match;

  engine::Ref<DataManager> m_DataManager;
  engine::Ref<LobbyManager> m_LobbyManager;
  engine::Ref<PlayerController> m_PlayerController;
  engine::Ref<BoardManager> m_BoardManager;
  engine::Ref<AnimationManager> m_AnimationManager;
  engine::Ref<ActionScript> m_ActionScript;
  engine::Ref<HighlightManager> m_HighlightManager;
  engine::Ref<LocalPlayer> m_LocalPlayerScript;
  engine::Ref<engine::GameObject> m_BoardCanvas;
  engine::Ref<engine::CanvasGroup> m_BoardCanvasGroup;
  engine::Ref<engine::CanvasGroup> m_MatchingLeavingPanelCanvasGroup;
  engine::Ref<engine::GameObject> m_GamePanelObj;
  engine::Ref<engine::Transform> DisabledObjectTransform;
  engine::Ref<engine::Text> m_CustomDiceDisplayText;
  engine::Ref<engine::GameObject> m_MatchFinishingPanelObj;

  // Points of the money layer: the bank's and each seat's money badge.
  engine::Vector3 BankPositionForAnimation = {100, -100, 0};
  std::array<engine::Vector3, 3> PlayerMoneyPositions = {engine::Vector3{-220, -450, 0}, engine::Vector3{-220, 450, 0},
                                                         engine::Vector3{220, 450, 0}};

  std::shared_ptr<const engine::AudioClip> m_MusicClip_Jail, m_MusicClip_TurnBack;
  engine::Ref<engine::AudioSource> m_Music_Jail, m_Music_TurnBack;

  int CurrentBet = 0;

  void StartGame(BoardType boardType, int numberOfPlayer);
  void NextTurn(bool changePlayer) { match->NextTurn(changePlayer); }
  void CheckPlace() { match->CheckPlace(); }
  void CheckTaskStack() { match->CheckTaskStack(); }
  void FinishPlayerTurn() { match->FinishPlayerTurn(); }
  void CheckForMatchCompletion(int seat, int place) { match->CheckForMatchCompletion(seat, place); }
  void DisappearAllPanels() { match->DisappearAllPanels(); }
  void RestartGame();
  void GoBackGameMenu();
  void ToggleMatchLeavingPanel(bool forceHide);
  static void InitializeMusic(engine::AudioSource& audioSource, std::shared_ptr<const engine::AudioClip> audioClip);
  void CustomDice(int n);
  // The test dice control: the fixed roll goes random, 1, 2, ... 6 and round again.
  void NextCustomDice() { CustomDice(match->CustomDicePoint >= 6 ? 0 : match->CustomDicePoint + 1); }

  // The match's end, as the hub is told it.
  void OnMatchComplete(const MatchResult& result);

  GameController();
  ~GameController() override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<SceneView> view_;
  engine::HandlerId restartHandler_ = 0, playAgainHandler_ = 0, mainMenuHandler_ = 0;
  bool leavingPanelShown_ = false;
};

}  // namespace PropertyTrading
