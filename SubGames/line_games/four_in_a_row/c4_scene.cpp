/*
 * Builds the scene's objects in code and stores them in the public fields of the manager, which
 * does the rest once it starts. The manager is created first, so that the board and menu builders
 * have somewhere to put their results, and the board's size comes from its rows and columns. The
 * fields must be filled before the manager's Start, which wires the buttons from them. The back
 * and settings buttons are connected last and lead straight to the manager.
 */
#include "SubGames/line_games/four_in_a_row/c4_scene.h"

#include <string>

#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"
#include "SubGames/line_games/four_in_a_row/c4_sound_fx.h"
#include "SubGames/line_games/four_in_a_row/c4_thinking_text.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Connect4 {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

namespace {

// The side of one cell in layout units; the default 7 by 6 board measures 644 by 552.
constexpr float kCell = 92;
// Shared by the board and the strips, which have to lie exactly over each other.
constexpr Vector2 kBoardAt = {0, -30};

using LineGames::Picture;

// A piece button: the piece drawn above its name.
engine::Button& PieceButton(RectTransform& parent, const std::string& name, const std::string& label, float x,
                            const char* piece) {
  // Offsets inside the button are from its centre: the piece spans -35 to 95 and the label -107 to
  // -57, which leaves a gap of 22 between them within a height of 250.
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, {x, -340}, {230, 250});
  rt.gameObject().AddComponent<ButtonSound>();
  // The button's own text stays empty because the name is a separate label below the piece.
  auto& button = Ui::TextButton(rt, "", Palette::Window(), 30);
  Picture(Ui::Rect("Piece", rt, {0.5f, 0.5f}, {0, 30}, {130, 130}), piece);
  Ui::Label(Ui::Rect("Label", rt, {0.5f, 0.5f}, {0, -82}, {210, 50}), label, 32, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  return button;
}

void BuildMenu(RectTransform& screen, C4GameManager& gm) {
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.name = "Menu", .title = "FOUR IN A ROW", .subtitle = "Drop four of yours in a line.",
               .picture = "FourInARow/icon.svg", .pictureSize = 340});
  auto& menu = Ui::AsRect(*home.panel);
  gm.menuTransform = &menu;
  gm.menuArtTransform = home.art;
  // The order of the pushes is a contract: InitializeMenu wires entries 0 and 1 as the modes and 2
  // and 3 as red and yellow. A button inserted between them would shift the handlers.
  gm.menuButtons.push_back(home.twoPlayers);
  gm.menuButtons.push_back(home.vsComputer);

  // The panel is built visible; the manager's PreInitialize hides it before the lobby is shown.
  auto& choose = Ui::Fill("ChoosePanel", menu);
  gm.choosePanelTrans = &choose;
  gm.chooseColor = &Ui::Label(Ui::Rect("Heading", choose, {0.5f, 0.5f}, {0, -170}, {600, 60}), "CHOOSE YOUR PIECE", 40,
                              Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  // At 230 wide and 140 to either side of the centre, the two buttons leave a gap of 50.
  gm.menuButtons.push_back(&PieceButton(choose, "Red", "RED", -140, "FourInARow/piece_red.svg"));
  gm.menuButtons.push_back(&PieceButton(choose, "Yellow", "YELLOW", 140, "FourInARow/piece_yellow.svg"));
}

void BuildBoard(RectTransform& screen, C4GameManager& gm) {
  const Vector2 size = {kCell * gm.columns, kCell * gm.rows};
  auto& board = Ui::Rect("Board", screen, {0.5f, 0.5f}, kBoardAt, size);
  gm.backgroundParent = &Ui::Fill("Holes", board);
  gm.backgroundParent->gameObject().SetActive(false);
  gm.boardVisualParent = &Ui::Fill("Pieces", board);
  gm.foregroundParent = &Ui::Fill("Face", board);
  gm.borderParent = &Ui::Fill("Border", board, -14);
  gm.winMarkParent = &Ui::Fill("WinMarks", board);
  // The strips hang on the screen, not on the board, as does the hovering piece. PlaceHoverOver
  // relies on that shared parent and anchor when it adds the strips' position to the piece's.
  gm.buttonsParent = &Ui::Rect("Strips", screen, {0.5f, 0.5f}, kBoardAt, size);
  // At 0.86 of a cell the piece is about 79 wide, a little narrower than its column.
  auto& hover = Ui::Rect("HoverPiece", screen, {0.5f, 0.5f}, {0, 0}, {kCell * 0.86f, kCell * 0.86f});
  gm.gamePieceActorRT = &hover;

  // This text and the thinking text share one spot. The board reaches down to -30 - 276 = -306 and
  // the texts begin at -337, so they stay clear of it.
  auto& yourTurn = Ui::Label(Ui::Rect("YourTurn", screen, {0.5f, 0.5f}, {0, -362}, {400, 50}), "YOUR TURN", 34,
                             Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  yourTurn.raycastTarget = false;
  gm.m_yourTurn = &yourTurn.gameObject();
  yourTurn.gameObject().SetActive(false);
  auto& thinking = Ui::Label(Ui::Rect("Thinking", screen, {0.5f, 0.5f}, {0, -362}, {400, 50}), "THINKING...", 32,
                             Palette::MutedText(), engine::TextAnchor::MiddleCenter, true);
  thinking.raycastTarget = false;
  // With the component added here, InitializeGame finds it on the label and adds no second one.
  thinking.gameObject().AddComponent<C4ThinkingText>();
  gm.thinkingGo = &thinking.gameObject();
  // Seat 0 is on the left. The symbols are anchored to the top edge of the screen, unlike the
  // board, so they keep their distance from it when the height changes.
  for (int seat = 0; seat < 2; ++seat)
    gm.playerSymbolsParents[static_cast<size_t>(seat)] =
        &Ui::Rect(seat == 0 ? "PlayerSymbol" : "OpponentSymbol", screen, {0.5f, 1}, {seat == 0 ? -120.0f : 120.0f, -200},
                  {120, 120});
}

}  // namespace

void BuildFourInARowScene(engine::Scene&) {
  auto& screen = QuorUI::BuildBoardGameScreen("FourInARowCanvas");

  auto& managers = engine::GameObject::Create("FourInARowManagers", &screen);
  auto& gm = managers.AddComponent<C4GameManager>();
  managers.AddComponent<C4SoundFx>().UseSynthesizedClips();
  // The scene's player design is the yellow piece, which seat 0 keeps with the yellow choice.
  gm.playerSymSprt = engine::LoadPicture("FourInARow/piece_yellow.svg");
  gm.opponentSymSprt = engine::LoadPicture("FourInARow/piece_red.svg");
  // The colours must follow the pictures. The manager's defaults pair them the other way round, so
  // both are set here.
  gm.playerColor = "#CC7000";
  gm.opponentColor = "#B1002D";
  gm.winMarkSprt = engine::LoadPicture("FourInARow/win_mark.svg");
  gm.winMarkGlowSprt = engine::LoadPicture("FourInARow/win_glow.svg");
  gm.foregroundSprt = engine::LoadPicture("FourInARow/cell.svg");
  gm.boardBgShadowSprt = engine::LoadPicture("FourInARow/hole.svg");
  gm.boardBorderSprt = engine::LoadPicture("FourInARow/border.svg");

  // The board is sized from gm.rows and gm.columns, so a different size has to be set before this
  // call.
  BuildBoard(screen, gm);
  BuildMenu(screen, gm);
  // The buttons test the Ref at each press, as the hub callbacks in Start do.
  engine::Ref<C4GameManager> ref(&gm);
  QuorUI::BuildBoardGameHud(screen, {.onBack = [ref] {
                                       if (ref) ref->ShowExitWindow();
                                     },
                                     .onSettings = [ref] {
                                       if (ref) ref->ShowSettingMenu();
                                     },
                                     .socialProfile = false});
}

}  // namespace Connect4
