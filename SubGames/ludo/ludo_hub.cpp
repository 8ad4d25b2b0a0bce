#include "SubGames/ludo/ludo_hub.h"

#ifdef LUDO_HAS_MATCHMAKING
#include "hub/matchmaking/match_making_system.h"
#endif
#ifdef LUDO_HAS_GAME_END
#include "hub/game_end/game_end_panel.h"
#endif
#ifdef LUDO_HAS_MODE_PICKER
#include "ui_kit/mode_picker/scroll_snap_system.h"
#endif

namespace Ludo {

void LudoHub::UseHub() {
  ShowGameEndPanel = [](const std::vector<int>& ranks, bool coinAnim, bool draw) {
#ifdef LUDO_HAS_GAME_END
    if (auto* panel = QuorKit::UI::GameEndPanel::Instance) panel->ShowGameEndPanel(ranks, coinAnim, draw);
#else
    (void)ranks, (void)coinAnim, (void)draw;
#endif
  };
  SubscribeEndPanel = [](std::function<void()> playAgain, std::function<void()> mainMenu) -> std::function<void()> {
#ifdef LUDO_HAS_GAME_END
    auto* panel = QuorKit::UI::GameEndPanel::Instance;
    if (!panel) return nullptr;
    const auto a = panel->OnPlayAgainButtonClicked.Add(std::move(playAgain));
    const auto b = panel->OnMainMenuButtonClicked.Add(std::move(mainMenu));
    return [a, b] {
      if (auto* p = QuorKit::UI::GameEndPanel::Instance) {
        p->OnPlayAgainButtonClicked.Remove(a);
        p->OnMainMenuButtonClicked.Remove(b);
      }
    };
#else
    (void)playAgain, (void)mainMenu;
    return nullptr;
#endif
  };
#ifdef LUDO_HAS_MATCHMAKING
  using QuorKit::UI::MatchMakingSystem;
  SetPlayerCount = [](int count) { MatchMakingSystem::PlayerCount = count; };
  CoinAddWhenGameWin = [] {
    if (auto* mm = MatchMakingSystem::Instance) mm->CoinAddWhenGameWin();
  };
  ProfileInit = [] {
    if (auto* mm = MatchMakingSystem::Instance) mm->ProfileInit();
  };
  StartGame = [](std::function<void()> start, std::function<void()> onClose) {
    auto* mm = MatchMakingSystem::Instance;
    if (!mm) return;
    std::shared_ptr<engine::Sprite> arena;
#ifdef LUDO_HAS_MODE_PICKER
    if (auto* picker = ::ScrollSnapSystem::Instance) arena = picker->CurrentSelectedAreanaIcon;
#endif
    mm->StartGame(std::move(start), arena, std::move(onClose), {});
  };
#else
  SetPlayerCount = nullptr;
  CoinAddWhenGameWin = nullptr;
  ProfileInit = nullptr;
  StartGame = [](std::function<void()> start, std::function<void()>) { start(); };
#endif
#ifdef LUDO_HAS_MODE_PICKER
  OpenStakePicker = [](std::function<void(Stake)> onPick, std::function<void()> onClose) {
    if (auto* picker = ::ScrollSnapSystem::Instance) picker->Open(std::move(onPick), std::move(onClose));
  };
#else
  OpenStakePicker = nullptr;
#endif
  // Filled by the identity subsystem and the live-TV corner once they are built.
  IsLoggedIn = [] { return false; };
  LiveIsInGame = [] { return false; };
  ProcessLiveFinished = nullptr;
  ProcessLive = nullptr;
}

}  // namespace Ludo
