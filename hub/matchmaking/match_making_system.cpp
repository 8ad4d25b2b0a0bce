/*
 * Takes the player from a chosen coin match to its start: it fills the seats, compares the balance
 * with the entry fee, and then plays the reveal or offers an advert for coins. StartGame is the
 * centre. It hands the reveal a closure, kept there as OnDone and run when the last animation
 * ends, and that closure takes the fee and calls the game back. When coins are short, the
 * arguments stay in members so that the advert's reward can run StartGame again. CurrrentBet and
 * PlayerCount must be set before StartGame.
 */
#include "hub/matchmaking/match_making_system.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/single_instance.h"
#include "engine/input/input.h"
#include "hub/ads/ad_manager.h"
#include "hub/coins/coin_database.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/toast/toast_notification.h"

namespace QuorKit::UI {

using namespace engine;
using AdsSystem::AdManager;

namespace {

template <typename T>
T* At(const std::vector<Ref<T>>& list, int index) {
  return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}

void SetActive(const Ref<GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void HideBanner() {
  if (AdManager::Instance) AdManager::Instance->HideBannerAd();
}

}  // namespace

// ---- NewMatchMakigSystem ----

void NewMatchMakigSystem::Awake() {
  Instance = this;
  // MatchmmakigIdle schedules this call by name, so the string must be the same in both places.
  RegisterInvokable("PlayFound", [this] { PlayFound(); });
}

void NewMatchMakigSystem::Start() {
  if (m_Group) m_Group->SetAlpha(0);
  gameObject().SetActive(false);
}

void NewMatchMakigSystem::OnDestroy() {
  // Another reveal may have taken the pointer in its own Awake; destroying the older one must not
  // clear it.
  if (Instance == this) Instance = nullptr;
}

void NewMatchMakigSystem::SetBet(int value) {
  // Widened before doubling, so a stake above half the int range does not overflow; a stake of 250
  // shows 500.
  if (m_BetText) m_BetText->SetText(std::to_string(2 * static_cast<long long>(value)));
}

// Slots are places on the screen: 0 left, 1 right, 2 top, 3 bottom. With three players seat 0 goes
// to the bottom and seats 1 and 2 to the left and right, so slot 2 stays empty; with two, seats 0
// and 1 keep slots 0 and 1. UpdateProfile hides the slots that get no seat, so the two must change
// together.
int NewMatchMakigSystem::SlotOfSeat(int playerCount, int seat) {
  if (seat < 0 || seat > 3) return -1;
  switch (playerCount) {
    case 4:
      return seat;
    case 3: {
      static constexpr int kSlots[] = {3, 0, 1, -1};
      return kSlots[seat];
    }
    case 2:
      return seat < 2 ? seat : -1;
    default:
      return seat;
  }
}

void NewMatchMakigSystem::UpdateProfile(Picture RoomIcon, int playerCount, Picture sprite_0, Picture sprite_1,
                                        Picture sprite_2, Picture sprite_3, const std::string& name_0,
                                        const std::string& name_1, const std::string& name_2,
                                        const std::string& name_3, std::function<void()> OnComplete) {
  if (RoomIcon && m_Arena) m_Arena->SetSprite(RoomIcon);
  PlayerCounnt = playerCount;
  if (m_Group) m_Group->SetAlpha(1);

  // Everything goes on first, since an earlier match with fewer seats may have left objects off;
  // the cases below then switch off what this count does not use.
  for (int k = 0; k < 4; ++k) {
    SetActive(k < static_cast<int>(m_ProfileObjects.size()) ? m_ProfileObjects[k] : nullptr, true);
    SetActive(k < static_cast<int>(m_ProfileObjectsSearching.size()) ? m_ProfileObjectsSearching[k] : nullptr, true);
    SetActive(k < static_cast<int>(m_ProfileObjectsParticles.size()) ? m_ProfileObjectsParticles[k] : nullptr, true);
  }
  for (auto& go : m_InitialActives) SetActive(go, true);
  auto hideSlot = [this](int slot) {
    if (slot < static_cast<int>(m_ProfileObjects.size())) SetActive(m_ProfileObjects[slot], false);
    if (slot < static_cast<int>(m_ProfileObjectsParticles.size())) SetActive(m_ProfileObjectsParticles[slot], false);
  };
  auto hidePlaceholder = [this](int slot) {
    if (slot < static_cast<int>(m_ProfileObjectsSearching.size())) SetActive(m_ProfileObjectsSearching[slot], false);
  };
  // The player needs no searching placeholder. Seat 0 sits in slot 0 with two or four players and
  // in slot 3 with three, which is why the placeholder to hide differs.
  if (playerCount == 4) {
    hidePlaceholder(0);
  } else if (playerCount == 3) {
    hideSlot(2);
    hidePlaceholder(3);
  } else if (playerCount == 2) {
    hideSlot(2);
    hideSlot(3);
    hidePlaceholder(0);
  }

  AllSprites = {std::move(sprite_0), std::move(sprite_1), std::move(sprite_2), std::move(sprite_3)};
  AllNames = {name_0, name_1, name_2, name_3};
  MatchFound();

  // Set before the animator check, because Ureaveled on that path runs OnDone before this method
  // returns.
  OnDone = std::move(OnComplete);
  gameObject().SetActive(true);
  SetActive(m_ElementParennt, true);
  if (!m_Animator) {
    // Without its animation the reveal would never end; finish at once rather than hang.
    Log::Error("NewMatchMakigSystem: the reveal has no animator");
    Ureaveled();
    return;
  }
  m_Animator->Play("MatchMakingReveal", 0);
}

void NewMatchMakigSystem::MatchFound() {
  for (int seat = 0; seat < 4; ++seat) {
    const int slot = SlotOfSeat(PlayerCounnt, seat);
    if (slot < 0) continue;
    if (auto* image = At(m_ProfileImages, slot)) {
      Picture picture = AllSprites[seat];
      if (!picture) {
        Log::Warning("NewMatchMakigSystem: seat " + std::to_string(seat) + " has no picture; the fallback is shown");
        picture = m_FallbackAvatar;
      }
      image->SetSprite(picture);
    }
    if (auto* name = At(m_Names, slot)) name->SetText(AllNames[seat]);
  }
  if (auto* fixer = gameObject().GetComponent<NewMatchmakingUserIconFixer>())
    fixer->FixProfileIcon(PlayerCounnt, At(m_ProfileImages, 0), At(m_ProfileImages, 3));
}

void NewMatchMakigSystem::MatchmmakigIdle() {
  // One pending call at a time; Ureaveled clears the flag for the next match.
  if (EngageForIdle) return;
  EngageForIdle = true;
  // The upper bound is exclusive, so the wait is 2 or 3 seconds.
  Invoke("PlayFound", static_cast<float>(Random::Range(2, 4)));
}

void NewMatchMakigSystem::PlayFound() {
  if (m_Animator) m_Animator->SetTrigger("Found");
}

void NewMatchMakigSystem::Ureaveled() {
  SetActive(m_ElementParennt, false);
  EngageForIdle = false;
  // Emptied before the call, so that a callback which starts another match can set a new OnDone
  // without losing it here.
  auto done = std::move(OnDone);
  OnDone = nullptr;
  if (done) done();
}

// ---- MatchMakingSystem ----

void MatchMakingSystem::Awake() { KeepFirstInstance(Instance, *this); }

void MatchMakingSystem::Start() {
  PlayerCount = 0;
  gameObject().SetActive(false);
}

void MatchMakingSystem::OnDestroy() {
  StopWaitingForAdvert();
  ReleaseInstance(Instance, *this);
}

void MatchMakingSystem::Update() {
  if (Input::GetKey(Key::Escape)) isBackButtonLock = false;
}

bool MatchMakingSystem::IsShown() const { return gameObject().activeSelf(); }

bool MatchMakingSystem::IsOfferOpen() const {
  // The panel's object stays active while the offer is merely faded out, so the alpha must be
  // tested as well.
  return IsShown() && m_WatchAdsPanel && m_WatchAdsPanel->gameObject().activeSelf() && m_WatchAdsPanel->alpha > 0;
}

void MatchMakingSystem::ProfileInit() {
  auto* profiles = UserProfileHandler::Instance;
  if (!profiles) {
    Log::Error("MatchMakingSystem: no UserProfileHandler; the seats keep their pictures");
    return;
  }
  profiles->ProfileCreate(PlayerCount);
  for (int k = 0; k < 4; ++k) {
    if (auto* image = At(m_PlayersProfileImage, k))
      image->SetSprite(k < static_cast<int>(profiles->PlayersSprite.size()) ? profiles->PlayersSprite[k] : nullptr);
    if (auto* name = At(m_PlayersNameText, k))
      name->SetText(k < static_cast<int>(profiles->PlayersName.size()) ? profiles->PlayersName[k] : "");
  }
}

void MatchMakingSystem::ApplyOverrides(const std::vector<ProfileOverride>& overrides) {
  if (overrides.size() > 4)
    Log::Error("MatchMakingSystem: " + std::to_string(overrides.size()) +
               " line-up overrides given, the screen has 4 seats; the rest are ignored");
  auto* profiles = UserProfileHandler::Instance;
  if (profiles) {
    // StartGame reads the reveal's line-up from these lists, so overrides must go there as well as
    // onto the screen. Resizing keeps existing entries: with two overrides, seats 2 and 3 hold
    // whatever the lists had.
    profiles->PlayersSprite.resize(4);
    profiles->PlayersName.resize(4);
  }
  const int n = std::min<int>(static_cast<int>(overrides.size()), 4);
  for (int k = 0; k < n; ++k) {
    const auto& [picture, name] = overrides[k];
    if (auto* image = At(m_PlayersProfileImage, k)) image->SetSprite(picture);
    if (auto* text = At(m_PlayersNameText, k)) text->SetText(name);
    if (profiles) {
      profiles->PlayersSprite[k] = picture;
      profiles->PlayersName[k] = name;
    }
  }
}

void MatchMakingSystem::StartGame(std::function<void()> callback, Picture ArenaIcon, std::function<void()> OnClose,
                                  std::vector<ProfileOverride> profileOverrides) {
  RoomArenaIcon = std::move(ArenaIcon);
  onCloseObservers = std::move(OnClose);
  profileOverride = std::move(profileOverrides);

  if (m_WatchAdsPanel) m_WatchAdsPanel->gameObject().SetActive(true);
  SetOfferVisible(false);

  if (!profileOverride.empty()) ApplyOverrides(profileOverride);
  else ProfileInit();

  gameObject().SetActive(true);
  for (int k = 0; k < static_cast<int>(m_PlayersProfile.size()); ++k) SetActive(m_PlayersProfile[k], PlayerCount > k);
  HideBanner();

  const std::shared_ptr<GameMode> stake = CoinSystemHandler::CurrrentBet;
  if (!stake) {
    // A match without a stake cannot be paid for; hand the game back as if the player declined.
    Log::Error("MatchMakingSystem: StartGame needs CoinSystemHandler::CurrrentBet to be set");
    NoButtonPressToCloseWindow();
    return;
  }
  // Captured by value below, so the fee taken after the reveal equals the one checked here, even
  // if CurrrentBet changes meanwhile.
  const int bet = stake->EntryFee;
  // A balance equal to the fee is enough: 100 coins pay a fee of 100, while 99 open the offer.
  if (CoinSystemHandler::CurrentCoin() < bet) {
    _cachedCallBack = std::move(callback);
    OpenOffer();
    return;
  }

  Ref<MatchMakingSystem> self(this);
  // Runs at the end of the reveal. The fee goes first, then both screens are hidden, and the
  // game's callback comes last, so the game starts with matchmaking out of the way.
  auto finish = [self, bet, callback = std::move(callback)] {
    CoinSystemHandler::ChangeCoin(-bet);
    if (NewMatchMakigSystem::Instance) NewMatchMakigSystem::Instance->gameObject().SetActive(false);
    if (self) self->Hide();
    if (callback) callback();
  };
  auto* reveal = NewMatchMakigSystem::Instance;
  if (!reveal) {
    Log::Error("MatchMakingSystem: no reveal in the scene; the fee is taken at once");
    finish();
    return;
  }
  auto* profiles = UserProfileHandler::Instance;
  std::vector<Picture> pictures(4);
  std::vector<std::string> names(4);
  if (profiles) {
    for (int k = 0; k < 4; ++k) {
      if (k < static_cast<int>(profiles->PlayersSprite.size())) pictures[k] = profiles->PlayersSprite[k];
      if (k < static_cast<int>(profiles->PlayersName.size())) names[k] = profiles->PlayersName[k];
    }
  }
  reveal->SetBet(bet);
  // Without an animator this runs finish before it returns, so nothing that relies on the match
  // still waiting may follow it.
  reveal->UpdateProfile(RoomArenaIcon, PlayerCount, pictures[0], pictures[1], pictures[2], pictures[3], names[0],
                        names[1], names[2], names[3], std::move(finish));
}

void MatchMakingSystem::Hide() {
  StopWaitingForAdvert();
  gameObject().SetActive(false);
}

void MatchMakingSystem::SetOfferVisible(bool visible) {
  if (m_WatchAdsPanel) {
    m_WatchAdsPanel->SetAlpha(visible ? 1.0f : 0.0f);
    // A transparent offer must not take the taps meant for the screen beneath.
    m_WatchAdsPanel->SetBlocksRaycasts(visible);
    m_WatchAdsPanel->SetInteractable(visible);
  }
  if (m_BackgroundImageForAdsPopUp) m_BackgroundImageForAdsPopUp->raycastTarget = visible;
  if (m_BackgroundImageForMatchmaking) m_BackgroundImageForMatchmaking->raycastTarget = !visible;
}

void MatchMakingSystem::OpenOffer() {
  SetOfferVisible(true);
  if (m_RefillMsg)
    m_RefillMsg->SetText("Not enough coins, watch ads to get more " +
                         std::to_string(CoinDatabase::Instance().GetData("rewardAdBonus")) + " coins?");
}

void MatchMakingSystem::YesButtonPressToWatchAds() {
  auto* ads = AdManager::Instance;
  // With no advert ready the offer stays up and says so, so the player is never left on an
  // invisible offer; asking also starts fetching one for the next try.
  if (!ads || !ads->LoadRewardedAd()) {
    Utility::ToastNotification::Post(kNoAdvertText, true, 2.5f);
    return;
  }
  SetOfferVisible(false);
  Ref<MatchMakingSystem> self(this);
  // Drops a subscription left from an earlier attempt; storing a new id over it would leave the
  // old handler attached.
  StopWaitingForAdvert();
  // An advert that fails to show runs neither callback; bring the offer back instead.
  showFailedHandler_ = ads->OnRewardedAdFailedToShow.Subscribe([self](FullScreenAd*, const AdsSystem::AdErrorEventArgs&) {
    if (!self) return;
    self->StopWaitingForAdvert();
    // The screen may have been closed in the meantime; a late failure must not reopen the offer.
    if (!self->IsShown()) return;
    self->OpenOffer();
    Utility::ToastNotification::Post(kNoAdvertText, true, 2.5f);
  });
  ads->ShowRewardedAd(
      [self] {
        if (!self) return;
        self->StopWaitingForAdvert();
        // The coins are added first because StartGame checks the balance again. With 100 coins, a
        // fee of 500 and a bonus of 200, the resulting 300 are still short and the offer returns.
        CoinSystemHandler::ChangeCoin(CoinDatabase::Instance().GetData("rewardAdBonus"));
        // StartGame takes its parameters by value, so these are copies and it may overwrite the
        // same members.
        self->StartGame(self->_cachedCallBack, self->RoomArenaIcon, self->onCloseObservers, self->profileOverride);
      },
      [self] {
        if (self) self->NoButtonPressToCloseWindow();
      });
}

void MatchMakingSystem::NoButtonPressToCloseWindow() {
  Hide();
  SetOfferVisible(false);
  if (m_WatchAdsPanel) m_WatchAdsPanel->gameObject().SetActive(false);
  // Taken out before the call, so an observer that calls StartGame keeps the new observer set
  // there.
  auto closed = std::move(onCloseObservers);
  onCloseObservers = nullptr;
  if (closed) closed();
}

// Zero stands for no subscription, so a repeated call does nothing.
void MatchMakingSystem::StopWaitingForAdvert() {
  if (showFailedHandler_ && AdManager::Instance) AdManager::Instance->OnRewardedAdFailedToShow.Unsubscribe(showFailedHandler_);
  showFailedHandler_ = 0;
}

// Reads the stake at the time of the win, so CurrrentBet must still be that of the match just
// played; without one nothing is paid.
void MatchMakingSystem::CoinAddWhenGameWin() {
  if (CoinSystemHandler::CurrrentBet) CoinSystemHandler::ChangeCoin(CoinSystemHandler::CurrrentBet->WinAmount);
}

void MatchMakingSystem::OnLoadLobby(GameManagementSystem::GameManager*,
                                    const GameManagementSystem::GameLifeCycleEventArgs& e) {
  if (e.StateChangeCommand == GameManagementSystem::StateChangeCommand::IN_LOBBY && OpenSpinWheel) OpenSpinWheel();
}

}  // namespace QuorKit::UI
