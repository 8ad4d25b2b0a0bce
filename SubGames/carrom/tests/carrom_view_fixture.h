#pragma once
// The carrom table and its playing screen in a scene of their own, without the hub's persistent
// scene; with `withHub`, the game-end panel, the win/lose screens, the seats' profiles and the
// matchmaking system that pays a stake are added to it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SubGames/carrom/carrom_audio_manager.h"
#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_game_view.h"
#include "SubGames/carrom/carrom_pawn.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_striker.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/physics2d/physics2d.h"
#include "engine/render/picture.h"
#include "engine/testing/harness.h"
#include "hub/coins/coin_database.h"
#include "hub/game_end/game_end_scene.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/profile/user_profile_handler.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace carrom_test {

using namespace CARROM;
using engine::GameObject;
using engine::Vector2;

inline constexpr const char* kScene = "Scenes/CarromViewTest";

struct SceneSetup {
  static inline GameView view;
  static inline bool withHub = false;
};

inline void BuildViewScene(engine::Scene&) {
  engine::Physics2D::Reset();
  auto& root = GameObject::Create("CarromRoot");
  SceneSetup::view = BuildGameView(root);
  if (!SceneSetup::withHub) return;
  auto& hub = GameObject::Create("Hub");
  hub.AddComponent<QuorKit::UI::MatchMakingSystem>();
  auto& profiles = hub.AddComponent<QuorKit::UI::UserProfileHandler>();
  profiles.AvaterList = {engine::LoadPicture("avatars/3.svg"), engine::LoadPicture("avatars/5.svg")};
  profiles.PlayersSprite[1] = engine::LoadPicture("avatars/5.svg");
  profiles.PlayersName[0] = "You";
  profiles.PlayersName[1] = "Computer";
  auto& canvas = Ui::RootCanvas("OverCanvas", 600);
  QuorUI::BuildBoardGameGameOver(Ui::Fill("Screen", canvas.transform()));
  QuorKit::UI::BuildGameEndPanel();
}

inline engine::testing::Harness::Options ViewOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kScene, BuildViewScene);
    engine::SceneManager::LoadSceneAsync(kScene);
  };
  return o;
}

class CarromView {
 public:
  explicit CarromView(bool withHub = false) : h_((SceneSetup::withHub = withHub, ViewOptions())) {
    h_.RunFrames(3);
    turnHandler_ = BoardManager::OnTurnChange.Subscribe([this](CarromPlayer& seat) {
      ++turns;
      lastTurnSeat = seat.GetPlayerId();
    });
  }
  ~CarromView() { BoardManager::OnTurnChange.Unsubscribe(turnHandler_); }

  engine::testing::Harness& h() { return h_; }
  const GameView& view() const { return SceneSetup::view; }
  BoardManager& board() { return *view().board; }
  Striker& striker() { return *view().striker; }
  UIManager& ui() { return *view().ui; }
  Pawn& pawn(int id) { return *board().GetPawnViaId(id); }

  void Start(CarromGameType type) {
    board().InitializeBoard(type);
    h_.RunFrames(2);
  }

  Vector2 StrikerAt() const { return SceneSetup::view.striker->LocalPosition(); }
  // Where the camera shows a table point, in screen pixels.
  Vector2 ScreenOf(Vector2 world) const {
    const auto s = SceneSetup::view.camera->WorldToScreenPoint({world.x, world.y, 0});
    return {s.x, s.y};
  }
  float PixelsPerUnit() const { return (ScreenOf({1, 0}) - ScreenOf({0, 0})).magnitude(); }

  // A gentle shot along the baseline that touches nothing.
  void QuietShot() { striker().StrikeImmediate({1, 0}, 40); }
  // Runs until the next turn has started; false on time-out.
  bool AwaitTurn(float seconds = 15) {
    const int before = turns;
    return h_.RunUntil([&] { return turns > before || board().IsGameOver(); }, seconds, "the next turn");
  }
  // A shot in which the given men fall: the striker rolls gently and the pockets take them.
  void ShotPotting(std::initializer_list<int> ids) {
    QuietShot();
    for (int id : ids) board().Pot(pawn(id), {0, 0});
  }

  int turns = 0;
  int lastTurnSeat = -1;

 private:
  engine::testing::Harness h_;
  engine::HandlerId turnHandler_ = 0;
};

}  // namespace carrom_test
