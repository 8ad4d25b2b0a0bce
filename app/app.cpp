/*
 * Maps scene paths to the functions that build them and then starts the app by loading its
 * persistent scene. Boot first clears leftovers on disk and loads the app template, which supplies
 * the paths of the persistent scene and the lobby; the game scenes use constants from their own
 * headers. Registration comes before the load, so a scene change made later finds its builder in
 * place. Without a template, control goes to a separate path with one message screen and a
 * component that waits for input or a timeout.
 */
#include "app/app.h"

#include "app/persistent_scene.h"
#include "SubGames/carrom/carrom_scene.h"
#include "SubGames/chess/chess_scene.h"
#include "SubGames/domino/domino_scene.h"
#include "SubGames/dots_and_boxes/bl_scene.h"
#include "SubGames/line_games/four_in_a_row/c4_scene.h"
#include "SubGames/line_games/tic_tac_toe/ttt_scene.h"
#include "SubGames/pen_fight/pen_fight_scene.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_scene.h"
#include "SubGames/beads/three_beads/three_beads_scene.h"
#include "SubGames/ludo/ludo_scene.h"
#include "SubGames/ludo/rush/rush_scene.h"
#include "SubGames/property_trading/property_scene.h"
#include "SubGames/snakes_and_ladders/snake_scene.h"
#include "SubGames/puzzles/2048/two048_scene.h"
#include "SubGames/puzzles/polygon_merge/polygon_merge_scene.h"
#include "SubGames/puzzles/riddles/riddles_scene.h"
#include "SubGames/puzzles/tile_matching/tile_matching_scene.h"
#include "engine/core/engine.h"
#include "engine/device/device.h"
#include "engine/input/input.h"
#include "engine/platform/data_folder.h"
#include "hub/game_management/catalogue.h"
#include "identity/identity_scene.h"
#include "lobby/lobby_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorApp {

namespace {

// Ends the app once the person has read why it cannot start: at a key, a click or a tap, or
// after half a minute.
class StartRefused : public engine::Component {
 public:
  // The wait adds up unscaled frame time, so a changed time scale neither shortens nor stretches
  // it. The comparison is strict: a total of exactly 30 waits for one more frame.
  void Update() override {
    waited_ += engine::Time::unscaledDeltaTime;
    if (waited_ > 30 || engine::Input::anyKeyDown() || engine::Input::GetMouseButtonDown(0)) engine::Device::Quit();
  }

 private:
  float waited_ = 0;
};

// Without a catalogue there is no lobby and no game to show: the screen says so and the app ends
// with an error status.
void RefuseToStart() {
  // Set before the screen is loaded, so the error status already stands whether the screen closes
  // by input or by timeout.
  engine::Runtime::Get().SetExitStatus(1);
  engine::SceneManager::Register(kStartRefusedScenePath, [](engine::Scene&) {
    auto& canvas = Ui::RootCanvas("StartRefusedCanvas", 0);
    auto& screen = Ui::Fill("Screen", canvas.transform());
    Ui::Panel(screen, Ui::Palette::Backdrop());
    Ui::Label(Ui::Rect("Message", screen, {0.5f, 0.5f}, {0, 40}, {600, 240}),
              "Quor Games cannot start: its list of games is damaged.", 30, Ui::Palette::Text(),
              engine::TextAnchor::MiddleCenter, true);
    Ui::Label(Ui::Rect("Hint", screen, {0.5f, 0.5f}, {0, -120}, {600, 60}), "Press a key or click to close.", 24,
              Ui::Palette::MutedText());
    screen.gameObject().AddComponent<StartRefused>();
  });
  // Takes the place of the hub's persistent scene. None of the hub's managers exist in this case,
  // so the builder above keeps to plain widgets and the one component.
  engine::SceneManager::LoadPersistentScene(kStartRefusedScenePath);
}

}  // namespace

void Boot() {
  // Writes cut short by a kill leave their temporary files; nothing else ever removes them.
  engine::DataFolder::RemoveStaleTemporaries();
  auto app = QuorKit::GameManagementSystem::LoadAppTemplate();
  // Returns before the lobby and the games are registered, so the refusal screen is the one scene
  // this run knows.
  if (!app) return RefuseToStart();
  // A template that names no persistent scene still starts, under the fixed path. The same string
  // serves the registration below and the load at the end, so the two cannot differ.
  const std::string persistent = app && app->PersistentScene().IsSet() ? app->PersistentScene().path : "Scenes/Persistent";
  // The lambda keeps its own copy of the template pointer because it runs later, when the scene is
  // built. The authentication manager is added last, after the hub's managers and the identity
  // parts exist.
  engine::SceneManager::Register(persistent, [app](engine::Scene& scene) {
    BuildPersistentScene(scene, app);
    IdentityAndSocial::AddAuthenticationManager();
  });
  // A template without a main lobby leaves the lobby path unregistered. The lobby settings are
  // loaded inside the builder, so they are read when the lobby is built and not at boot.
  if (app && app->MainLobby()) engine::SceneManager::Register(app->MainLobby()->LobbyScene().path, [](engine::Scene& scene) {
      QuorLobbyV2::BuildLobbyScene(scene, QuorLobbyV2::LobbySettings::Load());
    });
  engine::SceneManager::Register(Ludo::kLudoScenePath, Ludo::BuildLudoScene);
  engine::SceneManager::Register(Ludo::kRushLudoScenePath, Ludo::BuildRushLudoScene);
  engine::SceneManager::Register(SnakesAndLadders::kSnakesAndLaddersScenePath, SnakesAndLadders::BuildSnakesAndLaddersScene);
  engine::SceneManager::Register(Two048::k2048ScenePath, Two048::Build2048Scene);
  engine::SceneManager::Register(BoxLine::kDotsAndBoxesScenePath, BoxLine::BuildDotsAndBoxesScene);
  engine::SceneManager::Register(ChessGame::kChessScenePath, ChessGame::BuildChessScene);
  engine::SceneManager::Register(TrickyPuzzle::kRiddlesScenePath, TrickyPuzzle::BuildRiddlesScene);
  engine::SceneManager::Register(PolygonMarge::kPolygonMergeScenePath, PolygonMarge::BuildPolygonMergeScene);
  engine::SceneManager::Register(TicTacToe::kTicTacToeScenePath, TicTacToe::BuildTicTacToeScene);
  engine::SceneManager::Register(SixteenBeads::kSixteenBeadsScenePath, SixteenBeads::BuildSixteenBeadsScene);
  engine::SceneManager::Register(ThreeBeads::kThreeBeadsScenePath, ThreeBeads::BuildThreeBeadsScene);
  engine::SceneManager::Register(Domino::kDominoScenePath, Domino::BuildDominoScene);
  engine::SceneManager::Register(Stackora::kTileMatchingScenePath, Stackora::BuildTileMatchingScene);
  engine::SceneManager::Register(Stackora::kLevelEditorScenePath, Stackora::BuildLevelEditorScene);
  engine::SceneManager::Register(Connect4::kFourInARowScenePath, Connect4::BuildFourInARowScene);
  engine::SceneManager::Register(CARROM::kCarromScenePath, CARROM::BuildCarromScene);
  engine::SceneManager::Register(PropertyTrading::kPropertyTradingScenePath, PropertyTrading::BuildPropertyTradingScene);
  engine::SceneManager::Register(PenFight::kPenFightScenePath, PenFight::BuildPenFightScene);
  // Must stay last: the persistent scene may ask for another scene as soon as it runs, and the
  // paths above have to be known by then.
  engine::SceneManager::LoadPersistentScene(persistent);
}

}  // namespace QuorApp
