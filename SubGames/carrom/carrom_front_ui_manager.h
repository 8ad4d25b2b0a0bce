#pragma once
// Carrom's entry screen: the two mode buttons, back and settings, the start of a match (with the
// hub's stake flow against the computer), the restart over a scene reload that skips this screen,
// and the hand-over of a live-TV match, which the table then plays to its end.

#include "SubGames/carrom/core/carrom_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/selectable.h"
#include "hub/analytics/system_analytics_handler.h"
#include "lobby/live_tv/live_tv_manager.h"

namespace LiveTV::UI {
class LiveBannerUI;
}

namespace CARROM {

class BoardManager;

using GameModes = QuorKit::Analytics::AnalyticsEventsExtras::GameModes;

class FrontUIManager : public engine::Component {
 public:
  static inline FrontUIManager* instance = nullptr;

  // Scene data.
  engine::Ref<engine::GameObject> m_SettingsPanel;  // kept by the scene, used by nothing
  engine::Ref<engine::GameObject> m_FrontUiHolder;
  engine::Ref<engine::Button> m_AIBtn, m_PvPBtn;
  engine::Ref<BoardManager> m_BoardManager;
  engine::Ref<engine::GameObject> m_GamePlay;
  engine::Ref<engine::Button> m_SettingsBtn, m_BackBtn;

  // The last started match, and the restart request, kept across scene reloads.
  static inline bool didGameStart = false;
  static inline GameModes lastPlayingGameMode = GameModes::NONE;
  static inline CarromGameType lastPlayingGameType = CarromGameType::NONE;
  static inline bool isGameRestart = false;
  // The mode picked on this screen (VS_AI or PVP).
  static inline CarromGameType StaticGameMode = CarromGameType::NONE;

  bool standbyUpdate = true;  // the per-frame live watch is off
  bool OpenbyLiveTV = false;

  void StartGamePvAI_ForCoinSystem();
  void StartGame(GameModes mode, CarromGameType type);
  void OnRestartGame();
  void RestertAgain();
  void OnLiveTvProcessDone(LiveTV::LivePtr live);
  void LiveTVProcessLiveFinnishLListener(CarromGameType type, int winner);
  // Never called: a restart of the last match, and an empty settings hook.
  void LoadGameInstantly();
  void ShowSettingsPanel() {}

  void OnAIButton();
  void OnPvPButton();
  void OnSettingsButton();
  void OnBackButton();

  bool EntryScreenShown() const;
  bool PlayingScreenShown() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine StartScene();
  void WireButtons();
  // The stake picker or the offer closed without a match: a live the player made ends there.
  void CancelStart();
  void ListenForLiveEnd();
  void StopListeningForLiveEnd();
  void ListenToBannerBack();
  void FinishLive();

  engine::HandlerId restartHandler_ = 0, liveEndHandler_ = 0, bannerBackHandler_ = 0;
  engine::Ref<LiveTV::UI::LiveBannerUI> banner_;
};

}  // namespace CARROM
