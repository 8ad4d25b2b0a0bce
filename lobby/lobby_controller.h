#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "lobby/game_menu.h"
#include "lobby/lobby_model.h"
#include "lobby/lobby_types.h"

namespace QuorLobbyV2 {

class AndroidShare;
class CongratulationsMenu;
class SearchMenu;
class SelectChoiceMenu;
class YourChoiceMenu;

// The lobby scene's controller: header, coin panel and logged-in gates, the game lists, the
// header and footer buttons, and opening a game through the hub.
class LobbyController : public engine::Component {
 public:
  static inline LobbyController* Instance = nullptr;

  using TileTemplate = engine::Template<>;

  engine::Ref<QuorLobbyV2::LobbyModel> LobbyModel;
  engine::Ref<AndroidShare> m_AndroidShare;
  engine::Ref<FooterMenu> m_FooterMenu;
  TileTemplate m_FeaturedGameButton;
  engine::Ref<YourChoiceMenu> m_YourChoiceGameMenu;
  engine::Ref<SelectChoiceMenu> m_SelectChoiceGameMenu;
  engine::Ref<SearchMenu> m_SearchMenu;
  engine::Ref<CategoryMenu> m_AllGameMenu;
  TileTemplate m_Carrom_Promo;
  engine::Ref<engine::UIImage> m_DisplayImage;
  engine::Ref<engine::Text> m_DisplayName;
  engine::Ref<NestedScrollRect> m_VerticalScrollRect;
  engine::Ref<engine::RectTransform> m_LobbyMenu;
  engine::Ref<engine::Text> m_CoinText;
  engine::Ref<engine::RectTransform> m_SpinIconTransform;
  engine::Ref<engine::Text> RewardMessage;
  engine::Ref<engine::Button> m_SpinButton;
  engine::Ref<engine::Button> m_SpinButtonPleaseLogin;
  engine::Ref<engine::GameObject> m_SpinParticle;
  engine::Ref<engine::Button> m_LiveTVBtnProxy;
  std::string m_CrossPromoUrl;
  bool EditYourChoiceActive = false;
  int _choiceButtonSiblingIndex = -1;
  engine::Ref<engine::RectTransform> _scrollRectTransform;
  LobbyState _lobbyState = LobbyState::GAME;
  std::vector<engine::Ref<GameMenu>> _allGameMenus;
  engine::Event<LobbyState, std::function<void()>> OnLobbyState;
  engine::Event<> OnLobbyLoadDone;
  float counterxxx = 0;

  // The lists beside the all-games grid: featured, choice slots with their picker, recently
  // played and the three categories.
  engine::Ref<FeaturedMenu> m_FeaturedMenu;
  TileTemplate m_FeaturedStripButton;
  TileTemplate m_ChoiceGameButton;
  TileTemplate m_SelectChoiceButton;
  engine::Ref<GameMenu> m_RecentlyPlayedMenu;
  TileTemplate m_RecentlyPlayedButton;
  engine::Ref<CategoryMenu> m_BoardGameMenu, m_CardGameMenu, m_CasualGameMenu;
  engine::Ref<engine::RectTransform> m_ListContent;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void OpenGame(const std::string& gameID);
  void OnMenuButtonClicked(MenuButtonType type);
  void GameButtonClicked(GameButton& tile);
  void BackToLobby();
  void GotoChatMenu();
  void SetSeeAllData(MenuType menuType, bool on);
  void GetScrollWorldCorners(engine::Vector3 out[4]) const;

  void RateUsSubmit(int starCount);
  void PlaseLogIn();
  void DownloadCarromButton();
  void OnSpinButtonPress() {}
  void ProfileLogIn(bool isLoging);
  void SafeAreaUpdate();
  void CategoryUpdate();
  void RecentlyGameUpdate() {}
  void TotalGamePlayerCount();
  void RandomTotalGamePlayerCount();

  void SearchInput(const std::string& inputKey);
  void AddChoiceGame(int siblingIndex);
  void MakeChoiceGameButton(const std::string& gameID);
  void RemoveChoiceGame(const std::string& gameID);
  void YourChoiceUpdate();
  void CongratulationsOkayButtonClicked();

  void SetupLobby();
  GameButton* GenerateGameButton(const GamePtr& game, const TileTemplate& tileTemplate, GameMenu* menu, MenuType menuType);
  static void SetGameButtonData(GameButton* tile, const GamePtr& game);
  void LoggedInCheck();

  // Built, and built from the description itself (not the built-in copy standing in for a late one).
  bool lobbyBuilt() const { return built_ && (!LobbyModel || LobbyModel->descriptionMerged()); }
  // Built and shown: the player can use it, whatever the description is doing.
  bool lobbyShown() const { return built_; }

 private:
  // The record is ready, or ready again with the description that came late.
  void RecordReady();
  void BuildLists();
  // The lists the description sets: the featured strip and the categories.
  void BuildFeaturedList();
  void BuildCategoryLists();
  static void ClearMenu(GameMenu* menu);
  void FillMenu(GameMenu* menu, const std::vector<GamePtr>& games, const TileTemplate& tileTemplate, MenuType type);
  void RefreshRecentlyPlayed();

  engine::HandlerId setupHandler_ = 0, rateHandler_ = 0, searchHandler_ = 0;
  engine::Tween spin_;
  bool built_ = false;
};

}  // namespace QuorLobbyV2
