/*
 * Runs a yes/no dialog and the back key that opens it. Each Escape flips a toggle: on, it asks a
 * question chosen by whether the player is in a game, a side lobby or neither; off, it hides the
 * dialog. The two callbacks live in the button listeners, and one answer is accepted per showing.
 * An answer or the game quitting also resets the toggle, since otherwise the next Escape would
 * hide instead of ask.
 */
#include "ui_kit/dialogs/confirmation_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"

using QuorKit::GameManagementSystem::GameManager;

void ConfirmationPanel::Awake() { engine::KeepFirstInstance(instance, *this); }

// The dialog starts hidden: its closing animation plays once.
void ConfirmationPanel::Start() {
  if (anim) anim->SetTrigger("Backward");
  else HandleEvent();
}

void ConfirmationPanel::OnDestroy() {
  // The listeners hold a raw pointer to this panel, so they must go before it does.
  if (positiveBtn) positiveBtn->onClick.RemoveAllListeners();
  if (negativeBtn) negativeBtn->onClick.RemoveAllListeners();
  engine::ReleaseInstance(instance, *this);
}

engine::Text* ConfirmationPanel::LabelOf(engine::Ref<engine::Text>& cached, engine::Button* button) {
  if (!cached && button) cached = button->gameObject().GetComponentInChildren<engine::Text>(true);
  return cached.get();
}

void ConfirmationPanel::ShowConfirmationPanel(const std::string& _msg, std::function<void()> _positiveAction,
                                              std::function<void()> _negativeAction,
                                              const std::string& _positiveBtnText,
                                              const std::string& _negativeBtnText, const std::string& _headingText) {
  if (!gameObject().activeInHierarchy()) return;
  engine::Log::Info("ShowConfirmationPanel");
  if (HeadingText) HeadingText->SetText(_headingText);
  if (MessageText) MessageText->SetText(_msg);
  _buttonInput = true;
  if (engine::Text* label = LabelOf(m_PositiveBtnText, positiveBtn.get())) label->SetText(_positiveBtnText);
  if (positiveBtn) {
    // Drops the previous question's listener; otherwise one tap would answer the old question as
    // well.
    positiveBtn->onClick.RemoveAllListeners();
    positiveBtn->onClick.AddListener([this, yes = std::move(_positiveAction)] { Answer(yes); });
  }
  if (engine::Text* label = LabelOf(m_NegativeBtnText, negativeBtn.get())) label->SetText(_negativeBtnText);
  if (negativeBtn) {
    negativeBtn->onClick.RemoveAllListeners();
    negativeBtn->onClick.AddListener([this, no = std::move(_negativeAction)] { Answer(no); });
  }
  if (ContentHolder) ContentHolder->SetActive(true);
  if (anim) anim->SetTrigger("Forward");
}

void ConfirmationPanel::Answer(const std::function<void()>& action) {
  if (!_buttonInput) return;
  // Cleared before anything else runs, so a second tap while the dialog is closing does nothing
  // until the next showing sets it again.
  _buttonInput = false;
  // The listener holding `action` may be replaced by the action itself; keep a copy.
  std::function<void()> run = action;
  // Hiding comes before the action, so an action that opens a new question does not have it closed
  // straight away.
  if (instance) instance->HideConfirmationPanel();
  if (run) run();
}

void ConfirmationPanel::HideConfirmationPanel() {
  if (!gameObject().activeInHierarchy()) return;
  if (anim) anim->SetTrigger("Backward");
  else HandleEvent();
}

void ConfirmationPanel::HandleEvent() {
  // Hides the content and leaves this object active, so the activeInHierarchy checks in the show
  // and hide methods still pass next time.
  if (ContentHolder) ContentHolder->SetActive(false);
}

// A game that closes by other means (its own back step) takes the back key's open question
// about it along: it would otherwise stay up over the lobby.
void BackButtonPressHandler::Start() {
  auto* gm = GameManager::Instance;
  if (!gm) return;
  engine::Ref<BackButtonPressHandler> self(this);
  stateHandler_ = gm->OnGameStateChanged.Subscribe([self](GameManager*, const QuorKit::GameManagementSystem::GameLifeCycleEventArgs& e) {
    if (!self || e.StateChangeCommand != QuorKit::GameManagementSystem::StateChangeCommand::GAME_QUIT) return;
    // With the toggle off there is no back-key question to take down, and a dialog opened by other
    // code is left alone.
    if (!self->backButtonToggle) return;
    self->backButtonToggle = false;
    self->HideAllConfirmationPanel();
  });
}

void BackButtonPressHandler::OnDestroy() {
  if (GameManager::Instance && stateHandler_) GameManager::Instance->OnGameStateChanged.Unsubscribe(stateHandler_);
}

void BackButtonPressHandler::Update() {
  if (!engine::Input::GetKeyDown(engine::Key::Escape)) return;
  backButtonToggle = !backButtonToggle;
  OnBackButtonPressed();
}

void BackButtonPressHandler::OnBackButtonPressed() {
  // Done before the toggle is looked at, so the settings popup closes on either press.
  if (SettingsPopup::Instance) SettingsPopup::Instance->Hide();
  if (!backButtonToggle) {
    HideAllConfirmationPanel();
    return;
  }
  GameManager* gm = GameManager::Instance;
  std::string message = "Exit Game ?";
  std::function<void()> step = [] { engine::Device::Quit(); };
  // A running game takes precedence over the lobby: with both set, the question is about closing
  // the game.
  if (gm && gm->CurrentGame) {
    message = "Close Game ?";
    step = [] {
      if (GameManager::Instance) GameManager::Instance->CloseGame();
    };
  } else if (gm && gm->CurrentLobby && gm->CurrentLobby != gm->MainLobby()) {
    message = "Go Back";
    step = [] {
      if (GameManager::Instance) GameManager::Instance->GoToLobby(nullptr);
    };
  }
  if (!ConfirmationPanel::instance) return;
  engine::Ref<BackButtonPressHandler> self(this);
  ConfirmationPanel::instance->ShowConfirmationPanel(
      message,
      [self, step] {
        // Reset before the step runs: CloseGame leads to GAME_QUIT, and the handler subscribed in
        // Start then finds nothing left to hide.
        if (self) self->backButtonToggle = false;
        step();
      },
      [self] {
        if (self) self->backButtonToggle = false;
      },
      "Yes", "No", "CONFIRM");
}

void BackButtonPressHandler::HideAllConfirmationPanel() {
  if (ConfirmationPanel::instance) ConfirmationPanel::instance->HideConfirmationPanel();
}
