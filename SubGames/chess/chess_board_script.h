#pragma once
// The chess board screen: draws the rules engine's position on the 64 square places, turns taps
// into "select", "move" and "promote" commands, and answers the rules engine: moves and
// captures slide, targets, the last move and a king in check are marked, the promotion piece is
// asked for, and the one-step undo is paid for by a rewarded advert. Against the computer it
// runs the computer's turn through the engine bridge.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/chess/chess_data.h"
#include "SubGames/chess/chess_engine_bridge.h"
#include "SubGames/chess/logic/chess_callbacks.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace ChessGame {

class PieceScript : public engine::Component {
 public:
  bool isWhite = true;
  bool isActive = true;  // false once captured
  char piece = ' ';      // as the board writes it: upper case for white
  int id = -1;           // display index when created
  int index = -1;        // current display index
  int cutIndex = 0;      // capture order
  std::vector<int> path;
  engine::Ref<engine::UIImage> image;

  void SelectThis();
  // The promotion dialog's buttons: 1 rook, 2 knight, 3 bishop, any other queen.
  void PromotePawn(int promotePiece);
};

class FrameScript : public engine::Component {
 public:
  int index = -1;  // display index marked; -1 when parked
  FrameType type = FrameType::FLAT;
  bool isHighliter = false;
  bool isCheck = false;
  engine::Ref<engine::UIImage> image;

  void SelectThis();
};

// A board-edge label: the rank in the left text, the file in the right one.
class ScaleScript : public engine::Component {
 public:
  engine::Ref<engine::Text> leftText, rightText;
};

struct Methods {
  static inline engine::Event<PieceScript*> OnSelectedSquare;
  static inline engine::Event<FrameScript*> OnSelectedFrame;
  static inline engine::Event<char> OnPromote;

  // Square text of a display index ("//" outside the board), and back (-1 unless two letters).
  static std::string Position(int index);
  static int Index(const std::string& position);
  static void SetPiece(PieceScript& script, char piece);
  static PieceScript* GetPieceScript(int index, bool active);
  static void ResetFrames(bool all);
  static void SetFrame(int index, int frameIndex);
  static void SetHighliter(int index, bool isStart);
  static std::string MoveQuery(const FrameScript& script);
  static void SelectedSquare(PieceScript* script);
  static void SelectedFrame(FrameScript* script);
  static void OnPromotePawn(char piece);
};

class BoardScript : public engine::Component,
                    public ChessLogicProtocol::ICehssCallbacks,
                    public IEngineReplyTarget {
 public:
  static inline BoardScript* Instance = nullptr;

  // Set by the scene.
  engine::Ref<engine::GameObject> m_Logo;
  engine::Ref<engine::RectTransform> m_FrameZero;
  std::vector<engine::Ref<engine::RectTransform>> m_Positions;  // display order
  engine::Template<> m_scaleCell;
  engine::Ref<engine::RectTransform> m_ScaleImage;
  engine::Template<> m_PieceFab;
  std::shared_ptr<engine::Sprite> m_King, m_Queen, m_Rook, m_Bishop, m_Knight, m_Pawn;
  std::shared_ptr<engine::Sprite> m_BKing, m_BQueen, m_BRook, m_BBishop, m_BKnight, m_BPawn;
  engine::Ref<engine::RectTransform> m_PieceHolder;
  engine::Template<> m_FrameFab;
  std::shared_ptr<engine::Sprite> m_Frame, m_Square;
  engine::Ref<engine::RectTransform> m_FrameHolder;
  engine::Ref<engine::RectTransform> m_CutHolderTop, m_CutHolderBottom;
  engine::Ref<engine::GameObject> m_PromoteDialog;
  engine::Ref<engine::UIImage> m_PromoteDialogImage;
  std::vector<engine::Ref<PieceScript>> m_PromotePieces;  // queen, rook, knight, bishop

  // Run time.
  std::unique_ptr<ConnectionToAI> ai;
  bool isAiMove = false;
  bool isAiPromotePawn = false;
  char aiPromotePiece = ' ';
  bool isHumanPromotePawn = false;
  bool sendFenToEngine = false;
  bool playermoved = false;
  float delayTime = 0.45f;
  float delayTime2 = 0.9f;
  float cutPieceDelay = 0.3f;
  bool gameover = false;
  bool isAiThinking = false;
  bool isUndoDone = false;
  // The engine could not be started, went away, or gave no usable move for a position.
  bool engineFailed = false;
  // Replies for the position on the board that could not be played (not a move of this
  // position, or one the rules refuse); at the limit the engine counts as failed.
  int unusableReplies = 0;
  static constexpr int kMaxUnusableReplies = 3;

  void StartGame();
  void UndoLastMove();
  void BoardGameOver(GameResult result) override;
  void MoveAiTarget(const MoveAi& moveAi) override;

  // The answers of the rules engine.
  void Message(int code, const std::string& text, const std::string& command) override;
  void BoardInfo(bool isValid) override;
  void MoveInfo(bool success, const std::vector<std::string>& positions, bool enpassant,
                const std::string& enpassantSquare, bool needPromotePawn) override;
  void CutPiece(char piece) override;
  void PromotePown() override;
  void PromotePownResult(bool success) override;
  void KingCheckInfo(bool isGameDraw, ChessLogicProtocol::King whoChecked, const std::string& position,
                     bool isCheckMate) override;
  void UndoRedo(bool isUndo, bool success, char resetPiece, const std::vector<std::string>& lastMove,
                const std::string& pgn) override;
  void ResetBoard() override;
  void SelectedSquare(const std::vector<std::string>& squares) override;
  void MovesHistory(const std::vector<std::string>& moves) override;
  void WhosTurn(bool isWhiteTurn) override;
  void RandomMove(const std::optional<std::string>& move) override;
  void BoardFEN(const std::string& fen) override;

  bool HumanIsWhite() const { return Data::plyer == Player::WHITE; }
  bool VsComputer() const { return Data::mood == GameMood::PLAYER_VS_COMPUTER; }
  std::shared_ptr<engine::Sprite> PictureOf(char piece) const;

  void Awake() override;
  void OnDestroy() override;

 private:
  void SelectPiece(PieceScript* script);
  void MoveTarget(FrameScript* script);
  void PromotePownByQuery(char piece);
  void UndoLastMoveTask();
  void DrawPieces();
  void DrawLabels();
  PieceScript& NewPiece(char piece, int displayIndex);
  void CutIt(PieceScript& piece);
  void SendPositionSoon();
  void OnEngineReply(long request, const std::string& reply);
  void OnEngineFailure(const std::string& reason);
  void OnUnusableReply(const std::string& reply);
  engine::RectTransform* CutPieceHolder(char piece) const;
  engine::Routine StartEngine();
  engine::Routine AIMoveWaiting();
  engine::Routine PromoteAiPawn(engine::Ref<PieceScript> piece, char letter);
  engine::Routine StoreCutPiece(engine::Ref<PieceScript> piece);
  engine::Routine CheckMateLater(GameResult result);
  void SlideTo(PieceScript& piece, int displayIndex);

  engine::HandlerId squareHandler_ = 0, frameHandler_ = 0, promoteHandler_ = 0;
};

}  // namespace ChessGame
