/*
 * Turns taps on pieces and frames into text commands for the rules engine, and its answers into
 * sliding pieces, markers and notices. SelectPiece asks for targets, SelectedSquare marks them,
 * MoveTarget sends the move and MoveInfo plays it. Against the computer the position then goes out
 * through "chess fen" and BoardFEN; a usable reply comes back as a move command from MoveAiTarget
 * and ends in the same MoveInfo. The steps share the statics in Data, where squares are display
 * indexes from 0 at the top left to 63. StartGame has to run first, since it creates the protocol,
 * the frames and the square positions.
 */
#include "SubGames/chess/chess_board_script.h"

#include <algorithm>
#include <cctype>

#include "SubGames/chess/chess_game_manger.h"
#include "SubGames/chess/logic/chess_board.h"
#include "SubGames/chess/logic/chess_draw_checker.h"
#include "SubGames/chess/logic/chess_logic_data.h"
#include "SubGames/chess/logic/chess_logic_protocol.h"
#include "engine/core/engine.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_node.h"
#include "hub/ads/ad_manager.h"
#include "hub/profile/user_profile_handler.h"
#include "hub/toast/toast_notification.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace ChessGame {

using engine::Color;
using ChessLogicProtocol::LogicProtocol;

namespace {

// Without a protocol instance the command is dropped silently, so callers need no check of their
// own.
void Task(const std::string& command) {
  if (LogicProtocol::Instance) LogicProtocol::Instance->Task(command);
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

engine::RectTransform* RectOf(engine::Component& c) { return engine::AsRect(&c.transform()); }

// The rules engine's index of a display index: the board is turned for a person playing black.
int EngineIndex(int display) { return Data::plyer == Player::WHITE ? display : 63 - display; }

void Toast(const std::string& text) {
  if (auto* toast = QuorKit::Utility::ToastNotification::Instance) toast->Show(text, true, -1);
}

// An empty text hides the notice and any other text shows it, which is how MoveInfo clears an old
// "Check!".
void SetCheckText(std::string text) {
  auto* gm = GameManger::Instance;
  if (!gm || !gm->m_CheckText) return;
  // Without an engine the notice stays where no check is shown.
  if (text.empty() && BoardScript::Instance && BoardScript::Instance->engineFailed) text = "No chess engine";
  gm->m_CheckText->SetText(text);
  gm->m_CheckText->gameObject().SetActive(!text.empty());
}

}  // namespace

// ---- Methods

std::string Methods::Position(int index) {
  // The "//" for an index off the board is what MoveTarget looks for to drop a query. Display
  // index 52 is "e2" for white (column 4, row 6); for black it becomes 63 - 52 = 11, which is
  // "d7".
  if (index < 0 || index > 63) return "//";
  const int e = EngineIndex(index);
  return std::string{static_cast<char>('a' + e % 8), static_cast<char>('8' - e / 8)};
}

// The inverse of Position. Turning the board twice gives the same index back, so EngineIndex
// serves both directions: "e4" is 36 for white and 27 for black. A malformed name gives -1, which
// SetFrame and SetHighliter ignore.
int Methods::Index(const std::string& position) {
  if (position.size() != 2) return -1;
  const int col = position[0] - 'a', row = '8' - position[1];
  if (col < 0 || col > 7 || row < 0 || row > 7) return -1;
  return EngineIndex(row * 8 + col);
}

// The case of the letter carries the colour, upper for white and lower for black. A blank or a
// letter not in Data::pieces leaves the script as it was.
void Methods::SetPiece(PieceScript& script, char piece) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(piece)));
  if (upper == ' ' || std::string_view(Data::pieces).find(upper) == std::string_view::npos) return;
  script.piece = piece;
  script.isWhite = std::isupper(static_cast<unsigned char>(piece)) != 0;
  if (script.image && BoardScript::Instance) script.image->SetSprite(BoardScript::Instance->PictureOf(piece));
  script.gameObject().SetName(std::string(1, upper));
}

// A captured piece keeps its index, so a square can have both its present piece and earlier
// victims; the active flag tells them apart.
PieceScript* Methods::GetPieceScript(int index, bool active) {
  for (PieceScript* p : Data::pieceScripts)
    if (p && p->index == index && p->isActive == active) return p;
  return nullptr;
}

// Frame 0 is the selection, 1 the check mark and the rest are targets. With false the first two
// stay, so a check mark survives a new selection. Setting maxFrameUsed to 1 means that no target
// is shown.
void Methods::ResetFrames(bool all) {
  for (int i = all ? 0 : 2; i <= Data::maxFrameUsed && i < static_cast<int>(Data::frames.size()); ++i) {
    FrameScript* f = Data::frames[i];
    if (!f) continue;
    f->index = -1;
    if (auto* rt = RectOf(*f)) rt->SetAnchoredPosition(Data::frameZero);
    f->gameObject().SetActive(false);
  }
  Data::maxFrameUsed = 1;
}

// An index off the board or a frame number past the list changes nothing, so the frame keeps its
// earlier place and state.
void Methods::SetFrame(int index, int frameIndex) {
  if (frameIndex >= 31 || frameIndex >= static_cast<int>(Data::frames.size()) || index < 0 || index > 63) return;
  FrameScript* f = Data::frames[frameIndex];
  if (!f) return;
  f->index = index;
  if (auto* rt = RectOf(*f)) rt->SetAnchoredPosition(Data::squarePositions[index]);
  f->gameObject().SetActive(true);
}

// The start marker goes on the square the piece left, the other on the square it reached.
void Methods::SetHighliter(int index, bool isStart) {
  FrameScript* f = isStart ? Data::highlite1 : Data::highlite2;
  if (!f || index < 0 || index > 63) return;
  f->index = index;
  if (auto* rt = RectOf(*f)) rt->SetAnchoredPosition(Data::squarePositions[index]);
  f->gameObject().SetActive(true);
}

// Builds the move text from the selection and the tapped frame. A pawn gives only its target,
// "move e4", or its file too when it changes file, "move exd5". Other pieces name both squares,
// "move Ng1f3", so two knights that reach one square are never confused.
std::string Methods::MoveQuery(const FrameScript& script) {
  const std::string to = Position(script.index);
  const std::string& from = Data::selectedSquare;
  const char letter = Data::selectedPiece;
  if (letter == 'P') {
    if (from.size() == 2 && to.size() == 2 && from[0] != to[0]) return "move " + std::string(1, from[0]) + "x" + to;
    return "move " + to;
  }
  if (letter == 'K') {
    // From its start square a king reaches the g or c file only by castling, as it is two files
    // away. From elsewhere a king going to g1 is an ordinary move and falls through to the last
    // line.
    const bool onStart = (Data::isWhiteTurn && from == "e1") || (!Data::isWhiteTurn && from == "e8");
    if (onStart && (to == "g1" || to == "g8")) return "move O-O";
    if (onStart && (to == "c1" || to == "c8")) return "move O-O-O";
  }
  return "move " + std::string(1, letter) + from + to;
}

void Methods::SelectedSquare(PieceScript* script) { OnSelectedSquare.Raise(script); }
void Methods::SelectedFrame(FrameScript* script) { OnSelectedFrame.Raise(script); }
void Methods::OnPromotePawn(char piece) { OnPromote.Raise(piece); }

// ---- Pieces and frames

void PieceScript::SelectThis() {
  auto* board = BoardScript::Instance;
  // A tap is ignored after the game, while a promotion choice is open, and on the piece already
  // selected.
  if (!board || !isActive || Data::gameOver || Data::needPromotePawn || Data::selected == this) return;
  const bool humanWhite = board->HumanIsWhite();
  // On the computer's turn taps do nothing, unless the engine has failed: then the person moves
  // both sides.
  if (board->VsComputer() && Data::isWhiteTurn != humanWhite && !board->engineFailed) return;
  if (isWhite != Data::isWhiteTurn) {
    // An enemy piece on a marked target: the tap is a tap on that target.
    for (int i = 1; i <= Data::maxFrameUsed && i < static_cast<int>(Data::frames.size()); ++i)
      if (Data::frames[i] && Data::frames[i]->index == index) {
        Data::frames[i]->SelectThis();
        return;
      }
    return;
  }
  if (board->VsComputer() && isWhite != humanWhite && !board->engineFailed) return;
  Methods::SelectedSquare(this);
}

// The numbers follow the order in which PromotePown fills the dialog: 0 queen, 1 rook, 2 knight, 3
// bishop. A number outside 1 to 3 gives a queen.
void PieceScript::PromotePawn(int promotePiece) {
  const char letter = promotePiece == 1 ? 'R' : promotePiece == 2 ? 'N' : promotePiece == 3 ? 'B' : 'Q';
  Methods::OnPromotePawn(letter);
}

// Only a target or selection frame that lies on a square passes the tap on; a parked frame has
// index -1.
void FrameScript::SelectThis() {
  if (isHighliter || isCheck || type != FrameType::FLAT || index < 0) return;
  Methods::SelectedFrame(this);
}

// ---- Board

void BoardScript::Awake() {
  // The first board keeps the slot; a later one does not replace it while it is set.
  if (!Instance) Instance = this;
}

// The handlers go first so that no tap reaches a dying board. The shared protocol and callback
// pointers are cleared only if they still point here, so another board's registration survives.
void BoardScript::OnDestroy() {
  Methods::OnSelectedSquare.Unsubscribe(squareHandler_);
  Methods::OnSelectedFrame.Unsubscribe(frameHandler_);
  Methods::OnPromote.Unsubscribe(promoteHandler_);
  if (ai) ai->Close();
  ai.reset();
  if (LogicProtocol::Instance && LogicProtocol::Instance->callbacks == this) LogicProtocol::Instance.reset();
  if (ChessLogicProtocol::LogicData::callbacks == this) ChessLogicProtocol::LogicData::callbacks = nullptr;
  engine::ReleaseInstance(Instance, *this);
}

std::shared_ptr<engine::Sprite> BoardScript::PictureOf(char piece) const {
  switch (piece) {
    case 'K': return m_King;
    case 'Q': return m_Queen;
    case 'R': return m_Rook;
    case 'B': return m_Bishop;
    case 'N': return m_Knight;
    case 'P': return m_Pawn;
    case 'k': return m_BKing;
    case 'q': return m_BQueen;
    case 'r': return m_BRook;
    case 'b': return m_BBishop;
    case 'n': return m_BKnight;
    case 'p': return m_BPawn;
    default: return nullptr;
  }
}

// Sets up a whole game. The order matters: flags and delays, then the protocol, frames, square
// positions, pieces, tap handlers and last the chess engine.
void BoardScript::StartGame() {
  auto* gm = GameManger::Instance;
  Data::isGamePlaying = true;
  isUndoDone = gameover = playermoved = false;
  engineFailed = false;
  unusableReplies = 0;
  if (gm) SetActive(gm->m_UndoBtn, false);
  SetActive(m_Logo, false);
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    header->ProfileSetActive(true);
    header->BackgroudSetActive(true);
  }
  SetCheckText("");
  delayTime = 0.45f;
  delayTime2 = 0.9f;
  cutPieceDelay = 0.3f;

  // This board is handed over as the receiver of the answers. It comes before DrawPieces, which
  // reads the pieces from the rules engine's board.
  LogicProtocol::CreateInstance(this, true, true, VsComputer(), HumanIsWhite());
  Task("chess new");

  // Frames: the two last-move markers, then the selection, the check and the targets.
  auto makeFrame = [&](const std::string& name, const std::shared_ptr<engine::Sprite>& picture, const char* colour) {
    auto& go = m_FrameFab.Instantiate(m_FrameHolder ? &m_FrameHolder->transform() : &transform());
    go.SetName(name);
    auto* frame = go.GetComponent<FrameScript>();
    if (frame->image) {
      frame->image->SetSprite(picture);
      Color c = Color::Hex(colour);
      c.a = 0.55f;
      frame->image->SetColor(c);
    }
    if (auto* rt = RectOf(*frame)) {
      rt->SetSizeDelta({Data::dxy, Data::dxy});
      rt->SetAnchoredPosition(Data::frameZero);
    }
    frame->type = FrameType::FLAT;
    frame->index = -1;
    go.SetActive(false);
    return frame;
  };
  // Read before the first makeFrame call, because each new frame is parked at this point.
  if (m_FrameZero) Data::frameZero = m_FrameZero->anchoredPosition();
  Data::highlite1 = makeFrame("frame -2", m_Square, Data::highliter);
  Data::highlite2 = makeFrame("frame -1", m_Square, Data::highliter);
  Data::highlite1->isHighliter = Data::highlite2->isHighliter = true;
  // Markers that take no tap leave it to the target frame or piece on the same square.
  for (FrameScript* marker : {Data::highlite1, Data::highlite2})
    if (marker->image) marker->image->raycastTarget = false;
  // Frames are appended and later found by number, so Data::frames has to be empty here or the
  // roles shift. Numbers 2 to 30 leave 29 targets, enough for a queen, which has at most 27.
  for (int i = 0; i <= 30; ++i) {
    FrameScript* f = makeFrame("frame " + std::to_string(i), i == 0 ? m_Frame : m_Square,
                               i == 0 ? Data::selectColor : i == 1 ? Data::checkColor : Data::validSquareColor);
    f->isCheck = i == 1;
    if (f->isCheck && f->image) f->image->raycastTarget = false;
    Data::frames.push_back(f);
  }
  // An empty entry still takes a slot, so that the list index stays equal to the display index.
  // Labels and pieces are placed from this list, so it is filled before them.
  Data::squarePositions.clear();
  for (const auto& p : m_Positions) Data::squarePositions.push_back(p ? p->anchoredPosition() : engine::Vector2{});

  if (Data::showScale) DrawLabels();
  DrawPieces();

  // The handlers hold a checked reference instead of a bare pointer, so an event raised after the
  // board is gone does nothing.
  engine::Ref<BoardScript> self(this);
  squareHandler_ = Methods::OnSelectedSquare.Subscribe([self](PieceScript* p) {
    if (self) self->SelectPiece(p);
  });
  frameHandler_ = Methods::OnSelectedFrame.Subscribe([self](FrameScript* f) {
    if (self) self->MoveTarget(f);
  });
  promoteHandler_ = Methods::OnPromote.Subscribe([self](char c) {
    if (self) self->PromotePownByQuery(c);
  });

  sendFenToEngine = false;
  if (VsComputer()) StartRoutine(StartEngine());

  if (gm) gm->ShowThinking(!Data::isWhiteTurn);
  if (auto* header = QuorUI::BoardGameHeader::Instance) {
    const Color human = HumanIsWhite() ? Color::white() : Color::black();
    const Color other = HumanIsWhite() ? Color::black() : Color::white();
    auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
    if (header->PlayerProfile) {
      header->PlayerProfile->SetIndicatorColor(human);
      QuorUI::Picture picture;
      if (profiles) {
        // Index -1 with a logged-in person takes the social picture. An index inside the list
        // takes that picture; anything else, such as -1 without a login or 7 in a list of two,
        // falls back to the first one.
        const int avatar = profiles->PlayerAvaterIndex();
        auto* social = IdentityAndSocial::PlayerProfile::instance;
        if (IdentityAndSocial::AuthenticationManager::IsLoggedIn() && avatar == -1 && social)
          picture = social->ProfilePicture;
        else if (avatar >= 0 && avatar < static_cast<int>(profiles->AvaterList.size()))
          picture = profiles->AvaterList[avatar];
        else if (!profiles->AvaterList.empty())
          picture = profiles->AvaterList.front();
      }
      header->PlayerProfile->SetProfile(picture);
    }
    if (header->OpponentProfile) {
      header->OpponentProfile->SetIndicatorColor(other);
      header->OpponentProfile->SetProfile(profiles ? profiles->PlayersSprite[1] : nullptr);
    }
  }
}

// Reads Data::squarePositions, so it may run only after that list is filled. The bottom row starts
// at display index 56 and the left column steps by 8.
void BoardScript::DrawLabels() {
  if (!m_scaleCell || !m_ScaleImage) return;
  const bool white = HumanIsWhite();
  for (int i = 0; i < 8; ++i) {
    // Along the bottom row: the file; up the left column: the rank. Each label takes the colour
    // of the other kind of square.
    auto& file = m_scaleCell.Instantiate(&m_ScaleImage->transform());
    if (auto* rt = engine::AsRect(&file.transform())) rt->SetAnchoredPosition(Data::squarePositions[56 + i]);
    if (auto* s = file.GetComponent<ScaleScript>(); s && s->rightText) {
      // For black the files run from h to a. The colour test needs no such turn: the bottom left
      // corner is a dark square from both sides, a1 or h8.
      s->rightText->SetText(std::string(1, static_cast<char>(white ? 'a' + i : 'h' - i)));
      s->rightText->SetColor(Color::Hex(i % 2 == 0 ? Data::boardWhite : Data::boardBlack));
    }
    auto& rank = m_scaleCell.Instantiate(&m_ScaleImage->transform());
    if (auto* rt = engine::AsRect(&rank.transform())) rt->SetAnchoredPosition(Data::squarePositions[i * 8]);
    if (auto* s = rank.GetComponent<ScaleScript>(); s && s->leftText) {
      s->leftText->SetText(std::to_string(white ? 8 - i : i + 1));
      s->leftText->SetColor(Color::Hex(i % 2 == 0 ? Data::boardBlack : Data::boardWhite));
    }
  }
}

// An index of -1 makes a piece that stands on no square; UndoLastMoveTask uses it for captured
// ones and places them itself.
PieceScript& BoardScript::NewPiece(char piece, int displayIndex) {
  auto& go = m_PieceFab.Instantiate(m_PieceHolder ? &m_PieceHolder->transform() : &transform());
  auto* script = go.GetComponent<PieceScript>();
  Methods::SetPiece(*script, piece);
  script->id = script->index = displayIndex;
  if (displayIndex >= 0)
    if (auto* rt = RectOf(*script)) rt->SetAnchoredPosition(Data::squarePositions[displayIndex]);
  Data::pieceScripts.push_back(script);
  return *script;
}

// Only adds pieces, so the caller has to remove old ones first. For black, display index 0 reads
// row 7, column 7, which is h1.
void BoardScript::DrawPieces() {
  auto& board = ChessLogicProtocol::ChessBoard::Instance;
  if (!board) return;
  for (int d = 0; d < 64; ++d) {
    const int e = EngineIndex(d);
    const char piece = board->board[e / 8][e % 8];
    if (piece != ' ') NewPiece(piece, d);
  }
}

// Both callbacks check their reference, since a reply or a failure can arrive after the board has
// been destroyed.
engine::Routine BoardScript::StartEngine() {
  co_await engine::Seconds(0.01f);
  engine::Ref<BoardScript> self(this);
  ai = std::make_unique<ConnectionToAI>(
      [self](long request, const std::string& reply) {
        if (self) self->OnEngineReply(request, reply);
      },
      [self](const std::string& reason) {
        if (self) self->OnEngineFailure(reason);
      });
  engine::Log::Info("Chess engine: " + ai->ConnectEngine(HumanIsWhite(), Data::aiThinkTime, Data::elo));
  // With the person on black the computer opens, so it counts as thinking from the start and undo
  // is held back.
  if (!HumanIsWhite()) isAiThinking = true;
}

void BoardScript::OnEngineReply(long request, const std::string& reply) {
  // A reply counts only if the connection accepts its request number and a game is running;
  // UndoLastMoveTask invalidates the request still under way.
  if (!ai || !ai->AcceptReply(request) || !Data::isGamePlaying) return;
  // A result in place of a move is taken only when the engine's side really has no move left:
  // an engine that gives up or claims a draw in a live position is not believed.
  const bool resultOnly = AIToProtocol::CountPgnMove(reply) < 0;
  const auto* rules = ChessLogicProtocol::DrawChecker::Instance.get();
  // The text "invalid" is refused outright. A bare result is refused only when the draw checker
  // exists and finds no draw for the engine's colour.
  if (reply == "invalid" || (resultOnly && rules && !rules->IsDraw(!HumanIsWhite()))) {
    OnUnusableReply(reply);
    return;
  }
  AIToProtocol::ReceiveReply(*this, reply);
}

// Asks again for the same position, up to a limit. The counter returns to zero in MoveInfo once a
// move has succeeded, so it counts bad replies for one position, not for the game.
void BoardScript::OnUnusableReply(const std::string& reply) {
  if (engineFailed) return;
  engine::Log::Warning("Chess engine: an unusable reply for this position: " + reply);
  if (++unusableReplies >= kMaxUnusableReplies) {
    OnEngineFailure("no usable move in " + std::to_string(unusableReplies) + " replies for one position");
    return;
  }
  // The position goes to the engine again.
  sendFenToEngine = true;
  isAiThinking = true;
  // The flag above has to be set before this command, because BoardFEN drops the position without
  // it.
  Task("chess fen");
}

// The failure lasts until the next StartGame and is reported once. From then on the person moves
// both sides, and clearing sendFenToEngine lets MoveTarget accept taps again.
void BoardScript::OnEngineFailure(const std::string& reason) {
  if (engineFailed) return;
  engineFailed = true;
  isAiThinking = false;
  sendFenToEngine = false;
  engine::Log::Error("Chess engine failed: " + reason);
  if (auto* gm = GameManger::Instance) gm->ShowEngineFailure();
}

// ---- Taps

void BoardScript::SelectPiece(PieceScript* script) {
  // Old targets are cleared before the new request, because SelectedSquare fills the frames from
  // number 2 upwards and does not hide leftovers.
  if (!script) return;
  Methods::ResetFrames(false);
  Methods::SetFrame(script->index, 0);
  Data::selected = script;
  Data::cutPiece = nullptr;
  Data::selectedPiece = static_cast<char>(std::toupper(static_cast<unsigned char>(script->piece)));
  Data::selectedSquare = Methods::Position(script->index);
  Task("select " + Data::selectedSquare);
}

void BoardScript::MoveTarget(FrameScript* script) {
  // While a position is waiting to go to the engine, another move would change it, so the tap is
  // dropped.
  if (!script || sendFenToEngine) return;
  const std::string query = Methods::MoveQuery(*script);
  // Position gives "//" for a square off the board; the other two characters are the neighbours of
  // 'a' and 'h', so they mark a file outside the board.
  if (query.find("//") != std::string::npos || query.find('`') != std::string::npos ||
      query.find('i') != std::string::npos)
    return;
  playermoved = true;
  Task(query);
}

void BoardScript::PromotePownByQuery(char piece) {
  if (!Data::needPromotePawn) return;
  // MoveInfo has already passed the turn on, so white to move means that a black pawn promotes and
  // the stored letter becomes lower case. The command itself carries the letter as chosen.
  Data::promotePiece = Data::isWhiteTurn ? static_cast<char>(std::tolower(static_cast<unsigned char>(piece))) : piece;
  Task(std::string("promote ") + piece);
}

// ---- Answers

void BoardScript::Message(int code, const std::string& text, const std::string& command) {
  engine::Log::Info("Chess: " + std::to_string(code) + " " + text + " | " + command);
}
// The empty answers from here on have no effect on the table.
void BoardScript::BoardInfo(bool) {}
void BoardScript::UndoRedo(bool, bool, char, const std::vector<std::string>&, const std::string&) {}
void BoardScript::ResetBoard() {}
void BoardScript::MovesHistory(const std::vector<std::string>&) {}
void BoardScript::WhosTurn(bool) {}
void BoardScript::RandomMove(const std::optional<std::string>&) {}
void BoardScript::CutPiece(char) {}

// Three squares fill frames 2, 3 and 4 and leave maxFrameUsed at 4, which tells ResetFrames and
// the tap lookup how far to go. An empty list leaves it as ResetFrames set it.
void BoardScript::SelectedSquare(const std::vector<std::string>& squares) {
  int frame = 2;
  for (const std::string& s : squares) {
    if (frame > 30) break;
    Methods::SetFrame(Methods::Index(s), frame);
    Data::maxFrameUsed = frame++;
  }
}

// The index changes at once while the picture takes Data::moveTime to arrive, so lookups already
// find the piece on its new square. As last sibling it is drawn above the pieces it crosses.
void BoardScript::SlideTo(PieceScript& piece, int displayIndex) {
  piece.index = displayIndex;
  piece.path.push_back(displayIndex);
  if (auto* rt = RectOf(piece)) {
    rt->transform().SetAsLastSibling();
    engine::tween::AnchorMove(*rt, Data::squarePositions[displayIndex], Data::moveTime);
  }
}

void BoardScript::MoveInfo(bool success, const std::vector<std::string>& positions, bool enpassant,
                           const std::string& enpassantSquare, bool) {
  // Worked out before the turn changes below; after an engine failure each move counts as a
  // person's.
  isAiMove = VsComputer() && Data::isWhiteTurn != HumanIsWhite() && !engineFailed;
  if (!success) {
    // The engine's move was refused: it gets the position again, a few times at most.
    if (isAiMove) OnUnusableReply(Data::AiMoveStr);
    return;
  }
  // The list holds the start and target squares, then the rook's two squares when castling.
  if (positions.size() < 2) return;
  unusableReplies = 0;
  const int from = Methods::Index(positions[0]), to = Methods::Index(positions[1]);
  if (!isAiMove && !Data::selected) return;
  auto* gm = GameManger::Instance;
  // The undo button appears with the first move against the computer and stays away once the undo
  // has been used.
  if (VsComputer() && !isUndoDone && gm && gm->m_UndoBtn && !gm->m_UndoBtn->activeSelf()) gm->m_UndoBtn->SetActive(true);
  SetCheckText("");
  Methods::ResetFrames(true);
  // The victim is looked up before the mover slides. For a capture on d5, sliding first would put
  // two active pieces on d5 and the lookup could return the mover.
  Data::cutPiece = Methods::GetPieceScript(to, true);
  if (Data::cutPiece) CutIt(*Data::cutPiece);
  if (isAiMove) {
    // No tap selected the computer's piece, so it is found by its start square, before SlideTo
    // changes its index. PromoteAiPawn below needs this selection.
    Data::selected = Methods::GetPieceScript(from, true);
    if (Data::selected) {
      Data::selectedPiece = static_cast<char>(std::toupper(static_cast<unsigned char>(Data::selected->piece)));
      Data::selectedSquare = positions[0];
    }
  }
  Methods::SetHighliter(from, true);
  Methods::SetHighliter(to, false);
  if (PieceScript* moving = Methods::GetPieceScript(from, true)) SlideTo(*moving, to);
  // Castling moves a second piece: for white's short side the king goes e1 to g1 and the rook h1
  // to f1.
  if (positions.size() >= 4)
    if (PieceScript* rook = Methods::GetPieceScript(Methods::Index(positions[2]), true))
      SlideTo(*rook, Methods::Index(positions[3]));
  // In en passant the taken pawn is not on the target square, so the lookup above misses it: exd6
  // takes the pawn on d5.
  if (enpassant && enpassantSquare.size() == 2)
    if (PieceScript* taken = Methods::GetPieceScript(Methods::Index(enpassantSquare), true)) CutIt(*taken);

  if (VsComputer() && !isAiMove && !engineFailed) {
    SendPositionSoon();
  } else if (isAiMove) {
    if (isAiPromotePawn && Data::selected) StartRoutine(PromoteAiPawn(engine::Ref<PieceScript>(Data::selected), aiPromotePiece));
    isAiThinking = false;
  } else {
    isAiThinking = false;
  }
  // The turn passes only after the tests above have used the old one; PromotePown and
  // PromotePownByQuery count on the new one. totalMove counts single moves of either side.
  Data::isWhiteTurn = !Data::isWhiteTurn;
  ++Data::totalMove;
  if (gm) gm->ShowThinking(!Data::isWhiteTurn);
}

// The flag is set now and the position sent after a delay, so further moves are blocked in between
// while the slide plays out.
void BoardScript::SendPositionSoon() {
  isAiThinking = true;
  sendFenToEngine = true;
  StartRoutine(AIMoveWaiting());
}

engine::Routine BoardScript::AIMoveWaiting() {
  co_await engine::Seconds(delayTime2);
  if (isHumanPromotePawn) {
    isHumanPromotePawn = false;
    co_return;
  }
  // A pawn waiting on the last rank is no position for the engine: the promotion's answer sends
  // the position with the new piece. Nothing goes out once the game is over or already sent.
  if (Data::needPromotePawn || !sendFenToEngine || Data::gameOver) co_return;
  if (auto* gm = GameManger::Instance; gm && gm->shownGameOver) co_return;
  Task("chess fen");
}

// The new picture waits 0.45 seconds. The letter is put in the case of the engine's colour: with
// the person on white, 'Q' becomes 'q'. The piece may be gone after the wait, hence the check.
engine::Routine BoardScript::PromoteAiPawn(engine::Ref<PieceScript> piece, char letter) {
  co_await engine::Seconds(delayTime);
  if (!piece) co_return;
  const char shown = HumanIsWhite() ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))
                                    : static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  Methods::SetPiece(*piece, shown);
}

void BoardScript::CutIt(PieceScript& piece) { StartRoutine(StoreCutPiece(engine::Ref<PieceScript>(&piece))); }

engine::Routine BoardScript::StoreCutPiece(engine::Ref<PieceScript> piece) {
  // The piece leaves the board's lists at once, so no later tap or move finds it.
  piece->isActive = false;
  // The victim stays visible for 0.3 seconds while the attacker slides in, then is numbered,
  // hidden and counted for its colour.
  co_await engine::Seconds(cutPieceDelay);
  if (!piece) co_return;
  piece->cutIndex = ++Data::globalCutIndex;
  piece->transform().SetSiblingIndex(piece->cutIndex);
  piece->gameObject().SetActive(false);
  if (piece->isWhite)
    ++Data::cutPieceCountWhite;
  else
    ++Data::cutPieceCountBlack;
}

// Opens the choice and, through needPromotePawn, stops piece taps and holds back the position for
// the engine until PromotePownResult.
void BoardScript::PromotePown() {
  Data::needPromotePawn = true;
  SetActive(m_PromoteDialog, true);
  // White to move now means black promotes.
  const bool whitePromotes = !Data::isWhiteTurn;
  if (m_PromoteDialogImage) m_PromoteDialogImage->SetColor(Data::isWhiteTurn ? Color::Hex("#E9EEF9") : Color::Hex("#1C2C5B"));
  const char letters[] = {'Q', 'R', 'N', 'B'};
  for (size_t i = 0; i < m_PromotePieces.size() && i < 4; ++i)
    if (m_PromotePieces[i])
      Methods::SetPiece(*m_PromotePieces[i],
                        whitePromotes ? letters[i] : static_cast<char>(std::tolower(static_cast<unsigned char>(letters[i]))));
}

// A refused promotion leaves the dialog and the flag as they are, so the person can choose again.
// On success the selected pawn takes the new letter and picture.
void BoardScript::PromotePownResult(bool success) {
  if (!success) return;
  if (Data::selected) Methods::SetPiece(*Data::selected, Data::promotePiece);
  Data::needPromotePawn = false;
  SetActive(m_PromoteDialog, false);
  if (VsComputer() && !engineFailed) {
    isHumanPromotePawn = true;
    // Set before the command so that BoardFEN lets the position through. BoardFEN then clears it,
    // and an AIMoveWaiting still pending finds nothing left to send.
    sendFenToEngine = true;
    isAiThinking = true;
    Task("chess fen");
    isHumanPromotePawn = false;
  }
  Data::promotePiece = ' ';
}

// The flag is used up by the first answer, so one request sends one position to the engine; a
// position asked for otherwise is ignored.
void BoardScript::BoardFEN(const std::string& fen) {
  if (!sendFenToEngine) return;
  sendFenToEngine = false;
  if (VsComputer() && ai) ai->SetFanBoard(fen);
}

void BoardScript::KingCheckInfo(bool isGameDraw, ChessLogicProtocol::King whoChecked, const std::string& position,
                                bool isCheckMate) {
  auto* gm = GameManger::Instance;
  if (isGameDraw) {
    if (gm) gm->ShowGameOver(GameResult::DRAW);
    return;
  }
  if (isCheckMate) {
    gameover = Data::gameOver = true;
    SetCheckText("Checkmate!");
    if (gm) gm->ShowThinking(!Data::isWhiteTurn);
    // The checked king belongs to the loser, so a mated white king is a win for black.
    StartRoutine(CheckMateLater(whoChecked == ChessLogicProtocol::King::WHITE_KING ? GameResult::BLACK_WIN
                                                                                    : GameResult::WHITE_WIN));
    return;
  }
  const int king = Methods::Index(position);
  // The two lists run in parallel: the king's square and the move count at the time.
  // UndoLastMoveTask uses them to bring back a check notice.
  Data::checkPoints.push_back(king);
  Data::checkMoves.push_back(Data::totalMove);
  SetCheckText("Check!");
  Methods::SetFrame(king, 1);
}

// The pause leaves the last move and "Checkmate!" in view before the result appears.
engine::Routine BoardScript::CheckMateLater(GameResult result) {
  co_await engine::Seconds(1.5f);
  if (auto* gm = GameManger::Instance) gm->ShowGameOver(result);
}

void BoardScript::BoardGameOver(GameResult result) {
  if (auto* gm = GameManger::Instance) gm->ShowGameOver(result);
}

// A move that comes on the person's turn or after the end is ignored. The promotion data is stored
// before the command, because MoveInfo reads it when the move is played.
void BoardScript::MoveAiTarget(const MoveAi& moveAi) {
  if (Data::isWhiteTurn == HumanIsWhite() || Data::gameOver) return;
  isAiPromotePawn = moveAi.isPromote;
  aiPromotePiece = moveAi.promotePiece;
  playermoved = false;
  Task("move " + moveAi.move);
}

// ---- The one-step undo

void BoardScript::UndoLastMove() {
  if (Data::totalMove <= 1 && !playermoved) {
    Toast("Please make your first move for undo.");
    return;
  }
  // Against the computer undo is allowed only on the person's turn, so that taking back two single
  // moves gives the turn to the same person.
  if (VsComputer()) {
    if (isAiThinking || (HumanIsWhite() && !Data::isWhiteTurn)) {
      Toast("Please wait for AI move.");
      return;
    }
    if (!HumanIsWhite() && Data::isWhiteTurn) {
      Toast("Please make your first move for undo.");
      return;
    }
  }
  auto* dialog = ConfirmationPanel::instance;
  engine::Ref<BoardScript> self(this);
  // The undo runs only from the ad's completion callback; no ad or an unfinished one just shows a
  // notice. Without a confirmation panel this step runs directly.
  auto yes = [self] {
    auto* ads = QuorKit::AdsSystem::AdManager::Instance;
    if (!ads || !ads->LoadRewardedAd()) {
      Toast("Check internet connection and try again.");
      return;
    }
    ads->ShowRewardedAd(
        [self] {
          if (self) self->UndoLastMoveTask();
        },
        [] { Toast("You need to watch the Ad completely!"); });
  };
  if (!dialog) {
    yes();
    return;
  }
  dialog->ShowConfirmationPanel("You can use undo only one time! Are you sure?", yes,
                                [] {
                                  if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
                                },
                                "YES", "NO", "CONFIRM");
}

// Captured pieces of the other side lie at the bottom, by the person who took them: with the
// person on white, a taken 'q' goes to the bottom and a taken 'Q' to the top.
engine::RectTransform* BoardScript::CutPieceHolder(char piece) const {
  const bool white = std::isupper(static_cast<unsigned char>(piece)) != 0;
  return white != HumanIsWhite() ? m_CutHolderBottom.get() : m_CutHolderTop.get();
}

void BoardScript::UndoLastMoveTask() {
  if (Data::highlite1) Data::highlite1->gameObject().SetActive(false);
  if (Data::highlite2) Data::highlite2->gameObject().SetActive(false);
  // A reply on its way belongs to the position being taken back.
  if (ai) ai->Invalidate();
  // Delayed steps, such as a capture or a position about to be sent, belong to the old position
  // and would act on the rebuilt one.
  StopAllRoutines();
  isAiThinking = sendFenToEngine = isHumanPromotePawn = false;
  Task("board single_undo");
  // The pieces are not moved back one by one: they are destroyed and drawn anew from the rules
  // engine's board, so this must follow the undo command.
  for (PieceScript* p : Data::pieceScripts)
    if (p) engine::Destroy(p->gameObject());
  Data::pieceScripts.clear();
  DrawPieces();
  Data::cutPieceCountWhite = Data::cutPieceCountBlack = 0;
  // Captured pieces are made again as inactive ones off the board, so square lookups skip them.
  // The third black one has count 2 and takes the holder's slot 2; beyond the last slot a piece
  // lies at the holder's own place.
  for (char letter : ChessLogicProtocol::LogicData::cutPeacesList) {
    PieceScript& p = NewPiece(letter, -1);
    p.isActive = false;
    int& count = std::isupper(static_cast<unsigned char>(letter)) ? Data::cutPieceCountWhite : Data::cutPieceCountBlack;
    // The holder's place plus that of its slot for this colour's count.
    if (engine::RectTransform* holder = CutPieceHolder(letter)) {
      engine::Vector2 at = holder->anchoredPosition();
      if (count < holder->transform().childCount())
        if (auto* slot = engine::AsRect(holder->transform().GetChild(count))) at = at + slot->anchoredPosition();
      if (auto* rt = RectOf(p)) {
        rt->SetAnchoredPosition(at);
        rt->SetSizeDelta({44, 44});
      }
    }
    ++count;
  }
  Data::selected = nullptr;
  // Two single moves go back against the computer, 6 to 4, and the turn stays. Between two people
  // one goes back and the turn changes.
  if (VsComputer()) {
    Data::totalMove -= 2;
  } else {
    Data::totalMove -= 1;
    Data::isWhiteTurn = !Data::isWhiteTurn;
  }
  SetCheckText("");
  // Clears the frames before the loop, which may set the check mark again: if a check was recorded
  // at count 4 and the count is now 4, the notice and the frame return.
  Methods::ResetFrames(true);
  for (size_t i = 0; i < Data::checkMoves.size(); ++i)
    if (Data::checkMoves[i] == Data::totalMove) {
      SetCheckText("Check!");
      Methods::SetFrame(Data::checkPoints[i], 1);
    }
  // Keeps MoveInfo from showing the button again, so the undo works once until StartGame resets
  // it.
  isUndoDone = true;
  auto* gm = GameManger::Instance;
  if (gm) {
    gm->ShowThinking(!Data::isWhiteTurn);
    SetActive(gm->m_UndoBtn, false);
  }
}

}  // namespace ChessGame
