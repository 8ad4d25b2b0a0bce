#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "hub/game_management/game.h"

namespace LiveTV {

using Picture = std::shared_ptr<engine::Sprite>;

namespace UI {
class GameShowPanel;
class GameCreatePanel;
}  // namespace UI

// One seat of a simulated live.
struct TVProfile {
  Picture ProfilePic;
  std::string ProfileName = "Mr.Null";
  int Score = 0;
};

// A simulated live match. The list on offer, the hand-over stack and the current live share
// the same records.
struct Lives {
  std::string GameName;
  int ActiveViwersCount = 0;
  int PlayerCount = 2;
  std::vector<TVProfile> Profiles;
  float LiveExpirationTimer = 0;
  int IndexInCofigsLiveDataObjects = 0;
  bool IsCreatedByPlayer = false;
};
using LivePtr = std::shared_ptr<Lives>;

// The per-game template lives are made from.
class LiveDataObject {
 public:
  virtual ~LiveDataObject() = default;

  std::string GameName;
  int PlayerCount = 2;
  float ExpirationTimeInMiliSec = 60;  // seconds, despite the name
  // The game's button in the create panel; its last child is the selection mark.
  engine::Template<> CreateGameButton;
  Picture GameShowArt;
  std::shared_ptr<const QuorKit::GameManagementSystem::Game> game;

  // A new live, or none.
  virtual LivePtr CreateLives(const std::vector<LivePtr>& CurretlyActiveLives, int MinCounnt, int MaxCount) = 0;
};

class ExampleGameLiveTVObject : public LiveDataObject {
 public:
  LivePtr CreateLives(const std::vector<LivePtr>& CurretlyActiveLives, int MinCounnt, int MaxCount) override;
};

struct LiveTVConfigs {
  int MaxLiveCount = 20;
  int MinLiveCount = 10;
  std::vector<std::shared_ptr<LiveDataObject>> LiveDataObjects;
};

// Keeps the simulated lives, hands a picked or created live to the game that opens next, and
// fast-forwards a watched one so it looks already under way. One, in the persistent scene.
class LiveTVManager : public engine::Component {
 public:
  static inline LiveTVManager* Instance = nullptr;

  std::shared_ptr<LiveTVConfigs> m_liveTVConfigs;
  engine::Ref<UI::GameShowPanel> m_GameShowPanel;
  engine::Ref<UI::GameCreatePanel> m_GameCreatePanel;
  engine::Ref<engine::GameObject> m_LiveTimeAdvance;

  std::vector<LivePtr> Lives;
  std::vector<LivePtr> QueueLives;  // a stack: the back is the top

  const std::vector<LivePtr>& ActiveLives() const { return Lives; }
  const LiveTVConfigs* LiveTVConfig() const { return m_liveTVConfigs.get(); }
  bool IsInGame() const { return _isInGame; }
  LivePtr CurrentLive() const { return _isInGame ? _currentlyPopedLive : nullptr; }

  // Called by a game ("ludo", "carrom") when its first screen starts; the callback gets the
  // live to play, or none, before this returns.
  void ProcessLive(const std::string& gameName, std::function<void(LivePtr)> OnProcessDone);
  // Called by a game when a live match ends or the viewer leaves it.
  void ProcessLiveFinished();
  // Shows the list of lives to a logged-in player, hides it otherwise.
  void Show();
  void Hide();
  void PushLive(const LivePtr& live);
  void CreateNewLiveByPlayer(const LiveDataObject& data);

  // True while a watched live runs at the fast-forward speed.
  bool IsFastForwarding() const { return fastForwarding_; }

  static constexpr float kFastForwardScale = 100;
  static constexpr float kFastForwardGameSeconds = 200;

  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void Expire();
  void Generate();
  void CloseScreensForGuest();
  void EndLiveOfClosedGame();
  void StartFastForward();
  engine::Routine FastForward();
  void EndFastForward();
  void RestoreSpeed();
  void StoreOwnSwitches();

  bool _isInGame = false;
  LivePtr _currentlyPopedLive;
  bool fastForwarding_ = false;
  float rememberedTimeScale_ = 1;
  int rememberedFixedSteps_ = 8;
  bool rememberedMusic_ = false;
  bool rememberedSfx_ = false;
  bool rememberedVibration_ = false;
  engine::RoutineHandle fastForwardRoutine_{};
};

// The built-in configuration: one template per game that has lives ("ludo", "carrom") and is in
// the catalogue, each opening that catalogue game.
std::shared_ptr<LiveTVConfigs> DefaultLiveTVConfigs(
    const std::vector<std::shared_ptr<const QuorKit::GameManagementSystem::Game>>* games);

// Builds the manager, the list of lives, the create panel and the fast-forward overlay in the
// persistent scene.
void BuildLiveTVParts();

}  // namespace LiveTV
