#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "hub/matchmaking/ui_particles.h"
#include "hub/rewards/spinner_piece.h"

namespace QuorKit::UI {

// The lobby's prize wheel: one free spin a day (1439 minutes), an extra spin for a rewarded
// advert, a weighted pick of the slice, and a flight of coins to the lobby's coin label that
// pays the prize.
class SpinWheelSystem : public engine::Component {
 public:
  struct SpinWheelPieceData {
    int probability = 0;
    std::shared_ptr<engine::Sprite> sprite;
    int value = 0;
  };

  static inline SpinWheelSystem* instance = nullptr;

  std::vector<SpinWheelPieceData> spinWheelPieceData = std::vector<SpinWheelPieceData>(8);
  std::vector<SpinnerPiece*> spinnerPieces;
  engine::Curve spinCurve;
  float spinDuration = 10;

  engine::RectTransform* content = nullptr;
  engine::RectTransform* center = nullptr;
  engine::AudioSource* tickAudioSource = nullptr;
  engine::RectTransform* tickHolder = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;

  // One flying coin, made under coinHolder. Positions of the flight are coinHolder's.
  engine::Template<> coin;
  engine::RectTransform* coinHolder = nullptr;
  engine::RectTransform* coinTargetPosition = nullptr;
  engine::AudioSource* coinAudioSrc = nullptr;

  engine::Button* spinButton = nullptr;
  engine::Button* watchAdButton = nullptr;
  engine::GameObject* timerPanel = nullptr;
  engine::Text* timerText = nullptr;

  // Canvas particles: playing one emits a burst, stopping clears it.
  UiParticles* particle = nullptr;
  UiParticles* m_SpinIconParticle = nullptr;
  UiParticles* winParticle = nullptr;
  UiParticles* coinWinParticle = nullptr;
  engine::CanvasGroup* rewardCanvasGroup = nullptr;
  engine::GameObject* RewardPanel = nullptr;

  int perCoinValue = 0;
  int initialCoinAmount = 0;
  std::vector<engine::Sequence> coinSeq;
  int coinReachedCount = 0;
  int coinParticleCount = 50;

  int sliceCount = 6;
  float prevZRot = 0;
  float tickAngle = 22.5f;
  int fullSpinCount = 0;
  float diff = 0;

  bool isSpinComplete = false;
  bool spinButtonClicked = false;
  int sliceIndex = 0;
  bool isSpinning = false;
  bool freeSpinAvailable = false;

  float wheelElapsedTime = 0;
  engine::Tween panelTween, spinTween, tickTween, spinButtonTween;

  std::string WHEEL_TIME_KEY = "16Daru_WHEEL_TIME";
  int Hour = 0;
  int Min = 0;

  static constexpr int kCoolDownMinutes = 1439;
  // The scene's world unit in canvas units: the flight's radius is given in world units.
  static constexpr float kCanvasUnitsPerWorldUnit = 50;

  // The wall clock the cool-down is measured with; tests set their own.
  static inline std::function<std::chrono::system_clock::time_point()> UtcNow;

  void OpenSpinWheelPanel();
  void CloseSpinWheelPanel();
  void OnClickSpin();
  void WatchRewardAds();
  void ShowRewardPanel();
  void HideRewardPanel();
  void CoinFlyByAnimation(engine::Vector3 startPosition, int winCoinAmount, int previousCoinAmount, float radius,
                          float spawDelay, bool isSpinWheel);

  void UpdateWheelTimer();
  // The slice a spin lands on: each with the chance of its weight over the total.
  int GetWeightedRandomIndex();
  // The coins of the current flight; the configured count until the first flight.
  int FlightCoinCount() const { return flightCoinCount_; }
  bool IsFlightFinished() const { return coinReachedCount >= flightCoinCount_; }

  // The stored time text, and its reading back; none when the text is not a time.
  static std::string FormatSpinTime(std::chrono::system_clock::time_point time);
  static std::optional<std::chrono::system_clock::time_point> ParseSpinTime(const std::string& text);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static std::chrono::system_clock::time_point Now();
  void FillSlices();
  void ShowSpinButton();
  void Spin();
  void OnSpinStep();
  void Settle();
  void SpawnCoin(int index, engine::Vector3 start, float radius, float spawnDelay);
  void OnCoinArrived();
  void FinishFlight();
  // Ends a flight early (a new flight, or the wheel going away), paying what it still owed.
  void StopCoinFlight();
  float CanvasHalfHeight() const;

  int flightCoinCount_ = 50;
  int flightPrize_ = 0;
  int flightPaid_ = 0;
  bool flightRunning_ = false;
  float currentAngle_ = 0;
  float timerCounter_ = 0;
  engine::Vector2 restingPosition_;
};

}  // namespace QuorKit::UI
