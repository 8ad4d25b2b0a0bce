#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

enum class SettingsGroupID { MAINLOBBY = 0, GAMELOBBY = 1, GAME_WITH_RULE = 2, GAME_NO_RULE = 3, GAME_ONLY_MENU = 4, NULL_ = 5 };

enum class AllButtons { NONE = 0, RESTART = 1, MAINMENU = 2, RULES = 3, PRIVACY = 4, ABOUT = 5, SOUND = 6, MUSIC = 7, VIBRATION = 8 };

// A two-state switch: shows its on or off object and runs its update event when pressed.
class ToggleButton : public engine::Component {
 public:
  engine::Ref<engine::GameObject> m_OffState;
  engine::Ref<engine::GameObject> m_OnState;
  bool value = false;
  engine::Delegate<> updateEvent;

  void OnToggleClicked();
  void SetValue(bool _val);
  void AddEventListener(std::function<void()> _action);
};

// The one settings pop-up: a sound and a vibration switch, and the buttons of a group.
class SettingsPopup : public engine::Component {
 public:
  static inline SettingsPopup* Instance = nullptr;

  engine::Ref<engine::Button> RestartButton, MainMenuButton, RulesButton, PrivacyButton, AboutButton;
  engine::Ref<ToggleButton> SoundToggle, MusicToggle, VibrationToggle;
  engine::Ref<engine::Button> BackButton, LogOutButton;
  engine::Ref<engine::Text> m_VersionText;
  engine::Ref<engine::RectTransform> Window;
  float WindowScale = 1.4f;
  std::string AboutURL;
  std::string PrivacyURL;
  engine::Ref<engine::CanvasGroup> CG;

  engine::Delegate<> OnRestartGame;
  engine::Delegate<> OnLogOutButtonClicked;
  engine::Delegate<bool> OnPopupShow;

  bool _buttonInput = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show(SettingsGroupID settingsGroup);
  void Hide();
  void AssignRules(std::function<void()> callback);
  void RemoveAllListeners();

  bool shown() const { return gameObject().activeSelf() && !hiding_; }

 private:
  void Listen(engine::Ref<engine::Button>& button, std::function<void()> action);
  void SetShown(engine::Ref<engine::Button>& button, bool on);

  engine::Tween fade_, scale_;
  bool hiding_ = false;
};

namespace QuorKit::Sound {

// Kept for the scenes that carry it: the first copy stays, later ones remove themselves.
class SoundManager : public engine::Component {
 public:
  static inline SoundManager* Instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace QuorKit::Sound
