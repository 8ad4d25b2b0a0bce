#pragma once
// The menus of the ludo scene: mode, game type and seat count, the coin contract of a match
// against bots, the back step, restarts with the same settings, and live-TV matches.

#include <functional>
#include <memory>
#include <vector>

#include "SubGames/ludo/ludo_theme.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace LiveTV {
struct Lives;
}

namespace Ludo {

class LudoAvatarLoader : public engine::Component {
 public:
  std::vector<engine::Ref<engine::UIImage>> ProfilePics;  // by board position
  std::vector<engine::Ref<engine::Text>> PlayerNameTexts;
  void LoadAvatar();
};

class LudoFinalScoreBoard : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> namesText;
  engine::Ref<engine::GameObject> LudoWinEffect;
  engine::Ref<engine::GameObject> LudoLoseImage;
  engine::Ref<engine::Button> lobbyButton;
  engine::Ref<engine::Button> restartButton;
  void ShowScoreBoard(bool winner, const std::vector<std::string>& names);
  void Start() override;
};

class LudoUiManager : public engine::Component {
 public:
  enum class MenuStatus { LOBBY = 0, HOME = 1, PLAYER_SELECTION = 2, PAWN_SELECTION = 3, THEMES = 4, GAMEPLAY = 5, EXIT_GAMEPLAY = 6 };
  static inline LudoUiManager* instance = nullptr;
  // Survive the scene reload of a restart.
  static inline bool isGameRestart = false;
  static inline int gameType = 0;
  static inline int playerCount = 2;

  engine::Ref<engine::GameObject> mainMenu, ludoAndRushMenu, playerSelectionMenu, pawnSelectionMenu, themeMenu, topBar;
  engine::Ref<engine::Button> backLobbyButton, backMenuButton, backPawnSelectionButton, backThemeButton, settingButton,
      themeButton;
  engine::Ref<LudoAvatarLoader> m_LudoAvatarLoader;
  std::vector<engine::Ref<engine::Text>> m_RankTexts;  // by ColorType
  engine::Ref<LudoFinalScoreBoard> mFinalScoreBoard;
  // The theme menu: its content, one template per authored theme, the entries made from them.
  engine::Ref<engine::RectTransform> themeListTran;
  std::vector<engine::Template<>> themeTemplates;
  std::vector<engine::Ref<LudoTheme>> themes;

  MenuStatus currentMenuStatus = MenuStatus::HOME;
  int gameTypeIndex = 0;
  bool OpenbyLiveTV = false;
  bool standbyUpdate = true;

  void GameModeSelection(int mode);
  void GameTypeSelection(int type);
  void PlayerLimitSelection(int count);
  void PawnSelection(int colour);
  void MenuSettingsButtonClick();
  void RestartGame();
  void LobbyButtonForFinalScorePanel();
  void UpdateOnBoardRankText(bool show, const std::vector<int>& finishedSeats);
  void ShowFinalScore(bool won, const std::vector<int>& seats);
  // The live-TV hand-over: a watched live (two bots) or one the player created.
  void ProcessLiveTV(std::shared_ptr<LiveTV::Lives> live);
  void BackButtonPass();
  void SeMenuStatus(MenuStatus status);
  void ShowSetting();
  void ThemeMenuShow();
  // Makes the theme entries once, with their stored states, and applies the selected theme.
  void ThemeInit();
  void ThemeButtonPass(LudoTheme& theme);
  // Shows and stores an entry's state (a selected one is applied to the board); false when the
  // store could not be written, and the entry shows its earlier state again.
  bool SetThemeData(LudoTheme& theme, LudoTheme::ThemeStatus status);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void StartAction(int count);
  void OpenStakePicker(int count, bool alreadySetUp);
  std::function<void()> unsubscribeEndPanel_;
  std::function<void()> unsubscribeLiveBack_;
  engine::HandlerId restartHandler_ = 0;
};

const char* ToString(LudoUiManager::MenuStatus s);

}  // namespace Ludo
