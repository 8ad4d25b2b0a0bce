/*
 * Shows the board game's money transfers, notices, rent tag, sound cues and decision panels.
 * Display methods that take a Next callback run it or pass it on when their animation reaches its
 * end or closing stage, so the caller can chain the following step. Player choices go the other
 * way, from the button methods to the current Match. Coins come from a pool of slots that
 * MoneyTransaction claims and FinishTransfer gives back, while panels share ShowPanel and
 * HidePanel. Awake must run before any transfer, because it sizes the pool's arrays and registers
 * the delayed bank animation.
 */
#include "SubGames/property_trading/animation_manager.h"

#include <string>

#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/settings/global_settings.h"

namespace PropertyTrading {

using engine::Vector3;

namespace {

// The four coins of a transfer keep these offsets from its start and end points.
const Vector3 kCoinOffsets[4] = {{-19, -1, 0}, {-19, 11, 0}, {-19, 23, 0}, {19, -23, 0}};

Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

bool MusicOn() { return GlobalSettings::instance().globalSettingsData.MusicOn; }

// An empty callback is allowed throughout and simply means that nothing follows.
void Run(const Next& next) {
  if (next) next();
}

void Usable(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->SetInteractable(on);
}

void Shown(const engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

void Shown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

void SetText(const engine::Ref<engine::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

}  // namespace

void AnimationManager::Awake() {
  GameData::GetInstance().animationManager = this;
  RegisterInvokable(bankInvoke_, [this] { AnimateBank(); });
  // Coins of all slots lie in one flat array: coin i of slot s is at s * coins per slot + i, so
  // with four coins per slot, coin 1 of slot 2 is entry 9. The coins per slot must not exceed the
  // four entries of kCoinOffsets. Entries start null and are filled by CreateSlot when a slot is
  // first used.
  const int coins = kSlots * _numberOfElementInAMoneyTransactionAnimation;
  _moneyObjects.assign(coins, nullptr);
  _moneyTransforms.assign(coins, nullptr);
  _moneyCanvasGroups.assign(coins, nullptr);
  _moneyAmountObject.assign(kSlots, nullptr);
  _moneyAmountTransform.assign(kSlots, nullptr);
  _moneyAmountText.assign(kSlots, nullptr);
}

void AnimationManager::OnDestroy() {
  noticeSeq_.Kill();
  noticeLite_.Kill();
  noticeLiteMove_.Kill();
}

// ---- Coins

engine::Vector3 AnimationManager::PointOf(PaymentMakerType kind, int index) const {
  // An index outside the known places or the three seats, or a missing controller, gives the zero
  // vector instead of reading past an array. The bank has a single point and ignores the index.
  auto* gc = GameController::Instance;
  const GameData& data = GameData::GetInstance();
  switch (kind) {
    case PaymentMakerType::BANK: return gc ? gc->BankPositionForAnimation : Vector3::zero();
    case PaymentMakerType::PLACE:
      return index >= 0 && index < static_cast<int>(data.PlacePositions.size()) ? data.PlacePositions[index] : Vector3::zero();
    default: return gc && index >= 0 && index < 3 ? gc->PlayerMoneyPositions[index] : Vector3::zero();
  }
}

// The slot's first coin stands for the whole slot. It is activated when a transfer starts and
// deactivated after the closing fade, so a slot still counts as busy while its coins fade out.
bool AnimationManager::IsTransferSlotBusy(int slot) const {
  const auto& coin = _moneyObjects[slot * _numberOfElementInAMoneyTransactionAnimation];
  return coin && coin->activeSelf();
}

// Searches upwards from the requested slot and does not wrap round. Asking for 1 while slot 1 is
// busy and slot 2 is free gives 2, even if slot 0 is free as well. A negative id starts at 0, and
// -1 comes back when no slot from the start onwards is free.
int AnimationManager::FindSlot(int animationId) {
  int slot = animationId < 0 ? 0 : animationId;
  while (slot < kSlots && IsTransferSlotBusy(slot)) {
    ++slot;
    if (slot < kSlots) engine::Log::Info("money transaction animation id is " + std::to_string(slot));
  }
  if (slot >= kSlots) {
    engine::Log::Warning("money objects for transaction animation is full");
    return -1;
  }
  return slot;
}

void AnimationManager::CreateSlot(int slot) {
  for (int i = 0; i < _numberOfElementInAMoneyTransactionAnimation; ++i) {
    const int c = slot * _numberOfElementInAMoneyTransactionAnimation + i;
    if (!m_CoinPrefab) continue;
    auto& coin = m_CoinPrefab.Instantiate(&transform());
    _moneyObjects[c] = &coin;
    _moneyTransforms[c] = &coin.transform();
    _moneyCanvasGroups[c] = coin.GetComponent<engine::CanvasGroup>();
    // New objects stay inactive so that the slot reads as free until MoneyTransaction switches its
    // coins on.
    coin.SetActive(false);
  }
  if (m_AmountLabelPrefab && m_MoneyTransactionPanelTransform) {
    auto& label = m_AmountLabelPrefab.Instantiate(m_MoneyTransactionPanelTransform.get());
    _moneyAmountObject[slot] = &label;
    _moneyAmountTransform[slot] = &label.transform();
    _moneyAmountText[slot] = label.GetComponent<engine::Text>();
    label.SetActive(false);
  }
}

void AnimationManager::MoneyTransaction(PaymentMakerType sendFrom, PaymentMakerType sendTo, int startPositionIndex,
                                        int endPositionIndex, int transactionAmount, Next callback, int animationId) {
  // The bank begins to pulse after 0.4 s, the moment the first coin sets off.
  if (sendFrom == PaymentMakerType::BANK || sendTo == PaymentMakerType::BANK) Invoke(bankInvoke_, 0.4f);
  // One audio source per coin, created at the first transfer and shared by later ones. Coins leave
  // 0.125 s apart, so separate sources let their sounds overlap instead of cutting each other
  // short.
  if (_music_MoneyTransaction.empty()) {
    for (int i = 0; i < _numberOfElementInAMoneyTransactionAnimation; ++i) {
      auto& source = gameObject().AddComponent<engine::AudioSource>();
      GameController::InitializeMusic(source, m_MusicClip_MoneyTransaction);
      _music_MoneyTransaction.push_back(&source);
    }
  }
  engine::Ref<AnimationManager> self(this);
  // The transfer's details are captured by value because this runs long after the method has
  // returned. The reference to the manager is tested first, so nothing happens if it has been
  // destroyed meanwhile.
  auto finish = [self, sendFrom, sendTo, startPositionIndex, endPositionIndex, callback](int slot) {
    if (self) self->FinishTransfer(slot, sendFrom, sendTo, startPositionIndex, endPositionIndex, callback);
  };
  const int slot = FindSlot(animationId);
  // These times match the last coin's sequence below when there are four coins. It waits 0.4 + 3 *
  // 0.125 = 0.775 s and flies for 0.5 s, reaching 1.275 s; the closing pause of 0.5 s or 1.6 s
  // then gives 1.775 s or 2.875 s. Changing a delay in that sequence means changing these as well.
  const float finishAt = transactionAmount < 0 ? 1.775f : 2.875f;
  if (slot < 0) {
    // Every slot busy: no coins, but the same finish at the same time.
    engine::Tween::DelayedCall(finishAt, [finish] { finish(-1); }).SetTarget(*this);
    return;
  }
  if (!_moneyObjects[slot * _numberOfElementInAMoneyTransactionAnimation]) CreateSlot(slot);
  const Vector3 start = PointOf(sendFrom, startPositionIndex);
  const Vector3 end = PointOf(sendTo, endPositionIndex);
  for (int i = 0; i < _numberOfElementInAMoneyTransactionAnimation; ++i) {
    const int c = slot * _numberOfElementInAMoneyTransactionAnimation + i;
    if (!_moneyObjects[c]) continue;
    auto& coin = *_moneyObjects[c];
    engine::Tween::KillTarget(*_moneyTransforms[c]);
    coin.SetActive(true);
    if (auto* group = _moneyCanvasGroups[c].get()) {
      group->SetAlpha(0);
      engine::tween::Fade(*group, 1, fadingDuration);
    }
    _moneyTransforms[c]->SetLocalPosition(start + kCoinOffsets[i]);
    auto seq = engine::Sequence::Create();
    seq.AppendInterval(0.4f + 0.125f * static_cast<float>(i));
    // The music setting is read when the coin leaves, so switching it off during a transfer
    // silences the remaining coins.
    seq.AppendCallback([self, i] {
      if (self && MusicOn() && i < static_cast<int>(self->_music_MoneyTransaction.size()) && self->_music_MoneyTransaction[i])
        self->_music_MoneyTransaction[i]->Play();
    });
    seq.Append(engine::tween::LocalMove(*_moneyTransforms[c], end + kCoinOffsets[i], 0.5f));
    // Only the last coin's sequence carries the ending, so a transfer finishes once, after all
    // coins have landed. A negative amount means that no amount label is shown, just a short
    // pause.
    if (i == _numberOfElementInAMoneyTransactionAnimation - 1) {
      if (transactionAmount < 0) {
        seq.AppendInterval(0.5f);
      } else {
        auto label = _moneyAmountObject[slot];
        auto labelText = _moneyAmountText[slot];
        auto labelTransform = _moneyAmountTransform[slot];
        // The label is prepared while still hidden. Its colour must be set back to opaque white
        // because the previous transfer's tint left it transparent.
        if (labelText) {
          labelText->SetText(Dollars(transactionAmount));
          labelText->SetColor(engine::Color::white());
        }
        if (labelTransform) labelTransform->SetLocalPosition(end + Vector3{0, 50, 0});
        seq.AppendCallback([label, labelText, labelTransform, end] {
          if (!label || !labelText || !labelTransform) return;
          label->SetActive(true);
          engine::tween::LocalMove(*labelTransform, end + Vector3{0, 100, 0}, 1.5f);
          engine::tween::Tint(*labelText, engine::Color::white().WithAlpha(0), 1.5f);
        });
        // Slightly longer than the label's 1.5 s rise and fade, so the label has vanished before
        // FinishTransfer deactivates it.
        seq.AppendInterval(1.6f);
      }
      seq.AppendCallback([finish, slot] { finish(slot); });
    }
    seq.SetTarget(*_moneyTransforms[c]);
  }
}

// Refreshes the displayed money of the seats involved and releases the slot. The callback is
// handed on by exactly one branch: with the payer if a player pays, otherwise with the receiver if
// a player receives, otherwise at the very end. Slot -1 stands for a transfer that had no coins,
// so only the visual clean-up is skipped.
void AnimationManager::FinishTransfer(int slot, PaymentMakerType sendFrom, PaymentMakerType sendTo, int startIndex,
                                      int endIndex, Next callback) {
  auto* players = GameData::GetInstance().playerController.get();
  Player* payer = sendFrom == PaymentMakerType::PLAYER && players ? players->Seat(startIndex) : nullptr;
  Player* receiver = sendTo == PaymentMakerType::PLAYER && players ? players->Seat(endIndex) : nullptr;
  if (sendFrom == PaymentMakerType::PLAYER) {
    if (payer) {
      payer->UpdatePlayerMoney(callback);
    } else {
      Run(callback);
    }
  }
  if (sendTo == PaymentMakerType::PLAYER) {
    // Between two players the payer has already been given the callback, so the receiver gets an
    // empty one; passing it twice would advance the caller twice.
    const Next once = sendFrom == PaymentMakerType::PLAYER ? Next() : callback;
    if (receiver) {
      receiver->UpdatePlayerMoney(once);
    } else {
      Run(once);
    }
  }
  if (slot >= 0) {
    for (int i = 0; i < _numberOfElementInAMoneyTransactionAnimation; ++i) {
      const int c = slot * _numberOfElementInAMoneyTransactionAnimation + i;
      auto coin = _moneyObjects[c];
      if (auto* group = _moneyCanvasGroups[c].get()) {
        // The coin is switched off only once its fade is over, which is also what frees the slot.
        // Without a canvas group there is nothing to fade and it goes at once.
        engine::tween::Fade(*group, 0, fadingDuration).OnComplete([coin] {
          if (coin) coin->SetActive(false);
        });
      } else if (coin) {
        coin->SetActive(false);
      }
    }
    if (_moneyAmountObject[slot]) _moneyAmountObject[slot]->SetActive(false);
  }
  if (sendFrom != PaymentMakerType::PLAYER && sendTo != PaymentMakerType::PLAYER) Run(callback);
}

// ---- Notices

void AnimationManager::Notice(const std::string& noticeDescription, float width, float height, float duration, Next callback) {
  if (!m_NoticeObj || !m_NoticeRT) return Run(callback);
  // A notice replaces the one on screen. The running sequence must be stopped first, or its
  // closing step would deactivate the panel that is being reopened here.
  noticeSeq_.Kill();
  engine::Tween::KillTarget(*m_NoticeRT);
  m_NoticeObj->SetActive(true);
  SetText(m_NoticeText, noticeDescription);
  m_NoticeRT->SetSizeDelta({width, height});
  m_NoticeRT->SetLocalPosition({0, 150, 0});
  m_NoticeRT->SetLocalScale({1, 0, 1});
  engine::Ref<AnimationManager> self(this);
  noticeSeq_ = engine::Sequence::Create();
  noticeSeq_.Append(engine::tween::ScaleY(*m_NoticeRT, 1, 0.5f));
  // The duration counts from the moment the panel is fully open, so the 0.5 s opening comes on top
  // of it.
  noticeSeq_.AppendCallback([self, duration, callback] {
    if (!self) return;
    self->noticeDone_ = callback;
    self->NoticePulse(engine::Time::time + duration, 1);
  });
  noticeSeq_.SetTarget(*m_NoticeRT);
}

void AnimationManager::NoticePulse(float deadline, int direction) {
  auto& rt = *m_NoticeRT;
  engine::Ref<AnimationManager> self(this);
  // Each pulse lasts 0.5 s and the deadline is only checked between pulses, so closing starts at
  // the first pulse end that reaches it: a duration of 1.2 s gives three pulses, about 1.5 s. The
  // small tolerance keeps rounding from adding a pulse when the duration is a multiple of 0.5.
  if (engine::Time::time < deadline - 1e-3f) {
    const float d = static_cast<float>(direction);
    noticeSeq_ = engine::Sequence::Create();
    // The move is relative and the scale absolute. From y 150 the first pulse goes to 170 at scale
    // 1.08, the next returns to 150 at scale 0.92, and so on in turn.
    noticeSeq_.Append(engine::tween::LocalMoveY(rt, rt.localPosition().y + 20 * d, 0.5f));
    noticeSeq_.Join(engine::tween::Scale(rt, 1 + 0.08f * d, 0.5f));
    noticeSeq_.AppendCallback([self, deadline, direction] {
      if (self) self->NoticePulse(deadline, -direction);
    });
    noticeSeq_.SetTarget(rt);
    return;
  }
  // An odd number of pulses ends 20 units too high and enlarged, so the resting pose is restored
  // before closing.
  rt.SetLocalPosition({0, 150, 0});
  rt.SetLocalScale({1, 1, 1});
  auto notice = m_NoticeObj;
  noticeSeq_ = engine::Sequence::Create();
  noticeSeq_.Append(engine::tween::ScaleY(rt, 0, 0.3f));
  noticeSeq_.AppendCallback([notice] {
    if (notice) notice->SetActive(false);
  });
  noticeSeq_.SetTarget(rt);
  // The callback runs as the closing starts.
  Next done = std::move(noticeDone_);
  noticeDone_ = nullptr;
  // The closing sequence is already stored in noticeSeq_ at this point. If the callback opens
  // another notice, that call can kill the closing, which would otherwise hide the new notice.
  Run(done);
}

// A plain text line that rises 50 units while fading to transparent, independent of the framed
// notice. The callback runs when the fade ends, or immediately if the text object is absent. The
// colour and position are set anew each time because the last run left the text moved and
// invisible.
void AnimationManager::NoticeLite(const std::string& noticeDescription, engine::Color color, engine::Color outlineColor,
                                  Next callback, float duration) {
  if (!m_NoticeLiteText) return Run(callback);
  noticeLite_.Kill();
  noticeLiteMove_.Kill();
  auto& text = *m_NoticeLiteText;
  text.gameObject().SetActive(true);
  text.SetText(noticeDescription);
  text.SetColor(color);
  if (m_NoticeLiteTextOutline) m_NoticeLiteTextOutline->effectColor = outlineColor;
  text.transform().SetLocalPosition(NoticePosition);
  noticeLiteMove_ = engine::tween::LocalMoveY(text.transform(), NoticePosition.y + 50, duration);
  auto lite = m_NoticeLiteText;
  noticeLite_ = engine::tween::Tint(text, color.WithAlpha(0), duration).OnComplete([lite, callback] {
    if (lite) lite->gameObject().SetActive(false);
    Run(callback);
  });
}

// ---- The floating rent tag, the bank, the dice badges and the cues

void AnimationManager::RentTag(int placeIndex, Next callback) {
  if (Match* m = TheMatch()) m->RentTag(placeIndex, std::move(callback));
}

// The tag is created on first use and then reused. It unfolds at the parent's origin for 4/15 s
// and flies to the place for 8/15 s, so `landed` runs after 0.8 s; without a tag or a place it
// runs at once.
void AnimationManager::FlyRentTag(int placeIndex, Next landed) {
  if (!_rentTagObj && m_RentTagPrefab) {
    auto& tag = m_RentTagPrefab.Instantiate(&transform());
    _rentTagObj = &tag;
    // The `class` keyword is needed because inside this class the plain name RentTag finds the
    // member function and hides the type.
    _rentTagScript = tag.GetComponent<class RentTag>();
  }
  const GameData& data = GameData::GetInstance();
  Place* place = data.PlaceScript(placeIndex);
  if (!_rentTagObj || !place) return Run(landed);
  const PlaceData& p = data.Place(placeIndex);
  auto& tag = _rentTagObj->transform();
  _rentTagObj->SetActive(true);
  auto* players = data.playerController.get();
  if (_rentTagScript) {
    if (Player* owner = players ? players->Seat(p.OwnerIndex) : nullptr) _rentTagScript->SetColor(owner->color);
    _rentTagScript->SetAmount(p.Rents[0]);
  }
  tag.SetLocalPosition(Vector3::zero());
  tag.SetLocalEulerAngles({0, 0, 9});
  tag.SetLocalScale({1, 0, 1});
  auto tagObj = _rentTagObj;
  engine::Sequence::Create()
      .Append(engine::tween::ScaleY(tag, 1, 4.0f / 15))
      .Append(engine::tween::LocalMove(tag, data.PlacePositions[placeIndex] + place->RentTagPosition(), 8.0f / 15))
      .AppendCallback([tagObj, landed] {
        if (tagObj) tagObj->SetActive(false);
        Run(landed);
      })
      .SetTarget(tag);
}

void AnimationManager::AnimateBank() {
  if (!m_BankTransform) return;
  auto& bank = *m_BankTransform;
  engine::Tween::KillTarget(bank);
  // A stopped punch can leave the bank at an in-between size. Going back to full scale first keeps
  // repeated transfers from building up an offset; the five punches then last 5 * 0.2 = 1 s.
  bank.SetLocalScale(Vector3::one());
  auto seq = engine::Sequence::Create();
  for (int k = 0; k < 5; ++k) seq.Append(engine::tween::PunchScale(bank, {0.02f, 0.02f, 0.02f}, 0.2f, 1, 0));
  seq.SetTarget(bank);
}

void AnimationManager::DiceAppearingAnimation(int index, bool diceAppear) {
  auto* players = GameData::GetInstance().playerController.get();
  if (!players || index < 0 || index >= 3) return;
  const PlayerProperties& seat = players->PlayerPropertiesCollection[index];
  const float to = diceAppear ? 1.0f : 0.0f;
  if (seat.DiceImage) engine::tween::Scale(seat.DiceImage->transform(), to, 0.3f);
  if (seat.DiceBackgroundTransform) engine::tween::Scale(*seat.DiceBackgroundTransform, to, 0.3f);
}

// The source is taken by reference so that the one created on the first cue is kept in the
// caller's member and reused. With music off nothing is played or created.
void AnimationManager::PlayCue(engine::Ref<engine::AudioSource>& source, const std::shared_ptr<const engine::AudioClip>& clip) {
  if (!MusicOn()) return;
  if (!source) {
    source = &gameObject().AddComponent<engine::AudioSource>();
    GameController::InitializeMusic(*source, clip);
  }
  source->Play();
}

void AnimationManager::PlayWinningMusic() { PlayCue(m_Music_Win, m_MusicClip_Win); }
void AnimationManager::PlayPawnShiftingMusic() { PlayCue(m_Music_Go, m_MusicClip_Go); }

// ---- Panels

void AnimationManager::ShowPanel(engine::GameObject& panel, engine::CanvasGroup* group) {
  // The other panels are dismissed before this one is prepared. Doing it later could dismiss the
  // panel being opened.
  if (auto* gc = GameController::Instance) gc->DisappearAllPanels();
  // A panel reopened while it is still shrinking has a pending tween whose completion deactivates
  // it. That tween has to be killed before the panel is shown again.
  engine::Tween::KillTarget(panel.transform());
  panel.SetActive(true);
  const GameData& data = GameData::GetInstance();
  panel.transform().SetLocalScale(data.SmallScaleSize);
  engine::tween::Scale(panel.transform(), 1, fadingDuration).SetEase(data.RandomAppearingEase());
  if (group) {
    engine::Tween::KillTarget(*group);
    group->SetInteractable(true);
    group->SetAlpha(0);
    engine::tween::Fade(*group, 1, fadingDuration).SetEase(data.RandomAppearingEase());
  }
}

void AnimationManager::HidePanel(engine::GameObject* panel, engine::CanvasGroup* group, bool fade) {
  // Hiding a panel that is absent or already inactive does nothing, so HidePanels can call this
  // for all four without checking which one is open.
  if (!panel || !panel->activeSelf()) return;
  // No second choice while it goes.
  if (group) group->SetInteractable(false);
  const GameData& data = GameData::GetInstance();
  engine::Tween::KillTarget(panel->transform());
  engine::Ref<engine::GameObject> obj(panel);
  // The object stays active while it shrinks and is switched off at the end. With `fade` false
  // only the size changes and the opacity is left alone.
  engine::tween::Scale(panel->transform(), data.SmallScaleSize, fadingDuration)
      .SetEase(data.RandomDisappearingEase())
      .OnComplete([obj] {
        if (obj) obj->SetActive(false);
      });
  if (group && fade) engine::tween::Fade(*group, 0, fadingDuration);
}

void AnimationManager::HidePanels() {
  HidePanel(JailPanelObj.get(), JailPanelCanvasGroup.get(), false);
  HidePanel(CityPanelObj.get(), m_CityPanelCanvasGroup.get(), true);
  HidePanel(ServicePanelObj.get(), m_ServicePanelCanvasGroup.get(), false);
  HidePanel(LuckCardObj.get(), m_LuckCardPanelCanvasGroup.get(), true);
}

void AnimationManager::PayForBell(bool pay) {
  if (Match* m = TheMatch()) m->PayForBell(pay);
}

void AnimationManager::JailPanel(bool show, int fine) {
  if (!JailPanelObj) return;
  if (!show) return HidePanel(JailPanelObj.get(), JailPanelCanvasGroup.get(), false);
  SetText(JailText, "Pay " + Dollars(fine) + " to get out now or spend 2 turns in prison");
  SetText(JailButtonText, "Pay " + Dollars(fine));
  ShowPanel(*JailPanelObj, JailPanelCanvasGroup.get());
  Usable(GoToJailButton, true);
  Usable(m_StayInJailButton, true);
}

// Fills and opens the city card in one of two forms. With `autoDecision` true it offers buy and
// pass; with false it is a card for looking at, with a close button and a dark background. The
// action button is hidden first and returns only in the second form, for a place the local player
// owns while in the action phase.
void AnimationManager::City(bool show, int placeIndex, bool autoDecision) {
  if (!CityPanelObj) return;
  if (!show) return HidePanel(CityPanelObj.get(), m_CityPanelCanvasGroup.get(), true);
  Match* m = TheMatch();
  if (!m) return;
  const PlaceData& p = GameData::GetInstance().Place(placeIndex);
  ShowPanel(*CityPanelObj, m_CityPanelCanvasGroup.get());
  Shown(m_CityBuyButton, autoDecision);
  Shown(m_CityPassButton, autoDecision);
  Usable(m_CityBuyButton, true);
  Usable(m_CityPassButton, true);
  Shown(m_CloseCityButton, !autoDecision);
  Shown(m_CityBlackBackgroundObj, !autoDecision);
  Shown(m_CityActionButton, false);
  m->ExtraPanelCanBeShown = !autoDecision;
  if (!autoDecision && m->LocalPlayerInActionMood && p.OwnerIndex == Match::LocalPlayerIndex) {
    // The place and action are remembered here for DoIndividualAction, since the button's handler
    // receives neither.
    _tappedPlaceIndex = placeIndex;
    _individualActionType = m->IndividualActionFor(placeIndex);
    const char* label = _individualActionType == ActionType::RECLAIM    ? "Reclaim"
                        : _individualActionType == ActionType::MORTGAGE ? "Mortgage"
                                                                         : "Sell";
    SetText(m_CityActionButtonText, label);
    Shown(m_CityActionButton, true);
  }
  if (m_CityHeaderImage) m_CityHeaderImage->SetColor(p.ColorData);
  SetText(m_CityNameText, p.Name);
  SetText(m_PriceAmountText, Dollars(p.Price));
  SetText(m_MortgageText, p.IsMortgaged ? "Reclaim" : "Mortgage");
  SetText(m_MortgageAmountText, Dollars(p.IsMortgaged ? p.ReclaimCosts[0] : p.MortgageValues[0]));
  SetText(m_UpgradeCostEachText, "Each hotel upgrade costs : " + Dollars(p.EachUpgradeCost));
  for (int i = 0; i < 4; ++i) SetText(m_RentAmountTexts[i], Dollars(p.Rents[i]));
  auto* players = GameData::GetInstance().playerController.get();
  // The roofs take the local player's colour, whoever owns the city.
  if (Player* me = players ? players->Seat(Match::LocalPlayerIndex) : nullptr)
    for (auto& roof : m_HotelRoofImages)
      if (roof) roof->SetColor(me->color);
}

// Hiding returns before the place is looked up, so a tapped index of -1 does no harm here.
void AnimationManager::CloseCityPanel() { City(false, _tappedPlaceIndex, false); }

void AnimationManager::BuyCity(bool isGoingToBuy) {
  if (Match* m = TheMatch()) m->BuyCity(isGoingToBuy);
}

// The service counterpart of City, with the same two forms. Its costs depend on the level, so
// mortgage and reclaim amounts are read at p.Level, and its single action is reclaim or mortgage,
// never sell.
void AnimationManager::Service(bool show, int placeIndex, bool needToUpgrade, bool autoDecision) {
  if (!ServicePanelObj) return;
  if (!show) return HidePanel(ServicePanelObj.get(), m_ServicePanelCanvasGroup.get(), false);
  Match* m = TheMatch();
  if (!m) return;
  const GameData& data = GameData::GetInstance();
  const PlaceData& p = data.Place(placeIndex);
  ShowPanel(*ServicePanelObj, m_ServicePanelCanvasGroup.get());
  Shown(m_ServiceBuyButton, autoDecision);
  Shown(m_ServicePassButton, autoDecision);
  Usable(m_ServiceBuyButton, true);
  Usable(m_ServicePassButton, true);
  Shown(m_CloseServiceButton, !autoDecision);
  Shown(m_ServiceBlackBackgroundObj, !autoDecision);
  Shown(m_ServiceActionButton, false);
  m->ExtraPanelCanBeShown = !autoDecision;
  if (!autoDecision && m->LocalPlayerInActionMood && p.OwnerIndex == Match::LocalPlayerIndex) {
    _tappedPlaceIndex = placeIndex;
    _individualActionType = p.IsMortgaged ? ActionType::RECLAIM : ActionType::MORTGAGE;
    SetText(m_ServiceActionButtonText, p.IsMortgaged ? "Reclaim" : "Mortgage");
    Shown(m_ServiceActionButton, true);
  }
  if (p.OwnerIndex < 0) {
    SetText(m_FirstText, "Price");
    SetText(m_ServicePriceAmountText, Dollars(p.Price));
    SetText(m_ServiceBuyButtonText, "Buy");
  } else {
    SetText(m_FirstText, "Upgrade");
    // Upgrading a mortgaged service includes buying it back. With an upgrade cost of 50 and a
    // reclaim cost of 60 at the current level, the card shows 110 when mortgaged and 50 when not.
    SetText(m_ServicePriceAmountText, Dollars(p.EachUpgradeCost + (p.IsMortgaged ? p.ReclaimCosts[p.Level] : 0)));
    SetText(m_ServiceBuyButtonText, p.IsMortgaged ? "Reclaim & Upgrade" : "Upgrade");
  }
  SetText(m_ServiceNameText, p.Name);
  SetText(m_ServiceMortgageText, p.IsMortgaged ? "Reclaim" : "Mortgage");
  SetText(m_ServiceMortgageAmountText, Dollars(p.IsMortgaged ? p.ReclaimCosts[p.Level] : p.MortgageValues[p.Level]));
  SetText(m_ServiceUpgradeCostEachText,
          "Each upgrade costs : " + Dollars(p.EachUpgradeCost) + " and property can be upgraded till 3 stars");
  SetText(m_ServiceRentAmountText, Dollars(p.Rents[0]));
  if (m_ServiceImage) {
    if (Place* place = data.PlaceScript(placeIndex); place && place->m_ServiceImage)
      m_ServiceImage->SetSprite(place->m_ServiceImage->sprite);
  }
  for (int i = 0; i < 3; ++i) {
    if (!m_ServiceStarImages[i]) continue;
    // Stars below the level are white and the rest dark, and an offered upgrade greys the star it
    // would add. At level 1 with `needToUpgrade` on an owned service, the stars are white, grey
    // and dark.
    engine::Color c = i < p.Level ? engine::Color::white() : _dark;
    if (needToUpgrade && p.OwnerIndex >= 0 && i == p.Level) c = engine::Color::gray();
    m_ServiceStarImages[i]->SetColor(c);
  }
}

void AnimationManager::CloseServicePanel() { Service(false, _tappedPlaceIndex, false, false); }

void AnimationManager::BuyService(bool pay) {
  if (Match* m = TheMatch()) m->BuyService(pay);
}

void AnimationManager::DoIndividualAction() {
  Match* m = TheMatch();
  if (!m || _tappedPlaceIndex < 0) return;
  // Both values are copied out because the stored action is cleared before the match is called.
  const int place = _tappedPlaceIndex;
  const ActionType action = _individualActionType;
  // One tap, one action: the card is gone until it is opened again.
  _individualActionType = ActionType::NULL_;
  m->DoIndividualAction(place, action);
}

// Showing is a request to the match, which supplies the card; only hiding is done directly.
// ShowLuckCard is the method that puts a title and instruction on screen.
void AnimationManager::LuckCard(bool display) {
  if (display) {
    if (Match* m = TheMatch()) m->LuckCard();
    return;
  }
  HidePanel(LuckCardObj.get(), m_LuckCardPanelCanvasGroup.get(), true);
}

void AnimationManager::ShowLuckCard(bool show, const std::string& title, const std::string& instruction) {
  if (!LuckCardObj) return;
  if (!show) return HidePanel(LuckCardObj.get(), m_LuckCardPanelCanvasGroup.get(), true);
  SetText(m_LuckCardDesctiptionText, title);
  SetText(m_LuckCardInstructionText, instruction);
  ShowPanel(*LuckCardObj, m_LuckCardPanelCanvasGroup.get());
}

void AnimationManager::DrawLuckCard() {
  if (Match* m = TheMatch()) m->DrawLuckCard();
}

void AnimationManager::CancelFromPaying() {
  if (Match* m = TheMatch()) m->CancelFromPaying();
}

void AnimationManager::PassButtons(bool setActive) {
  Usable(GoToJailButton, setActive);
  Usable(m_CityPassButton, setActive);
  Usable(m_ServicePassButton, setActive);
}

void AnimationManager::BuyButtons(bool usable) {
  Usable(m_CityBuyButton, usable);
  Usable(m_ServiceBuyButton, usable);
}

// In the jail panel, staying is the declining choice, while the paying button is handled by
// JailPayButton. This lets the two choices be locked separately, as BuyButtons does for the city
// and service cards.
void AnimationManager::DeclineButtons(bool usable) {
  Usable(m_CityPassButton, usable);
  Usable(m_ServicePassButton, usable);
  Usable(m_StayInJailButton, usable);
}

void AnimationManager::JailPayButton(bool usable) { Usable(GoToJailButton, usable); }

}  // namespace PropertyTrading
