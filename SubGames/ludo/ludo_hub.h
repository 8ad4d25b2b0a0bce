#pragma once
// The hub operations a ludo match calls, in one place. Each runs the hub's single instance
// when it is there; tests replace them to watch what a match asks of the hub.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "hub/coins/coin_database.h"

namespace LiveTV {
struct Lives;
}

namespace Ludo {

struct LudoHub {
  using Stake = std::shared_ptr<GameMode>;
  // The game-end panel, with line-up seat indices best first.
  static inline std::function<void(const std::vector<int>& rankList, bool coinAnim, bool draw)> ShowGameEndPanel;
  static inline std::function<void()> CoinAddWhenGameWin;
  // MatchMakingSystem.PlayerCount.
  static inline std::function<void(int)> SetPlayerCount;
  static inline std::function<void()> ProfileInit;
  static inline std::function<void(std::function<void()> start, std::function<void()> onClose)> StartGame;
  // The stake picker: the pick callback, then the close callback on every close.
  static inline std::function<void(std::function<void(Stake)> onPick, std::function<void()> onClose)> OpenStakePicker;
  // AuthenticationManager.IsLoggedIn.
  static inline std::function<bool()> IsLoggedIn;
  // Live TV: whether a live match is running and its end.
  static inline std::function<bool()> LiveIsInGame;
  static inline std::function<void()> ProcessLiveFinished;
  // The seats of the live being played (picture and name), with whether the player created it;
  // empty when no live runs.
  struct LiveSeat {
    std::shared_ptr<engine::Sprite> picture;
    std::string name;
  };
  static inline std::function<std::vector<LiveSeat>(bool& createdByPlayer)> LiveSeats;
  // Opens the live-TV list (LiveTVManager.Show).
  static inline std::function<void()> ShowLiveList;
  // The logged-in player's social picture (PlayerProfile.ProfilePicture), or none.
  static inline std::function<std::shared_ptr<engine::Sprite>()> SocialPicture;
  // Handed the scene's live-TV callback when the ludo screen starts ("ludo").
  static inline std::function<void(std::function<void(std::shared_ptr<LiveTV::Lives> live)> onLive)> ProcessLive;

  // The live banner's back event (the viewer leaves the live); returns what undoes the wiring,
  // or nothing when the loaded scenes hold no banner.
  static inline std::function<std::function<void()>(std::function<void()> onBack)> SubscribeLiveBack;

  // The game-end panel's play-again and back-to-lobby buttons; returns what undoes the wiring.
  static inline std::function<std::function<void()>(std::function<void()> playAgain, std::function<void()> mainMenu)>
      SubscribeEndPanel;

  // The rewarded advert of a theme unlock (AdManager): whether one is ready (asking also starts a
  // load when none is), and showing it with its reward and its close without reward.
  static inline std::function<bool()> LoadRewardedAd;
  static inline std::function<void(std::function<void()> onReward, std::function<void()> onClosed)> ShowRewardedAd;
  // The profile toast of type ERROR (ProfileToastNotification.Show).
  static inline std::function<void(const std::string& text, float seconds)> ShowErrorToast;

  // Puts back the hub's own implementations.
  static void UseHub();
};

}  // namespace Ludo
