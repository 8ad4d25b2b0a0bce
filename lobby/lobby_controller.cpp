/*
 * Runs the main lobby: it fills the menus from LobbyModel, reacts to taps on tiles and buttons,
 * and keeps the header in step with the login state. Start connects the events, and the first
 * loaded record leads to SetupLobby, which runs once; later records rebuild only the featured and
 * category menus. A tile tap goes through GameButtonClicked, which opens a game or edits the
 * choice list according to the tile's type. Subscriptions and the endless spin animation live
 * until OnDestroy, and callbacks check that the lobby still exists before using it.
 */
#include "lobby/lobby_controller.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/render/screen.h"
#include "hub/analytics/analytics_constants.h"
#include "hub/analytics/game_analytics.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/coins/coin_database.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/rewards/reward_system.h"
#include "hub/rewards/transfer_data.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "lobby/choice_menu.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/lobby_art.h"
#include "lobby/search_menu.h"
#include "lobby/side_panels.h"

namespace QuorLobbyV2 {

using namespace engine;
using QuorKit::Analytics::AnalyticsEventsCounter;
using QuorKit::Analytics::GameAnalytics;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
using ButtonNames = QuorKit::Analytics::AnalyticsEventsExtras::ButtonNames;

const char* ToString(MenuButtonType type) {
  switch (type) {
    case MenuButtonType::NONE: return "NONE";
    case MenuButtonType::GAME: return "GAME";
    case MenuButtonType::RATE_US: return "RATE_US";
    case MenuButtonType::SHARE: return "SHARE";
    case MenuButtonType::CHAT: return "CHAT";
    case MenuButtonType::PROFILE: return "PROFILE";
    case MenuButtonType::QUOR_TV: return "QUOR_TV";
    case MenuButtonType::MULTIPLAYER: return "MULTIPLAYER";
    case MenuButtonType::SETTING: return "SETTING";
    case MenuButtonType::SEARCH: return "SEARCH";
  }
  // Reached only by a value outside the listed enumerators, which is then logged as NONE.
  return "NONE";
}

namespace {

bool LoggedIn() { return IdentityAndSocial::AuthenticationManager::IsLoggedIn(); }

}  // namespace

void LobbyController::Awake() {
  // Set in Awake and not in Start, so the lobby can be found through Instance before its own
  // set-up has run.
  Instance = this;
  // Invoke finds the method by this string, so the name here must match the ones passed to Invoke
  // further down.
  RegisterInvokable("RandomTotalGamePlayerCount", [this] { RandomTotalGamePlayerCount(); });
}

void LobbyController::Start() {
  // 1. Live TV, for logged-in players.
  if (m_LiveTVBtnProxy)
    m_LiveTVBtnProxy->onClick.AddListener([] {
      // The login state is read at each tap, not when the listener is added, so logging in later
      // needs no new listener.
      if (LoggedIn()) {
        if (LiveTV::LiveTVManager::Instance) LiveTV::LiveTVManager::Instance->Show();
      } else {
        QuorKit::Utility::ToastNotification::Post("Please login to watch game lives!", true, 5);
      }
    });
  // 2. The spin icon turns half a turn every 4 seconds, for ever.
  if (m_SpinIconTransform)
    spin_ = tween::LocalRotate(*m_SpinIconTransform, {0, 0, -180}, 4, RotateMode::Beyond360)
                .SetRelative()
                .SetEase(Ease::Linear)
                .SetLoops(-1, LoopType::Incremental);
  // 3. Header.
  if (auto* profiles = QuorKit::UI::UserProfileHandler::Instance; profiles && m_DisplayImage) {
    // A stored -1 shows the first avatar here. Any other index outside the avatar list leaves the
    // picture as it was.
    int index = Preferences::GetInt(QuorKit::UI::UserProfileHandler::kPlayerImageIndexKey, 0);
    if (index == -1) index = 0;
    if (index >= 0 && index < static_cast<int>(profiles->AvaterList.size()))
      m_DisplayImage->SetSprite(profiles->AvaterList[static_cast<size_t>(index)]);
  }
  if (m_DisplayName) m_DisplayName->SetText(Preferences::GetString(QuorKit::UI::UserProfileHandler::kPlayerNameKey, "You"));
  // 4. Coins.
  TransferData::coinText = m_CoinText;
  if (m_CoinText) m_CoinText->SetText(std::to_string(CoinSystemHandler::CurrentCoin()));
  // 5. Subscriptions.
  Ref<LobbyController> self(this);
  // The returned handle is kept so that OnDestroy can unsubscribe. The callback tests self first
  // because an event may arrive after the lobby is gone.
  if (LobbyModel) setupHandler_ = LobbyModel->OnDataLoadDone.Subscribe([self] { if (self) self->RecordReady(); });
  if (NewRateUs::instance)
    rateHandler_ = NewRateUs::instance->OnRateUsSubmit.Subscribe([self](int stars) { if (self) self->RateUsSubmit(stars); });
  if (m_SearchMenu)
    searchHandler_ = m_SearchMenu->OnSearchInput.Subscribe([self](std::string text) { if (self) self->SearchInput(text); });
  // 6. The scroll view's rectangle.
  if (m_VerticalScrollRect) _scrollRectTransform = AsRect(&m_VerticalScrollRect->transform());
  // 7. The search tiles.
  if (m_SearchMenu && m_SearchMenu->Content)
    for (Transform* child : m_SearchMenu->Content->children()) {
      // The search tiles already stand under Content and are only connected here, not created.
      // Children without a GameButton are left alone.
      auto* tile = child->gameObject().GetComponent<GameButton>();
      if (!tile) continue;
      tile->OnGameButtonClicked = [self](GameButton& t) { if (self) self->GameButtonClicked(t); };
      tile->ButtonType(GameButtonType::GAME_OPEN);
      tile->SetPlayerCount(0);
      m_SearchMenu->AddGameButton(tile);
    }
  // The record may have been ready before this start ran.
  if (LobbyModel && LobbyModel->loadDone() && !built_) SetupLobby();
}

void LobbyController::Update() {
  // Adds up frame time and checks the login about every 0.4 s instead of each frame. The excess is
  // dropped: with frames of 0.15 s the check runs on the third, at 0.45 s, and counting restarts
  // at 0.
  counterxxx += Time::deltaTime;
  if (counterxxx < 0.4f) return;
  counterxxx = 0;
  LoggedInCheck();
}

// Login is polled, so a log-in or log-out shows in the lobby at the next pass, without an event.
// Each widget is optional and is tested before use.
void LobbyController::LoggedInCheck() {
  const bool loggedIn = LoggedIn();
  // The fade belongs to the CanvasGroup on the coin text's parent, so whatever else sits in that
  // group dims along with the number for a guest.
  if (m_CoinText)
    if (auto* parent = m_CoinText->transform().parent())
      if (auto* group = parent->gameObject().GetComponent<CanvasGroup>()) group->alpha = loggedIn ? 1.0f : 0.3f;
  if (RewardMessage)
    RewardMessage->SetText("Login Bonus $" +
                           std::to_string(CoinDatabase::Instance().GetData(CoinDatabase::Instance().KeyCoin_LoginBonus)) + ".");
  // Runs on every pass while the player is logged in, so the reward call has to tolerate being
  // repeated.
  if (loggedIn && QuorKit::UI::RewardSystem::instance) QuorKit::UI::RewardSystem::instance->GiveFbReward();
  if (m_SpinButton) m_SpinButton->SetInteractable(loggedIn);
  if (m_SpinParticle) m_SpinParticle->SetActive(loggedIn);
  if (m_SpinButtonPleaseLogin) m_SpinButtonPleaseLogin->gameObject().SetActive(!loggedIn);
}

void LobbyController::OnDestroy() {
  // The spin loops without end and would never finish by itself, so it is stopped before its
  // transform goes away.
  spin_.Kill();
  if (LobbyModel) LobbyModel->OnDataLoadDone.Unsubscribe(setupHandler_);
  if (NewRateUs::instance) NewRateUs::instance->OnRateUsSubmit.Unsubscribe(rateHandler_);
  if (m_SearchMenu) m_SearchMenu->OnSearchInput.Unsubscribe(searchHandler_);
  // The coin text is shared by the whole program. It is cleared only while it is still this
  // lobby's, so a label registered since by another lobby is kept.
  if (TransferData::coinText == m_CoinText.get()) TransferData::coinText = nullptr;
  ReleaseInstance(Instance, *this);
}

// ---- Set-up

void LobbyController::RecordReady() {
  // The first record builds the whole lobby. For later ones only the four menus below are emptied
  // and refilled; the all-games, choice and recently played tiles stay as they are.
  if (!built_) {
    SetupLobby();
    return;
  }
  for (GameMenu* menu : {static_cast<GameMenu*>(m_FeaturedMenu.get()), static_cast<GameMenu*>(m_BoardGameMenu.get()),
                         static_cast<GameMenu*>(m_CardGameMenu.get()), static_cast<GameMenu*>(m_CasualGameMenu.get())})
    ClearMenu(menu);
  BuildFeaturedList();
  BuildCategoryLists();
}

void LobbyController::ClearMenu(GameMenu* menu) {
  if (!menu) return;
  // Works for a menu in any state: a null menu has already returned, and tiles that are gone are
  // skipped before the list itself is emptied.
  for (auto& tile : menu->GameButtontList) {
    if (!tile) continue;
    // Off the menu at once, so the menu's layout counts only the tiles that stay.
    tile->gameObject().SetActive(false);
    // Detached so that the sibling indexes under Content start again from the new tiles. The
    // featured report sends that index, so leftovers would shift it.
    tile->transform().SetParent(nullptr);
    Destroy(tile->gameObject());
  }
  menu->GameButtontList.clear();
  // A turning menu keeps a second list for its tile effects, which must be emptied with the first
  // or it would still refer to the removed tiles. For other menus the cast gives null and nothing
  // happens.
  if (auto* turning = dynamic_cast<DragTurningMenu*>(menu)) turning->_buttonEffectList.clear();
}

void LobbyController::SetupLobby() {
  if (built_) return;
  // Set before the work starts, so a second call, whether from Start or from the load event,
  // cannot add every tile twice.
  built_ = true;
  Log::Info(Format("tempAllgames  {0}", LobbyModel ? LobbyModel->GetAllGameList().size() : 0));
  if (m_AllGameMenu && LobbyModel) {
    for (const auto& game : LobbyModel->AllGameList) {
      if (!game) continue;
      Log::Info("game  :  " + game->DisplayName());
      GenerateGameButton(game, m_FeaturedGameButton, m_AllGameMenu.get(), MenuType::ALL_GAMES);
    }
    if (m_Carrom_Promo && m_AllGameMenu->Content) {
      GameObject& promo = m_Carrom_Promo.Instantiate(&*m_AllGameMenu->Content);
      // The promotion goes behind all game tiles. It is not added to the menu's list of game
      // buttons, so look-ups by index or id do not meet it.
      promo.transform().SetAsLastSibling();
      if (auto* button = promo.GetComponent<Button>()) {
        Ref<LobbyController> self(this);
        button->onClick.AddListener([self] { if (self) self->DownloadCarromButton(); });
      }
    }
    // Laid out last, once the game tiles and the promotion are all under Content.
    m_AllGameMenu->GamesInColumn();
  }
  BuildLists();
  _lobbyState = LobbyState::GAME;
  if (m_FooterMenu) m_FooterMenu->ButtonAnimation(LobbyState::GAME);
  Ref<LobbyController> self(this);
  // The load event is raised exactly once on either path: when the loading screen has finished its
  // transition, or at once when there is none.
  auto done = [self] { if (self) self->OnLobbyLoadDone.Raise(); };
  if (QuorKit::SceneManagementSystem::LoadingScreen::Instance)
    QuorKit::SceneManagementSystem::LoadingScreen::Instance->TransitOut(0.3f, done);
  else
    done();
}

void LobbyController::FillMenu(GameMenu* menu, const std::vector<GamePtr>& games, const TileTemplate& tileTemplate,
                               MenuType type) {
  if (!menu) return;
  // Adds to whatever the menu already holds, so a menu that is to be rebuilt has to go through
  // ClearMenu first. Null games are skipped.
  for (const auto& game : games)
    if (game) GenerateGameButton(game, tileTemplate, menu, type);
  // Decided by all tiles in the menu, so an empty section is hidden and comes back as soon as a
  // refill gives it a tile.
  menu->SetActive(!menu->GetGameButtonList().empty());
}

void LobbyController::BuildFeaturedList() {
  if (!LobbyModel) return;
  // Uses the strip's own tile template when one is set and otherwise the general featured tile.
  FillMenu(m_FeaturedMenu.get(), LobbyModel->GetFeaturedGameList(),
           m_FeaturedStripButton ? m_FeaturedStripButton : m_FeaturedGameButton, MenuType::FEATURED_GAMES);
}

void LobbyController::BuildCategoryLists() {
  if (!LobbyModel) return;
  using C = QuorKit::GameManagementSystem::Game::Category;
  // Each row joins a menu, the category that fills it and the type stamped on its tiles. The type
  // later decides how a tap is reported, so the three must stay together.
  for (auto [menu, category, type] : {std::tuple{m_BoardGameMenu.get(), C::BOARD, MenuType::BOARD_GAMES},
                                      std::tuple{m_CardGameMenu.get(), C::CARD, MenuType::CARD_GAMES},
                                      std::tuple{m_CasualGameMenu.get(), C::CASUAL, MenuType::CASUAL_GAMES}}) {
    if (!menu) continue;
    FillMenu(menu, LobbyModel->GetCategoryGames(category), m_FeaturedGameButton, type);
    // The columns are arranged after filling, because the layout depends on the tiles now present.
    menu->GamesInColumn();
  }
}

void LobbyController::BuildLists() {
  if (!LobbyModel) return;
  BuildFeaturedList();
  if (m_YourChoiceGameMenu) {
    // Unlike FillMenu, this keeps null entries: an empty slot becomes an add tile. With slots of
    // game, null, game, the middle tile has index 1, and that index is later used as the slot
    // number in the model.
    for (const auto& game : LobbyModel->GetChoiceGameList())
      GenerateGameButton(game, m_ChoiceGameButton, m_YourChoiceGameMenu.get(), MenuType::YOUR_CHOICE);
    m_YourChoiceGameMenu->EditChoiceDeactive();
    // Runs after the tiles exist and after edit mode is closed, and passes the number of chosen
    // games, which is not the number of tiles.
    m_YourChoiceGameMenu->EditButtonActiveUpdate(LobbyModel->GetChoiceGameCount());
  }
  if (m_SelectChoiceGameMenu)
    for (const auto& game : LobbyModel->GetAllGameList())
      if (auto* tile = GenerateGameButton(game, m_SelectChoiceButton, m_SelectChoiceGameMenu.get(), MenuType::SELECT_CHOICE))
        tile->m_ButtonType = GameButtonType::SELECT_CHOICE;
  RefreshRecentlyPlayed();
  BuildCategoryLists();
}

void LobbyController::RefreshRecentlyPlayed() {
  if (!m_RecentlyPlayedMenu || !LobbyModel) return;
  FillMenu(m_RecentlyPlayedMenu.get(), LobbyModel->GetRecentlyGameList(), m_RecentlyPlayedButton, MenuType::RECENTLY_PLAYED);
}

GameButton* LobbyController::GenerateGameButton(const GamePtr& game, const TileTemplate& tileTemplate, GameMenu* menu,
                                                MenuType menuType) {
  // Returns null before anything is created when the template, the menu or its content is missing,
  // so callers must test the result before using it.
  if (!tileTemplate || !menu || !menu->Content) return nullptr;
  GameObject& go = tileTemplate.Instantiate(&*menu->Content);
  // The position and rotation are reset so that nothing stored in the template offsets the tile
  // within the menu.
  go.transform().SetLocalPosition({});
  go.transform().SetLocalRotation(Quaternion::identity());
  auto* tile = go.GetComponent<GameButton>();
  if (!tile) return nullptr;
  // A null game has meaning only in the choice menu, where the tile then offers to add one. In
  // another menu the tile keeps the look and type of its template.
  if (game)
    SetGameButtonData(tile, game);
  else if (menuType == MenuType::YOUR_CHOICE)
    tile->ButtonType(GameButtonType::ADD_CHOICE);
  Ref<LobbyController> self(this);
  tile->OnGameButtonClicked = [self](GameButton& t) { if (self) self->GameButtonClicked(t); };
  tile->MenuType = menuType;
  tile->SetPlayerCount(0);
  // Registered last, when the tile has its data, handler and menu type, so the menu receives a
  // complete tile.
  menu->AddGameButton(tile);
  return tile;
}

void LobbyController::SetGameButtonData(GameButton* tile, const GamePtr& game) {
  if (!tile || !game) return;
  // Also used on existing tiles, for example when a choice slot is filled. The last step sets the
  // type to GAME_OPEN, which turns an add tile into one that opens its game; a caller wanting
  // another type must set it afterwards.
  PaintIcon(*tile, *game);
  tile->SetDisplayName(game->DisplayName());
  tile->SetId(game->Id());
  tile->SetStyleColor(game->Style());
  tile->Category = game->GameCategory();
  tile->ButtonType(GameButtonType::GAME_OPEN);
}

// ---- Tiles and buttons

void LobbyController::GameButtonClicked(GameButton& tile) {
  switch (tile.ButtonType()) {
    case GameButtonType::GAME_OPEN: {
      // Only featured tiles report their position, and they do so before the game opens. An id the
      // model does not know is logged and ends the tap here.
      if (tile.MenuType == MenuType::FEATURED_GAMES) {
        auto game = LobbyModel ? LobbyModel->GetGame(tile.Id()) : nullptr;
        if (!game) {
          Log::Error("FEATURED GAME NOT FOUND 404 !!");
          return;
        }
        GameAnalytics::LogEvents(true, AnalyticsEventsCounter::FEATURED_GAME_INDEX, 1, game->AnalyticsPrefix(),
                                 std::to_string(tile.GetSiblingIndex()), game->Id());
      }
      OpenGame(tile.Id());
      return;
    }
    // The tile's place among its siblings serves as the slot number, so the order under Content
    // must match the model's choice list.
    case GameButtonType::ADD_CHOICE: AddChoiceGame(tile.GetSiblingIndex()); return;
    case GameButtonType::SELECT_CHOICE: MakeChoiceGameButton(tile.Id()); return;
    case GameButtonType::OPEN_VELMORA_DOWNLOAD_LINK: return;
  }
}

void LobbyController::OpenGame(const std::string& gameID) {
  if (!LobbyModel) return;
  auto game = LobbyModel->GetGame(gameID);
  if (!game) return;
  // A refusal from the model stops everything: the game is neither added to the recently played
  // list nor opened.
  if (!LobbyModel->CategoryGamesUpdate(gameID, game->GameCategory())) return;
  // Recorded before the opening, so the list is already up to date when the game takes over.
  LobbyModel->AddRecentlyPlayedGame(gameID);
  if (GameManager::Instance) GameManager::Instance->OpenGame(game);
}

void LobbyController::OnMenuButtonClicked(MenuButtonType type) {
  Log::Info(std::string("menuButtonType :  ") + ToString(type));
  switch (type) {
    case MenuButtonType::NONE: break;
    case MenuButtonType::GAME: BackToLobby(); break;
    case MenuButtonType::RATE_US:
      if (NewRateUs::instance) NewRateUs::instance->Show();
      break;
    case MenuButtonType::SHARE:
      SystemAnalyticsHandler::OnButtonPress(ButtonNames::SHARE, -1);
      if (m_AndroidShare) m_AndroidShare->OnAndroidShareButtonClicked();
      break;
    case MenuButtonType::CHAT:
      SystemAnalyticsHandler::OnButtonPress(ButtonNames::CHAT, -1);
      // The state changes even when the profile is not ready, while the footer waits. ProfileLogIn
      // later sees CHAT and completes the move.
      _lobbyState = LobbyState::CHAT;
      if (IdentityAndSocial::PlayerProfile::instance && IdentityAndSocial::PlayerProfile::instance->IsProfileReady)
        GotoChatMenu();
      break;
    case MenuButtonType::PROFILE:
      _lobbyState = LobbyState::PROFILE;
      if (m_FooterMenu) m_FooterMenu->ButtonAnimation(LobbyState::PROFILE);
      break;
    case MenuButtonType::QUOR_TV:
      SystemAnalyticsHandler::OnButtonPress(ButtonNames::TV, -1);
      if (GameManager::Instance && LobbyModel) GameManager::Instance->GoToLobby(LobbyModel->QuorTvLobby());
      break;
    case MenuButtonType::MULTIPLAYER:
      SystemAnalyticsHandler::OnButtonPress(ButtonNames::MULTIPLAYER, -1);
      if (GameManager::Instance && LobbyModel) GameManager::Instance->GoToLobby(LobbyModel->MultiplayerLobby());
      break;
    case MenuButtonType::SETTING:
      if (SettingsPopup::Instance) SettingsPopup::Instance->Show(SettingsGroupID::MAINLOBBY);
      break;
    case MenuButtonType::SEARCH:
      SystemAnalyticsHandler::OnButtonPress(ButtonNames::SEARCH, -1);
      if (m_SearchMenu) m_SearchMenu->Show();
      break;
  }
  if (!OnLobbyState.empty()) {
    // Raised after the switch, so listeners receive the new state, or the unchanged one for
    // buttons that do not alter it. They also get a callback with which they can send the lobby
    // back to its game page.
    Ref<LobbyController> self(this);
    OnLobbyState.Raise(_lobbyState, [self] { if (self) self->BackToLobby(); });
  }
}

void LobbyController::BackToLobby() {
  // Resets only the state and the footer. It does not raise OnLobbyState, so a listener calling it
  // does not trigger itself again.
  _lobbyState = LobbyState::GAME;
  if (m_FooterMenu) m_FooterMenu->ButtonAnimation(LobbyState::GAME);
}

void LobbyController::GotoChatMenu() {
  if (m_FooterMenu) m_FooterMenu->ButtonAnimation(LobbyState::CHAT);
}

void LobbyController::SetSeeAllData(MenuType menuType, bool on) {
  if (LobbyModel) LobbyModel->SetSeeAllData(menuType, on);
}

void LobbyController::GetScrollWorldCorners(Vector3 out[4]) const {
  if (!_scrollRectTransform) {
    // The rectangle is known only after Start has found the scroll view. Until then the caller
    // gets four zero corners and not uninitialised values.
    for (int i = 0; i < 4; ++i) out[i] = {};
    return;
  }
  _scrollRectTransform->GetWorldCorners(out);
}

// ---- Other handlers

void LobbyController::RateUsSubmit(int starCount) {
  Log::Info(Format("RateUsSubmit  {0}", starCount));
  // The value is reported one higher than it arrives: a submitted 0 is sent as 1, and a 4 as 5.
  SystemAnalyticsHandler::OnButtonPress(ButtonNames::RATEUS, starCount + 1);
}

void LobbyController::PlaseLogIn() {
  if (!LoggedIn()) QuorKit::Utility::ToastNotification::Post("Please Login!!", true, 2);
}

void LobbyController::DownloadCarromButton() {
  Device::OpenUrl(m_CrossPromoUrl);
  GameAnalytics::LogEvent("CarromCrossPromo", "Download_BTN", 1, "", 1);
}

void LobbyController::ProfileLogIn(bool isLoging) {
  if (isLoging) {
    // Completes a chat request made before the profile was ready. A log-in on any other page
    // changes nothing.
    if (_lobbyState == LobbyState::CHAT) GotoChatMenu();
    return;
  }
  _lobbyState = LobbyState::GAME;
  if (m_FooterMenu) m_FooterMenu->ButtonAnimation(LobbyState::GAME);
  if (!m_VerticalScrollRect) return;
  Ref<NestedScrollRect> view = m_VerticalScrollRect;
  // On log-out the view jumps to 0 and then glides to 1. The animation outlives this call, so it
  // holds its own reference to the view and tests it at each step.
  view->SetVerticalNormalizedPosition(0);
  Tween::Value(0.0f, 1.0f, 1.0f, [view](float y) { if (view) view->SetVerticalNormalizedPosition(y); });
}

void LobbyController::SafeAreaUpdate() {
  if (!m_LobbyMenu) return;
  const Rect area = Screen::safeArea();
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // The safe area is given y down; anchors count from the bottom.
  const float bottom = h - (area.y + area.height);
  // Worked example on a 720 by 1280 screen with a safe area at y 80 and 1160 high: bottom is 1280
  // - 1240 = 40, so the vertical anchors are 40 / 1280 = 0.03125 and 1200 / 1280 = 0.9375. That
  // leaves the 80 free at the top.
  m_LobbyMenu->SetAnchors({area.x / w, bottom / h}, {(area.x + area.width) / w, (bottom + area.height) / h});
}

void LobbyController::CategoryUpdate() {
  if (!LobbyModel || !m_AllGameMenu) return;
  const auto games = LobbyModel->GetAllGameList();
  // Pairs tiles with games by index, so it relies on the tiles having been added in the model's
  // order. A missing tile comes back as null, which SetGameButtonData ignores. The click handler
  // and menu type are left untouched.
  for (size_t i = 0; i < games.size(); ++i) SetGameButtonData(m_AllGameMenu->GetGameButton(static_cast<int>(i)), games[i]);
}

void LobbyController::TotalGamePlayerCount() {
  if (!LobbyModel) return;
  // The returned counts are not used here. The tiles get their numbers from
  // RandomTotalGamePlayerCount, which is scheduled below.
  for (const auto& game : LobbyModel->GetAllGameList()) LobbyModel->GetGamePlayerCount(game->Id());
  Invoke("RandomTotalGamePlayerCount", 5);
}

void LobbyController::RandomTotalGamePlayerCount() {
  if (!LobbyModel) return;
  // A copy of the list, so shuffling and shortening it leaves the model's order alone.
  auto games = LobbyModel->GetAllGameList();
  // A random pick of up to 20 distinct games.
  for (size_t i = games.size(); i > 1; --i)
    std::swap(games[i - 1], games[static_cast<size_t>(Random::Range(0, static_cast<int>(i)))]);
  // Cut only after the shuffle; otherwise the same first 20 games would be picked on every round.
  // Shorter lists are used whole.
  if (games.size() > 20) games.resize(20);
  for (const auto& game : games) {
    const int64_t count = LobbyModel->GetGamePlayerCount(game->Id());
    // One game can have tiles in several menus. All of them get the same count, read once above,
    // so they cannot disagree.
    for (auto& menu : _allGameMenus)
      if (menu)
        if (auto* tile = menu->GetGameButton(game->Id())) tile->SetPlayerCount(count);
  }
  // Schedules itself again, so a single start keeps the counts changing. The chain ends if the
  // model is missing when a round begins.
  Invoke("RandomTotalGamePlayerCount", 5);
}

// ---- Search and choice list

void LobbyController::SearchInput(const std::string& inputKey) {
  if (!m_SearchMenu) return;
  // Empty input hides the tiles instead of being searched for, so clearing the field does not
  // count as a search.
  if (inputKey.empty()) {
    m_SearchMenu->HideAllButton();
    return;
  }
  m_SearchMenu->ShowResult(LobbyModel ? LobbyModel->SearchGames(inputKey) : std::vector<GamePtr>{});
}

void LobbyController::AddChoiceGame(int siblingIndex) {
  // Remembered until MakeChoiceGameButton runs, because the tile tapped in the selection panel
  // carries only a game id and not the slot it is meant for.
  _choiceButtonSiblingIndex = siblingIndex;
  if (m_SelectChoiceGameMenu && LobbyModel) m_SelectChoiceGameMenu->Show(LobbyModel->ChoiceGameIdList());
  if (m_YourChoiceGameMenu) {
    m_YourChoiceGameMenu->EditChoiceDeactive();
    m_YourChoiceGameMenu->HandSetActive(false);
  }
}

void LobbyController::MakeChoiceGameButton(const std::string& gameID) {
  auto game = LobbyModel ? LobbyModel->GetGame(gameID) : nullptr;
  GameButton* tile = m_YourChoiceGameMenu ? m_YourChoiceGameMenu->GetGameButton(_choiceButtonSiblingIndex) : nullptr;
  // The conditional expression yields a vector of its own, so this is a snapshot that the change
  // to the model below does not affect.
  const auto& chosen = LobbyModel ? LobbyModel->ChoiceGameIdList() : std::vector<std::optional<std::string>>{};
  // Slots are optional strings, and an empty one never equals a real id, so free slots do not
  // count as already chosen.
  const bool already = std::find(chosen.begin(), chosen.end(), std::optional<std::string>(gameID)) != chosen.end();
  // The slot changes only for a known game, an existing tile and a game not yet chosen. In any
  // other case the panel below still closes and the list stays as it was.
  if (game && tile && !already) {
    SetGameButtonData(tile, game);
    LobbyModel->AddPlayerChoiceGame(gameID, _choiceButtonSiblingIndex);
    GameAnalytics::LogEvents(true, AnalyticsEventsCounter::PLAYER_CHOICE, 1, game->AnalyticsPrefix(), game->Id());
  }
  if (m_SelectChoiceGameMenu) m_SelectChoiceGameMenu->Hide();
  if (m_YourChoiceGameMenu) {
    m_YourChoiceGameMenu->EditChoiceDeactive();
    // Read after the game was added, so the edit button reflects the new number.
    m_YourChoiceGameMenu->EditButtonActiveUpdate(LobbyModel ? LobbyModel->GetChoiceGameCount() : 0);
  }
}

void LobbyController::RemoveChoiceGame(const std::string& gameID) {
  if (!LobbyModel) return;
  // Reports 0, where choosing a game reports 1 under the same counter. An id without a game is not
  // reported but is still removed from the model.
  if (auto game = LobbyModel->GetGame(gameID))
    GameAnalytics::LogEvents(true, AnalyticsEventsCounter::PLAYER_CHOICE, 0, game->AnalyticsPrefix(), game->Id());
  LobbyModel->RemovePlayerChoiceGame(gameID);
  // Has to follow the removal, so that the count no longer includes the removed game.
  if (m_YourChoiceGameMenu) m_YourChoiceGameMenu->EditButtonActiveUpdate(LobbyModel->GetChoiceGameCount());
}

void LobbyController::YourChoiceUpdate() {
  if (m_YourChoiceGameMenu) m_YourChoiceGameMenu->SetActive(false);
}

void LobbyController::CongratulationsOkayButtonClicked() {
  // The menu is shown first, then the model notes that it is active, and the hand is switched on
  // last, when the menu it belongs to is visible.
  if (m_YourChoiceGameMenu) m_YourChoiceGameMenu->SetActive(true);
  if (LobbyModel) LobbyModel->SetIsYourChoiceMenuActive(true);
  if (m_YourChoiceGameMenu) m_YourChoiceGameMenu->HandSetActive(true);
}

}  // namespace QuorLobbyV2
