#pragma once
// A catalogue of games in every lobby category, and a hub that carries it, for the lobby tests.

#include <string>
#include <vector>

#include "engine/testing/harness.h"
#include "hub/game_management/catalogue.h"
#include "hub/game_management/game_manager.h"
#include "hub/scene_management/scene_loader.h"
#include "lobby/lobby_data.h"
#include "lobby/lobby_model.h"

namespace lobby_test {

using namespace QuorKit::GameManagementSystem;

inline const char* kCatalogue = R"json({
  "m_PersistentScene": "Scenes/Persistent",
  "lobbies": [{"name": "MainLobby", "m_LobbyScene": "Scenes/MainLobby", "m_Orientation": "Portrait"}],
  "m_MainLobby": "MainLobby",
  "m_OtherLobbies": [],
  "m_AllGames": [
    {"m_Id": "ludo", "m_Icon": "Lobby/icons/ludo.svg", "m_DisplayName": "Ludo Classic", "m_Keywords": ["dice", "board"], "m_GameScenes": ["Scenes/Test/ludo"],
     "m_Style": "RED", "m_GameCategory": "BOARD", "m_AnalyticsPrefix": "ludo"},
    {"m_Id": "snakes", "m_Icon": "Lobby/icons/snakes_and_ladders.svg", "m_DisplayName": "Snakes and Ladders", "m_Keywords": ["dice"], "m_GameScenes": ["Scenes/Test/snakes"],
     "m_Style": "GREEN", "m_GameCategory": "BOARD", "m_AnalyticsPrefix": "snl"},
    {"m_Id": "callbreak", "m_Icon": "Lobby/icons/call_break.svg", "m_DisplayName": "Call Break", "m_Keywords": ["cards", "spades"], "m_GameScenes": ["Scenes/Test/callbreak"],
     "m_Style": "PURPLE", "m_GameCategory": "CARD", "m_AnalyticsPrefix": "cb"},
    {"m_Id": "p2048", "m_Icon": "Lobby/icons/2048.svg", "m_DisplayName": "2048 (Merge)", "m_Keywords": ["puzzle", "numbers*"], "m_GameScenes": ["Scenes/Test/p2048"],
     "m_Style": "BLUE", "m_GameCategory": "CASUAL", "m_AnalyticsPrefix": "p2048"},
    {"m_Id": "ttt", "m_Icon": "Lobby/icons/tic_tac_toe.svg", "m_DisplayName": "Tic Tac Toe", "m_Keywords": ["x_o", "puzzle"], "m_GameScenes": ["Scenes/Test/ttt"],
     "m_Style": "GREEN", "m_GameCategory": "CASUAL", "m_AnalyticsPrefix": "ttt"},
    {"m_Id": "riddles", "m_Icon": "Lobby/icons/riddles.svg", "m_DisplayName": "Picture Riddles", "m_GameScenes": ["Scenes/Test/riddles"],
     "m_GameCategory": "TRIVIA", "m_AnalyticsPrefix": "riddle"},
    {"m_Id": "online", "m_DisplayName": "Online Rummy", "m_GameScenes": ["Scenes/Test/online"],
     "m_GameType": "ONLINE", "m_GameCategory": "CARD"}
  ]
})json";

inline const std::vector<std::string> kGameIds = {"ludo", "snakes", "callbreak", "p2048", "ttt", "riddles", "online"};

// A hub with only the game manager over the catalogue, and the lobby's data handler and model
// on one object that the test starts by hand.
class LobbyHub {
 public:
  LobbyHub() : h_(Options()) {}

  engine::testing::Harness& h() { return h_; }
  GameManager& gm() { return *GameManager::Instance; }

  // A handler (reading the built-in copy unless told otherwise) and a model; the model starts
  // its lobby load on the next frame, so a test sets the handler up before running frames.
  QuorLobbyV2::LobbyModel& MakeModel() {
    auto& go = engine::GameObject::Create("Lobby", *engine::SceneManager::PersistentScene());
    handler = &go.AddComponent<QuorLobbyV2::LobbyDataHandler>();
    handler->IsDefaultData = true;
    model = &go.AddComponent<QuorLobbyV2::LobbyModel>();
    model->LobbyDataHandler = handler;
    return *model;
  }

  QuorLobbyV2::LobbyDataHandler* handler = nullptr;
  QuorLobbyV2::LobbyModel* model = nullptr;

 private:
  engine::testing::Harness::Options Options() {
    engine::testing::Harness::Options o;
    o.boot = [] {
      auto app = ParseAppTemplate(kCatalogue);
      engine::SceneManager::Register("Scenes/MainLobby", [](engine::Scene& s) { engine::GameObject::Create(s.name()); });
      engine::SceneManager::Register("Scenes/Persistent", [app](engine::Scene&) {
        auto& root = engine::GameObject::Create("Hub");
        auto& loader = root.AddComponent<QuorKit::SceneManagementSystem::SceneLoader>();
        loader.m_HasSceneTransition = false;
        auto& gm = root.AddComponent<GameManager>();
        gm.m_AppTemplate = app;
        gm.m_SceneLoader = &loader;
      });
      engine::SceneManager::LoadPersistentScene("Scenes/Persistent");
    };
    return o;
  }
  engine::testing::Harness h_;
};

}  // namespace lobby_test
