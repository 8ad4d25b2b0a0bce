/*
 * Runs small app-wide chores from component callbacks and colours backgrounds. At start, the
 * build's version is compared with the remote setting, and a newer one is announced through a
 * static event. Pausing or quitting schedules one reminder, whose id is kept so that resuming can
 * withdraw it. Gradient colours travel through a property block for sprites, or through a material
 * that GradientShader reads while it shapes the image's mesh. BuildAppServices puts the four
 * services that need no visuals on one object.
 */
#include "ui_kit/app_services/app_services.h"

#include <charconv>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/device/notifications.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "engine/sdk/services.h"
#include "engine/ui/graphic.h"
#include "hub/game_management/game_manager.h"

using namespace engine;

namespace {

// Splits at the dots and demands a whole integer in each part: "1.2.10" gives 1, 2, 10, while "",
// "1." and "1.a" fail. After a failure, parts still holds the pieces read before it, so callers
// must not use them.
bool ParseVersion(const std::string& text, std::vector<int>& parts) {
  parts.clear();
  size_t start = 0;
  while (true) {
    const size_t dot = text.find('.', start);
    const std::string part = text.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    int value = 0;
    auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    // from_chars stops at the first character it cannot use, so without the end check "1a" would
    // pass as 1. A number too large for int fails through ec.
    if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return false;
    parts.push_back(value);
    if (dot == std::string::npos) return true;
    start = dot + 1;
  }
}

}  // namespace

// ---- UpdateChecker

bool UpdateChecker::IsNewVersionAvailable(const std::string& _versionInBuild, const std::string& _versionInRemote) {
  // The first part that differs decides, compared as a number: 1.2.10 is newer than 1.2.3,
  // although it sorts lower as text.
  std::vector<int> remote, build;
  if (!ParseVersion(_versionInRemote, remote) || !ParseVersion(_versionInBuild, build)) {
    Log::Error("Version code parsing error!");
    return false;
  }
  for (size_t i = 0; i < remote.size(); ++i) {
    // A part the build lacks counts as 0, so remote 1.2.1 is newer than build 1.2.
    const int b = i < build.size() ? build[i] : 0;
    // Stopping here keeps a later part from outweighing an earlier one: remote 1.9.9 is not newer
    // than build 2.0.
    if (remote[i] < b) return false;
    if (remote[i] > b) return true;
  }
  // Build parts beyond the remote's length are not looked at, so build 1.2.1 against remote 1.2
  // ends here as not newer.
  return false;
}

void UpdateChecker::OnRemoteVersionGet() {
  const std::string build = Device::Version();
  // Falling back to the build's own version makes an absent setting compare as equal, and nothing
  // is announced.
  const std::string remote = Services::Remote().GetString("game_version", build);
  const bool newer = IsNewVersionAvailable(build, remote);
  Log::Info("NewVersionAvail " + std::string(newer ? "True" : "False") + " , current version: " + build +
            ", remote vesrion: " + remote);
  if (!newer) return;
  const std::string message = Services::Remote().GetString("update_message", build);
  // No copy of the message is kept here for a listener that subscribes later.
  if (!OnNewUpdateAvaiable.empty()) OnNewUpdateAvaiable.Raise(message);
}

// ---- PullNotifyManager

void PullNotifyManager::Start() {
  // Reminders from an earlier run have ids this instance never knew, so they can only be withdrawn
  // all together.
  Notifications::CancelAll();
  CreateEngageNotifyChannel();
}

void PullNotifyManager::CreateEngageNotifyChannel() {
  Notifications::RegisterChannel({N_ENGAGE_ID, "reminder", "Engagement Notifications", NotificationImportance::High});
}

void PullNotifyManager::CancelPending() {
  // -1 means that nothing is pending. Resetting it keeps a second call from cancelling the same id
  // again.
  if (m_LastPendingNotificationNum >= 0) Notifications::Cancel(m_LastPendingNotificationNum);
  m_LastPendingNotificationNum = -1;
}

void PullNotifyManager::OnApplicationPause(bool paused) {
  if (paused)
    SendEngageNotification();
  else
    CancelPending();
}

void PullNotifyManager::OnApplicationQuit() {
  // The pause before a quit may already have scheduled a reminder; withdrawing it first leaves
  // one, timed from the quit.
  CancelPending();
  SendEngageNotification();
}

// The stored id is overwritten without cancelling the old reminder, so a caller that may have one
// pending must call CancelPending first.
void PullNotifyManager::SendEngageNotification() {
  if (m_NotificationInfos.empty()) {
    Log::Warning("No engagement notification texts; nothing is scheduled");
    return;
  }
  // The upper bound is exclusive, so three texts give an index from 0 to 2. An empty list has no
  // valid index and has been turned away above.
  const auto& info = m_NotificationInfos[static_cast<size_t>(Random::Range(0, static_cast<int>(m_NotificationInfos.size())))];
  // With the default interval of 12 hours, the delay is 43200 seconds.
  const float delay = Device::IsDevelopmentBuild() ? 60.0f : static_cast<float>(m_HourInterval) * 3600.0f;
  // The default of 6 gives char_0 to char_5; a negative result selects the app icon.
  const int icon = Random::Range(0, m_HighestCharIndex);
  const std::string largeIcon = icon >= 0 ? "char_" + std::to_string(icon) : APP_LARGE_ICON_ID;
  const int id = Notifications::Schedule(N_ENGAGE_ID, info.title, info.message, delay, {largeIcon, kIntentData});
  Log::Info(Format("Engagement notification {0} in {1} s, icon {2}, data {3}", id, delay, largeIcon, kIntentData));
  // An id of zero or less is stored as -1, so CancelPending will not act on it.
  m_LastPendingNotificationNum = id > 0 ? id : -1;
}

// ---- ScreenSleepControl

void ScreenSleepControl::Start() {
  Screen::SetSleepTimeout(Screen::kNeverSleep);
  Device::SetScreenNeverSleeps(true);
}

// ---- LobbyLoader

void LobbyLoader::Start() {
  for (int i = 0; i < SceneManager::sceneCount(); ++i) {
    const std::string& name = SceneManager::GetSceneAt(i).name();
    // The fragment may stand anywhere in the scene's name, and a single match among the loaded
    // scenes is enough to keep the game open.
    if (name.find("lobby_scene") != std::string::npos || name.find("game_scene") != std::string::npos) return;
  }
  if (QuorKit::GameManagementSystem::GameManager::Instance) QuorKit::GameManagementSystem::GameManager::Instance->CloseGame();
}

// ---- BGGradientController

void BGGradientController::OnEnable() {
  // A sprite renderer takes precedence; the image is looked up only when there is none.
  sprite = GetComponent<SpriteRenderer>();
  if (!sprite) Imagesprite = GetComponent<UIImage>();
  UpdateGradient(false);
}

void BGGradientController::UpdateGradient(bool) {
  if (sprite) {
    engine::MaterialPropertyBlock block;
    // The block is read before it is written so that other properties already in it are carried
    // over.
    sprite->GetPropertyBlock(block);
    block.SetColor(engine::kGradientTopColor, topColor);
    block.SetColor(engine::kGradientBottomColor, bottomColor);
    sprite->SetPropertyBlock(block);
    return;
  }
  if (!Imagesprite) return;
  // The image's material is the one its shader holds; an image without one gets its own.
  auto* shader = Imagesprite->gameObject().GetComponent<GradientShader>();
  if (!shader) shader = &Imagesprite->gameObject().AddComponent<GradientShader>();
  // A material that is already assigned is kept, so the new colours reach every image sharing it.
  if (!shader->material) shader->material = std::make_shared<engine::Material>();
  shader->material->SetColor(engine::kGradientTopColor, topColor);
  shader->material->SetColor(engine::kGradientBottomColor, bottomColor);
  // The material is read when the image is drawn: drawn again with its new colours.
  Imagesprite->SetDirty();
}

void GradientShader::ModifyMesh(engine::GraphicMesh& mesh, const engine::GraphicContext& context) {
  if (!material) return;
  const auto top = material->GetColor(engine::kGradientTopColor), bottom = material->GetColor(engine::kGradientBottomColor);
  // Both colours are needed for a blend; otherwise the mesh keeps its own.
  if (!top || !bottom) return;
  // The ends must be set before the base class applies them to the mesh.
  SetVertical(*top, *bottom);
  Gradient::ModifyMesh(mesh, context);
}

// ---- RandomBGGenerator

void RandomBGGenerator::Start() {
  for (Transform* child : transform().children())
    if (auto* image = child->gameObject().GetComponent<UIImage>()) allImageHolders.emplace_back(image);
  // A missing or unreadable colour code gives white, which leaves the picture's own colours
  // unchanged.
  const auto tint = Color::ParseHex(Preferences::GetString(BACKGROUND_COLOR_CODE, "ffffff")).value_or(Color::white());
  if (AllPics.empty()) return;
  // Picked once, outside the loop, so that all the images show the same picture.
  const auto& picture = AllPics[static_cast<size_t>(Random::Range(0, static_cast<int>(AllPics.size())))];
  for (auto& image : allImageHolders)
    if (image) {
      image->SetSprite(picture);
      image->SetColor(tint);
    }
}

namespace QuorKit::UI {

void BuildAppServices() {
  auto& root = GameObject::Create("AppServices");
  root.AddComponent<UpdateChecker>();
  auto& notify = root.AddComponent<PullNotifyManager>();
  // The texts can be filled in after the component is added because they are read only when a
  // reminder is sent.
  notify.m_NotificationInfos = {
      {"Your game is waiting!", "Come back for a quick match of your favourite game."},
      {"Coins are waiting", "Spin the wheel and collect your coins today."},
      {"Ready for a rematch?", "Your friends are playing right now. Join a game!"},
  };
  root.AddComponent<ScreenSleepControl>();
  root.AddComponent<LobbyLoader>();
}

}  // namespace QuorKit::UI
