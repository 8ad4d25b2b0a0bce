/*
 * Runs the lobby's secondary panels: the rating prompt, sharing, the profile panel with its avatar
 * list, the log-out entry and the reporting of game results. The parts are separate components
 * that meet through shared instances such as PlayerProfile and UserProfileHandler, which are
 * tested before use because they may be absent. Listeners hold a Ref to their component and test
 * it, so a late event does not reach a destroyed one. In the profile panel, UpdateProfileData
 * builds the avatar items, and a tap on one goes back to OnPressedAvater, which relies on the
 * order in which they were built.
 */
#include "lobby/side_panels.h"

#include <cctype>
#include <limits>

#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/platform/preferences.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/settings/settings_popup.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "identity/profile_presentation.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace QuorLobbyV2 {

using namespace engine;
using IdentityAndSocial::AuthenticationManager;
using IdentityAndSocial::PlayerProfile;
using QuorKit::UI::UserProfileHandler;

namespace {

// Callers use PlayerProfile::instance right after a true result without testing it again.
bool ProfileReady() { return PlayerProfile::instance && PlayerProfile::instance->IsProfileReady; }

}  // namespace

// ---- NewRateUs

std::string NewRateUs::FormatDay(const std::tm& day) {
  // tm_mon counts from 0 and tm_year from 1900, so month 0, day 5, year 124 gives "01/05/2024".
  // Start compares this text with the stored day, so changing the format makes the current day
  // count as a new one.
  return Format("{0}{1}/{2}{3}/{4}", day.tm_mon + 1 < 10 ? "0" : "", day.tm_mon + 1, day.tm_mday < 10 ? "0" : "",
                day.tm_mday, day.tm_year + 1900);
}

void NewRateUs::Awake() {
  instance = this;
  if (!canvasGroup) canvasGroup = GetComponent<CanvasGroup>();
  Ref<NewRateUs> self(this);
  if (CloseButton) CloseButton->onClick.AddListener([self] { if (self) self->Hide(); });
  if (SubmitButton) SubmitButton->onClick.AddListener([self] { if (self) self->RateSubmit(); });
  for (size_t i = 0; i < StarButtonList.size(); ++i) {
    auto& star = StarButtonList[i];
    if (!star) continue;
    auto* image = star->GetComponent<UIImage>();
    if (image) {
      image->SetSprite(m_StarDeactiveSprite);
      _starButtonImageList.emplace_back(image);
    }
    // The index is captured by value, so each star reports its own zero-based position.
    star->onClick.AddListener([self, i] { if (self) self->StarButton(static_cast<int>(i)); });
  }
}

void NewRateUs::OnDestroy() { ReleaseInstance(instance, *this); }

void NewRateUs::Start() {
  storeLink = storeLink + "?id=" + Device::PackageId();
  if (RateMessageText) RateMessageText->SetText(rateMessage);
  // Today, when set, replaces the system clock.
  const std::string today = FormatDay(Today ? Today() : Time::LocalNow());
  const std::string stored = Preferences::GetString(kDayKey, "");
  newRateDayCount = Preferences::GetIntIn(kDayCountKey, 0, 0, std::numeric_limits<int>::max());
  // Counts days on which the lobby was started, not days elapsed: two starts on Monday and one on
  // Thursday add 2. The first run finds an empty stored day and so counts as 1.
  if (stored != today) {
    Preferences::SetString(kDayKey, today);
    newRateDayCount = AddSaturating(newRateDayCount, 1);
    Preferences::SetInt(kDayCountKey, newRateDayCount);
  }
  Hide();
}

void NewRateUs::Hide() {
  if (canvasGroup) {
    canvasGroup->alpha = 0;
    canvasGroup->interactable = false;
    canvasGroup->blocksRaycasts = false;
  }
  // A running opening animation would otherwise scale the hidden menu up again.
  scale_.Kill();
  if (rateUsMenu) rateUsMenu->SetLocalScale({0, 0, 1});
}

void NewRateUs::Show() {
  // -1 means no star is chosen yet, which RateSubmit refuses; a choice from an earlier showing
  // does not carry over.
  starCount = -1;
  if (canvasGroup) {
    canvasGroup->alpha = 1;
    canvasGroup->interactable = true;
    canvasGroup->blocksRaycasts = true;
  }
  if (rateUsMenu) {
    scale_.Kill();
    rateUsMenu->SetLocalScale({0, 0, 1});
    scale_ = tween::Scale(*rateUsMenu, 1.0f, 0.3f).SetEase(Ease::OutBack);
  }
  if (m_EmojiNameText) m_EmojiNameText->SetText("?");
  if (m_EmojiAnimator) m_EmojiAnimator->Play("?");
  LightStars(-1);
}

// Lights the stars from 0 up to and including upTo: 2 lights three stars, -1 lights none.
void NewRateUs::LightStars(int upTo) {
  for (size_t i = 0; i < _starButtonImageList.size(); ++i)
    if (_starButtonImageList[i])
      _starButtonImageList[i]->SetSprite(static_cast<int>(i) <= upTo ? m_StarActiveSprite : m_StarDeactiveSprite);
}

void NewRateUs::StarButton(int starIndex) {
  starCount = starIndex;
  if (m_EmojiNameText && starIndex >= 0 && starIndex < static_cast<int>(m_emojiTexts.size()))
    m_EmojiNameText->SetText(m_emojiTexts[static_cast<size_t>(starIndex)]);
  // The animator states are named after the star index, "0" upwards, with "?" for no choice.
  if (m_EmojiAnimator) m_EmojiAnimator->Play(std::to_string(starIndex));
  LightStars(starIndex);
}

void NewRateUs::RateSubmit() {
  // The panel stays open so that the player can still choose.
  if (starCount < 0) {
    if (auto* toast = QuorKit::Utility::ToastNotification::Instance) {
      if (rateUsMenu) toast->Show(rateUsMenu->gameObject(), "Please Choose a Rating", true, 1);
      else toast->Show("Please Choose a Rating", true, 1);
    }
    return;
  }
  // The index is zero-based, so 3 is the fourth star. From there up the choice is stored and the
  // store page opens; a lower one opens the form and leaves the stored value as it was.
  if (starCount >= 3) {
    Preferences::SetInt(kStarCountKey, starCount);
    Device::OpenUrl(storeLink);
  } else {
    Device::OpenUrl(formLink);
  }
  Hide();
  // Hide leaves starCount alone, so listeners still get the submitted choice.
  OnRateUsSubmit.Raise(starCount);
}

void NewRateUs::DayCheck() {
  if (Preferences::GetInt(kStarCountKey, 0) >= 4) return;
  // The count has to exceed the limit: with dayLimit 3 the prompt first appears at a count of 4.
  if (newRateDayCount <= dayLimit) {
    Hide();
    return;
  }
  Show();
  // Start reads this stored value next time, so counting towards the next prompt begins again from
  // 0.
  Preferences::SetInt(kDayCountKey, 0);
}

// ---- AndroidShare

void AndroidShare::OnAndroidShareButtonClicked() {
  if (shareProcessRunning) return;
  // Set before the routine starts, so further clicks are ignored until Share has opened the
  // address.
  shareProcessRunning = true;
  StartRoutine(Share());
}

Routine AndroidShare::Share() {
  co_await EndOfFrame{};
  // No share chooser on the desktop: the app's address goes to the browser, and only there.
  Device::OpenUrl(m_AppUrl);
  shareProcessRunning = false;
}

// ---- Avatar items

void AvaterListItemScript::SetSprite(ProfileViewHandler* handler, int avaterIndex, Picture picture) {
  _profileViewHandler = handler;
  _avaterIndex = avaterIndex;
  if (m_ItemImage) m_ItemImage->SetSprite(std::move(picture));
}

void AvaterListItemScript::MarkVisibility(bool on) {
  if (m_MarkObj) m_MarkObj->SetActive(on);
}

// Marks itself first; the handler then clears the mark of the previous item. Tapping the item
// already chosen leaves its mark on, because the handler compares the indexes.
void AvaterListItemScript::OnTapItem() {
  MarkVisibility(true);
  if (_profileViewHandler) _profileViewHandler->OnPressedAvater(_avaterIndex);
}

// ---- ProfileViewHandler

std::string ProfileViewHandler::ShownName(const std::string& name) {
  // Keeps the leading run of letters, digits, '_' and '-': "Ann Lee" becomes "Ann", and a name
  // that starts with a space becomes empty.
  size_t n = 0;
  while (n < name.size()) {
    // isalnum is undefined for negative values, which a plain char can hold for non-ASCII bytes.
    const auto c = static_cast<unsigned char>(name[n]);
    if (!(std::isalnum(c) || c == '_' || c == '-')) break;
    ++n;
  }
  return name.substr(0, n);
}

void ProfileViewHandler::ShowProfilePanel() {
  // Set and cleared within one call, so this stops only a nested call made while the panel is
  // being filled.
  if (pending) return;
  pending = true;
  if (m_ProfileViewPanel) m_ProfileViewPanel->SetActive(true);
  UpdateProfileData();
  if (m_NameViewObj) m_NameViewObj->SetActive(true);
  if (m_NameEditObj) m_NameEditObj->SetActive(false);
  pending = false;
}

// Index -1 stands for the account's own picture. Without a login or profile it falls back to
// avatar 0, and an index past the end of the list gives no picture.
Picture ProfileViewHandler::PictureFor(int index) const {
  auto* profiles = UserProfileHandler::Instance;
  if (index == -1 && AuthenticationManager::IsLoggedIn() && PlayerProfile::instance)
    return PlayerProfile::instance->ProfilePicture;
  if (index < 0) index = 0;
  if (!profiles || index >= static_cast<int>(profiles->AvaterList.size())) return nullptr;
  return profiles->AvaterList[static_cast<size_t>(index)];
}

// Returns null when the prefab, the container or the item script is missing, so slots in
// _avaterListItemScripts can be null.
AvaterListItemScript* ProfileViewHandler::AddItem(int index, Picture picture, bool marked) {
  if (!m_AvaterItem || !CointerTrransform) return nullptr;
  GameObject& go = m_AvaterItem.Instantiate(&*CointerTrransform);
  auto* item = go.GetComponent<AvaterListItemScript>();
  if (!item) return nullptr;
  item->SetSprite(this, index, std::move(picture));
  item->MarkVisibility(marked);
  return item;
}

// Rebuilds the whole panel from the current login state, so it can be called again after any
// change.
void ProfileViewHandler::UpdateProfileData() {
  const bool loggedIn = AuthenticationManager::IsLoggedIn();
  if (m_Login) m_Login->SetActive(!loggedIn);
  if (m_LogOut) m_LogOut->SetActive(loggedIn);
  if (m_EditButton) m_EditButton->SetActive(false);
  if (CointerTrransform) {
    auto children = CointerTrransform->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      (*it)->gameObject().SetActive(false);
      (*it)->SetParent(nullptr, false);
      // Already detached from the container, so the old item no longer counts among the children
      // that OnPressedAvater looks up by position.
      Destroy((*it)->gameObject());
    }
  }
  auto* profiles = UserProfileHandler::Instance;
  const size_t avatars = profiles ? profiles->AvaterList.size() : 0;
  _avaterListItemScripts.assign(avatars, nullptr);
  const std::string name = loggedIn && PlayerProfile::instance ? PlayerProfile::instance->DisplayName
                                                               : (profiles ? profiles->GuestName() : "");
  if (m_PlayerName) m_PlayerName->SetText(ShownName(name));
  const int stored = profiles ? profiles->PlayerAvaterIndex() : 0;
  if (m_PlayerImage) m_PlayerImage->SetSprite(PictureFor(stored));
  // Added before the avatars so that it is child 0, where OnPressedAvater looks for it. It has no
  // slot in _avaterListItemScripts, whose slot i matches avatar i.
  if (loggedIn) AddItem(-1, m_FaceBookIcon, stored == -1);
  // Logged out, a stored -1 marks avatar 0, the same one PictureFor falls back to. Logged in, -1
  // matches no avatar, and the account item alone carries the mark.
  const int marked = !loggedIn && stored == -1 ? 0 : stored;
  for (size_t i = 0; i < avatars; ++i)
    _avaterListItemScripts[i] = AddItem(static_cast<int>(i), profiles->AvaterList[i], static_cast<int>(i) == marked);
}

void ProfileViewHandler::OnPressedAvater(int avaterIndex) {
  Log::Info(Format("Avatar pressed: {0}", avaterIndex));
  auto* profiles = UserProfileHandler::Instance;
  if (!profiles) return;
  // Read before the new index is stored, since it is the way to find the item that has the mark
  // now.
  const int stored = profiles->PlayerAvaterIndex();
  AvaterListItemScript* previous = nullptr;
  // Child 0 is the account item when logged in. Logged out there is none, so child 0 is avatar 0,
  // which UpdateProfileData marked for a stored -1.
  if (stored == -1) {
    if (CointerTrransform && CointerTrransform->childCount() > 0)
      previous = CointerTrransform->GetChild(0)->gameObject().GetComponent<AvaterListItemScript>();
  } else if (stored >= 0 && stored < static_cast<int>(_avaterListItemScripts.size())) {
    previous = _avaterListItemScripts[static_cast<size_t>(stored)].get();
  }
  if (previous) previous->MarkVisibility(previous->_avaterIndex == avaterIndex);
  profiles->SetPlayerAvaterIndex(avaterIndex);
  Picture picture = PictureFor(avaterIndex);
  if (m_PlayerImage) m_PlayerImage->SetSprite(picture);
  if (m_DisplayImage) m_DisplayImage->SetSprite(picture);
}

void ProfileViewHandler::EditButtonPressed() {
  if (m_NameViewObj) m_NameViewObj->SetActive(false);
  if (m_NameEditObj) m_NameEditObj->SetActive(true);
  if (m_PlayerNameInputField && UserProfileHandler::Instance)
    m_PlayerNameInputField->SetText(UserProfileHandler::Instance->PlayerName());
}

void ProfileViewHandler::SaveButtonPressed() {
  // An empty name is ignored and the edit view stays open.
  if (!m_PlayerNameInputField || m_PlayerNameInputField->text().empty()) return;
  const std::string name = m_PlayerNameInputField->text();
  if (m_NameViewObj) m_NameViewObj->SetActive(true);
  if (m_NameEditObj) m_NameEditObj->SetActive(false);
  if (UserProfileHandler::Instance) UserProfileHandler::Instance->SetPlayerName(name);
  if (m_PlayerName) m_PlayerName->SetText(name);
  if (m_PlayerNameLobby) m_PlayerNameLobby->SetText(name);
}

void ProfileViewHandler::LogInButtonClick() {
  // Any current profile is signed out before the login panel opens.
  if (PlayerProfile::instance) PlayerProfile::instance->SignOut();
  if (AuthenticationManager::Instance) AuthenticationManager::Instance->ShowLoginPanel();
  DisablePanelView();
}

void ProfileViewHandler::DisablePanelView() {
  if (m_ProfileViewPanel) m_ProfileViewPanel->SetActive(false);
}

// ---- LobbySettingLogoutButton

void LobbySettingLogoutButton::Start() {
  Ref<LobbySettingLogoutButton> self(this);
  // With a settings pop-up present, its events drive this entry; otherwise the entry listens to
  // its own button. Only one of the two is wired, so a click is not handled twice.
  if (SettingsPopup::Instance) {
    logoutHandler_ = SettingsPopup::Instance->OnLogOutButtonClicked.Add([self] {
      if (self) self->ButtonClicked();
    });
    showHandler_ = SettingsPopup::Instance->OnPopupShow.Add([self](bool on) {
      if (self) self->SettingPopShow(on);
    });
    // Tells OnDestroy that the handlers belong to the pop-up and not to the button.
    onPopup_ = true;
    return;
  }
  if (m_Button)
    buttonHandler_ = m_Button->onClick.AddListener([self] {
      if (self) self->ButtonClicked();
    });
}

void LobbySettingLogoutButton::OnDestroy() {
  if (onPopup_ && SettingsPopup::Instance) {
    SettingsPopup::Instance->OnLogOutButtonClicked.Remove(logoutHandler_);
    SettingsPopup::Instance->OnPopupShow.Remove(showHandler_);
  } else if (m_Button) {
    m_Button->onClick.RemoveListener(buttonHandler_);
  }
  // The entry belongs to the lobby: it leaves the pop-up with it.
  if (m_Button) m_Button->gameObject().SetActive(false);
}

void LobbySettingLogoutButton::SettingPopShow(bool isShow) {
  // The label is refreshed on both showing and hiding, because the login state may have changed in
  // between.
  if (m_ButtonText) m_ButtonText->SetText(ProfileReady() ? "Log Out" : "Log In");
  if (isShow && m_Button) m_Button->gameObject().SetActive(true);
}

void LobbySettingLogoutButton::ButtonClicked() {
  if (!ProfileReady()) return;
  // With no panel to ask the question, the player is still signed out instead of the click being
  // lost.
  if (!ConfirmationPanel::instance) {
    Log::Error("The log-out question could not be asked; signing out");
    PlayerProfile::instance->SignOut();
    return;
  }
  ConfirmationPanel::instance->ShowConfirmationPanel(
      "Are you sure want to Logout ?",
      [] {
        // The answer comes later, so the instance is looked up and tested again.
        if (PlayerProfile::instance) PlayerProfile::instance->SignOut();
      },
      [] {
        if (ConfirmationPanel::instance) ConfirmationPanel::instance->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

// ---- LeaderBoardHandler

void LeaderBoardHandler::Start() {
  Ref<LeaderBoardHandler> self(this);
  // The event is static and can outlive this component, so OnDestroy has to unsubscribe.
  handler_ = QuorKit::Analytics::SystemAnalyticsHandler::UpdateLeaderboard.Subscribe([self](std::string id, int status) {
    if (self) self->SetLeaderBoard(id, status);
  });
  subscribed_ = true;
}

void LeaderBoardHandler::OnDestroy() {
  if (subscribed_) QuorKit::Analytics::SystemAnalyticsHandler::UpdateLeaderboard.Unsubscribe(handler_);
}

void LeaderBoardHandler::SetLeaderBoard(const std::string& id, int status) {
  // Results that arrive before the profile is ready are dropped, not queued.
  if (!ProfileReady()) return;
  using IdentityAndSocial::GameResultStatus;
  // Status 1 is a win and any other value counts as a loss. The callback receives whether the
  // update succeeded and passes it to the notification, if there is one.
  PlayerProfile::instance->UpdateGameResult(id, status == 1 ? GameResultStatus::WIN : GameResultStatus::LOSE, [](bool ok) {
    Log::Info(std::string("Result Updated ") + (ok ? "True" : "False"));
    if (IdentityAndSocial::ProfileToastNotification::instance)
      IdentityAndSocial::ProfileToastNotification::instance->UpdateResultNotify(ok);
  });
}

}  // namespace QuorLobbyV2
