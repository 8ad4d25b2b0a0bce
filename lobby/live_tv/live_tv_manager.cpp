#include "lobby/live_tv/live_tv_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_manager.h"
#include "engine/core/single_instance.h"
#include "engine/core/time.h"
#include "hub/game_management/game_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/global_settings.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "lobby/live_tv/live_tv_screens.h"

namespace LiveTV {

using QuorKit::GameManagementSystem::GameManager;
using QuorKit::UI::UserProfileHandler;

namespace {

bool LoggedIn() { return IdentityAndSocial::AuthenticationManager::IsLoggedIn(); }

std::string BotName() { return "User_" + std::to_string(engine::Random::Range(1000, 9999)); }

// The hub's line-up for `seats` seats, with the hub's own line-up left as it was.
struct LineUp {
  std::vector<Picture> pictures;
  std::vector<std::string> names;
  int avatarIndex = 0;
};

LineUp GenerateLineUp(int seats) {
  LineUp out;
  auto* handler = UserProfileHandler::Instance;
  if (!handler) {
    engine::Log::Error("LiveTVManager: no profile handler; lives get no pictures");
    out.names.assign(std::max(seats, 2), TVProfile{}.ProfileName);
    return out;
  }
  handler->BackupProfileData();
  handler->ProfileCreate(seats);
  out.pictures = handler->PlayersSprite;
  out.names = handler->PlayersName;
  out.avatarIndex = handler->PlayerAvaterIndex();
  handler->ReStoreProfileData();
  return out;
}

template <typename T>
T At(const std::vector<T>& list, int index, T fallback = {}) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : fallback;
}

// Bots take the following picture when the player's own avatar index is -1.
TVProfile BotSeat(const LineUp& lineUp, int seat) {
  TVProfile p;
  p.ProfilePic = At(lineUp.pictures, lineUp.avatarIndex == -1 ? seat + 1 : seat);
  p.ProfileName = At(lineUp.names, seat, p.ProfileName);
  p.Score = engine::Random::Range(0, 10);
  return p;
}

}  // namespace

LivePtr ExampleGameLiveTVObject::CreateLives(const std::vector<LivePtr>& CurretlyActiveLives, int MinCounnt,
                                             int MaxCount) {
  if (engine::Random::Range(0, 2) != 1) return nullptr;
  const int count = static_cast<int>(CurretlyActiveLives.size());
  if (count >= MaxCount) return nullptr;
  if (count >= MinCounnt && engine::Random::Range(0, 2) != 1) return nullptr;

  auto live = std::make_shared<Lives>();
  live->GameName = GameName;
  live->PlayerCount = PlayerCount;
  live->ActiveViwersCount = engine::Random::Range(50, 500);
  LineUp lineUp = GenerateLineUp(PlayerCount);
  for (int seat = 0; seat < 2 && seat < static_cast<int>(lineUp.names.size()); ++seat) lineUp.names[seat] = BotName();
  for (int seat = 0; seat < PlayerCount; ++seat) live->Profiles.push_back(BotSeat(lineUp, seat));
  live->IsCreatedByPlayer = false;
  live->LiveExpirationTimer = ExpirationTimeInMiliSec;
  return live;
}

void LiveTVManager::Awake() {
  if (!engine::KeepFirstInstance(Instance, *this)) return;
  if (m_LiveTimeAdvance) m_LiveTimeAdvance->SetActive(false);
}

void LiveTVManager::OnDestroy() {
  // Torn down mid fast-forward: the speed comes back; the settings file already holds the
  // player's own switches.
  if (fastForwarding_) RestoreSpeed();
  engine::ReleaseInstance(Instance, *this);
}

void LiveTVManager::Update() {
  Expire();
  Generate();
  CloseScreensForGuest();
  EndLiveOfClosedGame();
}

void LiveTVManager::Expire() {
  for (const auto& live : Lives)
    if (live->LiveExpirationTimer != 0)
      live->LiveExpirationTimer = std::max(0.0f, live->LiveExpirationTimer - engine::Time::deltaTime);
  std::erase_if(Lives, [](const LivePtr& live) { return live->LiveExpirationTimer == 0; });
}

void LiveTVManager::Generate() {
  if (!m_liveTVConfigs) return;
  const auto& templates = m_liveTVConfigs->LiveDataObjects;
  for (size_t i = 0; i < templates.size(); ++i) {
    if (!templates[i]) continue;
    LivePtr live = templates[i]->CreateLives(Lives, m_liveTVConfigs->MinLiveCount, m_liveTVConfigs->MaxLiveCount);
    if (!live) continue;
    live->IndexInCofigsLiveDataObjects = static_cast<int>(i);
    Lives.push_back(std::move(live));
  }
}

void LiveTVManager::CloseScreensForGuest() {
  const bool listShown = m_GameShowPanel && m_GameShowPanel->IsShown();
  const bool createShown = m_GameCreatePanel && m_GameCreatePanel->IsShown();
  if (!(listShown || createShown) || LoggedIn()) return;
  if (m_GameShowPanel) m_GameShowPanel->Hide();
  if (m_GameCreatePanel) m_GameCreatePanel->Hide();
  QuorKit::Utility::ToastNotification::Post("Can't connect to live server.....", true, 4);
}

// A game left through the hub while its live runs (the back key's "Close Game ?") takes the live
// with it: otherwise the next game opened would take the stale live for its own and end its
// match by leaving for the lobby. The player is on the way to the lobby already.
void LiveTVManager::EndLiveOfClosedGame() {
  if (!_isInGame) return;
  auto* gm = GameManager::Instance;
  if (!gm || gm->CurrentGame) return;
  _isInGame = false;
  _currentlyPopedLive = nullptr;
  if (auto* banner = engine::SceneManager::FindObjectOfType<UI::LiveBannerUI>(true)) banner->Hide();
  if (fastForwardRoutine_) {
    StopRoutine(fastForwardRoutine_);
    fastForwardRoutine_ = {};
  }
  EndFastForward();
}

void LiveTVManager::Show() {
  if (!m_GameShowPanel) return;
  if (LoggedIn())
    m_GameShowPanel->Show();
  else
    m_GameShowPanel->Hide();
}

void LiveTVManager::Hide() {
  if (m_GameShowPanel) m_GameShowPanel->Hide();
}

void LiveTVManager::PushLive(const LivePtr& live) {
  auto it = std::find(Lives.begin(), Lives.end(), live);
  if (!live || it == Lives.end()) return;
  QueueLives.push_back(live);
  Lives.erase(it);
}

void LiveTVManager::CreateNewLiveByPlayer(const LiveDataObject& data) {
  auto live = std::make_shared<::LiveTV::Lives>();
  live->GameName = data.GameName;
  live->PlayerCount = data.PlayerCount;
  live->ActiveViwersCount = engine::Random::Range(100, 500);
  LineUp lineUp = GenerateLineUp(data.PlayerCount);
  if (lineUp.names.size() > 1) lineUp.names[1] = BotName();

  auto* handler = UserProfileHandler::Instance;
  auto* profile = IdentityAndSocial::PlayerProfile::instance;
  const bool loggedIn = LoggedIn();
  TVProfile player;
  if (loggedIn && lineUp.avatarIndex == -1 && profile) {
    player.ProfilePic = profile->ProfilePicture;
  } else if (handler) {
    player.ProfilePic = At(handler->AvaterList, lineUp.avatarIndex == -1 ? 0 : lineUp.avatarIndex);
  }
  if (loggedIn && profile)
    player.ProfileName = profile->DisplayName;
  else if (handler)
    player.ProfileName = handler->GuestName();
  player.Score = engine::Random::Range(0, 10);
  live->Profiles.push_back(player);
  for (int seat = 1; seat < data.PlayerCount; ++seat) live->Profiles.push_back(BotSeat(lineUp, seat));

  live->IsCreatedByPlayer = true;
  live->LiveExpirationTimer = data.ExpirationTimeInMiliSec;
  QueueLives.push_back(std::move(live));
}

void LiveTVManager::ProcessLive(const std::string& gameName, std::function<void(LivePtr)> OnProcessDone) {
  LivePtr live;
  if (!QueueLives.empty()) {
    live = QueueLives.back();
    QueueLives.pop_back();
    // A live meant for another game is lost; this game starts an ordinary match.
    if (live->GameName != gameName) live = nullptr;
  }
  if (live) {
    _currentlyPopedLive = live;
    _isInGame = true;
    if (auto* banner = engine::SceneManager::FindObjectOfType<UI::LiveBannerUI>(true)) {
      banner->Show();
      banner->viewerCount = live->ActiveViwersCount;
    }
    if (!live->IsCreatedByPlayer) StartFastForward();
  }
  if (OnProcessDone) OnProcessDone(live);
}

void LiveTVManager::ProcessLiveFinished() {
  if (!_isInGame) return;
  const bool watched = _currentlyPopedLive && !_currentlyPopedLive->IsCreatedByPlayer;
  _isInGame = false;
  _currentlyPopedLive = nullptr;
  if (auto* banner = engine::SceneManager::FindObjectOfType<UI::LiveBannerUI>(true)) banner->Hide();
  if (!watched) return;
  if (auto* gm = GameManager::Instance) gm->GoToLobby(gm->MainLobby());
  Show();
}

// The switches are turned off in memory only: the settings file keeps the player's own values
// throughout, so a pause, quit or crash during the 2 s cannot store them off.
void LiveTVManager::StartFastForward() {
  if (m_LiveTimeAdvance) m_LiveTimeAdvance->SetActive(true);
  auto& settings = GlobalSettings::instance().globalSettingsData;
  // A live taken while one still fast-forwards keeps what the first remembered.
  if (!fastForwarding_) {
    rememberedTimeScale_ = engine::Time::timeScale;
    rememberedFixedSteps_ = engine::Time::maximumFixedSteps;
    rememberedMusic_ = settings.MusicOn;
    rememberedSfx_ = settings.SFXOn;
    rememberedVibration_ = settings.VibrationOn;
  }
  fastForwarding_ = true;
  settings.MusicOn = false;
  settings.SFXOn = false;
  settings.VibrationOn = false;
  engine::Time::timeScale = kFastForwardScale;
  // The physics keeps up with the game time, so the match really is 200 s further on: a frame
  // of 100 times its length takes as many fixed steps as that needs.
  const int steps = static_cast<int>(std::ceil(engine::Time::maximumDeltaTime * kFastForwardScale / engine::Time::fixedDeltaTime));
  engine::Time::maximumFixedSteps = std::max(rememberedFixedSteps_, steps);
  if (fastForwardRoutine_) StopRoutine(fastForwardRoutine_);
  fastForwardRoutine_ = StartRoutine(FastForward());
}

engine::Routine LiveTVManager::FastForward() {
  co_await engine::Seconds(kFastForwardGameSeconds);
  fastForwardRoutine_ = {};
  EndFastForward();
}

void LiveTVManager::EndFastForward() {
  if (!fastForwarding_) return;
  fastForwarding_ = false;
  RestoreSpeed();
  if (m_LiveTimeAdvance) m_LiveTimeAdvance->SetActive(false);
  auto& gs = GlobalSettings::instance();
  // A switch the player changed meanwhile goes back to the value remembered.
  gs.globalSettingsData.MusicOn = rememberedMusic_;
  gs.globalSettingsData.SFXOn = rememberedSfx_;
  gs.globalSettingsData.VibrationOn = rememberedVibration_;
  gs.saveGlobalSettings();
}

void LiveTVManager::RestoreSpeed() {
  engine::Time::timeScale = rememberedTimeScale_;
  engine::Time::maximumFixedSteps = rememberedFixedSteps_;
}

// Stores the player's own switches while leaving the muted ones in play.
void LiveTVManager::StoreOwnSwitches() {
  auto& gs = GlobalSettings::instance();
  const GlobalSettingsData playing = gs.globalSettingsData;
  gs.globalSettingsData = {rememberedMusic_, rememberedSfx_, rememberedVibration_};
  gs.saveGlobalSettings();
  gs.globalSettingsData = playing;
}

void LiveTVManager::OnApplicationPause(bool paused) {
  if (paused && fastForwarding_) StoreOwnSwitches();
}

void LiveTVManager::OnApplicationQuit() {
  if (fastForwarding_) StoreOwnSwitches();
}

}  // namespace LiveTV
