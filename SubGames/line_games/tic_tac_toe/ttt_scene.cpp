/*
 * Builds the whole tic-tac-toe screen in code and wires it together. One managers object carries
 * the engine, the UI manager, the input grid, the sounds and the analytics; the build functions
 * then create the visual elements and store references to them in the UI manager, which shows,
 * hides and fills them during play. Clicks travel the other way, through listeners that call the
 * UI manager. Lines, pieces and strikes are not built here but handed over as functions, to be
 * called when the UI manager's pools have none left.
 */
#include "SubGames/line_games/tic_tac_toe/ttt_scene.h"

#include <string>

#include "SubGames/line_games/common/line_games_kit.h"
#include "SubGames/line_games/tic_tac_toe/bg_anim.h"
#include "SubGames/line_games/tic_tac_toe/ttt_analytics.h"
#include "SubGames/line_games/tic_tac_toe/ttt_game_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_input_manager.h"
#include "SubGames/line_games/tic_tac_toe/ttt_pieces.h"
#include "SubGames/line_games/tic_tac_toe/ttt_sound_fx.h"
#include "SubGames/line_games/tic_tac_toe/ttt_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace TicTacToe {

using engine::Color;
using engine::RectTransform;
using engine::UIImage;
using engine::Vector2;
using Ui::Palette;

namespace {

// Side of the square board in canvas units; with three columns a cell is about 167 wide.
constexpr float kBoard = 500;

using LineGames::MenuButton;
using LineGames::Picture;

// The size given here is provisional: TTTBoardLine::Initiate sets length, thickness, position and
// rotation on every use, for new and pooled lines alike.
TTTBoardLine& BoardLine(RectTransform& parent) {
  auto& rt = Ui::Rect("GridLine", parent, {0.5f, 0.5f}, {0, 0}, {400, 20});
  auto& line = rt.gameObject().AddComponent<TTTBoardLine>();
  line.strikeImg = &Picture(rt, "TicTacToe/grid_line.svg");
  return line;
}

TTTGamePiece& GamePiece(RectTransform& parent) {
  auto& rt = Ui::Rect("GamePiece", parent, {0.5f, 0.5f}, {0, 0}, {120, 120});
  auto& piece = rt.gameObject().AddComponent<TTTGamePiece>();
  piece.fade = &rt.gameObject().AddComponent<engine::CanvasGroup>();
  auto& circle = Picture(Ui::Fill("Circle", rt), "TicTacToe/circle.svg");
  // The piece draws itself by raising the fill amount from 0 to 1, so the image needs a fill mode.
  // The circle is swept round from the top, while the strokes below are filled from their left
  // end.
  circle.SetFilled(UIImage::FillMethod::Radial360, UIImage::RadialTop);
  piece.circleImg = &circle;
  for (int i = 0; i < 2; ++i) {
    // 144 by 29 is the default finDim of (1.2, 0.24) times the 120 box, rounded. ResetDim computes
    // the size again from the real cell when the piece is used.
    auto& fin = Ui::Rect(i == 0 ? "Fin01" : "Fin02", rt, {0.5f, 0.5f}, {0, 0}, {144, 29});
    // Opposite tilts of 45 degrees make the two bars cross in the middle of the piece.
    fin.SetLocalEulerAngles({0, 0, i == 0 ? -45.0f : 45.0f});
    auto& img = Picture(fin, "TicTacToe/stroke.svg");
    img.SetFilled(UIImage::FillMethod::Horizontal, UIImage::Left);
    (i == 0 ? piece.fin01 : piece.fin02) = &img;
  }
  return piece;
}

TTTSkrikePiece& Strike(RectTransform& parent) {
  // 32 is the default thickness of 0.08 per unit at length 400; Initiate replaces both numbers
  // with those of the winning line.
  auto& rt = Ui::Rect("Strike", parent, {0.5f, 0.5f}, {0, 0}, {400, 32});
  auto& strike = rt.gameObject().AddComponent<TTTSkrikePiece>();
  auto& img = Picture(rt, "TicTacToe/strike.svg");
  img.SetFilled(UIImage::FillMethod::Horizontal, UIImage::Left);
  strike.strikeImg = &img;
  return strike;
}

// A player's plate: symbol, name and score, fading and shrinking while the other seat moves.
engine::CanvasGroup& StatusPlate(RectTransform& parent, const std::string& name, Vector2 at, TTTUIManager& ui, int seat) {
  // Besides building the plate, this stores its symbol, name and score in the UI manager's p01
  // fields for seat 0 and its p02 fields otherwise. The returned group is what UpdateTurnVisual
  // fades and scales, so the caller has to keep it as status01 or status02. The cross mark is a
  // first picture that ShowSymbols replaces.
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {300, 112});
  Picture(rt, "TicTacToe/plate.svg");
  auto& symbol = Picture(Ui::Rect("Symble", rt, {0.5f, 0.5f}, {-94, 0}, {70, 70}), "TicTacToe/cross_mark.svg");
  auto& id = Ui::Label(Ui::Rect("ID", rt, {0.5f, 0.5f}, {42, 22}, {190, 40}), "", 26, Palette::MutedText());
  auto& score = Ui::Label(Ui::Rect("Score", rt, {0.5f, 0.5f}, {42, -20}, {190, 48}), "0", 40, Palette::Text(),
                          engine::TextAnchor::MiddleCenter, true);
  (seat == 0 ? ui.p01Symble : ui.p02Symble) = &symbol;
  (seat == 0 ? ui.p01IDText : ui.p02IDText) = &id;
  (seat == 0 ? ui.p01ScoreText : ui.p02ScoreText) = &score;
  return rt.gameObject().AddComponent<engine::CanvasGroup>();
}

void BuildDecorations(RectTransform& screen) {
  auto& area = Ui::Fill("Decorations", screen, 20);
  std::vector<std::shared_ptr<engine::Sprite>> sprites = {engine::LoadPicture("TicTacToe/spark.svg"),
                                                          engine::LoadPicture("TicTacToe/ring.svg")};
  for (int i = 0; i < 6; ++i) {
    auto& rt = Ui::Rect("Decoration" + std::to_string(i), area, {0.5f, 0.5f}, {0, 0}, {54, 54});
    // Even shapes (0, 2, 4) use BGAnim01 with the picture on a child, and odd ones (1, 3, 5) use
    // BGAnim02 with the picture on the animated object itself, plus a canvas group. All six share
    // the same two sprites and the same area.
    if (i % 2 == 0) {
      auto& anim = rt.gameObject().AddComponent<BGAnim01>();
      Picture(Ui::Fill("Shape", rt), "TicTacToe/spark.svg", Color(1, 1, 1, 0.35f));
      anim.sprites = sprites;
      anim.rect = &area;
      anim.duration = 2.5f;
      anim.rotSpeed = 40;
    } else {
      auto& anim = rt.gameObject().AddComponent<BGAnim02>();
      Picture(rt, "TicTacToe/ring.svg", Color(1, 1, 1, 0.5f));
      anim.sprites = sprites;
      anim.rect = &area;
      anim.duration = 3;
      anim.canvasGroup = &rt.gameObject().AddComponent<engine::CanvasGroup>();
    }
  }
}

// Small symbol icons beside the header badges, switched every round.
void BadgeIcons(QuorUI::BoardGameHeader& header, TTTUIManager& ui) {
  auto icon = [&](const std::string& name, float x, const char* path) -> engine::GameObject& {
    auto& rt = Ui::Rect(name, static_cast<RectTransform&>(header.transform()), {0.5f, 1}, {x, -112}, {34, 34});
    Picture(rt, path);
    return rt.gameObject();
  };
  // The cross and the circle of one side sit on the same spot, so just one of each pair may be
  // visible. The symbol handler set up in TTTUIManager::Init switches them in opposite pairs: a
  // circle for the player goes with a cross for the opponent.
  ui.playerProfileCross = &icon("PlayerCross", -140, "TicTacToe/cross.svg");
  ui.playerProfileCircle = &icon("PlayerCircle", -140, "TicTacToe/circle.svg");
  ui.opponentProfileCross = &icon("OpponentCross", 140, "TicTacToe/cross.svg");
  ui.opponentProfileCircle = &icon("OpponentCircle", 140, "TicTacToe/circle.svg");
  // Shown by the first round's symbol.
  for (auto* go : {ui.playerProfileCross.get(), ui.playerProfileCircle.get(), ui.opponentProfileCross.get(),
                   ui.opponentProfileCircle.get()})
    go->SetActive(false);
}

void BuildMenu(RectTransform& screen, TTTUIManager& ui) {
  auto& arts = Ui::Fill("GameArts", screen);
  Ui::Label(Ui::Rect("Title", arts, {0.5f, 0.5f}, {0, 330}, {640, 110}), "TIC TAC TOE", 80, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("Subtitle", arts, {0.5f, 0.5f}, {0, 260}, {640, 50}), "Three rounds. Three in a row.", 30,
            Palette::MutedText());
  Picture(Ui::Rect("Art", arts, {0.5f, 0.5f}, {0, 40}, {340, 340}), "TicTacToe/icon.svg");
  ui.gameArts = &arts.gameObject();

  auto& menu = Ui::Fill("MainMenu", screen);
  engine::Ref<TTTUIManager> ref(&ui);
  // The listeners hold a reference that is tested before use, so a click does nothing once the UI
  // manager is no longer there. False selects the game against the computer, true the one for two
  // players.
  MenuButton(menu, "VsComputer", "VS COMPUTER", {0, -230}, Palette::Positive()).onClick.AddListener([ref] {
    if (ref) ref->OnGamePlayModeClick(false);
  });
  MenuButton(menu, "TwoPlayers", "TWO PLAYERS", {0, -360}, Palette::Neutral()).onClick.AddListener([ref] {
    if (ref) ref->OnGamePlayModeClick(true);
  });
  ui.mainMenu = &menu.gameObject();

  // The symbol chooser the mode buttons pass straight through: the first toggle is on.
  auto& chooser = Ui::Fill("SymbolChooser", screen);
  auto& group = chooser.gameObject().AddComponent<engine::ToggleGroup>();
  for (int i = 0; i < 2; ++i) {
    // The toggles take their object names from symbleConfigTGNames, which must therefore hold at
    // least two entries. onChangeBoardNSymbolToggles later tells the toggles apart by these names.
    const std::string name = ui.symbleConfigTGNames[static_cast<size_t>(i)];
    auto& rt = Ui::Rect(name, chooser, {0.5f, 0.5f}, {i == 0 ? -120.0f : 120.0f, -230}, {200, 90});
    Ui::Panel(rt, Palette::Window(), 20);
    auto& toggle = rt.gameObject().AddComponent<engine::Toggle>();
    toggle.SetGroup(&group);
    toggle.SetIsOnWithoutNotify(i == 0);
    auto& label = Ui::Label(Ui::Fill("Label", rt), i == 0 ? "X" : "O", 44, Color::white(), engine::TextAnchor::MiddleCenter, true);
    label.gameObject().AddComponent<engine::Shadow>();
    // Toggles and labels are added in step, because onChangeBoardNSymbolToggles pairs them by
    // index.
    ui.symbolToggles.push_back(&toggle);
    ui.symbolToggleLabels.push_back(&label);
  }
  ui.newToggleChooseParent = &chooser.gameObject();
  ui.chooseMenu = &Ui::Fill("ChooseMenu", screen).gameObject();
  ui.chooseModeMenu = &Ui::Fill("ChooseModeMenu", screen).gameObject();
  ui.gameNotifier = &Ui::Fill("GameNotifier", screen).gameObject();
}

// Fills the play screen from top to bottom: series and round texts, the two plates, the board, the
// message area and the buttons. Everything hangs under gamePlayUi, so one switch shows or hides it
// all, but elements that are hidden on their own, such as the two buttons, must be switched off
// separately.
void BuildPlayScreen(RectTransform& screen, TTTUIManager& ui, TTTInputManager& input) {
  auto& play = Ui::Fill("GamePlayUi", screen);
  ui.gamePlayUi = &play.gameObject();
  ui.seriesText = &Ui::Label(Ui::Rect("SeriesText", play, {0.5f, 0.5f}, {0, 448}, {600, 44}), "", 28, Palette::MutedText());
  ui.roundStatusText = &Ui::Label(Ui::Rect("RoundStatusText", play, {0.5f, 0.5f}, {0, 402}, {600, 56}), "", 42,
                                  Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  ui.status01 = &StatusPlate(play, "Status01", {-172, 304}, ui, 0);
  ui.status02 = &StatusPlate(play, "Status02", {172, 304}, ui, 1);
  // White marks, tinted with the symbols' colours.
  ui.crossSprite = engine::LoadPicture("TicTacToe/cross_mark.svg");
  ui.circleSprite = engine::LoadPicture("TicTacToe/circle_mark.svg");

  // 540 by 540 round a board of 500 leaves a rim of 20 on each side.
  auto& boardBg = Ui::Rect("BoardBackground", play, {0.5f, 0.5f}, {0, -10}, {kBoard + 40, kBoard + 40});
  Picture(boardBg, "TicTacToe/board.svg");
  ui.boardBgParent = &boardBg;
  auto& board = Ui::Rect("Board", play, {0.5f, 0.5f}, {0, -10}, {kBoard, kBoard});
  // The four layers fill the same rectangle, and that has to stay so: lines, pieces and strikes
  // are placed from the size of winMarkParent, while the cell buttons are laid out from the size
  // of the Input layer. A layer of another size would shift the taps or the drawings against the
  // cells.
  ui.boardVisualParent = &Ui::Fill("Lines", board);
  ui.gamePiecesParent = &Ui::Fill("Pieces", board);
  ui.winMarkParent = &Ui::Fill("Strikes", board);
  input.elementsParent = &Ui::Fill("Input", board);

  auto& band = Ui::Rect("RoundEndBG", play, {0.5f, 0.5f}, {0, -330}, {720, 110});
  // The band is a backdrop, so it is kept from catching clicks.
  Ui::Panel(band, Color(0.02f, 0.05f, 0.14f, 0.55f)).raycastTarget = false;
  ui.roundEndBG = &band.gameObject();
  auto& strip = Ui::Rect("ResultStrip", play, {0.5f, 0.5f}, {0, -330}, {600, 92});
  Ui::Panel(strip, Palette::Window(), 24).raycastTarget = false;
  ui.messengerText = &Ui::Label(Ui::Fill("Text", strip, 8), "", 36, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  ui.messengerStrip = &strip.gameObject();
  ui.noteText = &Ui::Label(Ui::Rect("NoteText", play, {0.5f, 0.5f}, {0, -292}, {600, 40}), "", 26, Palette::MutedText());
  // The turn hint and the thinking hint share the place of the result strip. The UI manager takes
  // care that they do not overlap: the thinking hint goes when a piece is placed, YOUR TURN goes
  // at the round's end, and the strip is hidden when a round starts.
  auto& yourTurn = Ui::Label(Ui::Rect("YourTurn", play, {0.5f, 0.5f}, {0, -330}, {400, 50}), "YOUR TURN", 34,
                             Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  ui.m_YourTurn = &yourTurn.gameObject();
  auto& thinking = Ui::Label(Ui::Rect("AiThinking", play, {0.5f, 0.5f}, {0, -330}, {400, 50}), "THINKING...", 32,
                             Palette::MutedText(), engine::TextAnchor::MiddleCenter, true);
  ui.aiThinkingParent = &thinking.gameObject();

  engine::Ref<TTTUIManager> ref(&ui);
  // NEXT ROUND and PLAY AGAIN occupy the same place; the first belongs to the rounds before the
  // last one, the second to the end of the series.
  auto& next = MenuButton(play, "NextButton", "NEXT ROUND", {0, -432}, Palette::Positive(), {320, 92}, false);
  next.onClick.AddListener([ref] {
    if (ref) ref->OnClickGamePlayButtons(true);
  });
  ui.gamePlayUiBtnNext = &Ui::AsRect(next.gameObject());
  auto& again = MenuButton(play, "AgainButton", "PLAY AGAIN", {0, -432}, Palette::Neutral(), {320, 92}, false);
  again.onClick.AddListener([ref] {
    if (ref) ref->OnClickGamePlayButtons(false);
  });
  ui.gamePlayUiBtnAgain = &Ui::AsRect(again.gameObject());
}

}  // namespace

// The order matters in places: the managers must exist before the screens can store references in
// them, and the header must exist before the badge icons can be attached to it. TTTGameManager
// runs Init from its Start, so the references it relies on are assigned here during the build.
void BuildTicTacToeScene(engine::Scene&) {
  auto& screen = QuorUI::BuildBoardGameScreen("TicTacToeCanvas");
  BuildDecorations(screen);

  auto& managers = engine::GameObject::Create("TicTacToeManagers", &screen);
  auto& game = managers.AddComponent<TTTGameManager>();
  auto& ui = managers.AddComponent<TTTUIManager>();
  auto& input = managers.AddComponent<TTTInputManager>();
  managers.AddComponent<TTTSoundFx>().UseSynthesizedClips();
  game.uiManager = &ui;
  game.analytics = &managers.AddComponent<TTTAnalytics>();
  ui.inputManager = &input;
  // These are plain functions that take a parent and return a new element; the UI manager calls
  // them when its matching pool is empty.
  ui.boardLineTemplate = BoardLine;
  ui.gamePieceTemplate = GamePiece;
  ui.strikeTemplate = Strike;

  BuildPlayScreen(screen, ui, input);
  BuildMenu(screen, ui);
  engine::Ref<TTTUIManager> ref(&ui);
  // Back and settings go through the UI manager, because both act differently before and after a
  // game has started.
  auto& header = QuorUI::BuildBoardGameHud(screen, {.onBack = [ref] {
                                                      if (ref) ref->OnClickBack();
                                                    },
                                                    .onSettings = [ref] {
                                                      if (ref) ref->ShowSettingMenu();
                                                    },
                                                    .socialProfile = false,
                                                    .resultScreens = false});
  BadgeIcons(header, ui);
}

}  // namespace TicTacToe
