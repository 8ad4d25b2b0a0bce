/*
 * Builds the playing scene as a tree of UI objects and hands the pieces to one
 * SnakeLudoGameManager, which holds the rules and the state. The manager is created first and
 * given its board, cell size and dice pictures, because the drawing helpers read them back from
 * it. The board, the seats, the menu, the result list and the colour picker follow, and each
 * helper stores pointers to its widgets in the manager. Taps travel the other way: a button's
 * handler calls the manager through a Ref that it tests first, and the picker reports colours and
 * the start of play through callbacks.
 */
#include "SubGames/snakes_and_ladders/snake_scene.h"

#include <array>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/ludo/ludo_game_widgets.h"
#include "SubGames/snakes_and_ladders/snake_board_data.h"
#include "SubGames/snakes_and_ladders/snake_ludo.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/input_field.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace SnakesAndLadders {

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using Ludo::LudoBeadSelection;
using Ui::Palette;

namespace {

// Side of a cell in canvas units, which makes the grid 10 * 68 = 680 wide. The manager's cellSize
// is set from the same constant, so the drawn cells and the positions it computes must change
// together.
constexpr float kCell = 68;
// Colour indices of the picker: Red, Blue, Yellow, Green.
const std::array<const char*, 4> kPawns = {"SnakesAndLadders/pawn_red.svg", "SnakesAndLadders/pawn_blue.svg",
                                           "SnakesAndLadders/pawn_yellow.svg", "SnakesAndLadders/pawn_green.svg"};
// Same index order as kPawns and kColours. The space at the end of "Blue " is part of the name: it
// reaches PlayerName, and the tests compare against it.
const std::array<const char*, 4> kNames = {"Red", "Blue ", "Yellow", "Green"};
// Tints for the picker's buttons, in the index order of kPawns and kNames. ColourButtons receives
// this array and kNames side by side, so reordering one alone would put a name on the wrong
// colour.
const std::array<Color, 4> kColours = {Color::Hex("#E53935"), Color::Hex("#1E88E5"), Color::Hex("#FDD835"), Color::Hex("#43A047")};
// Seats 0 to 3 before a colour is picked: Red, Green, Yellow, Blue, as the picker's rotation gives them for Red.
constexpr std::array<int, 4> kDefaultColours = {0, 3, 2, 1};
// Badges: seat 0 bottom left, 1 top left, 2 top right, 3 bottom right.
const std::array<Vector2, 4> kSeatPlaces = {Vector2{-180, -385}, Vector2{-180, 470}, Vector2{180, 470}, Vector2{180, -385}};
// Picked by (row + col) % 5 in DrawBoard, so the colours advance along a row and shift by one from
// row to row, instead of giving a row a single colour.
const std::array<Color, 5> kRowColours = {Color::Hex("#FFE7A8"), Color::Hex("#CDE8FF"), Color::Hex("#D8F5D0"),
                                          Color::Hex("#FFD6D6"), Color::Hex("#E6DCFF")};

using Ludo::Widgets::MenuButton;
using Ludo::Widgets::Overlay;

// The 100 cells in rows that turn at each end, numbered, with the drawing of the ladders and
// snakes laid over them.
// The 100 cells are the first children of the returned rectangle, cell k + 1 the child k.
RectTransform& DrawBoard(RectTransform& board, SnakeLudoGameManager& gm) {
  // The board's panels are taken out of tap detection, as they are decoration and have nothing to
  // react with.
  Ui::Panel(board, Color::Hex("#0E1A3D"), 18).raycastTarget = false;
  auto& cells = Ui::Rect("Cells", board, {0.5f, 0.5f}, {0, 0}, {10 * kCell, 10 * kCell});
  // One slot more than there are cells, so that the index is the cell number 1 to 100. Slot 0
  // stays empty and must not be followed.
  gm.cells.assign(kCells + 1, {});
  for (int c = 1; c <= kCells; ++c) {
    const Vector2 at = gm.BoardToCanvas(CellCentre(c));
    auto& rt = Ui::Rect("Cell" + std::to_string(c), cells, {0.5f, 0.5f}, at, {kCell - 2, kCell - 2});
    // Counts along the path, not from the left edge: cell 25 gives row 2, col 4. In a row that
    // runs backwards, col therefore grows from right to left.
    const int row = (c - 1) / 10, col = (c - 1) % 10;
    Color fill = kRowColours[(row + col) % kRowColours.size()];
    // Odd sums are darkened, so with five colours the pattern repeats after ten steps. Cell 1 has
    // sum 0 and gets colour 0 at full strength; cell 6 has sum 5 and gets colour 0 again, but
    // darker.
    if ((row + col) % 2) fill = Color(fill.r * 0.9f, fill.g * 0.9f, fill.b * 0.92f, 1);
    Ui::Panel(rt, c == kCells ? Palette::Accent() : fill, 8).raycastTarget = false;
    // One line in the window too: "100" must not break into "10" and a stray "0".
    auto& number = Ui::Label(Ui::Rect("Number", rt, {0, 1}, {18, -13}, {36, 24}), std::to_string(c), 17,
                             Color::Hex("#3A4466"), engine::TextAnchor::MiddleCenter, true);
    number.wrap = false;
    Ui::Fit(number, 12);
    // Copies the cell's type and target from gm.board onto the scene object, so the board data
    // must be loaded before the drawing. gm.cells keeps a pointer to this component, not a copy.
    auto& point = rt.gameObject().AddComponent<SnakeLudoPoint>();
    point.pointType = gm.board.cells[c].pointType;
    point.nextPoint = gm.board.cells[c].nextPoint;
    gm.cells[c] = &point;
  }
  // Added after the loop, so that the cells keep child indices 0 to 99. Anything put into this
  // rectangle before the loop would shift them and break the lookup by child index.
  Ui::Picture(Ui::Fill("Art", cells), "SnakesAndLadders/board_art.svg");
  Ui::Picture(Ui::Rect("Crown", cells, {0.5f, 0.5f}, gm.BoardToCanvas(CellCentre(kCells)) + Vector2{6, -6}, {40, 40}), Ui::Icons::Crown);
  return cells;
}

// Makes the badge and dice under the play area and the pawn under the pawn layer, then returns the
// player component for PlayerList. It appends to m_ProfilePic, m_PlayerNames and RankTexts, which
// are read by seat number, so it must run once per seat, in seat order.
SnakeLudoPlayer& BuildSeat(RectTransform& play, RectTransform& pawns, int seat, SnakeLudoGameManager& gm) {
  auto& root = Ui::Rect("Seat" + std::to_string(seat), play, {0.5f, 0.5f}, kSeatPlaces[seat], {340, 130});
  auto& player = root.gameObject().AddComponent<SnakeLudoPlayer>();
  player.GameManager = &gm;
  player.PlayerProfile = &root.gameObject();
  player.PlayerName = kNames[kDefaultColours[seat]];
  Ui::Panel(root, Palette::Window(), 26).raycastTarget = false;
  // Mirrors the badge about its centre. Seats 0 and 1 have the dice 68 in from the left edge and
  // the pawn colour at the right; seats 2 and 3 swap the two, which keeps the dice on the outer
  // side of the screen.
  const bool left = seat == 0 || seat == 1;
  auto& diceRt = Ui::Rect("Dice", root, {left ? 0.0f : 1.0f, 0.5f}, {left ? 68.0f : -68.0f, 0}, {96, 96});
  // At 116 against the dice's 96, the ring shows around the face. It is filled radially so that
  // part of it can be drawn, and it takes no taps, which leaves them to the dice beneath.
  auto& timer = Ui::Panel(Ui::Rect("Timer", diceRt, {0.5f, 0.5f}, {0, 0}, {116, 116}), Palette::Accent());
  timer.SetSprite(Sprite::Ring(0.12f));
  timer.SetFilled(engine::UIImage::FillMethod::Radial360);
  timer.raycastTarget = false;
  player.WaitingImage = &timer;
  player.DiceImage = &Ui::Picture(Ui::Fill("Face", diceRt), "Ludo/Art/dice_0.svg", true);
  diceRt.gameObject().AddComponent<ButtonSound>();
  // Despite the field's name, this button sits on the dice and not on the profile picture: tapping
  // the dice is how a person rolls.
  player.PlayerProfileButton = &diceRt.gameObject().AddComponent<engine::Button>();
  // Takes the manager's list of faces, which must therefore be filled before the seats are built.
  auto& animator = Ludo::Widgets::DiceSpin(diceRt, gm.DiceSpriteList, {90, 90});
  player.DiceAnimator = &animator;
  // The badge: the seat's picture, name, pawn colour and place once finished.
  const float inner = left ? 30.0f : -30.0f;
  auto& pic = Ui::Panel(Ui::Rect("Picture", root, {0.5f, 0.5f}, {inner, 8}, {76, 76}), Color::white(), 38);
  pic.raycastTarget = false;
  gm.m_ProfilePic.emplace_back(&pic);
  auto& name = Ui::Label(Ui::Rect("Name", root, {0.5f, 0.5f}, {inner, -48}, {170, 34}), player.PlayerName, 21,
                         Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  gm.m_PlayerNames.emplace_back(&name);
  auto& colour = Ui::Picture(Ui::Rect("Colour", root, {left ? 1.0f : 0.0f, 0.5f}, {left ? -40.0f : 40.0f, 6}, {50, 60}),
                             kPawns[kDefaultColours[seat]]);
  // Kept apart from pawnImage below because a seat shows its colour twice, on the badge and on the
  // board; both start from kDefaultColours.
  player.badgeColour = &colour;
  auto& rank = Ui::Label(Ui::Rect("Rank", root, {left ? 1.0f : 0.0f, 0.5f}, {left ? -40.0f : 40.0f, -44}, {70, 34}), "", 26,
                         Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  // Shares its horizontal place with the colour picture and stays hidden while the seat is still
  // racing.
  rank.gameObject().SetActive(false);
  gm.RankTexts.emplace_back(&rank);
  // The pawn on the board.
  auto& pawnRt = Ui::Rect("Pawn" + std::to_string(seat), pawns, {0.5f, 0.5f}, {0, 0}, {50, 60});
  player.pawnImage = &Ui::Picture(Ui::Fill("Picture", pawnRt), kPawns[kDefaultColours[seat]]);
  player.pawn = &pawnRt;
  return player;
}

// One overlay with two pages, the modes and the seat counts, of which one is active at a time.
// Choosing a mode stores it and turns the page; choosing a count passes it to the manager, which
// takes over from there.
void BuildMenu(RectTransform& screen, SnakeLudoGameManager& gm) {
  auto& menu = Overlay("GameMenu", screen, 0.94f);
  auto& rt = static_cast<RectTransform&>(menu.transform());
  Ui::Picture(Ui::Rect("Icon", rt, {0.5f, 0.5f}, {0, 420}, {200, 200}), "Lobby/icons/snakes_and_ladders.svg");
  Ui::Label(Ui::Rect("Heading", rt, {0.5f, 0.5f}, {0, 270}, {700, 100}), "SNAKES & LADDERS", 52, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  auto& modes = Ui::Fill("Modes", rt);
  auto& seats = Ui::Fill("Seats", rt);
  seats.gameObject().SetActive(false);
  // Handlers capture Refs and not plain references, and test them on each tap, because a button
  // may still answer after the object it points to has gone.
  engine::Ref<SnakeLudoGameManager> ref(&gm);
  engine::Ref<engine::GameObject> modesRef(&modes.gameObject()), seatsRef(&seats.gameObject());
  const std::array<std::pair<const char*, const char*>, 3> buttons = {
      std::pair{"Online", "PLAY ONLINE"}, std::pair{"PvP", "PASS AND PLAY"}, std::pair{"Computer", "VS COMPUTER"}};
  // The index m is also the mode number given to SetGameType, so the order of the buttons array is
  // part of the rules and not just layout. The rows fall at y = 110, -10 and -130.
  for (int m = 0; m < 3; ++m)
    MenuButton(modes, buttons[m].first, buttons[m].second, {0, 110.0f - m * 120}, m == 2 ? Palette::Positive() : Palette::Neutral())
        .onClick.AddListener([ref, m, modesRef, seatsRef] {
          if (!ref) return;
          ref->SetGameType(m);
          if (modesRef) modesRef->SetActive(false);
          if (seatsRef) seatsRef->SetActive(true);
        });
  MenuButton(modes, "Lobby", "LOBBY", {-100, -300}, Palette::Negative(), {180, 80}, 30).onClick.AddListener([ref] {
    if (ref) ref->BackToLobby();
  });
  MenuButton(modes, "Settings", "SETTINGS", {100, -300}, Palette::Window(), {180, 80}, 28).onClick.AddListener([ref] {
    if (ref) ref->ShowSettingMenuForGameLobby();
  });
  Ui::Label(Ui::Rect("Heading", seats, {0.5f, 0.5f}, {0, 160}, {600, 70}), "HOW MANY PLAYERS?", 40, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  // The count is captured by value, so each button keeps its own number after the loop has moved
  // on. The rows fall at y = 50, -70 and -190.
  for (int count = 2; count <= 4; ++count)
    MenuButton(seats, std::to_string(count) + "Players", std::to_string(count) + " PLAYERS", {0, 50.0f - (count - 2) * 120},
               Palette::Positive())
        .onClick.AddListener([ref, count] {
          if (ref) ref->SetGamePlayerLimit(count);
        });
  // Only turns the page back. The mode already stored in the manager stays until another mode
  // button replaces it.
  MenuButton(seats, "Back", "BACK", {0, -330}, Palette::Negative(), {260, 80}, 30).onClick.AddListener([modesRef, seatsRef] {
    if (seatsRef) seatsRef->SetActive(false);
    if (modesRef) modesRef->SetActive(true);
  });
  gm.GameMenu = &menu;
}

// Lays out four hidden rows and registers their name labels in place order, so
// m_ScoreBoardTexts[0] is the winner's line. The labels are indexed by place, not by seat.
void BuildGameOver(RectTransform& screen, SnakeLudoGameManager& gm) {
  auto& over = Overlay("GameOverMenu", screen, 0.9f);
  auto& rt = static_cast<RectTransform&>(over.transform());
  Ui::Label(Ui::Rect("Heading", rt, {0.5f, 0.5f}, {0, 330}, {600, 100}), "RESULT", 72, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  auto& list = Ui::Rect("List", rt, {0.5f, 0.5f}, {0, 40}, {520, 400});
  Ui::Panel(list, Palette::Window(), 28).raycastTarget = false;
  for (int row = 0; row < 4; ++row) {
    // Rows hang from the top edge of the 400-high list at y = -60, -152, -244 and -336. A step of
    // 92 with a height of 80 leaves a gap of 12.
    auto& r = Ui::Rect("Row" + std::to_string(row + 1), list, {0.5f, 1}, {0, -60.0f - row * 92}, {480, 80});
    Ui::Panel(r, row == 0 ? Color::Hex("#2B4C9B") : Color::Hex("#223A78"), 18).raycastTarget = false;
    Ui::Label(Ui::Rect("Place", r, {0.5f, 0.5f}, {-180, 0}, {80, 70}), PlaceText(row + 1), 30, Palette::MutedText(),
              engine::TextAnchor::MiddleCenter, true);
    auto& name = Ui::Label(Ui::Rect("Name", r, {0.5f, 0.5f}, {40, 0}, {320, 70}), "", 34, Palette::Text(),
                           engine::TextAnchor::MiddleCenter, true);
    gm.m_ScoreBoardTexts.emplace_back(&name);
    // The whole row is switched off, not just its label, so a name shows only after the label's
    // parent has been activated. Matches with fewer than four seats can leave the rest hidden.
    r.gameObject().SetActive(false);
  }
  engine::Ref<SnakeLudoGameManager> ref(&gm);
  MenuButton(rt, "PlayAgain", "PLAY AGAIN", {0, -270}, Palette::Positive(), {400, 90}).onClick.AddListener([ref] {
    if (ref) ref->RestartGame();
  });
  MenuButton(rt, "Lobby", "LOBBY", {0, -380}, Palette::Negative(), {260, 80}, 30).onClick.AddListener([ref] {
    if (ref) ref->LobbyButton();
  });
  over.SetActive(false);
  gm.GameOverMenu = &over;
}

// Fits the picker shared with Ludo to this game. The picker reports a sprite and name for a seat
// through onSeatColour, and onChosen then starts play.
void BuildColourPicker(RectTransform& screen, SnakeLudoGameManager& gm, engine::Transform& board) {
  // Opaque: it opens over the menu, whose title and buttons would show through it.
  auto& root = Overlay("BeadSelection", screen, 1);
  auto& rt = static_cast<RectTransform&>(root.transform());
  auto& group = root.AddComponent<engine::CanvasGroup>();
  // Holds the overlay's canvas group, not the picker component, although the field carries the
  // picker's type name.
  gm.LudoBeadSelection = &group;
  auto& picker = root.AddComponent<LudoBeadSelection>();
  picker.gameName = LudoBeadSelection::GameName::Snake;
  picker.GameBoard = &board;
  // The four sprites follow the index order of kPawns, and the buttons made below use that same
  // order, so button 1 is Blue and button 3 is Green.
  picker.RedBeadSprite = engine::LoadPicture(kPawns[0]);
  picker.BlueBeadSprite = engine::LoadPicture(kPawns[1]);
  picker.YellowBeadSprite = engine::LoadPicture(kPawns[2]);
  picker.GreenBeadSprite = engine::LoadPicture(kPawns[3]);
  Ludo::Widgets::ColourButtons(rt, picker, kColours, kNames, {90, 108});
  engine::Ref<SnakeLudoGameManager> ref(&gm);
  picker.onSeatColour = [ref](int seat, std::shared_ptr<Sprite> sprite, const std::string& name) {
    // Guards against a seat beyond the list and against an empty entry before the colour is handed
    // on.
    if (ref && seat < static_cast<int>(ref->PlayerList.size()) && ref->PlayerList[seat])
      ref->PlayerList[seat]->BeadSelection(std::move(sprite), name);
  };
  picker.onChosen = [ref] {
    if (ref) ref->GamePlayActive();
  };
  // A restarted match against the computer replays its colour choice; a restart in the other
  // modes starts by itself and must not start a second time.
  picker.replayOnStart = [] {
    return SnakeLudoGameManager::isGameRestart && SnakeLudoGameManager::snakeGameType == static_cast<int>(GameType::Computer);
  };
}

}  // namespace

// The order of the steps matters: the manager's data comes before DrawBoard and BuildSeat, which
// read it, the board before the pawns that stand on it, and the picker after the menu it opens
// over.
void BuildSnakesAndLaddersScene(engine::Scene&) {
  auto& canvas = Ui::RootCanvas("SnakesCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());
  auto& managers = engine::GameObject::Create("SnakesManagers", &screen);
  auto& gm = managers.AddComponent<SnakeLudoGameManager>();
  // When the board cannot be loaded, the manager keeps the board it was constructed with.
  if (auto board = LoadSnakeBoard()) gm.board = *board;
  gm.cellSize = kCell;
  gm.audioClipList = SynthesizedSnakeClips();
  // Index n holds the picture of face n. Picture 0 is the one a dice shows before its first roll.
  for (int n = 0; n <= 6; ++n) gm.DiceSpriteList.push_back(engine::LoadPicture("Ludo/Art/dice_" + std::to_string(n) + ".svg"));

  auto& play = Ui::Fill("GamePlay", screen);
  gm.GamePlay = &play.gameObject();
  // 16 larger than the grid in both directions, which leaves a frame of 8 on each side.
  auto& boardRt = Ui::Rect("Board", play, {0.5f, 0.5f}, {0, 45}, {10 * kCell + 16, 10 * kCell + 16});
  boardRt.gameObject().AddComponent<SnakeLudoBoard>();
  auto& cells = DrawBoard(boardRt, gm);
  auto& pawns = Ui::Rect("Pawns", boardRt, {0.5f, 0.5f}, {0, 0}, {10 * kCell, 10 * kCell});
  for (int seat = 0; seat < kSeats; ++seat) {
    gm.PlayerList.emplace_back(&BuildSeat(play, pawns, seat, gm));
    // The rectangle whose child k is cell k + 1, so a lookup by cell number has to subtract one.
    gm.PlayerList.back()->gameBoard = &cells;
  }
  // Lives in the pawn layer, so it can be placed with the same coordinates as a pawn, and is added
  // after the pawns. The manager's particleSystem field receives this picture object, which starts
  // hidden.
  auto& burst = Ui::Picture(Ui::Rect("Celebration", pawns, {0.5f, 0.5f}, {0, 0}, {150, 150}), "Ludo/Rush/burst.svg");
  burst.gameObject().SetActive(false);
  gm.particleSystem = &burst.gameObject();

  engine::Ref<SnakeLudoGameManager> ref(&gm);
  auto& bar = Ui::Rect("TopBar", play, {0.5f, 1}, {0, -60}, {720, 100});
  Ui::PictureButton(Ui::Rect("Back", bar, {0.5f, 0.5f}, {-300, 0}, {80, 80}), Ui::Icons::Back).onClick.AddListener([ref] {
    if (ref) ref->LudoHomeButton();
  });
  auto& title = Ui::Label(Ui::Rect("Title", bar, {0.5f, 0.5f}, {0, 0}, {460, 80}), "SNAKES & LADDERS", 40,
                          Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  title.wrap = false;
  Ui::Fit(title, 28);
  Ui::PictureButton(Ui::Rect("Settings", bar, {0.5f, 0.5f}, {300, 0}, {80, 80}), Ui::Icons::SettingsButton).onClick.AddListener([ref] {
    if (ref) ref->ShowSettingMenu();
  });
  // Development aid: a number that replaces every roll.
  gm.customInput = Ludo::Widgets::AddForcedRollField(play, {-60, 150});
  BuildGameOver(screen, gm);
  BuildMenu(screen, gm);
  BuildColourPicker(screen, gm, boardRt.transform());
}

}  // namespace SnakesAndLadders
