#pragma once
// One game of four in a row: the seats, the turn loop, drops and the outcome with its hand-over
// to the hub. Owned by the scene's manager, which hands in the view and the presentation.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SubGames/line_games/four_in_a_row/core/c4_board.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace Connect4 {

class C4Game;
class C4BoardVisual;
using Picture = std::shared_ptr<engine::Sprite>;
using Callback = std::function<void()>;

class C4Player {
 public:
  C4Game* game = nullptr;
  PlayerType type = PlayerType::NOBODY;
  int playerIndex = -1;
  engine::Ref<engine::RectTransform> player1SymTrans;
  engine::Ref<engine::GameObject> highlightGO;

  C4Player(C4Game& game, PlayerType type, Picture symbol, Picture highlight, engine::RectTransform* holder,
           engine::Color color, int index);
  ~C4Player();
  void Decide(Callback finish);

 private:
  void HideHighlight();
  void Arm(Callback finish);
  engine::Tween pulse_, fade_;
};

class C4Game {
 public:
  int rows = 6, columns = 7, depth = 4, score = 100000;
  int round = 1;
  int status = 0;  // 0 running, 1 seat 0 won, 2 seat 1 won, 3 tie
  bool gameFinish = false;
  int iterations = 0;
  C4Board board;
  C4BoardVisual* boardVisual = nullptr;
  bool pvcom = false;
  std::array<std::unique_ptr<C4Player>, 2> players;

  std::function<void(int column, Callback finish)> inputAction = [](int, Callback) {};
  Callback inputActionFinishCallback = [] {};
  std::function<void(int seat)> OnGameWin = [](int) {}, OnGameLost = [](int) {}, OnGameDraw = [](int) {};

  std::vector<C4Cell> winning_array;

  // Presentation.
  engine::Ref<engine::GameObject> m_yourTurn;
  std::array<engine::Ref<engine::RectTransform>, 2> playerSymbolsParents;
  std::string playerColor = "#f9205d";
  std::string opponentColor = "#f1b105";
  Picture playerSymSprt, opponentSymSprt, symHighlight;

  ~C4Game() { endPanel_.Kill(); }
  // Starts the game once the mode and pieces are chosen.
  void Init();
  void ProceedToNextRound();
  void PlayAction(int column) { inputAction(column, inputActionFinishCallback); }
  void Place(int column, Callback finish, Callback fail);
  void UpdateStatus();
  void GenerateComputerDecision(Callback finish);
  void MarkWin();
  int GetRound() const { return round; }
  C4Player* GetPlayerByIndex(int seat) const;
  int SwitchRound(int seat) const { return 1 - seat; }
  void RestartGame() {
    status = 0;
    round = 0;
    Init();
  }
  // The position is won by either seat.
  bool IsDecided() const;
  void Disarm();

 private:
  void ShowEndPanelLater(std::vector<int> ranks);
  engine::Tween endPanel_;
};

}  // namespace Connect4
