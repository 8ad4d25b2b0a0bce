#pragma once
// One set-up path for a two-player board game: its screen, its home screen, the board-game
// header with the result screens, the hub's buttons it answers, and the start of a match with
// or without a coin stake. Chess, dots and boxes, the bead games, the line games, carrom and
// snakes and ladders are built on it; a new board game starts from it like this.
//
// The scene builder (registered for the game's scene path):
//
//   void BuildPenFightScene(engine::Scene&) {
//     engine::RectTransform& screen = QuorUI::BuildBoardGameScreen("PenFightCanvas");
//     auto& game = engine::GameObject::Create("PenFightManagers", &screen).AddComponent<PenFight::GameManager>();
//     // ... the board under `screen`, hidden until a match starts ...
//     const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
//         screen, {.title = "PEN FIGHT", .subtitle = "Knock the other pen off the desk",
//                  .picture = kPenFightIcon});  // the game's icon in assets/
//     engine::Ref<PenFight::GameManager> self(game);
//     home.vsComputer->onClick.AddListener([self] { if (self) self->StartGame(true); });
//     home.twoPlayers->onClick.AddListener([self] { if (self) self->StartGame(false); });
//     QuorUI::BuildBoardGameHud(screen, {.onBack = [self] { if (self) self->BackButton(); },
//                                        .onSettings = [self] { if (self) self->SettingsButton(); }});
//   }
//
// Its controller component:
//
//   void Start() override {
//     QuorUI::ShowPortraitBoardGame();
//     engine::Ref<GameManager> self(this);
//     hub_.Connect({.playAgain = [self] { if (self) self->Restart(); },
//                   .mainMenu = [self] { if (self) self->Leave(); }});
//   }
//   void OnDestroy() override { hub_.Disconnect(); }
//   void StartGame(bool vsComputer) {
//     engine::Ref<GameManager> self(this);
//     QuorUI::StartBoardGameMatch({.coinMatch = vsComputer, .start = [self] { if (self) self->Begin(); }});
//   }
//
// The header shows its badges (BoardGameHeader::LineUpSetActive) and its bar's background once
// the match begins; the result screens are BoardGameGameOver::Instance.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "hub/matchmaking/match_making_system.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"

class SettingsPopup;
namespace QuorKit::UI {
class GameEndPanel;
}

namespace QuorUI {

// ---- Starting a match

struct BoardGameMatch {
  // A coin match (a game against the computer in a game that stakes coins): a logged-in player
  // picks a stake on the hub's stake picker and the matchmaking screen takes the fee; a guest
  // plays at once for nothing (a stake of 0 and 0). Any other match (two people on one device, a
  // game without stakes) begins at once, the stake left as it was.
  bool coinMatch = true;
  // The seats of the match (MatchMakingSystem::PlayerCount).
  int playerCount = 2;
  // Begins the match: once the fee is taken, or at once when nothing is staked.
  std::function<void()> start;
  // No match begins after all: the picker closed without a stake, the not-enough-coins offer was
  // declined, or there was no picker or matchmaking screen to stake with. Runs at most once.
  std::function<void()> onCancel;
  // Every close of the stake picker, after the pick when a stake was picked; for a game's own
  // record of how it went.
  std::function<void(bool picked)> onPickerClosed;
  // Replaces the matchmaking screen's line-up (the seats of a live the player created).
  std::vector<QuorKit::UI::ProfileOverride> lineUp;
};

// Starts a match the way every board game does (see BoardGameMatch).
void StartBoardGameMatch(BoardGameMatch match);

// ---- The hub's buttons a board game answers

// Connects a game's handlers to the hub's end panel, the settings pop-up and the board-game result
// screens, and takes them off again on Disconnect (or when it goes), each from the object it was
// added to. A handler left empty is not connected.
class BoardGameHubLinks {
 public:
  struct Handlers {
    // The end panel's play-again and main-menu buttons.
    std::function<void()> playAgain, mainMenu;
    // The settings pop-up's restart, and its shown (true) and hidden (false) reports.
    std::function<void()> restart;
    std::function<void(bool shown)> popupShown;
    // The result screens' play-again and menu buttons.
    std::function<void()> resultPlayAgain, resultMenu;
  };

  BoardGameHubLinks() = default;
  BoardGameHubLinks(const BoardGameHubLinks&) = delete;
  BoardGameHubLinks& operator=(const BoardGameHubLinks&) = delete;
  ~BoardGameHubLinks() { Disconnect(); }

  void Connect(Handlers handlers);
  void Disconnect();

 private:
  engine::Ref<QuorKit::UI::GameEndPanel> panel_;
  engine::Ref<SettingsPopup> popup_;
  engine::Ref<BoardGameGameOver> results_;
  engine::HandlerId playAgain_ = 0, mainMenu_ = 0, restart_ = 0, popupShown_ = 0, resultPlayAgain_ = 0,
                    resultMenu_ = 0;
};

// A board game's screen as it opens: turned to portrait, the banner advert at the bottom.
void ShowPortraitBoardGame();

// ---- Building the scene

// The game's root canvas named `canvasName` with its full-screen "Screen" rectangle over one of
// the hub's deep-blue backgrounds; everything else of the scene goes under the returned screen.
engine::RectTransform& BuildBoardGameScreen(const std::string& canvasName, int sortingOrder = 10);

struct BoardGameHomeSpec {
  std::string name = "Home";
  std::string title;
  // A line under the title, which may wrap onto a second.
  std::string subtitle;
  // The game's picture between the title and the buttons; left empty, the caller draws its own
  // art into BoardGameHome::art.
  std::string picture;
  float pictureSize = 360;
  // The two buttons' names and labels, for a game whose first choice is another.
  std::string firstName = "VsComputer", firstLabel = "VS COMPUTER";
  std::string secondName = "TwoPlayers", secondLabel = "TWO PLAYERS";
};

struct BoardGameHome {
  engine::GameObject* panel = nullptr;
  // "Art": the title, the subtitle and the picture, which a game may hide apart from the buttons.
  engine::RectTransform* art = nullptr;
  engine::RectTransform* picture = nullptr;
  // The first and the second button.
  engine::Button* vsComputer = nullptr;
  engine::Button* twoPlayers = nullptr;
};

// The home screen, filling `parent`: "Art" with "Title", "Subtitle" and "Picture", then the
// two buttons ("VsComputer" and "TwoPlayers" unless named), laid out around the picture's size.
BoardGameHome BuildBoardGameHome(engine::RectTransform& parent, const BoardGameHomeSpec& spec);

// One of the home screen's large buttons, with the click sound: also for a game's other choices.
engine::Button& BoardGameMenuButton(engine::RectTransform& parent, const std::string& name, const std::string& label,
                                    engine::Vector2 at, engine::Color fill, engine::Vector2 size = {440, 104},
                                    int fontSize = 36);

struct BoardGameHud {
  std::function<void()> onBack, onSettings;
  // Whether the left badge shows and follows the player's social profile.
  bool socialProfile = true;
  // The win, lose and draw screens over the header.
  bool resultScreens = true;
};

// The board-game header along the top of `screen`, its bar and badges hidden as on a home
// screen, its buttons running the given actions; then the result screens when asked.
BoardGameHeader& BuildBoardGameHud(engine::RectTransform& screen, BoardGameHud hud);

}  // namespace QuorUI
