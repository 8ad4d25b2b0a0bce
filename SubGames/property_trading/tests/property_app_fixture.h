#pragma once
// The hub's persistent scene with a catalogue holding the property-trading game, opened through
// the hub as the lobby would open it, and its match started on a board as the game's own lobby
// will start it. The seats play as in a match: the local seat by taps, the others by their rules.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/local_player.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/property_scene.h"
#include "app/persistent_scene.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/render/screen.h"
#include "engine/testing/harness.h"
#include "hub/game_end/game_end_panel.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/matchmaking/match_making_system.h"
#include "identity/identity_scene.h"
#include <nlohmann/json.hpp>

namespace property_app_test {

using namespace PropertyTrading;
using QuorKit::GameManagementSystem::GameManager;
using QuorKit::GameManagementSystem::StateChangeCommand;

inline constexpr const char* kCatalogue = R"({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [{"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait",
               "m_AnalyticsPrefix": "main"}],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": [],
  "m_AllGames": [
    {"m_Id": "property_trading", "m_DisplayName": "Property Trading",
     "m_GameScenes": ["Scenes/PropertyTrading/PropertyGame"], "m_GameSceneOrientation": "Portrait",
     "m_AnalyticsPrefix": "property_trading", "m_BannerAdPosition": "BOTTOM", "m_InteristitialState": "NONE",
     "m_MaxPlayerCount": 3}
  ]
})";

inline constexpr const char* kScreen = "PropertyCanvas/Screen";

class PropertyApp {
 public:
  // `development` false builds the scene as a player's build would (the harness is a development build).
  explicit PropertyApp(int width = 720, int height = 1280, bool development = true)
      : h_(Options(width, height, development)) {
    h_.RunFor(3);
    GameManager& gm = *GameManager::Instance;
    gm.OpenGame(gm.AllGames()->front());
    h_.RunUntil([&] { return gm.CurrentState == StateChangeCommand::GAME_SCENE_LOADED; }, 10, "the game scene");
    h_.RunFor(0.5f);
  }

  engine::testing::Harness& h() { return h_; }
  GameController& gc() { return *GameController::Instance; }
  Match& match() { return *GameController::Instance->match; }
  GameData& data() { return GameData::GetInstance(); }
  Player& seat(int s) { return *data().playerController->Seat(s); }
  Place& place(int p) { return *data().PlaceScript(p); }

  // The guest's start: the opponents' names and pictures, then the match on the board.
  void Start(BoardType board, int players) {
    QuorKit::UI::MatchMakingSystem::PlayerCount = players;
    if (auto* mm = QuorKit::UI::MatchMakingSystem::Instance) mm->ProfileInit();
    gc().StartGame(board, players);
    h_.RunFor(0.6f);
  }
  // Runs until the local player is asked to roll (or the match is over).
  bool AwaitLocalRoll(float seconds = 60) {
    return h_.RunUntil([&] { return match().IsOver() || match().NeedToRollDiceManually; }, seconds, "the local player's roll");
  }
  // The local player's dice, tapped as a player would, with the next roll fixed.
  void RollLocal(int value) {
    gc().CustomDice(value);
    h_.Tap(std::string(kScreen) + "/BoardCanvas/GamePanel/Board/Controls/Dice");
  }

  // The local player rolls to land `steps` ahead: the test dice fixes this roll only.
  void RollLocalBy(int steps) {
    RollLocal(steps);
    h_.RunFor(0.6f);
    gc().CustomDice(0);
  }
  // Moves a seat's pawn straight to a place, for a test that starts a step there.
  void Teleport(int s, int placeIndex) {
    match().PlayerScripts[s].CurrentPositionIndex = placeIndex;
    if (auto* pawn = seat(s).PawnTransform.get()) pawn->SetLocalPosition(data().PlacePositions[placeIndex]);
  }
  // Gives a place to a seat at a level, as a purchase and building would, with its rent tag shown.
  void Own(int placeIndex, int owner, int level = 0) {
    data().ChangeOwner(placeIndex, owner);
    data().ChangeLevel(placeIndex, level);
    match().UpdateRentTag(placeIndex, true, true, false, nullptr, -1);
  }
  bool Shown(const std::string& path) const {
    auto* go = h_.Find(path);
    return go && go->activeInHierarchy();
  }
  // The places a roll of 1 to 6 reaches from the local player's place.
  int Ahead(int steps) const {
    const Match& m = *GameController::Instance->match;
    return (m.PlayerScripts[0].CurrentPositionIndex + steps) % GameData::GetInstance().TotalIndexes;
  }

  // The analytics events sent under a name, their parameters in order.
  std::vector<nlohmann::json> Sent(const std::string& name) const {
    std::vector<nlohmann::json> out;
    auto path = engine::DataFolder::PathOf("analytics.jsonl");
    if (!path) return out;
    std::ifstream in(*path);
    for (std::string line; std::getline(in, line);) {
      auto j = nlohmann::json::parse(line, nullptr, false);
      if (j.is_object() && j.value("event", "") == name) out.push_back(j.value("params", nlohmann::json::object()));
    }
    return out;
  }

  // Writes the current frame to build/screens/<name>.png.
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / (name + ".png")));
  }

 private:
  static engine::testing::Harness::Options Options(int width, int height, bool development) {
    engine::testing::Harness::Options o;
    o.boot = [width, height, development] {
      engine::Build::SetDevelopment(development);
      engine::Screen::SetSize(width, height);
      engine::Screen::SetSafeArea(engine::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)));
      auto app = QuorKit::GameManagementSystem::ParseAppTemplate(kCatalogue);
      engine::SceneManager::Register("Scenes/MainLobby", [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register(kPropertyTradingScenePath, BuildPropertyTradingScene);
      engine::SceneManager::Register("Scenes/Persistent", [app](engine::Scene& scene) {
        QuorApp::BuildPersistentScene(scene, app);
        IdentityAndSocial::AddAuthenticationManager();
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

}  // namespace property_app_test
