/*
 * Builds the whole chess screen in code and wires it to its two controllers. BuildChessScene
 * creates GameManger and BoardScript first, because the builders after it store the places,
 * templates, texts and panels they make in the fields of those two. Clicks then run the other way:
 * each listener holds a Ref to its target and calls it only while it lives. Order matters among
 * siblings, since what is added later lies over what came before. The board, dialogs and most play
 * buttons start hidden until the controllers show them.
 */
#include "SubGames/chess/chess_scene.h"

#include <string>

#include "SubGames/chess/chess_board_script.h"
#include "SubGames/chess/chess_engine_bridge.h"
#include "SubGames/chess/chess_game_manger.h"
#include "engine/ui/notice.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/board_game/board_game_game_over.h"
#include "ui_kit/board_game/board_game_header.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace ChessGame {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;

namespace {

// The board's centre on the 720 x 1280 screen, between the header and the buttons.
constexpr Vector2 kBoardCentre{0, 40};
// The drawn board: 80-unit squares inside a 24-unit frame, shown at the square size of the screen.
constexpr float kBoardPicture = (80 * 8 + 24 * 2) * Data::dxy / 80;

// Art only: it takes no clicks, so they reach the squares, frames and pieces instead.
engine::UIImage& Picture(RectTransform& rt, const char* path) {
  auto& img = rt.gameObject().AddComponent<engine::UIImage>();
  img.SetSprite(engine::LoadPicture(path));
  img.preserveAspect = true;
  img.raycastTarget = false;
  return img;
}

using QuorUI::BoardGameMenuButton;

// A recipe the board can run whenever it needs a piece. The image gets no picture here, so the
// user of the template has to set one.
engine::Template<> PieceTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Piece", *parent, {0.5f, 0.5f}, {0, 0}, {Data::dxy, Data::dxy});
    auto& img = rt.gameObject().AddComponent<engine::UIImage>();
    img.preserveAspect = true;
    auto& piece = rt.gameObject().AddComponent<PieceScript>();
    piece.image = &img;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    engine::Ref<PieceScript> ref(piece);
    button.onClick.AddListener([ref] {
      if (ref) ref->SelectThis();
    });
    return rt.gameObject();
  });
}

// The clickable mark for a square, built like a piece but reporting to FrameScript. It fills one
// full square, so a click anywhere on the square reaches SelectThis.
engine::Template<> FrameTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Frame", *parent, {0.5f, 0.5f}, {0, 0}, {Data::dxy, Data::dxy});
    auto& img = rt.gameObject().AddComponent<engine::UIImage>();
    auto& frame = rt.gameObject().AddComponent<FrameScript>();
    frame.image = &img;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    engine::Ref<FrameScript> ref(frame);
    button.onClick.AddListener([ref] {
      if (ref) ref->SelectThis();
    });
    return rt.gameObject();
  });
}

engine::Template<> LabelTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Scale", *parent, {0.5f, 0.5f}, {0, 0}, {Data::dxy, Data::dxy});
    auto& scale = rt.gameObject().AddComponent<ScaleScript>();
    // One text sits in the top left corner of the cell and one in the bottom right. Both start
    // empty for ScaleScript's fields to fill, and neither takes clicks meant for the board below.
    auto& left = Ui::Label(Ui::Rect("Left", rt, {0, 1}, {12, -13}, {22, 24}), "", 17, Color::white(),
                           TextAnchor::MiddleCenter, true);
    auto& right = Ui::Label(Ui::Rect("Right", rt, {1, 0}, {-11, 13}, {22, 24}), "", 17, Color::white(),
                            TextAnchor::MiddleCenter, true);
    left.raycastTarget = right.raycastTarget = false;
    scale.leftText = &left;
    scale.rightText = &right;
    return rt.gameObject();
  });
}

// A strip beside the board with one slot per piece that can be taken.
RectTransform& CutHolder(RectTransform& parent, const char* name, float y) {
  auto& holder = Ui::Rect(name, parent, {0.5f, 0.5f}, {0, y}, {690, 48});
  // Sixteen slots at steps of 43 run from -322.5 to -322.5 + 15 * 43 = 322.5, so the row is
  // centred. With slots 44 wide it spans 689 of the holder's 690 units, which leaves no room for a
  // wider step.
  for (int i = 0; i < 16; ++i) Ui::Rect("Slot" + std::to_string(i), holder, {0.5f, 0.5f}, {-322.5f + i * 43, 0}, {44, 44});
  return holder;
}

void BuildBoard(RectTransform& play, BoardScript& board) {
  // The picture's side is 688 * dxy / 80, or 8.6 times dxy. The squares take 8 of that, leaving
  // 0.3 dxy on each side for the drawn frame. Changing the art's proportions without these numbers
  // would shift the pieces off the squares.
  auto& area = Ui::Rect("Board", play, {0.5f, 0.5f}, kBoardCentre, {kBoardPicture, kBoardPicture});
  auto& shadow = area.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.4f);
  shadow.distance = {0, -8};
  Picture(area, "Chess/board.svg");

  auto& squares = Ui::Fill("Squares", area);
  // Places go row by row from the top left, and their order in m_Positions is the square's index.
  // Index 0 lies at (-3.5, 3.5) squares from the centre and index 63 at (3.5, -3.5).
  for (int i = 0; i < 64; ++i) {
    const int row = i / 8, col = i % 8;
    auto& sq = Ui::Rect("Square" + std::to_string(i), squares, {0.5f, 0.5f},
                        {(col - 3.5f) * Data::dxy, (3.5f - row) * Data::dxy}, {Data::dxy, Data::dxy});
    board.m_Positions.push_back(&sq);
  }
  // The layers are added from the bottom up: labels, then frames, then pieces. Another order would
  // change what covers what and which object gets a click.
  board.m_ScaleImage = &Ui::Fill("Labels", area);
  board.m_scaleCell = LabelTemplate();
  board.m_FrameHolder = &Ui::Fill("Frames", area);
  board.m_FrameFab = FrameTemplate();
  board.m_PieceHolder = &Ui::Fill("Pieces", area);
  board.m_PieceFab = PieceTemplate();
  // Frames not in use wait far off the board.
  board.m_FrameZero = &Ui::Rect("FrameZero", area, {0.5f, 0.5f}, {0, 4000}, {1, 1});
  // Each strip's centre lies 30 units beyond the picture's edge; at 48 high, that leaves a gap of
  // 6.
  board.m_CutHolderTop = &CutHolder(area, "CutHolderTop", kBoardPicture / 2 + 30);
  board.m_CutHolderBottom = &CutHolder(area, "CutHolderBottom", -kBoardPicture / 2 - 30);

  board.m_King = engine::LoadPicture("Chess/king_white.svg");
  board.m_Queen = engine::LoadPicture("Chess/queen_white.svg");
  board.m_Rook = engine::LoadPicture("Chess/rook_white.svg");
  board.m_Bishop = engine::LoadPicture("Chess/bishop_white.svg");
  board.m_Knight = engine::LoadPicture("Chess/knight_white.svg");
  board.m_Pawn = engine::LoadPicture("Chess/pawn_white.svg");
  board.m_BKing = engine::LoadPicture("Chess/king_black.svg");
  board.m_BQueen = engine::LoadPicture("Chess/queen_black.svg");
  board.m_BRook = engine::LoadPicture("Chess/rook_black.svg");
  board.m_BBishop = engine::LoadPicture("Chess/bishop_black.svg");
  board.m_BKnight = engine::LoadPicture("Chess/knight_black.svg");
  board.m_BPawn = engine::LoadPicture("Chess/pawn_black.svg");
  board.m_Frame = engine::LoadPicture("Chess/frame.svg");
  board.m_Square = engine::LoadPicture("Chess/square.svg");
}

// Fills the promotion chooser with four piece buttons and leaves it hidden. The board gets the
// dialog, its window and the pieces, so it can show them and set their pictures later.
void BuildPromoteDialog(RectTransform& screen, BoardScript& board) {
  auto& dialog = Ui::Fill("PromoteDialog", screen);
  Ui::Panel(dialog, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  auto& window = Ui::Rect("Window", dialog, {0.5f, 0.5f}, kBoardCentre, {600, 300});
  board.m_PromoteDialogImage = &Ui::Panel(window, Color::Hex("#E9EEF9"), 32);
  window.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& heading = Ui::Rect("HeadingBand", window, {0.5f, 1}, {0, -48}, {420, 56});
  Ui::Panel(heading, Palette::Window(), 28);
  Ui::Label(Ui::Fill("Heading", heading), "PROMOTE TO", 32, Palette::Accent(), TextAnchor::MiddleCenter, true);
  const char* names[] = {"Queen", "Rook", "Knight", "Bishop"};
  // Each code goes with the name at the same index and is what PromotePawn receives, so 2 means
  // Knight here. The two lists and PromotePawn have to agree.
  const int codes[] = {0, 1, 2, 3};
  for (int i = 0; i < 4; ++i) {
    // Steps of 140 put the centres at -210, -70, 70 and 210. Slots 124 wide leave gaps of 16
    // between them and 28 to the window's sides.
    auto& slot = Ui::Rect(names[i], window, {0.5f, 0.5f}, {-210.0f + i * 140, -40}, {124, 124});
    Ui::Panel(slot, Color(0.5f, 0.6f, 0.85f, 0.35f), 20).raycastTarget = false;
    auto& pieceRt = Ui::Fill("Piece", slot, 8);
    auto& img = pieceRt.gameObject().AddComponent<engine::UIImage>();
    img.preserveAspect = true;
    auto& piece = pieceRt.gameObject().AddComponent<PieceScript>();
    piece.image = &img;
    pieceRt.gameObject().AddComponent<ButtonSound>();
    auto& button = pieceRt.gameObject().AddComponent<engine::Button>();
    engine::Ref<PieceScript> ref(piece);
    const int code = codes[i];
    // The code is captured by value, because the click comes long after the loop has ended.
    button.onClick.AddListener([ref, code] {
      if (ref) ref->PromotePawn(code);
    });
    board.m_PromotePieces.push_back(&piece);
  }
  dialog.gameObject().SetActive(false);
  board.m_PromoteDialog = &dialog.gameObject();
}

// Builds the hidden level chooser. Its buttons only pass a name on; the meaning of a level lies in
// GameManger::ChangeLevelRuntime.
void BuildLevelPanel(RectTransform& screen, GameManger& gm) {
  auto& panel = Ui::Fill("LevelPanel", screen);
  Ui::Panel(panel, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  auto& window = Ui::Rect("Window", panel, {0.5f, 0.5f}, {0, 0}, {540, 700});
  Ui::Panel(window, Palette::Window(), 32).gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -64}, {480, 70}), "COMPUTER LEVEL", 42, Palette::Text(),
            TextAnchor::MiddleCenter, true);
  engine::Ref<GameManger> self(gm);
  // The first of each pair must match a name in ChangeLevelRuntime's table exactly, or the button
  // would merely close the panel. The second is just the caption and may differ, as EXPERT does
  // for max_hard.
  const std::pair<const char*, const char*> levels[] = {
      {"easy", "EASY"}, {"medium", "MEDIUM"}, {"hard", "HARD"}, {"max_hard", "EXPERT"}};
  // The buttons stand at 170, 58, -54 and -166, 20 units apart. The last ends at -212 and Close
  // begins at -230, so a fifth level would need a taller window.
  float y = 170;
  for (const auto& [value, label] : levels) {
    const std::string v = value;
    BoardGameMenuButton(window, std::string("Level_") + value, label, {0, y}, Palette::Neutral(), {400, 92})
        .onClick.AddListener([self, v] {
          if (self) self->ChangeLevelRuntime(v);
        });
    y -= 112;
  }
  BoardGameMenuButton(window, "Close", "CLOSE", {0, -270}, Palette::Negative(), {240, 80}).onClick.AddListener([self] {
    if (self) self->ChangeLevelRuntime("");
  });
  panel.gameObject().SetActive(false);
  gm.m_LevelPannel = &panel.gameObject();
}

// Makes an empty, shadowed text that lets clicks through. GameManger writes the words later
// through the Ref it is given.
engine::Text& Caption(RectTransform& parent, const char* name, Vector2 anchor, Vector2 at, Vector2 size, int fontSize,
                      Color colour) {
  auto& t = Ui::Label(Ui::Rect(name, parent, anchor, at, size), "", fontSize, colour, TextAnchor::MiddleCenter, true);
  t.raycastTarget = false;
  auto& shadow = t.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.45f);
  shadow.distance = {0, -3};
  return t;
}

void BuildPlayInfo(RectTransform& play, GameManger& gm) {
  engine::Ref<GameManger> self(gm);
  // The opponent's line and the check text share one row: 320 wide at 180 and -180, they keep 40
  // units between them and can show together.
  gm.m_OpponentTrun = &Caption(play, "OpponentTurn", {0.5f, 1}, {180, -196}, {320, 44}, 28, Palette::MutedText());
  gm.m_CheckText = &Caption(play, "CheckText", {0.5f, 1}, {-180, -196}, {320, 44}, 32, Color::Hex("#FF6C6C"));
  gm.m_CheckText->gameObject().SetActive(false);
  gm.m_TurnText = &Caption(play, "TurnText", {0.5f, 0}, {0, 232}, {500, 52}, 40, Palette::Accent());
  gm.m_YourTurn = &Caption(play, "YourTurn", {0.5f, 0}, {0, 192}, {400, 34}, 26, Palette::MutedText());

  // Undo, Level and Done share one row. Done, in the middle, would overlap each of the others by
  // 10 units, but ShowGameOver hides those two when a game ends.
  auto& undo = BoardGameMenuButton(play, "UndoBtn", "UNDO", {-210, -488}, Palette::Neutral(), {220, 72}, 30);
  undo.onClick.AddListener([self] {
    if (self) self->UndoMove();
  });
  gm.m_UndoBtn = &undo.gameObject();
  undo.gameObject().SetActive(false);
  auto& level = BoardGameMenuButton(play, "LevelBtn", "LEVEL", {210, -488}, Palette::Positive(), {220, 72}, 30);
  level.onClick.AddListener([self] {
    if (self) self->ChangeLevelRuntime("open");
  });
  gm.m_LevelBtn = &level.gameObject();
  level.gameObject().SetActive(false);
  auto& done = BoardGameMenuButton(play, "DoneBtn", "DONE", {0, -488}, Palette::Accent(), {220, 72}, 30);
  done.onClick.AddListener([self] {
    if (self) self->GameOverDoneBtn();
  });
  gm.m_DoneBtn = &done.gameObject();
  done.gameObject().SetActive(false);
}

void BuildMenu(RectTransform& screen, GameManger& gm, BoardScript& board) {
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.name = "Menu", .title = "CHESS", .subtitle = "Checkmate the king to win", .picture = "Chess/icon.svg"});
  // Begin hides this panel when a match starts; the menu returns through a scene reload, which
  // builds it afresh.
  gm.m_Menu = home.panel;
  board.m_Logo = &home.picture->gameObject();
  engine::Ref<GameManger> self(gm);
  home.vsComputer->onClick.AddListener([self] {
    if (self) self->StartGame(true);
  });
  home.twoPlayers->onClick.AddListener([self] {
    if (self) self->StartGame(false);
  });
}

// The dispatcher of the engine's replies stays for the app's life, in the persistent scene.
void EnsureEngineHelper() {
  // The scene is built again on every restart, so without this test each restart would add another
  // helper.
  if (EngineHelper::Exists()) return;
  if (auto* persistent = engine::SceneManager::PersistentScene())
    GameObject::Create("EngineHelper", *persistent).AddComponent<EngineHelper>();
  else
    GameObject::Create("EngineHelper").AddComponent<EngineHelper>();
}

}  // namespace

// Called for each load of the scene, including restarts, so nothing built here may be expected to
// carry over; lasting choices belong in static fields.
void BuildChessScene(engine::Scene&) {
  EnsureEngineHelper();
  auto& screen = QuorUI::BuildBoardGameScreen("ChessCanvas");

  // The controllers sit on an object of their own, beside GameScene rather than inside it.
  // GameScene starts inactive and is hidden again at the end of a game, while the controllers must
  // still start and finish their work.
  auto& managers = GameObject::Create("ChessManagers", &screen);
  auto& gm = managers.AddComponent<GameManger>();
  auto& board = managers.AddComponent<BoardScript>();

  auto& play = Ui::Fill("GameScene", screen);
  gm.m_GameScene = &play.gameObject();
  BuildBoard(play, board);
  BuildPlayInfo(play, gm);
  // Hidden only after its content is built; Begin shows it once a match starts.
  play.gameObject().SetActive(false);

  BuildMenu(screen, gm, board);
  BuildLevelPanel(screen, gm);

  engine::Ref<GameManger> self(gm);
  QuorUI::BuildBoardGameHud(screen, {.onBack = [self] {
                                       if (self) self->BackBtnClick();
                                     },
                                     .onSettings = [self] {
                                       if (self) self->SettingBtnClick();
                                     }});
  // Over the header: its shade dims the whole screen while the player picks.
  BuildPromoteDialog(screen, board);
}

}  // namespace ChessGame
