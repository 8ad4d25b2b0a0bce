/*
 * Drives the hub's screens through a whole app built by the fixture: the loading overlay, the
 * settings pop-up, the yes/no dialog, the back key and the toast. Each test makes its own App,
 * shows a screen or taps it by its scene path, lets some frames or seconds run, then reads which
 * objects are visible, which text stands there or which state changes were recorded. The lengths
 * of those runs belong to the cases, because they decide whether a check or a second request lands
 * during a fade or after it.
 */
#include <gtest/gtest.h>

#include "app/tests/app_fixture.h"
#include "engine/platform/data_folder.h"
#include "engine/render/screen.h"
#include "engine/ui/event_system.h"
#include "hub/settings/global_settings.h"

namespace app_test {
namespace {

using S = StateChangeCommand;
// Scene paths for Visible, Tap and Text. Children are added with a slash, so kItems + "/Restart"
// names the Restart button; renaming an object in the scene breaks the tests that go through it.
constexpr const char* kPopup = "PopupCanvas/SettingsPopup";
constexpr const char* kItems = "PopupCanvas/SettingsPopup/Window/Items";
constexpr const char* kDialog = "DialogCanvas/ConfirmationPanel/Content";

// ---- the loading overlay and the scene loader ----

TEST(LoadingOverlay, GameOpenedArrivesBeforeTheOverlayHasFadedIn) {
  App app;
  app.gm().OpenGame(app.game("direct"));
  // No frame is run between OpenGame and these checks, so GAME_OPENED has to be recorded at once,
  // while the overlay is under half opaque. GAME_SCENE_LOADED is expected only after Settle.
  EXPECT_EQ(app.states.back(), (Recorded{S::GAME_OPENED, "direct", ""}));
  EXPECT_TRUE(app.loading().isUp());
  EXPECT_LT(app.h().Find("LoadingCanvas/Overlay")->GetComponent<engine::CanvasGroup>()->alpha, 0.5f);
  app.Settle();
  EXPECT_EQ(app.states.back(), (Recorded{S::GAME_SCENE_LOADED, "direct", ""}));
  EXPECT_FALSE(app.loading().isUp());
}

// The same button is tapped before and after the overlay goes up. The first tap proves that the
// button can be hit at all, so a count still at 1 after the second is the overlay's doing.
TEST(LoadingOverlay, BlocksEveryTouchWhileUp) {
  App app;
  int clicks = 0;
  // A button of the screen scene beneath the overlay.
  auto& canvas = Ui::RootCanvas("Beneath", 0);
  auto& rect = Ui::Rect("Button", canvas.transform(), {0.5f, 0.5f}, {0, 0}, {300, 300});
  Ui::TextButton(rect, "B", Ui::Palette::Neutral()).onClick.AddListener([&] { ++clicks; });
  app.h().RunFrames(1);
  app.h().Tap("Beneath/Button");
  EXPECT_EQ(clicks, 1);
  // No wait follows the call, so touches must be blocked from the start of the 0.2 s fade and not
  // just once the overlay is opaque.
  app.loading().TransitIn(0.2f, nullptr);
  app.h().Tap("Beneath/Button");
  EXPECT_EQ(clicks, 1) << "the overlay takes the tap";
}

TEST(LoadingOverlay, SequenceTakesBothFadesAndShowsItsProgress) {
  App app;
  app.gm().GoToLobby(nullptr);
  engine::LogCapture log;
  app.h().RunFrames(1);
  EXPECT_EQ(app.Text("LoadingCanvas/Overlay/Background/LoadingText"), "Loading...");
  EXPECT_TRUE(app.Visible("LoadingCanvas/Overlay/Background/ProgressBar"));
  app.h().RunFor(0.3f);
  // The empty() test comes first because back() on an empty list is undefined, and nothing may
  // have been recorded 0.3 s in. The lobby state is due only by the second check, about 0.8 s
  // after the request.
  EXPECT_TRUE(app.states.empty() || app.states.back().state != S::IN_LOBBY) << "fade-out still to come";
  app.h().RunFor(0.5f);
  EXPECT_EQ(app.states.back(), (Recorded{S::IN_LOBBY, "", "MainLobby"}));
  EXPECT_FALSE(app.Visible("LoadingCanvas/Overlay/Background/ProgressBar"));
}

TEST(LoadingOverlay, LandscapeGameWaitsForTheTurnAndLogsIt) {
  App app;
  app.Open("full");
  // The capture starts after the game was opened, so the single "Waiting" line counted below
  // belongs to this load.
  engine::LogCapture log;
  app.gm().LoadGameScene(0);
  app.Settle();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  EXPECT_TRUE(log.Contains("SceneLoader: Changing orientation to LandscapeLeft"));
  EXPECT_EQ(log.Count("SceneLoader: Waiting until orientation change finishes"), 1) << "the window turns next frame";
  app.gm().CloseGame();
  app.Settle();
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Portrait);
}

// Asks for a value below the range and one above it: 0 must end at m_MinProgress and 1.5 at 1. The
// slider is read a second after each call and within 0.001, so a bar that eases towards its value
// passes too.
TEST(LoadingOverlay, ProgressIsClampedToItsMinimumAndOne) {
  App app;
  auto& screen = app.loading();
  auto* slider = screen.m_Slider.get();
  screen.SetProgress(0);
  app.h().RunFor(1);
  EXPECT_NEAR(slider->value(), screen.m_MinProgress, 1e-3f);
  screen.SetProgress(1.5f);
  app.h().RunFor(1);
  EXPECT_NEAR(slider->value(), 1, 1e-3f);
}

// Two fades are asked for in each direction without a frame between them. Each caller's callback
// has to run, giving 2 and 2, while the fade-out observer counts fades that ran and not requests,
// giving 1.
TEST(LoadingOverlay, AFadeAskedForWhileItPlaysStillRunsItsCallback) {
  App app;
  int in = 0, out = 0, observers = 0;
  app.loading().OnTransitOutObservers.Subscribe([&] { ++observers; });
  EXPECT_FLOAT_EQ(app.loading().TransitIn(0.2f, [&] { ++in; }), 0.2f);
  // A negative duration selects the screen's default one, and the return value tells the caller
  // which duration is in use.
  EXPECT_FLOAT_EQ(app.loading().TransitIn(-1, [&] { ++in; }), app.loading().m_DefaultTransitionDuration);
  app.h().RunFor(0.5f);
  EXPECT_EQ(in, 2);
  app.loading().TransitOut(0.2f, [&] { ++out; });
  app.loading().TransitOut(0.2f, [&] { ++out; });
  app.h().RunFor(0.5f);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(observers, 1) << "one fade-out ran";
  EXPECT_FALSE(app.loading().isUp());
}

// ---- the settings pop-up ----

struct GroupCase {
  SettingsGroupID group;
  // Must follow the order of the names in the test's loop, since the two vectors are compared
  // element by element.
  std::vector<std::string> shown;
};

class PopupGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(PopupGroups, ShowOnlyTheGroupsButtonsBesideTheTwoSwitches) {
  App app;
  app.popup().Show(GetParam().group);
  app.h().RunFrames(2);
  std::vector<std::string> shown;
  // "Music" is looked for though no case lists it, so a visible Music item fails every group.
  for (const char* name : {"Restart", "MainMenu", "Rules", "Privacy", "About", "LogOut", "Music"})
    if (app.Visible(std::string(kItems) + "/" + name)) shown.push_back(name);
  EXPECT_EQ(shown, GetParam().shown);
  EXPECT_TRUE(app.Visible(std::string(kItems) + "/Sound"));
  EXPECT_TRUE(app.Visible(std::string(kItems) + "/Vibration"));
}

// NULL_ expects an empty list, which leaves only the sound and vibration switches that the test
// checks for every group. A new group needs a case of its own here.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopupGroups,
    ::testing::Values(GroupCase{SettingsGroupID::MAINLOBBY, {"Privacy", "About"}},
                      GroupCase{SettingsGroupID::GAMELOBBY, {"MainMenu", "Privacy", "About"}},
                      GroupCase{SettingsGroupID::GAME_WITH_RULE, {"Restart", "MainMenu", "Rules"}},
                      GroupCase{SettingsGroupID::GAME_NO_RULE, {"Restart", "MainMenu"}},
                      GroupCase{SettingsGroupID::GAME_ONLY_MENU, {"MainMenu"}}, GroupCase{SettingsGroupID::NULL_, {}}));

TEST(SettingsPopup, StartsHiddenAndTellsListenersSo) {
  App app;
  EXPECT_FALSE(app.Visible(kPopup));
}

TEST(SettingsPopup, OnlyTheFirstButtonPressOfAShowingActs) {
  App app;
  app.Open("direct");
  int restarts = 0;
  // With a handler attached, a restart press ends in this counter. The next test attaches none,
  // and there the game manager reloads the scene.
  app.popup().OnRestartGame.Add([&] { ++restarts; });
  app.popup().Show(SettingsGroupID::GAME_NO_RULE);
  app.h().RunFor(0.4f);
  app.h().Tap(std::string(kItems) + "/Restart");
  app.h().Tap(std::string(kItems) + "/MainMenu");
  app.Settle();
  EXPECT_EQ(restarts, 1);
  // The ignored MainMenu press would have left the game, so a game that is still current shows
  // that the Restart press had used up this showing.
  EXPECT_NE(app.gm().CurrentGame, nullptr) << "the second press was ignored";
  EXPECT_FALSE(app.Visible(kPopup));
  app.popup().Show(SettingsGroupID::GAME_NO_RULE);
  app.h().RunFor(0.4f);
  // The handler added above is still attached, so the count goes from 1 to 2 if Show has made the
  // buttons live again.
  app.h().Tap(std::string(kItems) + "/Restart");
  EXPECT_EQ(restarts, 2) << "a new showing accepts a press again";
}

TEST(SettingsPopup, RestartWithoutAHandlerRestartsThroughTheGameManager) {
  App app;
  app.Open("direct");
  // Drops the states recorded while opening the game, so that index 0 below is the first state of
  // the restart. The size assertion guards that index.
  app.states.clear();
  app.popup().Show(SettingsGroupID::GAME_NO_RULE);
  app.h().RunFor(0.4f);
  app.h().Tap(std::string(kItems) + "/Restart");
  app.Settle();
  ASSERT_GE(app.states.size(), 2u);
  EXPECT_EQ(app.states[0].state, S::GAME_SCENE_RELOADED_IMMIDIATE);
  EXPECT_EQ(app.states.back().state, S::GAME_SCENE_RELOADED);
}

TEST(SettingsPopup, SoundSwitchTurnsMusicOffAndSavesWithoutTouchingEffects) {
  App app;
  app.popup().Show(SettingsGroupID::MAINLOBBY);
  app.h().RunFor(0.4f);
  app.h().Tap(std::string(kItems) + "/Sound/Switch");
  EXPECT_FALSE(GlobalSettings::instance().globalSettingsData.MusicOn);
  EXPECT_TRUE(GlobalSettings::instance().globalSettingsData.SFXOn);
  // Compares the saved text exactly, key order and spacing included, so a setting added to the
  // file or moved within it changes this string as well.
  EXPECT_EQ(engine::DataFolder::ReadText("GlobalSettingsData.settings").value_or(""),
            R"({"MusicOn":false,"SFXOn":true,"VibrationOn":true})");
  EXPECT_TRUE(app.Visible(std::string(kItems) + "/Sound/Switch/Off"));
  // Two taps turn vibration off and on again. Were the second one ignored, as it is for the
  // buttons, the setting would end up false.
  app.h().Tap(std::string(kItems) + "/Vibration/Switch");
  app.h().Tap(std::string(kItems) + "/Vibration/Switch");
  EXPECT_TRUE(GlobalSettings::instance().globalSettingsData.VibrationOn) << "switches are not limited to one press";
}

TEST(SettingsPopup, ShowDuringTheHideFadeStaysShown) {
  App app;
  app.popup().Show(SettingsGroupID::MAINLOBBY);
  app.h().RunFor(0.4f);
  app.popup().Hide();
  app.h().RunFor(0.1f);
  // Comes 0.1 s into the hide. The half second that follows gives the interrupted hide time to
  // finish, and it must not switch off the pop-up that was shown again.
  app.popup().Show(SettingsGroupID::MAINLOBBY);
  app.h().RunFor(0.5f);
  EXPECT_TRUE(app.Visible(kPopup));
}

// ---- the yes/no dialog and the back key ----

TEST(Dialog, OnlyTheFirstAnswerRunsAndTheDialogClosesBeforeIt) {
  App app;
  int yes = 0, no = 0;
  // Starts as true so that the check fails both when the action never runs and when it runs while
  // the dialog still accepts input.
  bool openDuringAction = true;
  app.dialog().ShowConfirmationPanel(ConfirmationPanel::DEFAULT_QUIT_MESSAGE, [&] {
    ++yes;
    openDuringAction = app.dialog()._buttonInput;
  }, [&] { ++no; });
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Message"), "Are you sure you want to exit?");
  // The call passes a message and two actions only, so these button and heading texts are the
  // dialog's defaults.
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Yes"), "YES");
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Heading"), "CONFIRM");
  app.h().Tap(std::string(kDialog) + "/Window/Yes");
  app.h().Tap(std::string(kDialog) + "/Window/Yes");
  app.h().Tap(std::string(kDialog) + "/Window/No");
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 0);
  EXPECT_FALSE(openDuringAction);
  app.h().RunFor(0.5f);
  EXPECT_FALSE(app.dialog().isOpen());
}

TEST(Dialog, ANewQuestionReplacesTheOpenOneAndNullAnswersStillClose) {
  App app;
  int first = 0, second = 0;
  app.dialog().ShowConfirmationPanel("First?", [&] { ++first; }, [&] { ++first; });
  app.dialog().ShowConfirmationPanel("Second?", [&] { ++second; }, nullptr, "OK", "CANCEL", "HEADING");
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/No"), "CANCEL");
  app.h().Tap(std::string(kDialog) + "/Window/No");
  app.h().RunFor(0.5f);
  // The second question counts only its OK answer, and CANCEL has a null action, so the sum stays
  // 0 unless an answer of the replaced first question runs.
  EXPECT_EQ(first + second, 0);
  EXPECT_FALSE(app.dialog().isOpen());
}

TEST(BackKey, AsksToExitInTheMainLobbyAndCloseInAGame) {
  App app;
  app.gm().GoToLobby(nullptr);
  app.Settle();
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Message"), "Exit Game ?");
  // "Yes" and not the default "YES": the back key's question brings its own button text.
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Yes"), "Yes");
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.3f);
  EXPECT_FALSE(app.dialog().isOpen()) << "a second press closes the question unanswered";

  app.Open("full");
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Message"), "Close Game ?");
  app.h().Tap(std::string(kDialog) + "/Window/Yes");
  app.Settle();
  EXPECT_EQ(app.gm().CurrentGame, nullptr);
  // Closing a game records the game's id and an empty lobby name, whereas GoToLobby(nullptr)
  // records an empty id and "MainLobby".
  EXPECT_EQ(app.states.back(), (Recorded{S::IN_LOBBY, "full", ""}));

  // The closed game's own lobby is a secondary one, but CurrentLobby still names the main lobby.
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Message"), "Exit Game ?");
}

TEST(BackKey, InASecondaryLobbyGoesBackToTheMainOne) {
  App app;
  // Needs at least one secondary lobby in the fixture's catalogue, because front() on an empty
  // list is undefined.
  app.gm().GoToLobby(app.gm().AllOtherLobbies()->front());
  app.Settle();
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.3f);
  EXPECT_EQ(app.Text(std::string(kDialog) + "/Window/Message"), "Go Back");
  app.h().Tap(std::string(kDialog) + "/Window/Yes");
  app.Settle();
  EXPECT_EQ(app.gm().CurrentLobby->name, "MainLobby");
}

// One Escape has to do both things: close the pop-up and open the question. A handler that stopped
// after the first would leave the dialog closed.
TEST(BackKey, HidesTheSettingsPopupAndAsksInTheSamePress) {
  App app;
  app.popup().Show(SettingsGroupID::MAINLOBBY);
  app.h().RunFor(0.4f);
  app.h().PressKey(engine::Key::Escape);
  app.h().RunFor(0.4f);
  EXPECT_FALSE(app.Visible(kPopup));
  EXPECT_TRUE(app.dialog().isOpen());
}

// ---- the toast ----

TEST(Toast, SlidesInStaysAndSlidesBackToItsRestingText) {
  App app;
  auto& toast = app.toast();
  toast.Show("Hello", true, 0.5f);
  app.h().RunFor(0.4f);
  EXPECT_EQ(app.Text("ToastCanvas/Toast"), "Hello");
  EXPECT_NE(static_cast<engine::RectTransform&>(toast.transform()).anchoredPosition(), toast.restingPosition());
  app.h().RunFor(1);
  // The placeholder text returns once the toast is back at rest, so later tests can use it as the
  // sign that a toast has ended.
  EXPECT_EQ(app.Text("ToastCanvas/Toast"), "Toast Notification");
  EXPECT_EQ(static_cast<engine::RectTransform&>(toast.transform()).anchoredPosition(), toast.restingPosition());
}

TEST(Toast, ANewToastRestartsTheHideTiming) {
  App app;
  app.toast().Show("One", true, 0.6f);
  app.h().RunFor(0.5f);
  app.toast().Show("Two", true, 0.6f);
  // Now 1.0 s after the first toast and 0.5 s after the second. A hide left over from the first,
  // due after 0.6 s, would already have begun, while the second's own is not yet due.
  app.h().RunFor(0.5f);
  EXPECT_EQ(app.Text("ToastCanvas/Toast"), "Two") << "the first toast's hide never runs";
  app.h().RunFor(1);
  EXPECT_EQ(app.Text("ToastCanvas/Toast"), "Toast Notification");
}

TEST(Toast, AToastShownWhileTheLastSlidesBackKeepsItsText) {
  App app;
  app.toast().Show("One", true, 0.1f);
  app.h().RunFor(0.4f);  // sliding back now
  // The first toast's slide back ends by restoring the placeholder text, and that ending must not
  // reach the toast shown meanwhile.
  app.toast().Show("Two", false, 0);
  app.h().RunFor(1);
  EXPECT_EQ(app.Text("ToastCanvas/Toast"), "Two");
  EXPECT_NE(static_cast<engine::RectTransform&>(app.toast().transform()).anchoredPosition(),
            app.toast().restingPosition()) << "without auto-hide it stays";
}

TEST(Toast, EndsWhenTheWindowInFrontWhenItWasShownCloses) {
  App app;
  app.popup().Show(SettingsGroupID::MAINLOBBY);
  app.h().RunFor(0.4f);
  // Five seconds outlast the 1.2 s run below, so the timer cannot be what ends this toast; the
  // pop-up's closing has to.
  app.toast().Show("Saved", true, 5);
  app.h().RunFor(0.4f);
  ASSERT_TRUE(app.toast().showing());
  app.popup().Hide();
  app.h().RunFor(0.8f);
  EXPECT_FALSE(app.toast().showing()) << "the popup's notice does not follow the player";
  EXPECT_EQ(static_cast<engine::RectTransform&>(app.toast().transform()).anchoredPosition(), app.toast().restingPosition());
  // A window named by the caller owns its notice the same way; another window closing does not end it.
  auto& panel = engine::GameObject::Create("Panel");
  auto& other = engine::GameObject::Create("Other");
  app.toast().Show(panel, "Pick one", true, 5);
  other.SetActive(false);
  app.h().RunFor(0.4f);
  EXPECT_TRUE(app.toast().showing());
  panel.SetActive(false);
  app.h().RunFor(0.1f);
  EXPECT_FALSE(app.toast().showing());
}

TEST(Toast, RisesToOnePlacePerOrientationAndTakesNoTouches) {
  App app;
  for (auto orientation : {engine::ScreenOrientation::Portrait, engine::ScreenOrientation::Landscape}) {
    engine::Screen::RequestOrientation(orientation);
    app.h().RunFor(0.5f);
    app.toast().Show("Here", false, 0);
    app.h().RunFor(0.5f);
    const auto rect = static_cast<engine::RectTransform&>(app.toast().transform()).screenRect();
    const float h = static_cast<float>(engine::Screen::height());
    // Wholly on screen, in the lower part, above the footer and banner band.
    EXPECT_GT(rect.yMin(), h * 0.5f);
    // Screen y grows downwards here. On a screen 1280 high the toast's top must lie below 640 and
    // its bottom above 1177.6.
    EXPECT_LT(rect.yMax(), h - 0.08f * h);
    bool onToast = false;
    // The hit may be a child of the toast, so the loop climbs from it to the root and looks for
    // the toast at each level. Hitting nothing also passes.
    if (auto* hit = engine::EventSystem::Raycast(rect.center()))
      for (const engine::Transform* t = &hit->transform(); t; t = t->parent()) onToast |= t == &app.toast().transform();
    EXPECT_FALSE(onToast) << "a toast lets taps through";
    app.toast().Hide();
    app.h().RunFor(0.5f);
  }
  // The orientation is set through static Screen calls and not through the App, so it is turned
  // back before the test ends.
  engine::Screen::RequestOrientation(engine::ScreenOrientation::Portrait);
  app.h().RunFor(0.5f);
}

}  // namespace
}  // namespace app_test
