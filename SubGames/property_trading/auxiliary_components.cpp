/*
 * Fills a row of a ranking, limits how often the device may vibrate, and slides a named object
 * along x. A pulse request marks the vibration service as busy, and requests are dropped until the
 * per-frame update has counted enough frame time to clear that mark.
 */
#include "SubGames/property_trading/auxiliary_components.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/single_instance.h"
#include "engine/device/device.h"
#include "hub/settings/global_settings.h"

namespace PropertyTrading {

std::string Ordinal(int rank) {
  switch (std::abs(rank) % 10) {
    case 1: return std::to_string(rank) + "st";
    case 2: return std::to_string(rank) + "nd";
    case 3: return std::to_string(rank) + "rd";
    default: return std::to_string(rank) + "th";
  }
}

void RankItem::SetRank(int rank, const std::string& playerName, std::shared_ptr<engine::Sprite> picture) {
  if (m_RankText) m_RankText->SetText(Ordinal(rank));
  if (m_NameText) m_NameText->SetText(playerName);
  if (m_DP) m_DP->SetSprite(std::move(picture));
}

// ---- Vibration

void VibrationSystem::Awake() {
  // A later duplicate leaves here, so only the instance that was kept is carried across scene
  // loads.
  if (!engine::KeepFirstInstance(instance, *this)) return;
  engine::SceneManager::DontDestroyOnLoad(gameObject());
}

void VibrationSystem::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void VibrationSystem::Start() {
  engine::Log::Info("vibration interval " + std::to_string(vibrationMonitor.GetInterval()));
  isBusy = false;
}

void VibrationSystem::Update() {
  if (!isBusy) return;
  vibrationMonitor.timePassed += engine::Time::deltaTime;
  if (vibrationMonitor.timePassed > vibrationMonitor.GetInterval()) isBusy = false;
}

void VibrationSystem::Vibrate(DurationType type) {
  // The player's switch is read in this overload only; the one taking milliseconds doesn't look at
  // it.
  if (GlobalSettings::instance().globalSettingsData.VibrationOn) Vibrate(static_cast<int>(type));
}

void VibrationSystem::Vibrate(int milliseconds) {
  if (isBusy) return;
  // A request of 20 becomes 50 and one of 1000 becomes 600.
  const int length = std::clamp(milliseconds, 50, 600);
  isBusy = true;
  // A new monitor for each pulse, so time counted for the previous one isn't carried over.
  vibrationMonitor = IntervalMonitor(0.06f);
  engine::Device::Vibrate(length);
}

// ---- The slider

void DeleteThis::Start() {
  gameObject().SetName(ObjName);
  engine::Log::Info("Beginning! " + ObjName);
}

void DeleteThis::Update() {
  auto& t = transform();
  engine::Vector3 at = t.position();
  at.x += (at.x + engine::Time::deltaTime) * speed;
  t.SetPosition(at);
}

}  // namespace PropertyTrading
