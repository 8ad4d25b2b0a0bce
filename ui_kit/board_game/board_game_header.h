#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/board_game_profile.h"
#include "ui_kit/board_game/social_profile.h"

namespace QuorUI {

// The bar at the top of a two-player board game: back and settings buttons, a background, and
// the two badges, the local player on the left. With the social profile on, the left badge shows
// the player's picture and name and follows later profile changes.
class BoardGameHeader : public engine::Component {
 public:
  // The latest header created.
  static inline BoardGameHeader* Instance = nullptr;

  engine::Ref<BoardGameProfile> PlayerProfile;
  engine::Ref<BoardGameProfile> OpponentProfile;
  engine::Ref<engine::Button> BackButton;
  engine::Ref<engine::Button> SettingButton;
  engine::Ref<engine::UIImage> Background;
  engine::Ref<engine::GameObject> Versus;  // the emblem between the badges
  bool m_ScoreActive = true;
  bool m_IndicatorActive = true;
  bool m_SocialProfileActive = true;
  // Wired by the scene's author; games use the two actions below.
  std::function<void()> m_BackButtonEvent;
  std::function<void()> m_SettingButtonEvent;
  std::function<void()> OnBackButtonClicked;
  std::function<void()> OnSettingButtonClicked;

  void ProfileSetActive(bool isActive);
  void ProfileSetActive(bool isPlayerProfileActive, bool isOpponentProfileActive);
  void BackgroudSetActive(bool isActive);
  void VersusSetActive(bool isActive);
  // Both badges with the emblem between them, as a game shows or hides its line-up.
  void LineUpSetActive(bool isActive) {
    ProfileSetActive(isActive);
    VersusSetActive(isActive);
  }
  void ButtonSetActive(bool isActive);
  void ButtonSetActive(bool isBackButtonActive, bool isSettingButtonActive);
  void SetBackgroundColor(engine::Color color);
  // The left badge: the player's picture and display name when a ready profile exists and
  // `isDefault` is false; otherwise the guest's picture and "You".
  void SetSocialProfile(bool isDefault = true);
  // A null update means the player signed out.
  void OnSocialProfileUpdated(const void* sender, const ProfileUpdateArgs* args);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnBackButton();
  void OnSettingButton();

  SocialProfile* followed_ = nullptr;
  engine::HandlerId profileHandler_ = 0;
};

}  // namespace QuorUI
