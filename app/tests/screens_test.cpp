// Walks the hub's screens as a player would and leaves a picture of each in the screens folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "app/app.h"
#include "app/tests/app_fixture.h"
#include "engine/testing/damaged_asset.h"

namespace app_test {
namespace {

// Creating the folder again does no harm, so each call may do it. "start_refused" gives
// hub_start_refused.png.
std::filesystem::path Screen(const std::string& name) {
  std::filesystem::create_directories(QUOR_SCREENS_DIR);
  return std::filesystem::path(QUOR_SCREENS_DIR) / ("hub_" + name + ".png");
}

// Whether a pixel of the last screenshot has about this colour.
bool Near(const engine::Image& image, int x, int y, engine::Color c) {
  // Rows are stored one after another, four bytes a pixel: in a 720-wide image, (360, 100) starts
  // at byte (100 * 720 + 360) * 4 = 289440. The point must lie inside the image.
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  // Each colour channel may differ by up to 11, and alpha is ignored.
  return std::abs(p[0] - c.R8()) < 12 && std::abs(p[1] - c.G8()) < 12 && std::abs(p[2] - c.B8()) < 12;
}

TEST(HubScreens, NothingFlashesAtAColdStart) {
  engine::testing::Harness h(engine::testing::Harness::Options{.boot = QuorApp::Boot});
  bool ribbonSeen = false;
  // 90 frames make 1.5 s at 60 a second. Each is checked before the next is run, so frame 0 is the
  // state straight after boot.
  for (int frame = 0; frame < 90; ++frame) {
    EXPECT_EQ(h.Find("DialogCanvas/ConfirmationPanel/Content"), nullptr) << "the yes/no dialog on frame " << frame;
    auto* bonus = h.Find("LoginBonus");
    auto* text = bonus ? bonus->GetComponent<engine::Text>() : nullptr;
    if (text) {
      ribbonSeen = true;
      // An amount starting with "$0." would mean the ribbon was shown before its real value was
      // in.
      EXPECT_EQ(text->text().find("$0."), std::string::npos) << "the ribbon on frame " << frame;
    }
    h.RunFrames(1);
  }
  // Without this the loop would also pass if the ribbon never came up.
  EXPECT_TRUE(ribbonSeen) << "the lobby's ribbon within 1.5 s";
}

TEST(HubScreens, TheRunningAppShowsItsLobbyPopupDialogAndToast) {
  engine::testing::Harness h(engine::testing::Harness::Options{.boot = QuorApp::Boot});
  h.RunFor(2);
  ASSERT_TRUE(h.Screenshot(Screen("lobby_with_toast")));
  engine::Image shot;
  ASSERT_TRUE(h.Capture(shot));
  EXPECT_EQ(shot.width, 720);
  EXPECT_EQ(shot.height, 1280);
  EXPECT_TRUE(Near(shot, 360, 100, Ui::Palette::Window())) << "the lobby's header";

  ASSERT_TRUE(h.Tap("LobbyCanvas/Screen/LobbyMenu/Header/Settings"));
  h.RunFor(0.5f);
  ASSERT_NE(h.Find("PopupCanvas/SettingsPopup"), nullptr);
  EXPECT_NE(h.Find("PopupCanvas/SettingsPopup/Window/Items/Privacy"), nullptr);
  ASSERT_TRUE(h.Screenshot(Screen("settings_popup")));
  ASSERT_TRUE(h.Capture(shot));
  // On the middle row but well left of the centre, where the window's own colour shows.
  EXPECT_TRUE(Near(shot, 100, 640, Ui::Palette::Window())) << "the pop-up's window beside its buttons";

  // One press does two things: the pop-up closes and the exit question opens.
  h.PressKey(engine::Key::Escape);
  h.RunFor(0.5f);
  EXPECT_EQ(h.Find("PopupCanvas/SettingsPopup"), nullptr) << "the back key hides the pop-up";
  ASSERT_TRUE(h.Screenshot(Screen("exit_question")));
  EXPECT_EQ(h.Find("DialogCanvas/ConfirmationPanel/Content/Window/Message")->GetComponent<engine::Text>()->text(),
            "Exit Game ?");
  ASSERT_TRUE(h.Tap("DialogCanvas/ConfirmationPanel/Content/Window/No"));
  h.RunFor(0.5f);
  EXPECT_EQ(h.Find("DialogCanvas/ConfirmationPanel/Content"), nullptr);
}

TEST(HubScreens, TheLoadingOverlayInPortraitAndTheHubInLandscape) {
  App app;
  app.gm().OpenGame(app.game("full"));
  // Short enough to catch the overlay still up; Settle then lets the loading finish before the
  // scene is asked for.
  app.h().RunFor(0.3f);
  ASSERT_TRUE(app.h().Screenshot(Screen("loading_overlay")));
  app.Settle();
  app.gm().LoadGameScene(0);
  app.Settle();
  // The pixel positions below only make sense on a 1280 by 720 screen, so the test stops here in
  // portrait.
  ASSERT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  app.popup().Show(SettingsGroupID::GAME_NO_RULE);
  app.toast().Show("Landscape toast", false, 0);
  app.h().RunFor(0.5f);
  engine::Image shot;
  ASSERT_TRUE(app.h().Screenshot(Screen("landscape_popup_and_toast")));
  ASSERT_TRUE(app.h().Capture(shot));
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  // The centre is x = 640, so 385 is 255 to its left and still in the window, while 100 is outside
  // it.
  EXPECT_TRUE(Near(shot, 385, 360, Ui::Palette::Window())) << "the window stays centred";
  EXPECT_FALSE(Near(shot, 100, 360, Ui::Palette::Window())) << "the shade around it";
}

// The settings window ends below the last row a game asks for, whichever rows those are.
TEST(HubScreens, TheSettingsWindowIsAsTallAsItsRows) {
  App app;
  struct Shown {
    SettingsGroupID group;
    const char* lastRow;
  };
  float previous = 0;
  // The order matters: each group must give a taller window than the one before, and the first is
  // compared with 0.
  for (const Shown& c : {Shown{SettingsGroupID::GAME_ONLY_MENU, "MainMenu"}, Shown{SettingsGroupID::GAME_NO_RULE, "MainMenu"},
                         Shown{SettingsGroupID::GAMELOBBY, "About"}}) {
    app.popup().Show(c.group);
    app.h().RunFor(0.5f);
    // The pointer cast gives null for another type, which the ASSERT below catches along with the
    // missing objects.
    auto* window = dynamic_cast<engine::RectTransform*>(app.popup().Window.get());
    auto* last = app.h().Find(std::string("PopupCanvas/SettingsPopup/Window/Items/") + c.lastRow);
    auto* version = app.h().Find("PopupCanvas/SettingsPopup/Window/Version");
    ASSERT_TRUE(window && last && version);
    const engine::Rect box = window->screenRect();
    const engine::Rect row = dynamic_cast<engine::RectTransform&>(last->transform()).screenRect();
    const engine::Rect v = dynamic_cast<engine::RectTransform&>(version->transform()).screenRect();
    // Y grows downwards here, and one unit of overlap is allowed. A row ending at 500 accepts a
    // version label starting at 499 or lower down.
    EXPECT_LE(row.yMax(), v.yMin() + 1) << c.lastRow << ": the version under the last row";
    EXPECT_LE(v.yMax(), box.yMax()) << "inside the window";
    EXPECT_LT(box.yMax() - v.yMax(), 40) << "no empty band below the version";
    EXPECT_GT(box.height, previous) << "more rows, a taller window";
    previous = box.height;
    // Closed and given time to go, so the next group starts from a hidden pop-up.
    app.popup().Hide();
    app.h().RunFor(0.5f);
  }
}

// A catalogue that cannot give a lobby: the app says so on screen, logs why, and ends with an
// error status, in the harness and as the real binary.
TEST(HubScreens, ACatalogueThatGivesNoLobbyIsSaidOnScreenAndTheAppEndsWithAnError) {
  struct Case {
    const char* text;
    const char* why;
  };
  // In order: JSON cut off in the middle, every field null, a main lobby without a scene, and a
  // main lobby missing from the list. The second and third must end in the same message.
  const Case cases[] = {
      {"{\"m_PersistentScene\": \"Scenes/Persistent\", \"lobbies\": [", "not a JSON object"},
      {R"({"m_PersistentScene": null, "lobbies": null, "m_MainLobby": null, "m_OtherLobbies": null, "m_AllGames": null})",
       "names no main lobby"},
      {R"({"lobbies": [{"name": "MainLobby", "m_LobbyScene": null}], "m_MainLobby": "MainLobby", "m_AllGames": []})",
       "names no main lobby"},
      {R"({"lobbies": [], "m_MainLobby": "Elsewhere"})", "no lobby named Elsewhere"},
  };
  for (const Case& c : cases) {
    // Declared before the harness, so the damaged catalogue is in place when the app boots and
    // stays until the harness is gone. The binary run below needs it as well.
    engine::testing::DamagedAsset catalogue("Catalogue/app_template.json", std::string(c.text));
    // Also made before the harness, because the errors are logged during the boot.
    engine::LogCapture log;
    engine::testing::Harness h(engine::testing::Harness::Options{.boot = QuorApp::Boot});
    h.RunFor(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The app catalogue is damaged")) << c.text;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.why)) << c.text;
    EXPECT_NE(h.Find("StartRefusedCanvas/Screen/Message"), nullptr) << c.text;
    EXPECT_EQ(h.runtime().exitStatus(), 1);
    ASSERT_TRUE(h.Screenshot(Screen("start_refused")));
    // The exit status is already 1 before the key; the key only asks the app to quit.
    h.PressKey(engine::Key::Escape);
    EXPECT_TRUE(h.runtime().quitRequested()) << "a key ends it";

    // The variables are set for this one command: no window, five frames, and the harness's own
    // data folder. The output is thrown away, as only the status counts.
    const std::string run = std::string("QUOR_HEADLESS=1 QUOR_FRAMES=5 QUOR_DATA_DIR='") + h.dataDir().string() +
                            "' '" + QUOR_APP_BINARY + "' >/dev/null 2>&1";
    // std::system returns a wait status, not the exit code: on Linux an exit code of 1 arrives as
    // 256, hence the macros.
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << c.text;
    EXPECT_EQ(WEXITSTATUS(status), 1) << c.text;
  }
}

}  // namespace
}  // namespace app_test
