#include "SubGames/line_games/four_in_a_row/c4_scene.h"

#include <string>

#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/four_in_a_row/c4_game_manager.h"
#include "SubGames/line_games/four_in_a_row/c4_sound_fx.h"
#include "SubGames/line_games/four_in_a_row/c4_thinking_text.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Connect4 {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using Ui::Palette;

namespace {

constexpr float kCell = 92;
constexpr Vector2 kBoardAt = {0, -30};

using LineGames::MenuButton;
using LineGames::Picture;

// A piece button: the piece drawn above its name.
engine::Button& PieceButton(RectTransform& parent, const std::string& name, const std::string& label, float x,
                            const char* piece) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, {x, -340}, {230, 250});
  rt.gameObject().AddComponent<ButtonSound>();
  auto& button = Ui::TextButton(rt, "", Palette::Window(), 30);
  Picture(Ui::Rect("Piece", rt, {0.5f, 0.5f}, {0, 30}, {130, 130}), piece);
  Ui::Label(Ui::Rect("Label", rt, {0.5f, 0.5f}, {0, -82}, {210, 50}), label, 32, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  return button;
}

void BuildMenu(RectTransform& screen, C4GameManager& gm) {
  auto& menu = Ui::Fill("Menu", screen);
  gm.menuTransform = &menu;
  auto& art = Ui::Fill("MenuArt", menu);
  Ui::Label(Ui::Rect("Title", art, {0.5f, 0.5f}, {0, 330}, {660, 110}), "FOUR IN A ROW", 72, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("Subtitle", art, {0.5f, 0.5f}, {0, 262}, {640, 50}), "Drop four of yours in a line.", 30,
            Palette::MutedText());
  Picture(Ui::Rect("Art", art, {0.5f, 0.5f}, {0, 40}, {340, 340}), "FourInARow/icon.svg");
  gm.menuArtTransform = &art;
  gm.menuButtons.push_back(&MenuButton(menu, "TwoPlayers", "TWO PLAYERS", {0, -360}, Palette::Neutral()));
  gm.menuButtons.push_back(&MenuButton(menu, "VsComputer", "VS COMPUTER", {0, -230}, Palette::Positive()));

  auto& choose = Ui::Fill("ChoosePanel", menu);
  gm.choosePanelTrans = &choose;
  gm.chooseColor = &Ui::Label(Ui::Rect("Heading", choose, {0.5f, 0.5f}, {0, -170}, {600, 60}), "CHOOSE YOUR PIECE", 40,
                              Palette::Text(), engine::TextAnchor::MiddleCenter, true);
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
  gm.buttonsParent = &Ui::Rect("Strips", screen, {0.5f, 0.5f}, kBoardAt, size);
  auto& hover = Ui::Rect("HoverPiece", screen, {0.5f, 0.5f}, {0, 0}, {kCell * 0.86f, kCell * 0.86f});
  gm.gamePieceActorRT = &hover;

  auto& yourTurn = Ui::Label(Ui::Rect("YourTurn", screen, {0.5f, 0.5f}, {0, -362}, {400, 50}), "YOUR TURN", 34,
                             Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  yourTurn.raycastTarget = false;
  gm.m_yourTurn = &yourTurn.gameObject();
  yourTurn.gameObject().SetActive(false);
  auto& thinking = Ui::Label(Ui::Rect("Thinking", screen, {0.5f, 0.5f}, {0, -362}, {400, 50}), "THINKING...", 32,
                             Palette::MutedText(), engine::TextAnchor::MiddleCenter, true);
  thinking.raycastTarget = false;
  thinking.gameObject().AddComponent<C4ThinkingText>();
  gm.thinkingGo = &thinking.gameObject();
  for (int seat = 0; seat < 2; ++seat)
    gm.playerSymbolsParents[static_cast<size_t>(seat)] =
        &Ui::Rect(seat == 0 ? "PlayerSymbol" : "OpponentSymbol", screen, {0.5f, 1}, {seat == 0 ? -120.0f : 120.0f, -200},
                  {120, 120});
}

}  // namespace

void BuildFourInARowScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("FourInARowCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());

  auto& managers = engine::GameObject::Create("FourInARowManagers", &screen);
  auto& gm = managers.AddComponent<C4GameManager>();
  managers.AddComponent<C4SoundFx>().UseSynthesizedClips();
  // The scene's player design is the yellow piece, which seat 0 keeps with the yellow choice.
  gm.playerSymSprt = engine::LoadPicture("FourInARow/piece_yellow.svg");
  gm.opponentSymSprt = engine::LoadPicture("FourInARow/piece_red.svg");
  gm.playerColor = "#CC7000";
  gm.opponentColor = "#B1002D";
  gm.winMarkSprt = engine::LoadPicture("FourInARow/win_mark.svg");
  gm.winMarkGlowSprt = engine::LoadPicture("FourInARow/win_glow.svg");
  gm.foregroundSprt = engine::LoadPicture("FourInARow/cell.svg");
  gm.boardBgShadowSprt = engine::LoadPicture("FourInARow/hole.svg");
  gm.boardBorderSprt = engine::LoadPicture("FourInARow/border.svg");

  BuildBoard(screen, gm);
  BuildMenu(screen, gm);
  auto& header = QuorUI::BuildBoardGameHeader(screen);
  header.m_SocialProfileActive = false;
  engine::Ref<C4GameManager> ref(&gm);
  header.OnBackButtonClicked = [ref] {
    if (ref) ref->ShowExitWindow();
  };
  header.OnSettingButtonClicked = [ref] {
    if (ref) ref->ShowSettingMenu();
  };
  header.BackgroudSetActive(false);
  header.ProfileSetActive(false);
  header.VersusSetActive(false);
  QuorUI::BuildBoardGameGameOver(screen);
}

}  // namespace Connect4
