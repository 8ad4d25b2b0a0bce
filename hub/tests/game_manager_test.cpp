/*
 * Drives the game manager and the scene loader through whole screen changes and checks what comes
 * out: the recorded states in order, the screen scenes left loaded and the log. A test usually
 * runs a frame so that start-up is over, makes its requests, then runs enough frames for the
 * change to finish. States are often cleared midway so that the expected list covers the last step
 * alone. The later tests cover requests that overtake each other and a screen that never turns.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/tests/hub_fixture.h"

namespace hub_test {
namespace {

using S = StateChangeCommand;

// The loading overlay in the persistent scene, so screen changes fade in and out.
void AddLoadingOverlay() {
  // The loading screen needs both references: the background object and the canvas group of the
  // overlay itself. The background is made as a child of the overlay.
  auto& overlay = engine::GameObject::Create("Overlay");
  auto& group = overlay.AddComponent<engine::CanvasGroup>();
  auto& background = engine::GameObject::Create("Background", &overlay.transform());
  auto& screen = overlay.AddComponent<QuorKit::SceneManagementSystem::LoadingScreen>();
  screen.m_Background = &background;
  screen.m_TransitionUIParent = &group;
}

TEST(Catalogue, ParsesGamesLobbiesAndUnsetReferences) {
  std::string error;
  auto app = ParseAppTemplate(kCatalogue, &error);
  ASSERT_TRUE(app) << error;
  // Stops the test on a wrong count, since the lines below index into the list.
  ASSERT_EQ(app->AllGames().size(), 4u);
  EXPECT_EQ(app->MainLobby()->name, "MainLobby");
  ASSERT_EQ(app->AllOtherLobbies().size(), 1u);
  const Game& full = *app->AllGames()[0];
  EXPECT_EQ(full.GameScenes().size(), 2u);
  EXPECT_EQ(full.GameSceneOrientation(), ScreenOrientation::LandscapeLeft);
  // Compares pointers: the game must refer to the same lobby record that the catalogue lists, not
  // to an equal copy.
  EXPECT_EQ(full.AssociatedLobby(), app->AllOtherLobbies()[0]) << "lobbies are shared records";
  EXPECT_FALSE(app->AllGames()[1]->LoadingScene().IsSet());
  EXPECT_EQ(app->AllGames()[2]->GameCategory(), Game::Category::OTHER);
  EXPECT_EQ(Game().DisplayName(), "New Game");
}

TEST(Catalogue, RejectsTextThatIsNotACatalogue) {
  // Covers empty text, a root that is not an object, an unknown orientation word, a main lobby
  // given as a bare string, a number as an id and a game that is not an object. Each must give
  // both null and a message.
  for (const char* bad : {"", "[]", "{\"m_AllGames\": [{\"m_GameSceneOrientation\": \"Sideways\"}]}",
                          "{\"m_MainLobby\": \"Nowhere\"}", "{\"m_AllGames\": [{\"m_Id\": 5}]}", "{\"m_AllGames\": [3]}"}) {
    std::string error;
    EXPECT_EQ(ParseAppTemplate(bad, &error), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(GameManager, StartRaisesPrerequisiteAndLoadsNothing) {
  HubHarness hub;
  hub.h().RunFrames(2);
  // The state is raised during start-up itself, with no game and no lobby. No screen scene follows
  // until somebody asks for one.
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::PREREQUISITE, "", ""}}));
  EXPECT_TRUE(hub.screens().empty());
  EXPECT_EQ(engine::Time::targetFrameRate, 60);
}

TEST(GameManager, GoToLobbyAtStartUpLoadsTheMainLobbyWithoutAQuit) {
  HubHarness hub;
  hub.h().RunFrames(1);
  // Null asks for the default, which with no game open is the main lobby. As no game was open,
  // GAME_QUIT must be absent from the list below.
  hub.gm().GoToLobby(nullptr);
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::PREREQUISITE, "", ""}, {S::IN_LOBBY, "", "MainLobby"}}));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/MainLobby"});
}

TEST(GameManager, OpenGameRaisesOpenedAtOnceThenTheLoadingScreenState) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().GoToLobby(nullptr);
  hub.h().RunFrames(5);
  hub.states.clear();
  hub.gm().OpenGame(hub.game("full"));
  // Checked before any frame has run: GAME_OPENED is raised inside the OpenGame call, while the
  // loading screen state has to wait for its scene.
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_OPENED, "full", ""}}));
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states.back(), (Recorded{S::GAME_LOADING_SCREEN_LOADED, "full", ""}));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/Full/Loading"}) << "the lobby was replaced";
}

// A loading scene with an empty path counts as not set, so the change goes on to the mode
// selection scene and no loading screen state is raised.
TEST(GameManager, LoadingSceneWithEmptyPathFallsBackToModeSelection) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("emptyLoading"));
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::PREREQUISITE, "", ""},
                                               {S::GAME_OPENED, "emptyLoading", ""},
                                               {S::GAME_MODE_SELECTION_SCREEN_LOADED, "emptyLoading", ""}}));
}

// With neither a loading nor a mode selection scene, opening the game leads straight to its first
// game scene and to GAME_SCENE_LOADED.
TEST(GameManager, GameWithoutScreensLoadsItsFirstGameScene) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("direct"));
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states.back(), (Recorded{S::GAME_SCENE_LOADED, "direct", ""}));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/Direct/Game"});
}

TEST(GameManager, RejectsMissingGamesAndGamesWithoutScenes) {
  HubHarness hub;
  hub.h().RunFrames(1);
  engine::LogCapture log;
  hub.gm().OpenGame(nullptr);
  hub.gm().OpenGame(hub.game("noScenes"));
  hub.h().RunFrames(3);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Game to Start is null!"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Sceneless has no level scenes specified!"));
  // The one state is PREREQUISITE from start-up: a refused game raises no GAME_OPENED and does not
  // become the current game.
  EXPECT_EQ(hub.states.size(), 1u);
  EXPECT_EQ(hub.gm().CurrentGame, nullptr);
}

TEST(GameManager, LandscapeGameSceneTurnsTheScreenBeforeItsState) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("full"));
  hub.h().RunFrames(5);
  engine::LogCapture log;
  hub.states.clear();
  // The index counts from zero, so 1 is the second of the two game scenes.
  hub.gm().LoadGameScene(1);
  hub.h().RunFrames(6);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_SCENE_LOADED, "full", ""}}));
  EXPECT_EQ(engine::Screen::orientation(), engine::ScreenOrientation::Landscape);
  EXPECT_TRUE(log.Contains("SceneLoader: Changing orientation to LandscapeLeft"));
  // This message shows that the turn was not done at once: the loader spent at least one frame
  // waiting before it reported the state.
  EXPECT_TRUE(log.Contains("SceneLoader: Waiting until orientation change finishes"));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/Full/Game1"});
}

TEST(GameManager, LoadGameSceneOutsideTheListOrWithoutAGameDoesNothing) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().LoadGameScene(0);
  hub.gm().OpenGame(hub.game("direct"));
  hub.h().RunFrames(5);
  hub.states.clear();
  // The game is open now, so these two are refused for their index alone: one past the end of the
  // list, one negative.
  hub.gm().LoadGameScene(3);
  hub.gm().LoadGameScene(-1);
  hub.h().RunFrames(5);
  EXPECT_TRUE(hub.states.empty());
}

TEST(GameManager, RestartReloadsTheGameScene) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("direct"));
  hub.h().RunFrames(5);
  hub.states.clear();
  // The reloaded scene has an object of the same name, so finding "Game" again proves nothing. The
  // reference taken here turns false when the old object is destroyed, which tells a real reload
  // from a scene left in place.
  engine::Ref<engine::GameObject> before(hub.h().Find("Game"));
  ASSERT_TRUE(before);
  hub.gm().RestartCurrentGameLevel();
  // Raised inside the call, before any unloading; GAME_SCENE_RELOADED follows when the scene is
  // back.
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_SCENE_RELOADED_IMMIDIATE, "direct", ""}}));
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states.back(), (Recorded{S::GAME_SCENE_RELOADED, "direct", ""}));
  EXPECT_FALSE(before) << "the old scene's objects are gone";
  EXPECT_NE(hub.h().Find("Game"), nullptr);
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/Direct/Game"});
}

TEST(GameManager, CloseAndRestartWithNoGameOpenDoNothing) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().CloseGame();
  hub.gm().RestartCurrentGameLevel();
  hub.h().RunFrames(5);
  // The single state is the one from start-up.
  EXPECT_EQ(hub.states.size(), 1u);
  EXPECT_TRUE(hub.screens().empty());
}

TEST(GameManager, CloseGameGoesToTheAssociatedLobbyOrTheMainOne) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().GoToLobby(hub.gm().MainLobby());
  hub.h().RunFrames(5);
  hub.gm().OpenGame(hub.game("full"));
  hub.h().RunFrames(5);
  hub.states.clear();
  hub.gm().CloseGame();
  EXPECT_EQ(hub.gm().CurrentGame, nullptr) << "cleared before the load finishes";
  hub.h().RunFrames(5);
  // Both events still name the game although CurrentGame is already null, so the IN_LOBBY event
  // cannot take it from there when the load ends. The lobby field stays empty on this path.
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_QUIT, "full", ""}, {S::IN_LOBBY, "full", ""}}));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/BoardLobby"});
  EXPECT_EQ(hub.gm().CurrentLobby->name, "MainLobby") << "CloseGame leaves CurrentLobby alone";

  // The second half uses a game that returns to the main lobby, where "full" went to its own.
  hub.gm().OpenGame(hub.game("direct"));
  hub.h().RunFrames(5);
  hub.gm().CloseGame();
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/MainLobby"});
}

TEST(GameManager, GoToLobbyFromAGameQuitsItFirst) {
  HubHarness hub;
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("full"));
  hub.h().RunFrames(5);
  hub.states.clear();
  // With a game open, null means that game's associated lobby, here BoardLobby, and not the main
  // one. Unlike CloseGame, this path also names the lobby in its IN_LOBBY event.
  hub.gm().GoToLobby(nullptr);
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_QUIT, "full", ""}, {S::IN_LOBBY, "full", "BoardLobby"}}));
  hub.gm().OpenGame(hub.game("full"));
  hub.h().RunFrames(5);
  hub.states.clear();
  // A lobby given by the caller wins over the game's associated one.
  hub.gm().GoToLobby(hub.gm().MainLobby());
  hub.h().RunFrames(5);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_QUIT, "full", ""}, {S::IN_LOBBY, "full", "MainLobby"}}));
}

// Only the newest screen change counts: the older one builds nothing it has not built yet and
// reports no state, so a game closed while it loads never reads as loaded.
TEST(GameManager, ALaterRequestOvertakesOneThatWaitsOrRuns) {
  struct Case {
    const char* what;
    int framesBeforeClose;  // frames the game's load runs before the player closes it
    bool gameSceneBuilt;
  };
  // The frame counts depend on the loader's 0.25 second fade: 5 frames must end inside the
  // fade-in, and 25 must lie beyond it and beyond the unload and load. A change to the fade length
  // can move a case to another stage.
  const Case cases[] = {
      {"closed in the frame it was opened", 0, false},
      {"closed during the fade-in", 5, false},
      {"closed after its scene was built", 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HubHarness hub(true);
    AddLoadingOverlay();
    hub.h().RunFrames(1);
    hub.gm().GoToLobby(nullptr);
    // Lets the lobby change finish, overlay included, so that the game's load starts from a
    // settled screen.
    hub.h().RunFor(1);
    std::vector<std::string> built;
    // Records every scene that gets built, even one that is unloaded again later and so is missing
    // from screens().
    const auto id = engine::SceneManager::sceneLoaded().Subscribe([&](engine::Scene& s) { built.push_back(s.path()); });
    hub.states.clear();
    hub.gm().OpenGame(hub.game("direct"));
    hub.h().RunFrames(c.framesBeforeClose);
    hub.gm().CloseGame();
    hub.h().RunFor(2);
    // The handler captures built, which lives for one pass of the loop, so it must be gone before
    // the next pass.
    engine::SceneManager::sceneLoaded().Unsubscribe(id);
    // The same list holds for all three cases: even when the game scene was built, the overtaken
    // request raises no GAME_SCENE_LOADED.
    EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::GAME_OPENED, "direct", ""},
                                                 {S::GAME_QUIT, "direct", ""},
                                                 {S::IN_LOBBY, "direct", ""}}));
    const bool gameBuilt = std::find(built.begin(), built.end(), "Scenes/Direct/Game") != built.end();
    EXPECT_EQ(gameBuilt, c.gameSceneBuilt);
    EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/MainLobby"}) << "one screen scene at a time";
    // In the two early cases the first request leaves the overlay up for the lobby request, which
    // then has to take it down.
    EXPECT_FALSE(QuorKit::SceneManagementSystem::LoadingScreen::Instance->isUp()) << "the overlay comes down";
  }
}

TEST(GameManager, AnOvertakenStartUpLobbyIsNeverBuilt) {
  HubHarness hub(true);
  hub.h().RunFrames(1);
  // Both requests fall in the same frame. The game overtakes the lobby before the lobby is loaded,
  // so no IN_LOBBY state appears between the others.
  hub.gm().GoToLobby(nullptr);
  hub.gm().OpenGame(hub.game("direct"));
  hub.h().RunFor(2);
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{S::PREREQUISITE, "", ""},
                                               {S::GAME_OPENED, "direct", ""},
                                               {S::GAME_SCENE_LOADED, "direct", ""}}));
  EXPECT_EQ(hub.screens(), std::vector<std::string>{"Scenes/Direct/Game"});
}

TEST(GameManager, ChangeGameStateLogsTheStateLeftAndPublishesRepeats) {
  HubHarness hub;
  hub.h().RunFrames(1);
  engine::LogCapture log;
  GameLifeCycleEventArgs e{nullptr, nullptr, S::GAME_QUIT};
  hub.gm().ChangeGameState(e);
  hub.gm().ChangeGameState(e);
  // The log names the state being left: PREREQUISITE on the first call, GAME_QUIT on the second,
  // although that one changes to the same state.
  EXPECT_TRUE(log.Contains("CurrentState :  PREREQUISITE"));
  EXPECT_TRUE(log.Contains("CurrentState :  GAME_QUIT"));
  // One state from start-up plus two calls: a repeated state is published again.
  EXPECT_EQ(hub.states.size(), 3u);
}

}  // namespace
}  // namespace hub_test

namespace hub_test {
namespace {

TEST(SceneLoader, AScreenThatNeverTurnsHoldsTheChangeOnlyForABoundedTime) {
  HubHarness hub;
  // A device that keeps reporting portrait whatever is asked.
  engine::Runtime::Get().AddSystem(engine::Phase::Input, [] {
    // Set anew in the input phase, so the loader's request for landscape is undone and its wait
    // can end by the time limit alone.
    engine::Screen::SetCurrentOrientation(engine::ScreenOrientation::Portrait);
  });
  hub.h().RunFrames(1);
  hub.gm().OpenGame(hub.game("full"));
  hub.h().RunFor(1);
  engine::LogCapture log;
  hub.states.clear();
  hub.gm().LoadGameScene(0);
  // With a limit of 3 seconds this stops at 2.5, before the loader may give up. The further second
  // below reaches 3.5, past the limit, with room for the frames spent unloading and loading.
  hub.h().RunFor(SceneLoader::kOrientationWaitSeconds - 0.5f);
  EXPECT_TRUE(hub.states.empty()) << "still waiting for the turn";
  hub.h().RunFor(1);
  // Running out of time does not cancel the change: the game scene is still reported as loaded,
  // with a warning in the log.
  EXPECT_EQ(hub.states, (std::vector<Recorded>{{StateChangeCommand::GAME_SCENE_LOADED, "full", ""}}));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "did not turn in time"));
}

}  // namespace
}  // namespace hub_test
