#pragma once

#include <functional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

// The app's one yes/no dialog. Each question runs at most one of its two answers, and the
// dialog closes before the answer runs, so an answer may ask the next question.
class ConfirmationPanel : public engine::Component {
 public:
  static inline const std::string DEFAULT_QUIT_MESSAGE = "Are you sure you want to exit?";
  static inline ConfirmationPanel* instance = nullptr;

  engine::Ref<engine::GameObject> ContentHolder;
  engine::Ref<engine::Text> HeadingText;
  engine::Ref<engine::Text> MessageText;
  engine::Ref<engine::Button> positiveBtn;
  engine::Ref<engine::Text> m_PositiveBtnText;
  engine::Ref<engine::Button> negativeBtn;
  engine::Ref<engine::Button> m_HideButtonOnBlackImage;
  engine::Ref<engine::Text> m_NegativeBtnText;
  engine::Ref<engine::Animator> anim;
  bool _buttonInput = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void ShowConfirmationPanel(const std::string& _msg, std::function<void()> _positiveAction,
                             std::function<void()> _negativeAction, const std::string& _positiveBtnText = "YES",
                             const std::string& _negativeBtnText = "NO", const std::string& _headingText = "CONFIRM");
  void HideConfirmationPanel();
  // Hides the dialog's content; the end of the closing animation calls it.
  void HandleEvent();

  bool isOpen() const { return ContentHolder && ContentHolder->activeSelf(); }

 private:
  void Answer(const std::function<void()>& action);
  static engine::Text* LabelOf(engine::Ref<engine::Text>& cached, engine::Button* button);
};

// The back key (Escape): close the open game, go back to the main lobby, or quit, each asked
// through the dialog. A second press closes the question unanswered.
class BackButtonPressHandler : public engine::Component {
 public:
  bool backButtonToggle = false;

  void Start() override;
  void OnDestroy() override;
  void Update() override;
  virtual void OnBackButtonPressed();
  void HideAllConfirmationPanel();

 private:
  engine::HandlerId stateHandler_ = 0;
};
