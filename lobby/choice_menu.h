#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/particle_system.h"
#include "engine/tween/tween.h"
#include "lobby/game_menu.h"
#include "ui_kit/audio/audio_manager.h"

namespace QuorLobbyV2 {

// The row of the player's seven choice slots, with its edit mode.
class YourChoiceMenu : public GameMenu {
 public:
  engine::Ref<engine::Button> m_EditChoiceButton;
  engine::Ref<engine::Text> m_EditChoiceButtonText;
  engine::Ref<engine::RectTransform> m_HandIcon;

  void Awake() override;

  void EditChoiceUpdate();
  void EditChoiceActive();
  void EditChoiceDeactive();
  void EditButtonActiveUpdate(int buttonCounter);
  void HandSetActive(bool on);

 private:
  void SetRemoveButtons(bool on);
  engine::Tween hand_;
};

// One choice slot: empty (an add slot) or holding a game, with a remove button in edit mode.
class YourChoiceButton : public GameButton {
 public:
  engine::Ref<engine::Button> m_RemoveButton;
  std::vector<Picture> m_AddChoiceSprites;

  void Awake() override;
  void OnDestroy() override;

  void SetButtonType(GameButtonType type);
  void SetRandomAddIcon();
  void RemoveChoiceSetActive(bool on);
  void RemoveChoiceGame();

 private:
  engine::HandlerId typeHandler_ = 0;
};

// The picker of games for a choice slot; slides up from below.
class SelectChoiceMenu : public GameMenu {
 public:
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::Button> m_HideButton;

  static constexpr float kHiddenY = -1400;

  void Awake() override;
  void Show(const std::vector<std::optional<std::string>>& alreadySelectedGameIdList);
  void Show();
  void Hide();

  bool shown() const { return m_CanvasGroup && m_CanvasGroup->alpha > 0; }

 private:
  bool Usable() const;
  engine::RectTransform& Rect() const;
};

class SelectChoiceGameButton : public GameButton {
 public:
  engine::Ref<engine::CanvasGroup> m_CanvasGroup;
  engine::Ref<engine::GameObject> m_SelectedBG;
  engine::Ref<engine::GameObject> m_SelectedMark;

  void AlreadySelected(bool selected);
};

// The celebration shown when the choice list is introduced.
class CongratulationsMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> m_OkayButton;
  engine::Ref<engine::Text> m_MessageText;
  engine::Ref<engine::GameObject> m_CongratulationsObj;
  engine::Ref<engine::RectTransform> m_GlowBackgroud;
  std::vector<engine::Ref<engine::ParticleSystem>> m_ParticleList;
  CustomAudioClip m_AudioSource;
  std::function<void()> OnOkayButtonClicked;

  void Awake() override;
  void Show(const std::string& message, std::function<void()> action);
  void ParticlePlay();

 private:
  void OkayClicked();
  engine::Tween glow_;
};

}  // namespace QuorLobbyV2
