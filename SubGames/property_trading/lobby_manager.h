#pragma once
// The game's own lobby, shown as its scene opens: the board (mini or big), then the players (the
// local player and one or two computer seats) and a bet from a fixed list, and the start, through
// the hub's stake picker and matchmaking for a logged-in player or at once for a guest. It leads
// back to the app's lobby, opens the settings and offers to quit. After "play again" it starts the
// same board and player count again without showing its choices.

#include <array>
#include <functional>
#include <string>

#include "SubGames/property_trading/core/property_types.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class LobbyManager : public engine::Component {
 public:
  static constexpr std::array<int, 7> _bets = {200, 1000, 5000, 10000, 25000, 50000, 250000};

  engine::Ref<engine::CanvasGroup> m_LobbyCanvasGroup;
  engine::Ref<engine::GameObject> m_PlayerSelectionPanelObj;
  engine::Ref<engine::CanvasGroup> m_PlayerSelectionCanvasGroup;
  engine::Ref<engine::GameObject> m_GameQuitPanelObj;
  engine::Ref<engine::CanvasGroup> m_QuitPanelCanvasGroup;
  engine::Ref<engine::Text> m_SelectedBoardText, m_BetText;
  engine::Ref<engine::Button> m_PlusButton, m_MinusButton;
  engine::Ref<engine::UIImage> m_TwoPlayerButtonImage, m_ThreePlayerButtonImage;
  engine::Ref<engine::GameObject> m_DoNotHaveEnoughCoinTextObj;
  engine::Ref<engine::Text> m_CurrentCoinText;
  engine::Ref<engine::Button> m_gameStartButton;

  int _numberOfPlayer = 3;
  int _betIndex = 0;
  BoardType _boardType = BoardType::NULL_;
  float _duration = 0.5f;

  // The bet as the lobby shows it: "200", "1K", ... "250K".
  static std::string BetText(int bet);

  void Lobby(bool show, std::function<void()> callback);
  void SelectBoard(bool isSmallBoard);
  void PlayerSelection(bool show, bool animate);
  void ClosePlayerSelectionPanel() { PlayerSelection(false, true); }
  void SelectPlayer(int numberOfPlayer);
  void ChangeBet(bool increase);
  void TryToStartGame();
  void BackToMainLobby();
  void ShowSetting();
  void ToggleQuitPanel();
  void QuitGame();
  void ToggleSettingPanel() {}

  bool LobbyShown() const;
  bool PlayerSelectionShown() const;
  bool QuitPanelShown() const;

  void Start() override;

 private:
  void ShowBet();
  void PopIn(engine::GameObject& panel, engine::CanvasGroup* group);
  void PopOut(engine::GameObject& panel, engine::CanvasGroup* group);
  bool quitShown_ = false;
};

}  // namespace PropertyTrading
