/*
 * Runs the spin wheel: the wait between free spins, the weighted draw, the turn of the wheel and
 * the coins that pay the prize. A click goes through OnClickSpin to Spin, which draws the slice
 * before the wheel moves; OnSpinStep follows the turn and calls Settle, which stores the time and
 * starts the coin flight. Arriving coins pay their shares through OnCoinArrived, and
 * StopCoinFlight pays the rest when a flight is cut short. The panel closes only while
 * coinReachedCount equals flightCoinCount_, the state that Awake sets and FinishFlight restores.
 */
#include "hub/rewards/spin_wheel_system.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "engine/core/engine.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/ads/ad_manager.h"
#include "hub/analytics/game_analytics.h"
#include "hub/coins/coin_database.h"
#include "hub/rewards/transfer_data.h"
#include "hub/settings/global_settings.h"

namespace QuorKit::UI {

using namespace engine;

namespace {

bool MusicOn() { return GlobalSettings::instance().globalSettingsData.MusicOn; }

void SetShown(Component* c, bool on) {
  if (c) c->gameObject().SetActive(on);
}

}  // namespace

// UtcNow, when set, replaces the system clock for the whole cool-down.
std::chrono::system_clock::time_point SpinWheelSystem::Now() { return UtcNow ? UtcNow() : Time::UtcNow(); }

std::string SpinWheelSystem::FormatSpinTime(std::chrono::system_clock::time_point time) { return engine::FormatUtc(time); }

std::optional<std::chrono::system_clock::time_point> SpinWheelSystem::ParseSpinTime(const std::string& text) {
  return engine::ParseUtc(text);
}

void SpinWheelSystem::Awake() {
  instance = this;
  flightCoinCount_ = coinParticleCount;
  coinReachedCount = flightCoinCount_;
}

void SpinWheelSystem::Start() {
  if (content) {
    // The panel rests at height 0 and waits half a canvas higher, so opening slides it down and
    // closing slides it back up.
    restingPosition_ = {content->anchoredPosition().x, 0};
    content->SetAnchoredPosition(restingPosition_ + Vector2(0, CanvasHalfHeight()));
  }
  FillSlices();
  UpdateWheelTimer();
}

void SpinWheelSystem::OnDestroy() {
  // Comes first, so that coins still in flight are paid before the component goes.
  StopCoinFlight();
  for (Tween* t : {&panelTween, &spinTween, &tickTween, &spinButtonTween}) t->Kill();
  if (instance == this) instance = nullptr;
}

void SpinWheelSystem::Update() {
  if (isSpinning) return;
  timerCounter_ += Time::deltaTime;
  if (timerCounter_ >= 3) {
    timerCounter_ = 0;
    UpdateWheelTimer();
  }
}

float SpinWheelSystem::CanvasHalfHeight() const {
  const auto* parent = content ? content->parentRect() : nullptr;
  return parent ? parent->rect().height * 0.5f : 640;
}

void SpinWheelSystem::FillSlices() {
  for (int j = 0; j < sliceCount && j < static_cast<int>(spinWheelPieceData.size()); ++j) {
    const auto& slice = spinWheelPieceData[j];
    if (slice.sprite && j < static_cast<int>(spinnerPieces.size()) && spinnerPieces[j]) {
      spinnerPieces[j]->InitializePiece(slice.sprite, slice.value);
    }
  }
}

void SpinWheelSystem::UpdateWheelTimer() {
  // A free spin earned by an ad skips the wait until OnClickSpin uses it up. A missing or
  // unreadable time also leads to the spin button.
  if (!freeSpinAvailable && Preferences::HasKey(WHEEL_TIME_KEY)) {
    if (const auto last = ParseSpinTime(Preferences::GetString(WHEEL_TIME_KEY))) {
      const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(Now() - *last).count();
      // A clock turned back never makes the wait longer than one cool-down.
      const int remaining = static_cast<int>(std::min<int64_t>(kCoolDownMinutes - minutes, kCoolDownMinutes));
      if (remaining > 0) {
        // With 125 minutes left this gives 2 and 5, shown as 2h 05m.
        Hour = remaining / 60;
        Min = remaining % 60;
        if (timerText) {
          char text[24];
          std::snprintf(text, sizeof text, "%dh %02dm", Hour, Min);
          timerText->SetText(text);
        }
        if (timerPanel) timerPanel->SetActive(true);
        if (m_SpinIconParticle) m_SpinIconParticle->Clear();
        SetShown(watchAdButton, true);
        SetShown(spinButton, false);
        return;
      }
    }
  }
  ShowSpinButton();
}

void SpinWheelSystem::ShowSpinButton() {
  // UpdateWheelTimer comes here every few seconds, so a running effect is left alone instead of
  // being restarted.
  if (m_SpinIconParticle && !m_SpinIconParticle->IsAlive()) m_SpinIconParticle->Play();
  SetShown(watchAdButton, false);
  if (timerPanel) timerPanel->SetActive(false);
  if (!spinButton) return;
  SetShown(spinButton, true);
  spinButton->transform().SetLocalScale(Vector3::one());
  spinButton->SetInteractable(true);
}

void SpinWheelSystem::OpenSpinWheelPanel() {
  if (!content) return;
  panelTween.Kill();
  panelTween = tween::AnchorMoveY(*content, restingPosition_.y, 0.3f).SetEase(Ease::OutCirc);
  coinReachedCount = flightCoinCount_;
  UpdateWheelTimer();
  content->gameObject().SetActive(true);
  if (canvasGroup) {
    tween::Fade(*canvasGroup, 1, 0.7f);
    canvasGroup->blocksRaycasts = true;
  }
  if (spinButton) spinButton->SetInteractable(true);
  if (center) center->SetLocalEulerAngles(Vector3::zero());
  currentAngle_ = 0;
  if (particle) {
    particle->gameObject().SetActive(true);
    particle->Clear();
    particle->Play();
  }
  if (spinButton) spinButton->transform().SetLocalScale(Vector3::one());
}

void SpinWheelSystem::CloseSpinWheelPanel() {
  if (!content || coinReachedCount != flightCoinCount_) return;
  panelTween.Kill();
  panelTween = tween::AnchorMoveY(*content, restingPosition_.y + CanvasHalfHeight(), 0.3f);
  StopCoinFlight();
  if (isSpinning) return;
  if (particle) particle->Clear();
  spinButtonTween.Kill();
  Ref<SpinWheelSystem> self(this);
  // The slide runs while the panel fades; it hides once both are done.
  Tween::DelayedCall(0, [self] {
    if (!self) return;
    if (self->particle) self->particle->gameObject().SetActive(false);
    if (self->canvasGroup) {
      tween::Fade(*self->canvasGroup, 0, 0.2f);
      self->canvasGroup->blocksRaycasts = false;
    }
    Tween::DelayedCall(0.2f, [self] {
      if (self && self->content) self->content->gameObject().SetActive(false);
    });
  });
}

void SpinWheelSystem::ShowRewardPanel() {
  if (RewardPanel) RewardPanel->SetActive(true);
}

void SpinWheelSystem::HideRewardPanel() {
  if (RewardPanel) RewardPanel->SetActive(false);
}

void SpinWheelSystem::OnClickSpin() {
  freeSpinAvailable = false;
  SetShown(spinButton, false);
  if (spinButtonClicked) {
    UpdateWheelTimer();
    spinButtonClicked = false;
  }
  coinReachedCount = 0;
  if (spinButton) {
    spinButtonTween.Kill();
    spinButtonTween = tween::PunchScale(spinButton->transform(), Vector3::one() * 0.1f, 0.5f);
  }
  Spin();
}

void SpinWheelSystem::WatchRewardAds() {
  auto* ads = AdsSystem::AdManager::Instance;
  if (!ads) return;
  Ref<SpinWheelSystem> self(this);
  ads->ShowRewardedAd(
      [self] {
        if (!self) return;
        if (auto* events = Analytics::CustomEventsHandler::Instance) events->LogEvent("WatchRewardAds at Spin Wheel System");
        self->spinButtonClicked = false;
        self->isSpinComplete = false;
        // Only the wait is skipped. Spin and Settle treat this spin like any other, so the
        // cool-down starts again after it.
        self->freeSpinAvailable = true;
        SetShown(self->watchAdButton, false);
        if (self->timerPanel) self->timerPanel->SetActive(false);
        self->ShowSpinButton();
      },
      [] {});
}

int SpinWheelSystem::GetWeightedRandomIndex() {
  const int count = std::min<int>(sliceCount, static_cast<int>(spinWheelPieceData.size()));
  int64_t total = 0;
  for (int k = 0; k < count; ++k) total += std::max(0, spinWheelPieceData[k].probability);
  if (total <= 0) return 0;
  const int r = Random::Range(0, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
  Log::Info(Format("RandomValue: {0}", r));
  int64_t running = 0;
  for (int k = 0; k < count; ++k) {
    // With the weights 30, 25, 20, 12, 9 and 4 the total is 100. A draw of 60 passes the sums 30
    // and 55 and stops at 75, so the index is 2; a draw of 30 gives 1, because the sum must exceed
    // it. A weight of 0 or less adds nothing and is not chosen here.
    running += std::max(0, spinWheelPieceData[k].probability);
    if (running > r) return k;
  }
  return count - 1;
}

void SpinWheelSystem::Spin() {
  isSpinning = true;
  isSpinComplete = false;
  spinButtonClicked = true;
  if (spinButton) spinButton->SetInteractable(false);
  const float from = center ? center->localEulerAngles().z : 0;
  currentAngle_ = from;
  prevZRot = from;
  wheelElapsedTime = 0;

  sliceIndex = GetWeightedRandomIndex();
  Log::Info(Format("Slice Index: {0}", sliceIndex));

  // Twelve full turns, 4320 degrees, plus the slice's own angle: with six slices index 2 gives
  // 4440, which ends at 120. The target does not depend on the starting angle. The division is in
  // whole numbers, so the slice count must divide 360 for the stops to be exact.
  const float target = static_cast<float>((360 / std::max(1, sliceCount)) * sliceIndex + 4320);
  Ref<SpinWheelSystem> self(this);
  spinTween.Kill();
  spinTween = Tween::Value(from, target, spinDuration, [self](float angle) {
    if (!self) return;
    self->currentAngle_ = angle;
    if (self->center) self->center->SetLocalEulerAngles(Vector3(0, 0, angle));
  });
  if (!spinCurve.empty()) {
    spinTween.SetEase(spinCurve);
  } else {
    spinTween.SetEase(Ease::OutQuart);
  }
  if (center) spinTween.SetTarget(*center);
  spinTween.OnUpdate([self] {
    if (self) self->OnSpinStep();
  });
  // A spin always settles, even if its last steps were skipped.
  spinTween.OnComplete([self] {
    if (self && !self->isSpinComplete) self->Settle();
  });
}

void SpinWheelSystem::OnSpinStep() {
  wheelElapsedTime += Time::deltaTime;
  // The double remainder brings a negative angle into range too: -30 becomes 330. No tick falls in
  // the first part of a turn, below half of tickAngle.
  const float wrapped = std::round(std::fmod(std::fmod(currentAngle_, 360.f) + 360.f, 360.f));
  if (wrapped >= tickAngle / 2) {
    diff = currentAngle_ - prevZRot;
    if (diff > tickAngle) {
      if (MusicOn() && tickAudioSource) {
        tickAudioSource->pitch = Random::Range(0.9f, 1.1f);
        tickAudioSource->Play();
      }
      // Ends the previous flick first, so that a new one starting early does not leave the pointer
      // askew.
      tickTween.Complete();
      if (tickHolder) tickTween = tween::PunchRotation(*tickHolder, Vector3(0, 0, -12), 0.2f, 10, 0.3f);
      prevZRot = currentAngle_;
      tickAngle = 45;
    }
  }
  // Settles after 90 percent of the spin time, while the wheel is still easing to its stop; a
  // 10-second spin would settle just after 9. isSpinComplete then keeps OnComplete from settling
  // again.
  if (!isSpinComplete && wheelElapsedTime > 0.9f * spinDuration) Settle();
}

void SpinWheelSystem::Settle() {
  if (spinButtonClicked) {
    // The time is stored before UpdateWheelTimer reads it, so the new wait shows at once.
    Preferences::SetString(WHEEL_TIME_KEY, FormatSpinTime(Now()));
    UpdateWheelTimer();
    spinButtonClicked = false;
  }
  isSpinComplete = true;
  isSpinning = false;
  if (winParticle) winParticle->Play();

  Vector3 start;
  if (center && coinHolder) {
    Vector2 local;
    if (coinHolder->ScreenPointToLocalPoint(center->screenCenter(), local)) start = Vector3(local.x, local.y, 0);
  }
  const int prize = sliceIndex < static_cast<int>(spinWheelPieceData.size()) ? spinWheelPieceData[sliceIndex].value : 0;
  CoinFlyByAnimation(start, prize, CoinSystemHandler::CurrentCoin(), 2, 0.01f, true);
}

void SpinWheelSystem::CoinFlyByAnimation(Vector3 startPosition, int winCoinAmount, int previousCoinAmount, float radius,
                                         float spawDelay, bool) {
  // Pays what an earlier flight still owes before its counters are overwritten.
  StopCoinFlight();
  initialCoinAmount = previousCoinAmount;
  flightPrize_ = std::max(0, winCoinAmount);
  flightPaid_ = 0;
  coinReachedCount = 0;
  // As many coins fly as are counted; the last one carries the remainder of the prize.
  flightCoinCount_ = std::min(flightPrize_, std::max(1, coinParticleCount));
  // A prize of 120 with 50 coins gives 2 per coin: 49 coins bring 98 and the last brings 22. A
  // prize of 30 sends only 30 coins, so no coin is worth 0.
  perCoinValue = flightCoinCount_ > 0 ? flightPrize_ / flightCoinCount_ : 0;
  // Without a prize no coin would arrive to end the flight, so it ends here and the counters match
  // again.
  if (flightCoinCount_ == 0) {
    FinishFlight();
    return;
  }
  flightRunning_ = true;
  if (coinTargetPosition) TransferData::AimAt(*coinTargetPosition);
  for (int i = 0; i < flightCoinCount_; ++i) SpawnCoin(i, startPosition, radius, spawDelay);
}

void SpinWheelSystem::SpawnCoin(int index, Vector3 start, float radius, float spawnDelay) {
  struct Flight {
    Ref<RectTransform> rect;
    Vector2 from, scatter, mid, target;
  };
  auto flight = std::make_shared<Flight>();
  flight->from = {start.x, start.y};
  flight->scatter = flight->from + Random::InsideUnitCircle() * (radius * kCanvasUnitsPerWorldUnit);
  if (coinTargetPosition && coinHolder) {
    Vector2 local;
    if (coinHolder->ScreenPointToLocalPoint(coinTargetPosition->screenCenter(), local)) flight->target = local;
  }
  const float a = Random::Range(1.2f, 1.5f);
  const float b = Random::Range(1.5f, 2.5f);
  // Dividing the sum by 2 would give the midpoint; the smaller divisors for x push the bend
  // outward. A start of 0, a target of 52 and a = 1.3 give 40 instead of 26.
  flight->mid = {(flight->target.x + start.x) / a, (flight->target.y + start.y) / b};
  const float pause = Random::Range(0.3f, 0.8f);

  Ref<SpinWheelSystem> self(this);
  auto place = [flight](Vector2 p) {
    if (flight->rect) flight->rect->SetAnchoredPosition(p);
  };
  auto seq = Sequence::Create();
  seq.AppendInterval(spawnDelay * static_cast<float>(index));
  seq.AppendCallback([self, flight] {
    if (!self || !self->coin || !self->coinHolder) return;
    auto& go = self->coin.Instantiate(&self->coinHolder->transform());
    go.transform().SetAsFirstSibling();
    flight->rect = dynamic_cast<RectTransform*>(&go.transform());
    if (flight->rect) flight->rect->SetAnchoredPosition(flight->from);
    // After spawning, the sequence takes at most about 0.6 + 0.8 + 1 + 1.4 = 3.8 seconds, so the
    // coin outlives it; when the sequence is killed, this call still removes the coin.
    Destroy(go, 5);
  });
  seq.Append(Tween::Value(0.f, 1.f, 0.6f, [flight, place](float t) {
               place(flight->from + (flight->scatter - flight->from) * t);
             }).SetEase(Ease::OutExpo));
  seq.AppendInterval(pause);
  seq.Append(Tween::Value(0.f, 1.f, 1.f, [flight, place](float t) {
               // Two Catmull-Rom segments through the scatter point, the bend and the target.
               const Vector3 p0(flight->scatter.x, flight->scatter.y, 0), p1(flight->mid.x, flight->mid.y, 0),
                   p2(flight->target.x, flight->target.y, 0);
               // The repeated end points stand in for the outer neighbours that each segment
               // lacks. Each half of t is stretched to the range 0 to 1: 0.25 becomes 0.5 in the
               // first segment, and 0.75 becomes 0.5 in the second.
               const Vector3 p = t < 0.5f ? tween::CatmullRom(p0, p0, p1, p2, t * 2) : tween::CatmullRom(p0, p1, p2, p2, t * 2 - 1);
               place({p.x, p.y});
             }).SetEase(Ease::InExpo));
  // The payment hangs on this step and not on the coin object, so it is made even if no coin could
  // be created.
  seq.AppendCallback([self] {
    if (self) self->OnCoinArrived();
  });
  seq.AppendInterval(1.4f);
  seq.AppendCallback([flight] {
    if (flight->rect) flight->rect->SetLocalScale(Vector3::zero());
  });
  coinSeq.push_back(seq);
}

void SpinWheelSystem::OnCoinArrived() {
  // Drops arrivals after the flight has ended, when the whole prize is already paid.
  if (!flightRunning_) return;
  ++coinReachedCount;
  if (coinAudioSrc && !coinAudioSrc->isPlaying() && MusicOn()) coinAudioSrc->Play();
  // This is the last coin to arrive, not the one with the highest index, because the random pauses
  // let coins overtake each other.
  const bool last = coinReachedCount == flightCoinCount_;
  const int value = last ? flightPrize_ - flightPaid_ : perCoinValue;
  flightPaid_ += value;
  initialCoinAmount += value;
  CoinSystemHandler::ChangeCoin(value);
  if (last) FinishFlight();
}

void SpinWheelSystem::FinishFlight() {
  flightRunning_ = false;
  coinReachedCount = flightCoinCount_;
  Log::Info(Format("All coin animation finished {0}", flightPrize_));
  TransferData::ShowBalance();
}

void SpinWheelSystem::StopCoinFlight() {
  for (auto& seq : coinSeq) seq.Kill();
  coinSeq.clear();
  if (!flightRunning_) return;
  // With a prize of 250 in 50 coins, 20 arrivals have paid 100, so the remaining 150 are paid here
  // in one sum.
  const int owed = flightPrize_ - flightPaid_;
  flightPaid_ = flightPrize_;
  initialCoinAmount += owed;
  CoinSystemHandler::ChangeCoin(owed);
  FinishFlight();
}

}  // namespace QuorKit::UI
