#include "ui_kit/board_game/board_game_header.h"

#include "engine/core/game_object.h"

namespace QuorUI {

// Set up as soon as it is built rather than when it starts, so that whatever a game sets on the
// badges from its own start on holds, whichever of the two starts first.
void BoardGameHeader::Awake() {
  Instance = this;
  engine::Ref<BoardGameHeader> self(this);
  if (BackButton) BackButton->onClick.AddListener([self] {
      if (self) self->OnBackButton();
    });
  if (SettingButton) SettingButton->onClick.AddListener([self] {
      if (self) self->OnSettingButton();
    });

  if (m_SocialProfileActive) {
    SetSocialProfile(false);
    if (SocialProfile* profile = SocialProfile::instance) {
      followed_ = profile;
      profileHandler_ = profile->OnProfileUpdated.Add([self](const void* sender, const ProfileUpdateArgs* args) {
        if (self) self->OnSocialProfileUpdated(sender, args);
      });
    }
  } else {
    SetSocialProfile(true);
  }

  for (BoardGameProfile* badge : {PlayerProfile.get(), OpponentProfile.get()}) {
    if (!badge) continue;
    badge->ScoreSetActive(m_ScoreActive);
    badge->IndicatorSetActive(m_IndicatorActive);
  }
}

void BoardGameHeader::OnDestroy() {
  // A profile that has since been replaced is no longer ours to touch.
  if (followed_ && followed_ == SocialProfile::instance) followed_->OnProfileUpdated.Remove(profileHandler_);
  followed_ = nullptr;
  if (Instance == this) Instance = nullptr;
}

void BoardGameHeader::OnBackButton() {
  if (OnBackButtonClicked) OnBackButtonClicked();
  if (m_BackButtonEvent) m_BackButtonEvent();
}

void BoardGameHeader::OnSettingButton() {
  if (OnSettingButtonClicked) OnSettingButtonClicked();
  if (m_SettingButtonEvent) m_SettingButtonEvent();
}

void BoardGameHeader::ProfileSetActive(bool isActive) { ProfileSetActive(isActive, isActive); }

void BoardGameHeader::ProfileSetActive(bool isPlayerProfileActive, bool isOpponentProfileActive) {
  if (PlayerProfile) PlayerProfile->gameObject().SetActive(isPlayerProfileActive);
  if (OpponentProfile) OpponentProfile->gameObject().SetActive(isOpponentProfileActive);
}

void BoardGameHeader::BackgroudSetActive(bool isActive) {
  if (Background) Background->gameObject().SetActive(isActive);
}

void BoardGameHeader::VersusSetActive(bool isActive) {
  if (Versus) Versus->SetActive(isActive);
}

void BoardGameHeader::ButtonSetActive(bool isActive) { ButtonSetActive(isActive, isActive); }

void BoardGameHeader::ButtonSetActive(bool isBackButtonActive, bool isSettingButtonActive) {
  if (BackButton) BackButton->gameObject().SetActive(isBackButtonActive);
  if (SettingButton) SettingButton->gameObject().SetActive(isSettingButtonActive);
}

void BoardGameHeader::SetBackgroundColor(engine::Color color) {
  if (Background) Background->SetColor(color);
}

void BoardGameHeader::SetSocialProfile(bool isDefault) {
  if (!PlayerProfile) return;
  if (isDefault) {
    PlayerProfile->SetProfile(nullptr, true);
    PlayerProfile->SetName("You");
    return;
  }
  SocialProfile* profile = ReadyProfile();
  // The player's own picture by the app's avatar rule; the badge's default when there is none.
  Picture picture = PlayerAvatarPicture(profile != nullptr);
  PlayerProfile->SetProfile(picture, picture == nullptr);
  PlayerProfile->SetName(profile ? profile->DisplayName() : "You");
}

void BoardGameHeader::OnSocialProfileUpdated(const void*, const ProfileUpdateArgs* args) {
  if (args) {
    SetSocialProfile(false);
    return;
  }
  if (!PlayerProfile) return;
  Picture guest = PlayerAvatarPicture(false);
  PlayerProfile->SetProfile(guest, guest == nullptr);
  PlayerProfile->SetName("You");
}

}  // namespace QuorUI
