/*
 * Runs the settings pop-up and its toggle switches. Start wires the buttons and hides the pop-up;
 * Show reads the stored switches, picks the buttons for the given group and animates the window
 * in; Hide fades it out and then deactivates it. Button presses pass through Listen, whose
 * _buttonInput flag lets one of them act per Show, while a toggle press flips the switch and saves
 * through GlobalSettings. Show and Hide share one fade tween, so each kills the running fade
 * before starting its own.
 */
#include "hub/settings/settings_popup.h"

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/global_settings.h"

using QuorKit::GameManagementSystem::GameManager;

void ToggleButton::OnToggleClicked() {
  // The value changes before the event, so a listener that reads it sees the new state.
  SetValue(!value);
  updateEvent.Invoke();
}

// Raises no event, so Show can set a switch from the stored settings without toggling them again.
void ToggleButton::SetValue(bool _val) {
  value = _val;
  if (m_OnState) m_OnState->SetActive(value);
  if (m_OffState) m_OffState->SetActive(!value);
}

// Replaces the earlier listener instead of adding to it; an empty function leaves the switch
// without one.
void ToggleButton::AddEventListener(std::function<void()> _action) {
  updateEvent.Clear();
  if (_action) updateEvent.Add(std::move(_action));
}

void SettingsPopup::Awake() { engine::KeepFirstInstance(Instance, *this); }

void SettingsPopup::OnDestroy() {
  engine::ReleaseInstance(Instance, *this);
  // The fade's completion captures this, so the tween must not outlive the component.
  fade_.Kill();
  scale_.Kill();
}

// One button acts per showing; the switches are not gated.
void SettingsPopup::Listen(engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.AddListener([this, action = std::move(action)] {
    if (!_buttonInput) return;
    // Cleared before the action runs, so a second press during the fade-out does nothing until
    // Show sets it again.
    _buttonInput = false;
    action();
  });
}

void SettingsPopup::Start() {
  Listen(PrivacyButton, [this] {
    engine::Device::OpenUrl(PrivacyURL);
    Hide();
  });
  Listen(AboutButton, [this] {
    engine::Device::OpenUrl(AboutURL);
    Hide();
  });
  Listen(MainMenuButton, [this] {
    if (GameManager::Instance) GameManager::Instance->CloseGame();
    Hide();
  });
  Listen(RestartButton, [this] {
    // A restart handler set from outside takes the place of the default level restart; the two
    // never both run.
    if (!OnRestartGame.empty()) {
      OnRestartGame.Invoke();
    } else if (GameManager::Instance) {
      GameManager::Instance->RestartCurrentGameLevel();
    }
    Hide();
  });
  Listen(BackButton, [this] { Hide(); });
  Listen(LogOutButton, [this] {
    if (!OnLogOutButtonClicked.empty()) OnLogOutButtonClicked.Invoke();
    Hide();
  });
  // The sound switch works on MusicOn, the same field that Show reads back into it.
  if (SoundToggle) SoundToggle->AddEventListener([] { GlobalSettings::instance().ToggleMusic(); });
  if (VibrationToggle) VibrationToggle->AddEventListener([] { GlobalSettings::instance().ToggleVibration(); });
  // Must be found before the Hide below, which fades and deactivates only when CG is set.
  CG = gameObject().GetComponent<engine::CanvasGroup>();
  Hide();
  if (m_VersionText) m_VersionText->SetText("(v" + engine::Device::Version() + ")");
}

void SettingsPopup::SetShown(engine::Ref<engine::Button>& button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

void SettingsPopup::Show(SettingsGroupID settingsGroup) {
  engine::Log::Info("ShowSettingsPanel");
  // These all go off first, so a button from an earlier group cannot linger. BackButton is not in
  // the list and keeps its state.
  for (auto* b : {&RestartButton, &MainMenuButton, &RulesButton, &PrivacyButton, &AboutButton, &LogOutButton})
    SetShown(*b, false);
  for (auto* t : {&SoundToggle, &MusicToggle, &VibrationToggle})
    if (*t) (*t)->gameObject().SetActive(false);
  const auto& settings = GlobalSettings::instance().globalSettingsData;
  if (SoundToggle) {
    SoundToggle->SetValue(settings.MusicOn);
    SoundToggle->gameObject().SetActive(true);
  }
  if (VibrationToggle) {
    VibrationToggle->SetValue(settings.VibrationOn);
    VibrationToggle->gameObject().SetActive(true);
  }
  // For example, GAMELOBBY shows menu, privacy and about, while NULL_ shows none of the five.
  bool restart = false, menu = false, rules = false, privacy = false, about = false;
  switch (settingsGroup) {
    case SettingsGroupID::MAINLOBBY: privacy = about = true; break;
    case SettingsGroupID::GAMELOBBY: menu = privacy = about = true; break;
    case SettingsGroupID::GAME_WITH_RULE: restart = menu = rules = true; break;
    case SettingsGroupID::GAME_NO_RULE: restart = menu = true; break;
    case SettingsGroupID::GAME_ONLY_MENU: menu = true; break;
    case SettingsGroupID::NULL_: break;
  }
  SetShown(RestartButton, restart);
  SetShown(MainMenuButton, menu);
  SetShown(RulesButton, rules);
  SetShown(PrivacyButton, privacy);
  SetShown(AboutButton, about);

  _buttonInput = true;
  // A show within the hide's fade wins: the pending fade must not switch the pop-up off.
  hiding_ = false;
  fade_.Kill();
  scale_.Kill();
  gameObject().SetActive(true);
  if (CG) {
    CG->SetAlpha(0);
    fade_ = engine::tween::Fade(*CG, 1, 0.2f);
  }
  if (Window) {
    // The window grows from nothing to WindowScale, 1.4 unless changed, in 0.3 seconds; OutBack
    // overshoots the target a little before settling.
    Window->SetLocalScale({0, 0, 1});
    scale_ = engine::tween::Scale(*Window, engine::Vector3(WindowScale, WindowScale, 1), 0.3f)
                 .SetEase(engine::Ease::OutBack);
  }
  OnPopupShow.Invoke(true);
}

void SettingsPopup::Hide() {
  if (CG) {
    // Makes shown() false at once, though the object stays active until the fade completes.
    hiding_ = true;
    fade_.Kill();
    fade_ = engine::tween::Fade(*CG, 0, 0.2f).OnComplete([this] {
      hiding_ = false;
      gameObject().SetActive(false);
    });
  }
  // Raised on every call, including the one in Start, without waiting for the fade to end.
  OnPopupShow.Invoke(false);
}

void SettingsPopup::AssignRules(std::function<void()> callback) {
  if (!RulesButton) return;
  // Listen adds a listener, so the old one goes first; with both attached, the gate would let just
  // one of them act. A press uses up the showing's one action, and nothing here hides the pop-up
  // afterwards.
  RulesButton->onClick.RemoveAllListeners();
  Listen(RulesButton, std::move(callback));
}

void SettingsPopup::RemoveAllListeners() {
  for (auto* b : {&RestartButton, &MainMenuButton, &RulesButton, &PrivacyButton, &AboutButton})
    if (*b) (*b)->onClick.RemoveAllListeners();
  // AddEventListener replaces, so an empty action removes the old one: a press still flips the
  // switch but saves nothing. BackButton and LogOutButton are not touched here and keep their
  // listeners.
  for (auto* t : {&SoundToggle, &MusicToggle, &VibrationToggle})
    if (*t) (*t)->AddEventListener([] {});
}

namespace QuorKit::Sound {

void SoundManager::Awake() { engine::KeepFirstInstance(Instance, *this); }

void SoundManager::OnDestroy() { engine::ReleaseInstance(Instance, *this); }

}  // namespace QuorKit::Sound
