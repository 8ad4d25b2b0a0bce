#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "lobby/game_menu.h"

namespace QuorLobbyV2 {

// The star-rating dialog that leads to the store page or to the feedback form.
class NewRateUs : public engine::Component {
 public:
  static inline NewRateUs* instance = nullptr;
  static constexpr const char* kDayKey = "NewRateUsDay";
  static constexpr const char* kDayCountKey = "newRateDayCount";
  static constexpr const char* kStarCountKey = "newstarcount";
  // Today's local date; tests move it.
  static inline std::function<std::tm()> Today;

  std::string rateMessage = "How is your experience ?";
  engine::Ref<engine::Text> RateMessageText;
  engine::Ref<engine::Button> CloseButton, SubmitButton;
  engine::Ref<engine::RectTransform> rateUsMenu;
  std::vector<engine::Ref<engine::Button>> StarButtonList;
  std::vector<std::string> m_emojiTexts;
  engine::Ref<engine::Text> m_EmojiNameText;
  engine::Ref<engine::Animator> m_EmojiAnimator;
  Picture m_StarActiveSprite, m_StarDeactiveSprite;
  std::vector<engine::Ref<engine::UIImage>> _starButtonImageList;
  int starCount = -1;
  std::string storeLink = "https://play.quor.games/store/apps/details";
  std::string formLink = "https://quor.games/feedback";
  engine::Ref<engine::CanvasGroup> canvasGroup;
  int newRateDayCount = 0;
  int dayLimit = 3;
  engine::Event<int> OnRateUsSubmit;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Show();
  void Hide();
  void DayCheck();
  void RateSubmit();
  void RateClose() { Hide(); }
  void StarButton(int starIndex);

  bool shown() const { return canvasGroup && canvasGroup->alpha > 0; }
  static std::string FormatDay(const std::tm& day);

 private:
  void LightStars(int upTo);
  engine::Tween scale_;
};

// Hands a message and the app's address to the share chooser, or the browser elsewhere.
class AndroidShare : public engine::Component {
 public:
  std::string m_Message = "Play Quor Games with me!";
  std::string m_AppUrl = "https://quor.games/app";
  bool shareProcessRunning = false;

  void OnAndroidShareButtonClicked();

 private:
  engine::Routine Share();
};

class ProfileViewHandler;

// One avatar of the profile panel's grid; index -1 is the social profile picture.
class AvaterListItemScript : public engine::Component {
 public:
  engine::Ref<engine::UIImage> m_ItemImage;
  engine::Ref<engine::GameObject> m_MarkObj;
  engine::Ref<ProfileViewHandler> _profileViewHandler;
  int _avaterIndex = 0;

  void SetSprite(ProfileViewHandler* handler, int avaterIndex, Picture picture);
  void MarkVisibility(bool on);
  void OnTapItem();
};

// The profile panel: name, picture, avatar choice, log-in and log-out.
class ProfileViewHandler : public engine::Component {
 public:
  using ItemTemplate = engine::Template<>;

  engine::Ref<engine::RectTransform> CointerTrransform;
  engine::Ref<engine::UIImage> m_PlayerImage;
  engine::Ref<engine::UIImage> m_DisplayImage;
  engine::Ref<engine::Text> m_PlayerNameLobby;
  engine::Ref<engine::Text> m_PlayerName;
  engine::Ref<engine::GameObject> m_ProfileViewPanel;
  ItemTemplate m_AvaterItem;
  engine::Ref<engine::GameObject> m_NameViewObj, m_NameEditObj;
  engine::Ref<engine::InputField> m_PlayerNameInputField;
  engine::Ref<engine::GameObject> m_Login, m_LogOut, m_EditButton;
  Picture m_FaceBookIcon;
  std::vector<engine::Ref<AvaterListItemScript>> _avaterListItemScripts;
  static inline bool pending = false;

  void ShowProfilePanel();
  void UpdateProfileData();
  void DisablePanelView();
  // Kept for the panel's scene controls; it removes nothing.
  void DeleteChild(std::function<void()> action) { (void)action; }
  void EditButtonPressed();
  void SaveButtonPressed();
  void LogInButtonClick();
  void OnPressedAvater(int avaterIndex);

  // The leading run of letters, digits, underscores and hyphens.
  static std::string ShownName(const std::string& name);

  bool shown() const { return m_ProfileViewPanel && m_ProfileViewPanel->activeSelf(); }

 private:
  AvaterListItemScript* AddItem(int index, Picture picture, bool marked);
  Picture PictureFor(int index) const;
};

// The settings pop-up's log-in or log-out entry, while the lobby is loaded.
class LobbySettingLogoutButton : public engine::Component {
 public:
  engine::Ref<engine::Button> m_Button;
  engine::Ref<engine::Text> m_ButtonText;

  void Start() override;
  void OnDestroy() override;
  void SettingPopShow(bool isShow);
  void ButtonClicked();

 private:
  engine::HandlerId logoutHandler_ = 0, showHandler_ = 0, buttonHandler_ = 0;
  bool onPopup_ = false;
};

// Reports game results of the hub to the backend.
class LeaderBoardHandler : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void SetLeaderBoard(const std::string& id, int status);

 private:
  engine::HandlerId handler_ = 0;
  bool subscribed_ = false;
};

// A marker on the spin-wheel button.
class LobbySpinWheelButtonParticleHandler : public engine::Component {};

}  // namespace QuorLobbyV2
