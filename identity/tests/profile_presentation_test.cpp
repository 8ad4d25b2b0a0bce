// The player's name and picture on screen, the profile toast and the login panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/platform/resources.h"
#include "engine/render/picture.h"
#include "engine/render/screen.h"
#include "hub/game_management/catalogue.h"
#include "hub/profile/user_profile_handler.h"
#include "identity/avatar_fixers.h"
#include "identity/profile_presentation.h"
#include "identity/tests/identity_fixture.h"
#include "ui_kit/board_game/social_profile.h"

namespace identity_test {
namespace {

using QuorKit::UI::UserProfileHandler;

// Builds the path of a screenshot, so "login_panel" becomes identity_login_panel.png under
// QUOR_SCREENS_DIR. The folder is created here because create_directories accepts one that exists,
// which lets the screenshot tests run alone or in whichever order.
std::filesystem::path Screen(const std::string& name) {
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  return std::filesystem::path(QUOR_SCREENS_DIR) / ("identity_" + name + ".png");
}

// Reads the list with at(), so an index past its end throws and fails the test instead of
// comparing against garbage.
Picture Avatar(int i) { return UserProfileHandler::Instance->AvaterList.at(i); }

TEST(FirstWord, IsTheLeadingRunOfLettersDigitsUnderscoresAndHyphens) {
  // The run ends at the first character outside the set, so the leading space of " Bob" leaves an
  // empty word and "x_y.z" stops at the dot. Letters beyond ASCII count as letters, while bytes
  // that are not valid UTF-8 end the run at once.
  const std::pair<const char*, const char*> cases[] = {
      {"Anna-Maria Smith", "Anna-Maria"}, {" Bob", ""},          {"Jürgen Klopp", "Jürgen"}, {"李小龙 Lee", "李小龙"},
      {"x_y.z", "x_y"},                   {"R2D2", "R2D2"},      {"", ""},                   {"Émile\tZola", "Émile"},
      {"Zoë!", "Zoë"},                    {"\xff\xfe bad", ""}};
  for (const auto& [name, word] : cases) EXPECT_EQ(FirstWordOf(name), word) << name;
}

// The prompt depends on a preference rather than on how the panel was opened. The panel stays open
// throughout, and writing the marker must change its text and remove the coin within two frames.
TEST(LoginPanel, PromptsForTheLoginBonusUntilTheSignUpRewardWasPaid) {
  IdentityApp a;
  a.am().ShowLoginPanel();
  a.h().RunFrames(2);
  EXPECT_EQ(a.app().Text("LoginCanvas/LoginPanel/Window/Message"), "Login to get 3000      bonus coins & \nsave your progress");
  EXPECT_NE(a.h().Find("LoginCanvas/LoginPanel/Window/Coin"), nullptr);
  // Stands in for a paid reward: the marker key now holds the 3000 coins, so the bonus may no
  // longer be promised.
  engine::Preferences::SetInt(LoginPanel::kSignUpRewardMarkerKey, 3000);
  a.h().RunFrames(2);
  EXPECT_EQ(a.app().Text("LoginCanvas/LoginPanel/Window/Message"), "Please login to save game progress.");
  EXPECT_EQ(a.h().Find("LoginCanvas/LoginPanel/Window/Coin"), nullptr);
}

TEST(LoginPanel, ATapOnTheBackdropHidesItOnlyAfterTheFirstSecond) {
  IdentityApp a;
  a.am().ShowLoginPanel();
  // Half a second is inside the guard time, so the tap that follows must leave the panel open.
  a.h().RunFor(0.5f);
  a.h().Tap(engine::Vector2{30, 30});
  EXPECT_NE(a.h().Find("LoginCanvas/LoginPanel"), nullptr);
  // Brings the total to 0.5 + 0.6 = 1.1 seconds, just past the guard, and the same tap now closes
  // the panel.
  a.h().RunFor(0.6f);
  a.h().Tap(engine::Vector2{30, 30});
  EXPECT_EQ(a.h().Find("LoginCanvas/LoginPanel"), nullptr);
  EXPECT_FALSE(a.am().engaged) << "the backdrop starts nothing";
}

// Checks the times from both sides of the limit. The slide-in is not counted in the display time,
// so the checks that expect a visible toast lie slightly past the nominal 2 or 3 seconds.
TEST(ProfileToast, ReportsResultsOnlyForAReadyProfileInTheirLookAndTime) {
  IdentityApp a;
  auto& toast = *ProfileToastNotification::instance;
  toast.UpdateResultNotify(true);
  a.h().RunFrames(1);
  EXPECT_FALSE(toast.isShowing()) << "no toast before a login";

  a.Login();
  toast.UpdateResultNotify(true);
  a.h().RunFor(0.3f);
  EXPECT_EQ(a.app().Text("ProfileToastCanvas/ProfileToast/Text"), "Profile Updated");
  EXPECT_EQ(a.app().Text("ProfileToastCanvas/ProfileToast/Title"), "PROFILE");
  // 0.3 + 1.85 = 2.15 seconds after the call, the toast is still up; 0.5 later, at 2.65, it must
  // be gone.
  a.h().RunFor(1.85f);
  EXPECT_TRUE(toast.isShowing()) << "shown for 2 seconds after its slide-in";
  a.h().RunFor(0.5f);
  EXPECT_FALSE(toast.isShowing());
  // Once hidden, the toast goes back to its default text, so an old result does not linger in the
  // label.
  EXPECT_EQ(a.app().Text("ProfileToastCanvas/ProfileToast/Text"), "Profile Notification");

  toast.UpdateResultNotify(false);
  a.h().RunFor(0.3f);
  EXPECT_EQ(a.app().Text("ProfileToastCanvas/ProfileToast/Text"), "Profile Updated Error");
  EXPECT_EQ(a.app().Text("ProfileToastCanvas/ProfileToast/Title"), "ERROR");
  // The same sum for an error: visible at 0.3 + 2.85 = 3.15 seconds, gone at 3.65.
  a.h().RunFor(2.85f);
  EXPECT_TRUE(toast.isShowing()) << "an error stays 3 seconds";
  a.h().RunFor(0.5f);
  EXPECT_FALSE(toast.isShowing());
}

TEST(ProfileToast, ShowsForItsDefaultSecondOrTheGivenTimeAndDimsAMissingPicture) {
  IdentityApp a;
  auto& toast = *ProfileToastNotification::instance;
  // Show works for a guest, unlike UpdateResultNotify, which needs a ready profile. No time is
  // given, so the default of one second applies: still up at 1.1 seconds, gone at 1.4.
  toast.Show("One", ProfileNotifyType::WARNING);
  a.h().RunFor(1.1f);
  EXPECT_TRUE(toast.isShowing());
  a.h().RunFor(0.3f);
  EXPECT_FALSE(toast.isShowing());
  auto* picture = a.h().Find("ProfileToastCanvas/ProfileToast/Picture")->GetComponent<engine::UIImage>();
  EXPECT_FLOAT_EQ(picture->color().a, 0.4f) << "a guest has no social picture";
  // The third argument replaces the default time: still up at 0.6 seconds, gone at 0.9.
  toast.Show("Two", ProfileNotifyType::NORMAL, 0.5f);
  a.h().RunFor(0.6f);
  EXPECT_TRUE(toast.isShowing());
  a.h().RunFor(0.3f);
  EXPECT_FALSE(toast.isShowing());
}

// Walks one player through guest, login, a chosen avatar and sign-out. Index -1 asks for the
// social picture, and without a login it falls back to avatar 0 rather than being used as a list
// index.
TEST(AvatarRule, TheSocialPictureOnlyForALoggedInPlayerWithIndexMinusOne) {
  IdentityApp a;
  auto& handler = *UserProfileHandler::Instance;
  handler.SetPlayerAvaterIndex(-1);
  EXPECT_EQ(PlayerPicture(), Avatar(0)) << "a guest gets the first avatar";
  a.Login();
  ASSERT_NE(a.profile().ProfilePicture, nullptr);
  EXPECT_EQ(PlayerPicture(), a.profile().ProfilePicture);
  ASSERT_NE(QuorUI::SocialProfile::instance, nullptr);
  EXPECT_TRUE(QuorUI::SocialProfile::instance->IsProfileReady());
  EXPECT_EQ(QuorUI::SocialProfile::instance->ProfilePicture(), a.profile().ProfilePicture);
  // A chosen avatar wins over the social picture even while the player is logged in.
  handler.SetPlayerAvaterIndex(2);
  EXPECT_EQ(PlayerPicture(), Avatar(2));

  // Both hooks of the hub's panels follow the rule; the player sits in slot 3 of three seats.
  auto& go = engine::GameObject::Create<engine::RectTransform>("Seats");
  auto& fixer = go.AddComponent<MatchmakingAvtFixer>();
  auto& slot0 = engine::GameObject::Create<engine::RectTransform>("Slot0", &go.transform()).AddComponent<engine::UIImage>();
  auto& slot3 = engine::GameObject::Create<engine::RectTransform>("Slot3", &go.transform()).AddComponent<engine::UIImage>();
  handler.SetPlayerAvaterIndex(-1);
  // The first argument decides which image is filled: 3 writes to slot3 and must leave slot0
  // without a sprite, and the later call with 2 writes to slot0.
  fixer.FixProfileIcon(3, &slot0, &slot3);
  EXPECT_EQ(slot3.sprite, a.profile().ProfilePicture);
  EXPECT_EQ(slot0.sprite, nullptr);
  fixer.FixProfileIcon(2, &slot0, &slot3);
  EXPECT_EQ(slot0.sprite, a.profile().ProfilePicture);
  go.AddComponent<GameEndPanelAvtFixer>().FixProfileIcon(&slot3);
  EXPECT_EQ(slot3.sprite, a.profile().ProfilePicture);

  // The index is still -1 here, so signing out alone must bring back the first avatar.
  a.profile().SignOut();
  EXPECT_EQ(PlayerPicture(), Avatar(0));
  EXPECT_FALSE(QuorUI::SocialProfile::instance->IsProfileReady());
}

// The same component serves both badges: on an object with a label it writes the name, on one with
// an image it sets the picture.
TEST(ProfileUISync, FollowsTheGuestEveryFrameAndTheLoggedInPlayerByTheirFirstWord) {
  IdentityApp a;
  auto& canvas = Ui::RootCanvas("BadgeCanvas", 10);
  auto& nameRect = Ui::Rect("Name", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {300, 50});
  Ui::Label(nameRect, "", 30);
  // Without this flag the component would not follow a guest, and the checks before the login
  // depend on it.
  nameRect.gameObject().AddComponent<ProfileUISync>().updateForOfflieAlso = true;
  auto& pictureRect = Ui::Rect("Picture", canvas.transform(), {0.5f, 0.5f}, {0, 100}, {100, 100});
  auto& picture = pictureRect.gameObject().AddComponent<engine::UIImage>();
  pictureRect.gameObject().AddComponent<ProfileUISync>().updateForOfflieAlso = true;
  a.h().RunFrames(2);
  EXPECT_EQ(a.app().Text("BadgeCanvas/Name"), UserProfileHandler::Instance->GuestName());
  EXPECT_EQ(picture.sprite, Avatar(0));
  UserProfileHandler::Instance->SetPlayerAvaterIndex(3);
  // A single frame is enough for a guest, whose data is not held back by the refresh interval that
  // applies after login.
  a.h().RunFrames(1);
  EXPECT_EQ(picture.sprite, Avatar(3));

  // Back to -1, otherwise avatar 3 would hide the social picture expected at the end.
  UserProfileHandler::Instance->SetPlayerAvaterIndex(-1);
  // The identity has to be in place before Login reads it. The hyphen belongs to the first word,
  // so the badge shows "Mary-Jane" and drops "Watson".
  a.social().identity.name = "Mary-Jane Watson";
  a.Login();
  EXPECT_EQ(a.app().Text("BadgeCanvas/Name"), "Mary-Jane");
  // Logged-in data is refreshed at most twice a second; the picture came after the name.
  a.h().RunFor(0.6f);
  EXPECT_EQ(picture.sprite, a.profile().ProfilePicture);
}

TEST(LoginPanel, EveryTileOfTheIconWallShowsAGamesIcon) {
  IdentityApp a;
  a.am().ShowLoginPanel();
  a.h().RunFrames(2);
  // The app's game art: the icons of the catalogue the app ships with (the tests run another).
  const auto catalogue = engine::Resources::LoadText("Catalogue/app_template.json");
  ASSERT_TRUE(catalogue);
  const auto app = QuorKit::GameManagementSystem::ParseAppTemplate(*catalogue);
  ASSERT_TRUE(app);
  // Sprites are compared by pointer, so this relies on LoadPicture returning the same shared
  // sprite for the same path. Sets also fold games that share an icon into one entry.
  std::set<std::shared_ptr<engine::Sprite>> icons, shown;
  for (const auto& game : app->AllGames())
    if (!game->m_Icon.empty()) icons.insert(engine::LoadPicture(game->m_Icon));
  auto* wall = a.h().Find("LoginCanvas/LoginPanel/IconWall");
  ASSERT_NE(wall, nullptr);
  int tiles = 0;
  for (int r = 0; r < wall->transform().childCount(); ++r) {
    auto* row = wall->transform().GetChild(r);
    for (int c = 0; c < row->childCount(); ++c, ++tiles) {
      auto* image = row->GetChild(c)->gameObject().GetComponent<engine::UIImage>();
      ASSERT_NE(image, nullptr);
      EXPECT_TRUE(icons.count(image->sprite)) << "tile " << c << " of row " << r;
      shown.insert(image->sprite);
    }
  }
  EXPECT_EQ(tiles, 200);
  // Each tile was already found in icons, so equal sizes mean that the two sets are the same.
  EXPECT_EQ(shown.size(), icons.size()) << "every game is on the wall";
}

// Produces pictures to look at, with a few checks that the screens reached the wanted state first.
TEST(IdentityScreens, TheLoginPanelAndALoggedInProfile) {
  IdentityApp a;
  a.am().ShowLoginPanel();
  a.h().RunFor(1.5f);
  ASSERT_TRUE(a.h().Screenshot(Screen("login_panel")));

  // The request takes effect while frames run, so the orientation is confirmed before the picture
  // is taken.
  engine::Screen::RequestOrientation(engine::ScreenOrientation::Landscape);
  a.h().RunFor(0.5f);
  ASSERT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  ASSERT_TRUE(a.h().Screenshot(Screen("login_panel_landscape")));
  // Turned back so that the profile picture is taken in portrait.
  engine::Screen::RequestOrientation(engine::ScreenOrientation::Portrait);
  a.h().RunFor(0.5f);

  a.social().identity.name = "Priya Raman";
  a.social().identity.pictureUrl = "res://avatars/3.svg";
  UserProfileHandler::Instance->SetPlayerAvaterIndex(-1);  // the social picture, chosen in the profile panel
  a.Login();
  // A lobby-header badge over whatever the hub shows after a login.
  auto& canvas = Ui::RootCanvas("BadgeCanvas", 970);
  auto& badge = Ui::Rect("Badge", canvas.transform(), {0.5f, 1}, {0, -130}, {420, 150});
  Ui::Panel(badge, Ui::Palette::Window(), 24);
  auto& pictureRect = Ui::Rect("Picture", badge, {0, 0.5f}, {80, 0}, {120, 120});
  pictureRect.gameObject().AddComponent<engine::UIImage>();
  pictureRect.gameObject().AddComponent<ProfileUISync>();
  auto& nameRect = Ui::Rect("Name", badge, {0, 0.5f}, {270, 0}, {240, 60});
  Ui::Label(nameRect, "", 36, Ui::Palette::Text(), engine::TextAnchor::MiddleLeft, true);
  nameRect.gameObject().AddComponent<ProfileUISync>();
  ProfileToastNotification::instance->UpdateResultNotify(true);
  // Longer than the half second between refreshes of logged-in data, so both name and picture are
  // filled in, and the toast has slid into view.
  a.h().RunFor(0.6f);
  EXPECT_EQ(a.app().Text("BadgeCanvas/Badge/Name"), "Priya");
  ASSERT_TRUE(a.h().Screenshot(Screen("logged_in_profile")));
}

}  // namespace
}  // namespace identity_test
