#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace engine {
class Animator;
}

namespace IdentityAndSocial {

// The login prompt the login chain opens: a login button, a guest button and a bonus line.
class LoginPanel : public engine::Component {
 public:
  static inline const char* const kSignUpRewardMarkerKey = "jnjnjndjejdjedededeergt45t45";

  engine::Ref<engine::Button> m_LoginWithFacebookButton;
  engine::Ref<engine::Button> m_GuestButton;
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::Text> message;
  engine::Ref<engine::GameObject> coin;
  float TapToHideDelay = 1;
  float showingTimeStamp = 0;
  bool shown = false;

  void Show(std::function<void()> _onLoginButtonClicked = nullptr, std::function<void()> _onGuestButtonClicked = nullptr);
  void Hide();
  void HandleEvent();
  void OnBlackBackgroundClicked();

  // The prompt for the current state of the sign-up reward.
  static std::string PromptText();

  void Update() override;
  void OnDestroy() override;
};

// An older first-start login menu; only its Hide is still called.
class InitialLoginMenu : public engine::Component {
 public:
  engine::Ref<engine::Button> m_LoginWithFacebookButton;
  engine::Ref<engine::Text> m_ErrorText;
  engine::Ref<engine::GameObject> m_Panel;

  void Show();
  void Hide();
  void SetErrorMessage(const std::string& text);
  void AddButtonListeners(std::function<void()> onLogin, std::function<void()> onOther);
};

}  // namespace IdentityAndSocial
