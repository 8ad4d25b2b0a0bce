/*
 * Turns game life-cycle states, match hooks and advert callbacks into analytics events and ad
 * actions. Awake subscribes to the two managers; state changes then arrive in OnGameStateChanged,
 * which does the work for the state and raises OnStateChange. The static hooks look up the open
 * game themselves and share InteristitialAdCounter with the state handler: finished matches raise
 * it, opening or quitting a game zeroes it. A session is timed from the loaded game scene to the
 * next lobby, game-opened or mode-selection state.
 */
#include "hub/analytics/system_analytics_handler.h"

#include <set>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "hub/analytics/analytics_constants.h"
#include "hub/analytics/game_analytics.h"

namespace QuorKit::Analytics {

namespace {

using engine::Log;
using GameManagementSystem::GameManager;
using GameManagementSystem::StateChangeCommand;
using AdsSystem::AdManager;
using Extras = AnalyticsEventsExtras;

constexpr const char* kNoGame = "Current Game is null !!! >>>>";

// Null stands for both a missing manager and no open game, so callers need one check. The shared
// pointer keeps the game alive for the whole hook, even if the manager moves on meanwhile.
std::shared_ptr<const GameManagementSystem::Game> OpenGame() {
  return GameManager::Instance ? GameManager::Instance->CurrentGame : nullptr;
}

// Flag and timer are reset together, so time counted in the previous scene is not carried into the
// lobby or a newly loaded game.
void RestartInterstitialGap() {
  if (!AdManager::Instance) return;
  AdManager::Instance->_safeToShowInterstitialAd = false;
  AdManager::Instance->_timer = 0;
}

void HideBanner() {
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
}

// The enums are written as their numbers. "Interstitial: 1/3" reads as fire state 1 with a
// threshold of 3 finished matches.
std::string Describe(const GameManagementSystem::Game& game) {
  return "{Id: " + game.Id() + ", Name: " + game.DisplayName() + ", Prefix: " + game.AnalyticsPrefix() +
         ", Banner: " + std::to_string(static_cast<int>(game.BannerAdPos())) +
         ", Interstitial: " + std::to_string(static_cast<int>(game.InteristitialState())) + "/" +
         std::to_string(game.InteristitialCounter()) + "}";
}

}  // namespace

// NONE and values outside the enumeration give an empty name, so the event goes out without a
// mode.
std::string SystemAnalyticsHandler::GetModeName(GameModes mode) {
  switch (mode) {
    case GameModes::GMODE_1P: return Extras::GAME_MODE_1P;
    case GameModes::GMODE_2P: return Extras::GAME_MODE_2P;
    case GameModes::GMODE_3P: return Extras::GAME_MODE_3P;
    case GameModes::GMODE_4P: return Extras::GAME_MODE_4P;
    case GameModes::GMODE_5P: return Extras::GAME_MODE_5P;
    case GameModes::GMODE_6P: return Extras::GAME_MODE_6P;
    default: return "";
  }
}

// The cast relies on the enumerators having the value of their player count: 4 becomes GMODE_4P,
// while 0, 7 or a negative count becomes NONE.
SystemAnalyticsHandler::GameModes SystemAnalyticsHandler::GetModes(int playerCount) {
  return playerCount >= 1 && playerCount <= 6 ? static_cast<GameModes>(playerCount) : GameModes::NONE;
}

// Games are told apart by address, not by Id: finishing A, A and B gives 2. The list holds shared
// pointers, so the address of a finished game cannot be reused by another while it is listed.
int SystemAnalyticsHandler::NumberOfUniqueGamesCompleted() {
  std::set<const Game*> unique;
  for (const auto& g : GamesCompleted) unique.insert(g.get());
  return static_cast<int>(unique.size());
}

// With no game open both strings are empty, which callers can take as "no game".
SystemAnalyticsHandler::GameData SystemAnalyticsHandler::GetCurrentGame() {
  auto game = OpenGame();
  return game ? GameData{game->AnalyticsPrefix(), game->Id()} : GameData{};
}

// A negative level, such as the default -1, is passed on as an empty text; level 0 is a real level
// and is passed as "0". Repeated starts of one game are all kept in GamesStarted.
void SystemAnalyticsHandler::OnGameStarted(GameModes gameMode, int levelNum) {
  auto game = OpenGame();
  if (!game) {
    Log::Error(kNoGame);
    return;
  }
  GamesStarted.push_back(game);
  GameAnalytics::LogEvents(true, AnalyticsEventsCounter::GAME_START, 1, game->AnalyticsPrefix(), GetModeName(gameMode),
                           levelNum >= 0 ? std::to_string(levelNum) : "");
}

void SystemAnalyticsHandler::OnGameComplete(int, GameModes gameMode, int levelNum) {
  auto game = OpenGame();
  if (!game) {
    Log::Error(kNoGame);
    return;
  }
  Log::Info("OnGameComplete  : " + game->DisplayName());
  GamesCompleted.push_back(game);
  // The match counts toward the interstitial before its end is logged, so an advert may already
  // have been requested when GAME_END goes out.
  JustifyInteristitialAd(*game);
  GameAnalytics::LogEvents(true, AnalyticsEventsCounter::GAME_END, 1, game->AnalyticsPrefix(), GetModeName(gameMode),
                           levelNum >= 0 ? std::to_string(levelNum) : "");
}

// Counts toward the interstitial like a finished match, but records no completed game and logs no
// event. A game that calls both this and OnGameComplete raises the counter twice.
void SystemAnalyticsHandler::OnLeadComplete() {
  auto game = OpenGame();
  if (!game) {
    Log::Error(kNoGame);
    return;
  }
  JustifyInteristitialAd(*game);
}

void SystemAnalyticsHandler::OnButtonPress(ButtonNames btn, int value) {
  const char* name = "";
  switch (btn) {
    case ButtonNames::RATEUS: name = Extras::BTN_RATEUS; break;
    case ButtonNames::SHARE: name = Extras::BTN_SHARE; break;
    case ButtonNames::CHAT: name = Extras::BTN_CHAT; break;
    case ButtonNames::TV: name = Extras::BTN_TV; break;
    case ButtonNames::MULTIPLAYER: name = Extras::BTN_MULTIPLAYER; break;
    case ButtonNames::SEARCH: name = Extras::BTN_SEARCH; break;
    default: break;
  }
  GameAnalytics::LogEvents(true, AnalyticsEventsCounter::BTN_PRESS, 1, name, value >= 0 ? std::to_string(value) : "");
}

// The description is logged before the manager check, so it appears even without adverts.
// Positions other than top and bottom hide the banner, so a game without one does not inherit the
// previous banner.
void SystemAnalyticsHandler::JustifyBannerAd(const Game& game) {
  Log::Info("GAME " + Describe(game));
  if (!AdManager::Instance) return;
  switch (game.BannerAdPos()) {
    case Game::BannerAdPosition::TOP: AdManager::Instance->LoadAndShowBannerAd(true, game.GameSceneOrientation()); break;
    case Game::BannerAdPosition::BOTTOM: AdManager::Instance->LoadAndShowBannerAd(false, game.GameSceneOrientation()); break;
    default: AdManager::Instance->HideBannerAd(); break;
  }
}

// With a threshold of 3, the first two calls only count and the third tries to show. If nothing is
// loaded the counter stays at 3, the next call makes it 4, and the test still passes. Games in
// state NONE return before counting, so they add nothing.
void SystemAnalyticsHandler::JustifyInteristitialAd(const Game& game) {
  if (game.InteristitialState() == Game::InteristitialFireState::NONE) return;
  ++InteristitialAdCounter;
  if (InteristitialAdCounter < game.InteristitialCounter()) return;
  // Without a loaded interstitial the count stays, so the next finished match tries again.
  if (!AdManager::Instance || !AdManager::Instance->LoadInterstitialAd()) return;
  // Zeroed before the show call, so a hook that runs during it starts from a fresh count.
  InteristitialAdCounter = 0;
  AdManager::Instance->ShowInterstitialAdForced();
}

// The game's prefix becomes the parameter and the advert and action form the event name: "abc",
// "ad_complete" and "reward" end up as reward_ad_complete with abc=1. With no open game the prefix
// is empty.
void SystemAnalyticsHandler::SendAdEvent(const char* advert, const char* action) {
  GameAnalytics::LogEvents(true, AnalyticsEventsCounter::ADS, 1, GetCurrentGame().name, action, advert);
}

// For a banner, being loaded already counts as done.
void SystemAnalyticsHandler::OnBannerAdLoaded(engine::BannerAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_BANNER, Extras::AD_DONE);
}
// Reported as done when the advert opens, not when it is closed.
void SystemAnalyticsHandler::OnInterstitialAdOpened(engine::FullScreenAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_INTERISTITIAL, Extras::AD_DONE);
}
void SystemAnalyticsHandler::OnRewardEarned(engine::FullScreenAd*, const AdsSystem::Reward&) {
  SendAdEvent(Extras::AD_NAME_REWARD, Extras::AD_DONE);
}
void SystemAnalyticsHandler::OnRewardedAdLoaded(engine::FullScreenAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_REWARD, Extras::AD_LOAD);
}
void SystemAnalyticsHandler::OnRewardedAdOpened(engine::FullScreenAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_REWARD, Extras::AD_OPEN);
}
void SystemAnalyticsHandler::OnInterstitialAdLoaded(engine::FullScreenAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_INTERISTITIAL, Extras::AD_LOAD);
}
// Sends the same event as OnBannerAdLoaded, so subscribing both would report one banner twice.
void SystemAnalyticsHandler::OnBannerAdOpened(engine::BannerAd*, const AdsSystem::EventArgs&) {
  SendAdEvent(Extras::AD_NAME_BANNER, Extras::AD_DONE);
}

void SystemAnalyticsHandler::OnGameStateChanged(GameManager*, const GameManagementSystem::GameLifeCycleEventArgs& e) {
  const auto& game = e.Game;
  switch (e.StateChangeCommand) {
    case StateChangeCommand::PREREQUISITE: Log::Info("App Open"); break;
    case StateChangeCommand::IN_LOBBY:
      Log::Info("Calculate session time");
      // Several states make this call. The first one after a game scene sends the session and
      // clears the pending game; the following ones find nothing to send.
      GameAnalytics::CalculateAndSendStreamTime();
      HideBanner();
      RestartInterstitialGap();
      engine::Time::targetFrameRate = 300;
      Log::Info("In lobby, lobby name " + (e.Lobby ? e.Lobby->name : std::string("QUOR_LOBBY")));
      break;
    case StateChangeCommand::GAME_OPENED:
      GameAnalytics::CalculateAndSendStreamTime();
      // Requested when the game opens, ahead of the first finished match that may want to show it.
      if (AdManager::Instance) AdManager::Instance->LoadInterstitialAd();
      InteristitialAdCounter = 0;
      break;
    case StateChangeCommand::GAME_LOADING_SCREEN_LOADED: HideBanner(); break;
    case StateChangeCommand::GAME_MODE_SELECTION_SCREEN_LOADED:
      Log::Info("Calculate session time");
      GameAnalytics::CalculateAndSendStreamTime();
      HideBanner();
      break;
    case StateChangeCommand::GAME_SCENE_LOADED:
      Log::Info("Game Scene Loaded " + (game ? game->AnalyticsPrefix() : std::string()));
      if (game) {
        JustifyBannerAd(*game);
        RestartInterstitialGap();
        // The prefix and id name the session and the clock marks its start; both are needed before
        // CalculateAndSendStreamTime can report it.
        GameAnalytics::SetPendingStreamFor(game->AnalyticsPrefix(), game->Id());
        GameAnalytics::SetStreamStartTime(GameAnalytics::Clock());
      }
      break;
    // Nothing to do for the hub, but listeners of OnStateChange are still told.
    case StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE: break;
    case StateChangeCommand::GAME_SCENE_RELOADED:
      Log::Info("Game Scene ReLoaded " + (game ? game->AnalyticsPrefix() : std::string()));
      // A reload refreshes the banner only. The session clock and the interstitial gap keep
      // running, so a replayed match stays in the same session.
      if (game) JustifyBannerAd(*game);
      break;
    case StateChangeCommand::GAME_QUIT:
      Log::Info("Game Quit, Game Name" + (game ? game->DisplayName() : std::string()));
      InteristitialAdCounter = 0;
      // The game's banner goes with the game: the lobby shows through the loading screen's fade
      // before it is entered.
      HideBanner();
      break;
    default:
      Log::Error("Game state out of range: " + std::to_string(static_cast<int>(e.StateChangeCommand)));
      // An unknown state leaves here, so OnStateChange is not raised for it.
      return;
  }
  // Raised after the state's own work, so listeners find the banner request and counter already
  // updated.
  OnStateChange.Raise();
}

// The managers are remembered so that OnDestroy unsubscribes from the same objects, whatever
// Instance holds by then. Either may be missing; its handler ids then stay 0.
void SystemAnalyticsHandler::Awake() {
  gameManager_ = GameManager::Instance;
  adManager_ = AdManager::Instance;
  if (gameManager_)
    stateHandler_ = gameManager_->OnGameStateChanged.Subscribe(
        [this](GameManager* sender, const GameManagementSystem::GameLifeCycleEventArgs& e) { OnGameStateChanged(sender, e); });
  if (adManager_) {
    bannerHandler_ = adManager_->OnBannerAdLoaded.Subscribe(
        [this](engine::BannerAd* s, const AdsSystem::EventArgs& e) { OnBannerAdLoaded(s, e); });
    interstitialHandler_ = adManager_->OnInterstitialAdOpening.Subscribe(
        [this](engine::FullScreenAd* s, const AdsSystem::EventArgs& e) { OnInterstitialAdOpened(s, e); });
    rewardHandler_ = adManager_->OnRewardedAdUserEarnedReward.Subscribe(
        [this](engine::FullScreenAd* s, const AdsSystem::Reward& e) { OnRewardEarned(s, e); });
  }
}

// The subscribed lambdas hold a bare this, so they must be gone before the component is, or a
// later event would call into a destroyed object.
void SystemAnalyticsHandler::OnDestroy() {
  if (gameManager_) gameManager_->OnGameStateChanged.Unsubscribe(stateHandler_);
  if (adManager_) {
    adManager_->OnBannerAdLoaded.Unsubscribe(bannerHandler_);
    adManager_->OnInterstitialAdOpening.Unsubscribe(interstitialHandler_);
    adManager_->OnRewardedAdUserEarnedReward.Unsubscribe(rewardHandler_);
  }
}

}  // namespace QuorKit::Analytics
