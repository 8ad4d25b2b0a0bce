#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "lobby/live_tv/live_tv_manager.h"

namespace LiveTV::UI {

// The shown audience: the base number plus or minus one or two, changing every 1 to 10 s.
struct AudienceJitter {
  static void Step(float& counter, float& CountDuration, int viewerCount, const std::function<void(int)>& show);
};

// One tile of the list of lives.
class GameShowVisual : public engine::Component {
 public:
  engine::Ref<engine::Text> m_ViewersCount;
  engine::Ref<engine::UIImage> m_ProfileImage1;
  engine::Ref<engine::UIImage> m_ProfileImage2;
  engine::Ref<engine::Button> m_WatchLiveButton;
  engine::Ref<engine::UIImage> m_GameArt;
  engine::Ref<engine::Text> m_GameTitle;
  int viewerCount = 0;
  LivePtr Lives;
  float CountDuration = 0;
  float counter = 0;

  void ViewsUI(int views);
  void GameShowArt(const Picture& art);
  void SetUp(LivePtr live, const Picture& art, std::function<void(LivePtr)> watch);
  void Update() override;
};

// The list of running lives with a watch button per tile.
class GameShowPanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Template<> m_GameShowVisual;
  engine::Ref<engine::RectTransform> m_ContentParent;
  engine::Ref<engine::GameObject> m_EmptyNote;
  float counter = 55555;

  void Show();
  void Hide();
  bool IsShown() const;
  void OnClickLives(LivePtr live);
  void Update() override;

 private:
  void Refresh();
};

// The panel in which the player picks a game and creates a live of their own.
class GameCreatePanel : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_Parent;
  engine::Ref<engine::RectTransform> m_ContentParent;
  int SelectedGameIndex = -1;

  void Show();
  void Hide();
  bool IsShown() const;
  void OnClickCreateGame();
  void Start() override;

 private:
  void Select(int index);
};

// The in-game banner of a live: the audience, a back and a settings button.
class LiveBannerUI : public engine::Component {
 public:
  engine::Ref<engine::Text> m_ViewCouter;
  engine::Ref<engine::GameObject> m_Perent;
  engine::Ref<engine::Button> m_BackBtn;
  engine::Ref<engine::Button> m_SettingsBtn;
  // Raised when the viewer confirms leaving the live.
  engine::Event<> OnBackClickObservers;
  int viewerCount = 0;
  float CountDuration = 0;
  float counter = 0;

  void ViewsUI(int views);
  void Show();
  void Hide();
  bool IsShown() const;
  void Start() override;
  void Update() override;

 private:
  void OnConfirmedBack();
};

// A marker on the create panel's game buttons.
class CreateGameIcons : public engine::Component {};

// The in-game banner, hidden, on its own canvas at the top of the screen; a game's scene
// builder adds it and subscribes to its back event.
LiveBannerUI& BuildLiveBanner(engine::Transform* parent = nullptr);

}  // namespace LiveTV::UI
