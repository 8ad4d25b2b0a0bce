/*
 * Runs the player's row of chosen games, the picker that fills it and the celebration panel.
 * Whether the row is being edited is kept in LobbyController, and YourChoiceMenu switches that
 * flag together with the remove buttons of its tiles. A slot changes between empty and filled
 * through the inherited ButtonType, which stores the type and raises OnButtonType, the event that
 * YourChoiceButton answers by changing its look. The picker and the celebration animate with
 * tweens, which are stopped before new ones start on the same target.
 */
#include "lobby/choice_menu.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/settings/global_settings.h"
#include "lobby/lobby_controller.h"

namespace QuorLobbyV2 {

using namespace engine;

// ---- YourChoiceMenu

void YourChoiceMenu::Awake() {
  if (m_HandIcon) m_HandIcon->gameObject().SetActive(false);
  if (m_EditChoiceButton) {
    // The listener holds a Ref and tests it, so a click after the menu is gone does nothing.
    Ref<YourChoiceMenu> self(this);
    m_EditChoiceButton->onClick.AddListener([self] {
      if (self) self->EditChoiceUpdate();
    });
  }
}

// The shared flag decides the direction, so a change made elsewhere is respected. With no
// LobbyController the flag reads as off and the menu goes into edit mode.
void YourChoiceMenu::EditChoiceUpdate() {
  if (LobbyController::Instance && LobbyController::Instance->EditYourChoiceActive)
    EditChoiceDeactive();
  else
    EditChoiceActive();
}

void YourChoiceMenu::SetRemoveButtons(bool on) {
  // The list holds plain GameButton references. The cast skips other tile types, and a destroyed
  // tile yields null and is skipped too.
  for (auto& tile : GameButtontList)
    if (auto* choice = dynamic_cast<YourChoiceButton*>(tile.get())) choice->RemoveChoiceSetActive(on);
}

void YourChoiceMenu::EditChoiceActive() {
  if (m_EditChoiceButtonText) m_EditChoiceButtonText->SetText("Done");
  if (LobbyController::Instance) LobbyController::Instance->EditYourChoiceActive = true;
  SetRemoveButtons(true);
}

void YourChoiceMenu::EditChoiceDeactive() {
  if (m_EditChoiceButtonText) m_EditChoiceButtonText->SetText("Edit");
  if (LobbyController::Instance) LobbyController::Instance->EditYourChoiceActive = false;
  SetRemoveButtons(false);
}

void YourChoiceMenu::EditButtonActiveUpdate(int buttonCounter) {
  if (m_EditChoiceButton) m_EditChoiceButton->gameObject().SetActive(buttonCounter > 0);
}

void YourChoiceMenu::HandSetActive(bool on) {
  if (!m_HandIcon) return;
  // The pulse loops without end, so it must be stopped before hiding the hand or starting another
  // one.
  hand_.Kill();
  if (!on) {
    m_HandIcon->gameObject().SetActive(false);
    return;
  }
  m_HandIcon->gameObject().SetActive(true);
  // A stopped pulse can leave the hand at a scale between 1 and 1.2, and the new loop would
  // restart from there.
  m_HandIcon->SetLocalScale(Vector3::one());
  hand_ = tween::Scale(*m_HandIcon, 1.2f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart);
}

// ---- YourChoiceButton

void YourChoiceButton::Awake() {
  // This subscription also makes type changes possible, because ButtonType returns early when
  // nobody listens. It captures a bare this, so OnDestroy has to remove it.
  typeHandler_ = OnButtonType.Subscribe([this](GameButtonType t) { SetButtonType(t); });
  if (m_RemoveButton) {
    Ref<YourChoiceButton> self(this);
    m_RemoveButton->onClick.AddListener([self] {
      if (self) self->RemoveChoiceGame();
    });
  }
}

void YourChoiceButton::OnDestroy() { OnButtonType.Unsubscribe(typeHandler_); }

// Changes the look only; ButtonType has stored the new type by the time this runs. Types other
// than these two leave the tile as it is.
void YourChoiceButton::SetButtonType(GameButtonType type) {
  if (type == GameButtonType::ADD_CHOICE) {
    if (NameText) NameText->gameObject().SetActive(false);
    if (CategorieText) CategorieText->gameObject().SetActive(false);
    SetRandomAddIcon();
    if (IconLetters) IconLetters->SetText("");
  } else if (type == GameButtonType::GAME_OPEN) {
    if (NameText) NameText->gameObject().SetActive(true);
    if (CategorieText) CategorieText->gameObject().SetActive(true);
  }
}

void YourChoiceButton::SetRandomAddIcon() {
  if (m_AddChoiceSprites.empty()) return;
  // Relies on Range leaving out its upper bound: with 3 sprites the index is 0, 1 or 2.
  SetIcon(m_AddChoiceSprites[static_cast<size_t>(Random::Range(0, static_cast<int>(m_AddChoiceSprites.size())))]);
  if (IconImage) IconImage->SetColor(Color::white());
}

void YourChoiceButton::RemoveChoiceSetActive(bool on) {
  // Empty slots have nothing to remove, so edit mode passes them by.
  if (m_ButtonType != GameButtonType::GAME_OPEN || !m_RemoveButton || !IconImage) return;
  m_RemoveButton->gameObject().SetActive(on);
  // Quick switching of edit mode would otherwise leave two scale tweens pulling at the icon.
  Tween::KillTarget(IconImage->transform());
  tween::Scale(IconImage->transform(), on ? 0.9f : 1.0f, on ? 0.3f : 0.1f);
  // While the remove button is showing, a tap on the tile must not open the game.
  if (m_Button) m_Button->SetInteractable(!on);
}

void YourChoiceButton::RemoveChoiceGame() {
  if (LobbyController::Instance) LobbyController::Instance->RemoveChoiceGame(m_gameID);
  // Has to come before the change to ADD_CHOICE. RemoveChoiceSetActive ignores tiles that are not
  // GAME_OPEN, so in the other order the remove button would stay visible and the icon at 0.9.
  RemoveChoiceSetActive(false);
  if (CategorieText) CategorieText->gameObject().SetActive(false);
  ButtonType(GameButtonType::ADD_CHOICE);
}

// ---- SelectChoiceMenu

bool SelectChoiceMenu::Usable() const { return MenuType == QuorLobbyV2::MenuType::SELECT_CHOICE && m_CanvasGroup; }

// Dereferenced without a test, so the menu must sit on an object with a RectTransform.
RectTransform& SelectChoiceMenu::Rect() const { return *AsRect(&transform()); }

void SelectChoiceMenu::Awake() {
  if (!m_CanvasGroup) m_CanvasGroup = GetComponent<CanvasGroup>();
  if (m_HideButton) {
    Ref<SelectChoiceMenu> self(this);
    m_HideButton->onClick.AddListener([self] {
      if (self) self->Hide();
    });
  }
  if (!Usable()) return;
  m_CanvasGroup->alpha = 0;
  m_CanvasGroup->interactable = false;
  m_CanvasGroup->blocksRaycasts = false;
  // Parks the picker at kHiddenY and keeps its x, so the slide is purely vertical.
  Rect().SetAnchoredPosition({Rect().anchoredPosition().x, kHiddenY});
}

void SelectChoiceMenu::Show(const std::vector<std::optional<std::string>>& alreadySelectedGameIdList) {
  for (auto& tile : GameButtontList) {
    auto* pick = dynamic_cast<SelectChoiceGameButton*>(tile.get());
    if (!pick) continue;
    // An empty slot is passed as nullopt, which does not equal an optional holding an id, so it
    // marks no tile.
    const bool chosen = std::find(alreadySelectedGameIdList.begin(), alreadySelectedGameIdList.end(),
                                  std::optional<std::string>(pick->Id())) != alreadySelectedGameIdList.end();
    // Called for unchosen tiles as well, so a game removed from the row can be picked again.
    pick->AlreadySelected(chosen);
  }
  Show();
}

void SelectChoiceMenu::Show() {
  if (!Usable()) return;
  m_CanvasGroup->alpha = 1;
  m_CanvasGroup->interactable = true;
  m_CanvasGroup->blocksRaycasts = true;
  auto& rt = Rect();
  Tween::KillTarget(rt);
  // Starts from the bottom each time, even if a Hide was stopped halfway.
  rt.SetAnchoredPosition({rt.anchoredPosition().x, kHiddenY});
  tween::AnchorMoveY(rt, 0, 0.8f).SetEase(Ease::InOutBack);
}

void SelectChoiceMenu::Hide() {
  if (!Usable()) return;
  auto& rt = Rect();
  Tween::KillTarget(rt);
  // The callback keeps its own reference to the group instead of this, and tests it because the
  // group may be gone when the slide ends. Until then the picker stays visible.
  Ref<CanvasGroup> group = m_CanvasGroup;
  tween::AnchorMoveY(rt, kHiddenY, 0.3f).OnComplete([group] {
    if (!group) return;
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  });
}

void SelectChoiceGameButton::AlreadySelected(bool selected) {
  if (m_SelectedBG) m_SelectedBG->SetActive(selected);
  if (m_SelectedMark) m_SelectedMark->SetActive(selected);
  // A chosen game lets touches pass, so it cannot be picked twice.
  if (m_CanvasGroup) m_CanvasGroup->blocksRaycasts = !selected;
}

// ---- CongratulationsMenu

void CongratulationsMenu::Awake() {
  // Invoke and CancelInvoke find the method by this name, so the strings must match.
  RegisterInvokable("ParticlePlay", [this] { ParticlePlay(); });
  if (m_OkayButton) {
    Ref<CongratulationsMenu> self(this);
    m_OkayButton->onClick.AddListener([self] {
      if (self) self->OkayClicked();
    });
  }
}

void CongratulationsMenu::Show(const std::string& message, std::function<void()> action) {
  OnOkayButtonClicked = std::move(action);
  if (m_CongratulationsObj) m_CongratulationsObj->SetActive(true);
  if (GlobalSettings::instance().globalSettingsData.MusicOn && AudioManager::instance && m_AudioSource.Clip)
    AudioManager::instance->PlayAudioClip(m_AudioSource);
  if (m_GlowBackgroud) {
    glow_.Kill();
    glow_ = tween::LocalRotate(*m_GlowBackgroud, {0, 0, -360}, 5, RotateMode::Beyond360)
                .SetEase(Ease::Linear)
                .SetRelative()
                .SetLoops(-1, LoopType::Restart);
  }
  for (auto& p : m_ParticleList)
    if (p) p->gameObject().SetActive(true);
  // The first burst comes after 3, and ParticlePlay then schedules itself again with 5, giving
  // bursts at 3, 8, 13 and so on until OkayClicked cancels them.
  Invoke("ParticlePlay", 3);
  if (m_MessageText) m_MessageText->SetText(message);
}

void CongratulationsMenu::ParticlePlay() {
  Log::Info("ParticlePlay");
  for (auto& p : m_ParticleList)
    if (p) p->Play();
  Invoke("ParticlePlay", 5);
}

void CongratulationsMenu::OkayClicked() {
  // Without an action the panel stays open, so Show needs a callable one.
  if (!OnOkayButtonClicked) return;
  // Runs a copy, because the action may replace OnOkayButtonClicked while it is still executing.
  auto action = OnOkayButtonClicked;
  action();
  if (m_CongratulationsObj) m_CongratulationsObj->SetActive(false);
  for (auto& p : m_ParticleList)
    if (p) p->gameObject().SetActive(false);
  CancelInvoke("ParticlePlay");
  glow_.Kill();
}

}  // namespace QuorLobbyV2
