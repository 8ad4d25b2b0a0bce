#pragma once
// Small pieces of the game's code that no operation of the match calls; a scene may place them: a
// rank row of an end-of-match list, the game's own vibration service (one pulse per 0.06 s), a
// component that slides its object along, and an empty holder class. The interval counter and the
// sound record are the shared kit's.

#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/vibration/vibration_system.h"

namespace PropertyTrading {

using IntervalMonitor = ::IntervalMonitor;
using CustomAudioClip = ::CustomAudioClip;

// "1st", "2nd", "3rd", "4th", ...: the ending chosen by the last digit.
std::string Ordinal(int rank);

class RankItem : public engine::Component {
 public:
  engine::Ref<engine::Text> m_RankText, m_NameText;
  engine::Ref<engine::UIImage> m_DP;
  void SetRank(int rank, const std::string& playerName, std::shared_ptr<engine::Sprite> picture);
};

class VibrationSystem : public engine::Component {
 public:
  enum class DurationType { MINIMAL = 50, MEDIUM_SHORT = 100, MEDIUM = 200, MEDIUM_HIGH = 400, MAX = 600 };

  static inline VibrationSystem* instance = nullptr;
  IntervalMonitor vibrationMonitor;
  bool isBusy = false;

  bool IsOn() const { return true; }
  // Only while the vibration switch is on.
  void Vibrate(DurationType type);
  // Ignored while a pulse is under way; 50 to 600 ms, the next one served 0.06 s later at the
  // earliest.
  void Vibrate(int milliseconds);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
};

// Names its object and slides it along x, faster the further it is.
class DeleteThis : public engine::Component {
 public:
  float speed = 1;
  std::string ObjName;
  void Start() override;
  void Update() override;
};

class EnumCollection {
 public:
  EnumCollection() = default;
};

}  // namespace PropertyTrading
