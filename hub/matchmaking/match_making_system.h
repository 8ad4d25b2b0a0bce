#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "hub/game_management/game_manager.h"

namespace QuorKit::UI {

using Picture = std::shared_ptr<engine::Sprite>;
using ProfileOverride = std::pair<Picture, std::string>;

// The hook through which the identity subsystem puts the social profile picture on the
// player's seat of the reveal: it receives the images of slots 0 and 3.
class NewMatchmakingUserIconFixer : public engine::Component {
 public:
  virtual void FixProfileIcon(int playerCount, engine::UIImage* _player0, engine::UIImage* _player3) = 0;
};

// The animated reveal of the opponents: seats that search, then are found one after another.
class NewMatchMakigSystem : public engine::Component {
 public:
  static inline NewMatchMakigSystem* Instance = nullptr;

  engine::Ref<engine::Text> m_BetText;
  std::vector<engine::Ref<engine::UIImage>> m_ProfileImages;
  std::vector<engine::Ref<engine::GameObject>> m_ProfileObjects;
  std::vector<engine::Ref<engine::GameObject>> m_ProfileObjectsSearching;
  std::vector<engine::Ref<engine::GameObject>> m_ProfileObjectsParticles;
  std::vector<engine::Ref<engine::GameObject>> m_InitialActives;
  engine::Ref<engine::GameObject> m_ElementParennt;
  std::vector<engine::Ref<engine::Text>> m_Names;
  engine::Ref<engine::UIImage> m_Arena;

  std::vector<Picture> AllSprites;
  std::vector<std::string> AllNames;
  int PlayerCounnt = 4;
  std::function<void()> OnDone;
  bool EngageForIdle = false;

  engine::Ref<engine::CanvasGroup> m_Group;
  engine::Ref<engine::Animator> m_Animator;
  // Shown on a seat whose line-up has no picture (the avatar pool ran out).
  Picture m_FallbackAvatar;

  // Shows twice the value as the pot.
  void SetBet(int value);
  void UpdateProfile(Picture RoomIcon, int playerCount, Picture sprite_0, Picture sprite_1, Picture sprite_2,
                     Picture sprite_3, const std::string& name_0, const std::string& name_1,
                     const std::string& name_2, const std::string& name_3, std::function<void()> OnComplete);
  int PlayerCounter() const { return PlayerCounnt; }

  // Animation events and the delayed call the idle one schedules.
  void MatchmmakigIdle();
  void PlayFound();
  void Ureaveled();
  void SuncPlayerCount() {}

  // The slot that shows `seat` for this seat count, or -1.
  static int SlotOfSeat(int playerCount, int seat);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void MatchFound();
};

// The front the games call before a coin match: checks the balance against the stake, offers a
// rewarded-advert refill when it is short, runs the reveal, takes the fee and hands back.
class MatchMakingSystem : public engine::Component {
 public:
  static inline MatchMakingSystem* Instance = nullptr;

  std::vector<engine::Ref<engine::GameObject>> m_PlayersProfile;
  std::vector<engine::Ref<engine::UIImage>> m_PlayersProfileImage;
  std::vector<engine::Ref<engine::UIImage>> m_PlayersPhotoFrame;
  std::vector<engine::Ref<engine::Text>> m_PlayersNameText;
  engine::Ref<engine::CanvasGroup> m_WatchAdsPanel;
  engine::Ref<engine::CanvasGroup> m_GameStartWindow;
  engine::Ref<engine::UIImage> m_BackgroundImageForMatchmaking;
  engine::Ref<engine::UIImage> m_BackgroundImageForAdsPopUp;
  engine::Ref<engine::Text> m_MatchCostText;
  engine::Ref<engine::Text> m_RefillMsg;
  std::function<void()> _cachedCallBack;
  bool isBackButtonLock = true;

  // Seats of the next match; every game sets it before ProfileInit or StartGame.
  static inline int PlayerCount = 0;
  // Opens the spin wheel; set by the code that owns it. OnLoadLobby calls it on IN_LOBBY.
  static inline std::function<void()> OpenSpinWheel;

  Picture RoomArenaIcon;
  std::function<void()> onCloseObservers;
  std::vector<ProfileOverride> profileOverride;

  // The toast shown when the refill is asked for and no rewarded advert is ready.
  static inline const std::string kNoAdvertText = "No video available right now, please try again later";

  void ProfileInit();
  void StartGame(std::function<void()> callback, Picture ArenaIcon, std::function<void()> OnClose,
                 std::vector<ProfileOverride> profileOverrides);
  void CoinAddWhenGameWin();
  void YesButtonPressToWatchAds();
  void NoButtonPressToCloseWindow();
  void OnLoadLobby(GameManagementSystem::GameManager* sender, const GameManagementSystem::GameLifeCycleEventArgs& e);

  bool IsShown() const;
  bool IsOfferOpen() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OpenOffer();
  void SetOfferVisible(bool visible);
  void ApplyOverrides(const std::vector<ProfileOverride>& overrides);
  void StopWaitingForAdvert();
  void Hide();

  engine::HandlerId showFailedHandler_ = 0;
};

}  // namespace QuorKit::UI
