#include "app/app.h"

#include "app/persistent_scene.h"
#include "SubGames/carrom/carrom_scene.h"
#include "SubGames/chess/chess_scene.h"
#include "SubGames/domino/domino_scene.h"
#include "SubGames/dots_and_boxes/bl_scene.h"
#include "SubGames/line_games/four_in_a_row/c4_scene.h"
#include "SubGames/line_games/tic_tac_toe/ttt_scene.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_scene.h"
#include "SubGames/beads/three_beads/three_beads_scene.h"
#include "SubGames/ludo/ludo_scene.h"
#include "SubGames/ludo/rush/rush_scene.h"
#include "SubGames/snakes_and_ladders/snake_scene.h"
#include "SubGames/puzzles/2048/two048_scene.h"
#include "SubGames/puzzles/polygon_merge/polygon_merge_scene.h"
#include "SubGames/puzzles/riddles/riddles_scene.h"
#include "SubGames/puzzles/tile_matching/tile_matching_scene.h"
#include "engine/core/engine.h"
#include "hub/game_management/catalogue.h"
#include "identity/identity_scene.h"
#include "lobby/lobby_scene.h"

namespace QuorApp {

void Boot() {
  auto app = QuorKit::GameManagementSystem::LoadAppTemplate();
  const std::string persistent = app && app->PersistentScene().IsSet() ? app->PersistentScene().path : "Scenes/Persistent";
  engine::SceneManager::Register(persistent, [app](engine::Scene& scene) {
    BuildPersistentScene(scene, app);
    IdentityAndSocial::AddAuthenticationManager();
  });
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
  engine::SceneManager::LoadPersistentScene(persistent);
}

}  // namespace QuorApp
