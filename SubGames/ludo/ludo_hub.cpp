/*
 * Fills a set of replaceable function slots with lambdas that pass a match's requests on to the
 * hub's services. Apart from the player count and the login check, which go to static members, a
 * lambda looks its service up when it is called, so UseHub may run before the services exist. A
 * missing service turns the call into a no-op or a false, null or empty result. The two
 * subscribing slots hand back a function that removes what they added.
 */
#include "SubGames/ludo/ludo_hub.h"

#include "hub/ads/ad_manager.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "identity/profile_presentation.h"
#include "lobby/live_tv/live_tv_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "engine/core/engine.h"
#include "ui_kit/mode_picker/scroll_snap_system.h"

namespace Ludo {

// Overwrites every slot, including ones that were replaced before the call, so replacements have
// to be put in afterwards.
void LudoHub::UseHub() {
  using LiveTV::LiveTVManager;
  using QuorKit::UI::MatchMakingSystem;
  ShowGameEndPanel = [](const std::vector<int>& ranks, bool coinAnim, bool draw) {
    if (auto* panel = QuorKit::UI::GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, coinAnim, draw);
  };
  // The return type is spelled out because the two returns, a null and a lambda, have different
  // types. Without a panel the result is an empty function, which the caller must test before
  // calling.
  SubscribeEndPanel = [](std::function<void()> playAgain, std::function<void()> mainMenu) -> std::function<void()> {
    auto* panel = QuorKit::UI::GameEndPanel::Instance;
    if (!panel) return nullptr;
    const auto a = panel->OnPlayAgainButtonClicked.Add(std::move(playAgain));
    const auto b = panel->OnMainMenuButtonClicked.Add(std::move(mainMenu));
    return [a, b] {
      // The panel is looked up again instead of being captured, so the undo holds just the two
      // handles and does nothing when no panel is left.
      if (auto* p = QuorKit::UI::GameEndPanel::Instance) {
        p->OnPlayAgainButtonClicked.Remove(a);
        p->OnMainMenuButtonClicked.Remove(b);
      }
    };
  };
  SetPlayerCount = [](int count) { MatchMakingSystem::PlayerCount = count; };
  CoinAddWhenGameWin = [] {
    if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  };
  ProfileInit = [] {
    if (auto* mm = MatchMakingSystem::Instance) mm->ProfileInit();
  };
  StartGame = [](std::function<void()> start, std::function<void()> onClose) {
    auto* mm = MatchMakingSystem::Instance;
    // Without matchmaking neither callback runs, so a caller can't count on `onClose` as a sign
    // that the start failed.
    if (!mm) return;
    std::shared_ptr<engine::Sprite> arena;
    if (auto* picker = ::ScrollSnapSystem::Instance) arena = picker->CurrentSelectedAreanaIcon;
    // A live the player created is matched against the live's own two seats.
    std::vector<QuorKit::UI::ProfileOverride> overrides;
    if (auto* tv = LiveTVManager::Instance) {
      const auto live = tv->CurrentLive();
      if (live && live->IsCreatedByPlayer)
        for (size_t i = 0; i < live->Profiles.size() && i < 2; ++i)
          overrides.emplace_back(live->Profiles[i].ProfilePic, live->Profiles[i].ProfileName);
    }
    mm->StartGame(std::move(start), arena, std::move(onClose), std::move(overrides));
  };
  OpenStakePicker = [](std::function<void(Stake)> onPick, std::function<void()> onClose) {
    if (auto* picker = ::ScrollSnapSystem::Instance) picker->Open(std::move(onPick), std::move(onClose));
  };
  IsLoggedIn = [] { return IdentityAndSocial::AuthenticationManager::IsLoggedIn(); };
  LiveIsInGame = [] { return LiveTVManager::Instance && LiveTVManager::Instance->IsInGame(); };
  ProcessLiveFinished = [] {
    if (auto* tv = LiveTVManager::Instance) tv->ProcessLiveFinished();
  };
  ProcessLive = [](std::function<void(LiveTV::LivePtr live)> onLive) {
    if (auto* tv = LiveTVManager::Instance) tv->ProcessLive("ludo", std::move(onLive));
  };
  LiveSeats = [](bool& createdByPlayer) {
    std::vector<LiveSeat> seats;
    // Cleared first, so the early return below leaves the caller's flag false and not at its old
    // value.
    createdByPlayer = false;
    auto* tv = LiveTVManager::Instance;
    const auto live = tv ? tv->CurrentLive() : nullptr;
    if (!live) return seats;
    createdByPlayer = live->IsCreatedByPlayer;
    // Takes all the live's profiles in their order, without the cap of two that StartGame applies.
    for (const auto& p : live->Profiles) seats.push_back({p.ProfilePic, p.ProfileName});
    return seats;
  };
  ShowLiveList = [] {
    if (auto* tv = LiveTVManager::Instance) tv->Show();
  };
  SocialPicture = []() -> std::shared_ptr<engine::Sprite> {
    auto* profile = IdentityAndSocial::PlayerProfile::instance;
    return profile ? profile->ProfilePicture : nullptr;
  };
  SubscribeLiveBack = [](std::function<void()> onBack) -> std::function<void()> {
    auto* banner = engine::SceneManager::FindObjectOfType<LiveTV::UI::LiveBannerUI>(true);
    if (!banner) return nullptr;
    // The undo may run after the banner is destroyed, so it holds a checked reference and not the
    // raw pointer.
    engine::Ref<LiveTV::UI::LiveBannerUI> ref(banner);
    const auto id = banner->OnBackClickObservers.Subscribe(std::move(onBack));
    return [ref, id] {
      if (ref) ref->OnBackClickObservers.Unsubscribe(id);
    };
  };
  LoadRewardedAd = [] {
    auto* ads = QuorKit::AdsSystem::AdManager::Instance;
    // False also covers a missing advert manager, so callers can treat it as no advert being
    // ready.
    return ads && ads->LoadRewardedAd();
  };
  ShowRewardedAd = [](std::function<void()> onReward, std::function<void()> onClosed) {
    // Neither callback runs when there is no advert manager.
    if (auto* ads = QuorKit::AdsSystem::AdManager::Instance) ads->ShowRewardedAd(std::move(onReward), std::move(onClosed));
  };
  ShowErrorToast = [](const std::string& text, float seconds) {
    using IdentityAndSocial::ProfileToastNotification;
    if (auto* toast = ProfileToastNotification::instance) toast->Show(text, IdentityAndSocial::ProfileNotifyType::ERROR, seconds);
  };
}

}  // namespace Ludo
