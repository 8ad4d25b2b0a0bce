#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "hub/ads/ad_manager.h"
#include "hub/game_management/game_manager.h"

namespace QuorKit::Analytics {

// Argument enumerations of the life-cycle hooks and the names they turn into.
struct AnalyticsEventsExtras {
  enum class GameModes { NONE = 0, GMODE_1P = 1, GMODE_2P = 2, GMODE_3P = 3, GMODE_4P = 4, GMODE_5P = 5, GMODE_6P = 6 };
  enum class ButtonNames { NONE = 0, RATEUS = 1, SHARE = 2, CHAT = 3, TV = 4, MULTIPLAYER = 5, SEARCH = 6 };

  static constexpr const char* USER_OLD = "get_user";
  static constexpr const char* USER_NEW = "create_user";
  static constexpr const char* AD_NAME_BANNER = "banner";
  static constexpr const char* AD_NAME_INTERISTITIAL = "interistitial";
  static constexpr const char* AD_NAME_REWARD = "reward";
  static constexpr const char* AD_LOAD = "ad_load";
  static constexpr const char* AD_OPEN = "ad_shown";
  static constexpr const char* AD_DONE = "ad_complete";
  static constexpr const char* GAME_MODE_1P = "1p";
  static constexpr const char* GAME_MODE_2P = "2p";
  static constexpr const char* GAME_MODE_3P = "3p";
  static constexpr const char* GAME_MODE_4P = "4p";
  static constexpr const char* GAME_MODE_5P = "5p";
  static constexpr const char* GAME_MODE_6P = "6p";
  static constexpr const char* BTN_RATEUS = "rate_us";
  static constexpr const char* BTN_SHARE = "share";
  static constexpr const char* BTN_CHAT = "chat";
  static constexpr const char* BTN_TV = "quortv";
  static constexpr const char* BTN_MULTIPLAYER = "multiplayer";
  static constexpr const char* BTN_SEARCH = "search";
};

// The hub's reaction to the game life cycle: the open game's banner and interstitial, its
// session time, and the analytics of game starts, game ends and adverts. Games call the static
// hooks at the start and end of a match.
class SystemAnalyticsHandler : public engine::Component {
 public:
  using Game = GameManagementSystem::Game;
  using GameModes = AnalyticsEventsExtras::GameModes;
  using ButtonNames = AnalyticsEventsExtras::ButtonNames;

  static inline engine::Event<> OnStateChange;
  // Subscribed to by the lobby; nothing raises it.
  static inline engine::Event<std::string, int> UpdateLeaderboard;
  static inline std::vector<std::shared_ptr<const Game>> GamesStarted;
  static inline std::vector<std::shared_ptr<const Game>> GamesCompleted;
  static inline int InteristitialAdCounter = 0;
  static bool OneClickGamePlayMode() { return _OneClickGamePlayMode; }

  struct GameData {
    std::string name;  // the open game's analytics prefix
    std::string id;
  };

  static void OnGameStarted(GameModes gameMode = GameModes::NONE, int levelNum = -1);
  static void OnGameComplete(int userPos, GameModes gameMode = GameModes::NONE, int levelNum = -1);
  // A set of rounds is complete.
  static void OnLeadComplete();
  // Handed to analytics, which sends nothing for buttons.
  static void OnButtonPress(ButtonNames btn, int value = -1);
  static std::string GetModeName(GameModes mode);
  static GameModes GetModes(int playerCount);
  static int NumberOfUniqueGamesCompleted();
  static GameData GetCurrentGame();

  void OnGameStateChanged(GameManagementSystem::GameManager* sender, const GameManagementSystem::GameLifeCycleEventArgs& e);
  void OnBannerAdLoaded(engine::BannerAd* sender, const AdsSystem::EventArgs& e);
  void OnInterstitialAdOpened(engine::FullScreenAd* sender, const AdsSystem::EventArgs& e);
  void OnRewardEarned(engine::FullScreenAd* sender, const AdsSystem::Reward& e);
  // Present but never wired.
  void OnRewardedAdLoaded(engine::FullScreenAd* sender, const AdsSystem::EventArgs& e);
  void OnRewardedAdOpened(engine::FullScreenAd* sender, const AdsSystem::EventArgs& e);
  void OnInterstitialAdLoaded(engine::FullScreenAd* sender, const AdsSystem::EventArgs& e);
  void OnBannerAdOpened(engine::BannerAd* sender, const AdsSystem::EventArgs& e);

  // Wired as soon as it wakes, so the first state of the game manager's start is heard too.
  void Awake() override;
  void OnDestroy() override;

 private:
  static inline bool _OneClickGamePlayMode = false;

  static void JustifyBannerAd(const Game& game);
  static void JustifyInteristitialAd(const Game& game);
  static void SendAdEvent(const char* advert, const char* action);

  engine::HandlerId stateHandler_ = 0, bannerHandler_ = 0, interstitialHandler_ = 0, rewardHandler_ = 0;
  engine::Ref<GameManagementSystem::GameManager> gameManager_;
  engine::Ref<AdsSystem::AdManager> adManager_;
};

}  // namespace QuorKit::Analytics
