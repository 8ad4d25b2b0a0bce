/*
 * Runs the login window and the older login menu: what they say, what their buttons do and when
 * they close. LoginPanel::Show switches the window on, notes the time and installs the caller's
 * two callbacks; from then on Update refreshes the prompt and the coin. A tap on the shade closes
 * the window only after a short delay counted from Show.
 */
#include "identity/login_panel.h"

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/platform/preferences.h"
#include "hub/coins/coin_database.h"

namespace IdentityAndSocial {

std::string LoginPanel::PromptText() {
  // The marker means the sign-up reward was already given, so no bonus is promised. Otherwise the
  // amount comes from the coin database: a bonus of 500 gives "Login to get 500", then a gap where
  // the coin picture lies.
  if (engine::Preferences::HasKey(kSignUpRewardMarkerKey)) return "Please login to save game progress.";
  const auto& coins = CoinDatabase::Instance();
  return "Login to get " + std::to_string(coins.GetData(coins.KeyCoin_LoginBonus)) + "      bonus coins & \nsave your progress";
}

void LoginPanel::Show(std::function<void()> _onLoginButtonClicked, std::function<void()> _onGuestButtonClicked) {
  gameObject().SetActive(true);
  shown = true;
  showingTimeStamp = engine::Time::time;
  if (m_LoginWithFacebookButton) {
    // Cleared first because Show can be called again: otherwise one click would also run the
    // callbacks of earlier calls. A null callback leaves the button without an action.
    m_LoginWithFacebookButton->onClick.RemoveAllListeners();
    if (_onLoginButtonClicked) m_LoginWithFacebookButton->onClick.AddListener(std::move(_onLoginButtonClicked));
  }
  if (m_GuestButton) {
    m_GuestButton->onClick.RemoveAllListeners();
    if (_onGuestButtonClicked) m_GuestButton->onClick.AddListener(std::move(_onGuestButtonClicked));
  }
}

void LoginPanel::Hide() { gameObject().SetActive(false); }

void LoginPanel::HandleEvent() { gameObject().SetActive(false); }

void LoginPanel::OnBlackBackgroundClicked() {
  // Keeps the tap that opened the window, or a hasty second one, from closing it. With the default
  // delay of 1, a tap after 0.4 seconds is ignored and one after 1.5 closes it.
  if (shown && engine::Time::time - showingTimeStamp > TapToHideDelay) Hide();
}

void LoginPanel::Update() {
  if (!shown) return;
  const bool given = engine::Preferences::HasKey(kSignUpRewardMarkerKey);
  if (message) message->SetText(PromptText());
  if (coin) coin->SetActive(!given);
}

void LoginPanel::OnDestroy() {
  if (m_LoginWithFacebookButton) m_LoginWithFacebookButton->onClick.RemoveAllListeners();
}

void InitialLoginMenu::Show() {
  if (m_Panel) m_Panel->SetActive(true);
}

void InitialLoginMenu::Hide() {
  // Hiding also drops the login action, so AddButtonListeners must be called again before the menu
  // is next used.
  if (m_LoginWithFacebookButton) m_LoginWithFacebookButton->onClick.RemoveAllListeners();
  if (m_Panel) m_Panel->SetActive(false);
}

void InitialLoginMenu::SetErrorMessage(const std::string& text) {
  if (m_ErrorText) m_ErrorText->SetText(text);
}

void InitialLoginMenu::AddButtonListeners(std::function<void()> onLogin, std::function<void()>) {
  if (!m_LoginWithFacebookButton) return;
  m_LoginWithFacebookButton->onClick.RemoveAllListeners();
  if (onLogin) m_LoginWithFacebookButton->onClick.AddListener(std::move(onLogin));
}

}  // namespace IdentityAndSocial
