#pragma once
// Small app-wide services that run on their own when their scene starts, when the app pauses,
// resumes or quits, and when they are enabled.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_image.h"

// Announces a version newer than this build, from the remote settings.
class UpdateChecker : public engine::Component {
 public:
  static inline engine::Event<std::string> OnNewUpdateAvaiable;

  void Start() override { OnRemoteVersionGet(); }
  void OnRemoteVersionGet();
  static bool IsNewVersionAvailable(const std::string& _versionInBuild, const std::string& _versionInRemote);
};

struct NotificationInfo {
  std::string title;
  std::string message;
};

// One re-engagement notification, 12 hours after the app goes to the background or quits,
// withdrawn when the player comes back.
class PullNotifyManager : public engine::Component {
 public:
  static constexpr const char* N_ENGAGE_ID = "notify_engage";
  static constexpr const char* APP_LARGE_ICON_ID = "app_large_icon";
  static constexpr const char* kIntentData = R"({"title": "Engagement 1", "data": "200"})";

  int m_HighestCharIndex = 6;
  int m_HourInterval = 12;
  std::vector<NotificationInfo> m_NotificationInfos;
  int m_LastPendingNotificationNum = -1;

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void SendEngageNotification();
  void CreateEngageNotifyChannel();

 private:
  void CancelPending();
};

// Keeps the screen awake.
class ScreenSleepControl : public engine::Component {
 public:
  void Start() override;
};

// Closes the game when it starts while neither a lobby nor a game scene is loaded.
class LobbyLoader : public engine::Component {
 public:
  void Start() override;
};

// Feeds a top and a bottom colour to the gradient of its object's image.
// The gradient shader of UI images: every image drawn with the shared material is blended from
// its "_ColorTop" at the top to its "_ColorBottom" at the bottom.
class GradientShader : public engine::Gradient {
 public:
  std::shared_ptr<engine::Material> material;
  void ModifyMesh(engine::GraphicMesh& mesh, const engine::GraphicContext& context) override;
};

class BGGradientController : public engine::Component {
 public:
  engine::Color topColor = engine::Color::white();
  engine::Color bottomColor = engine::Color::black();
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Ref<engine::UIImage> Imagesprite;

  void OnEnable() override;
  void OnDisable() override { UpdateGradient(false); }
  // The flag has no effect.
  void UpdateGradient(bool outline);
};

// Gives every background image under it one random picture, tinted with a stored colour.
class RandomBGGenerator : public engine::Component {
 public:
  static constexpr const char* BACKGROUND_COLOR_CODE = "BackgroundColorCode";

  std::vector<std::shared_ptr<engine::Sprite>> AllPics;
  std::vector<engine::Ref<engine::UIImage>> allImageHolders;

  void Start() override;
};

namespace QuorKit::UI {

// The app-wide services of the persistent scene: update check, re-engagement notification,
// screen-sleep switch and the lobby loader. Call while the persistent scene is being built.
void BuildAppServices();

}  // namespace QuorKit::UI
