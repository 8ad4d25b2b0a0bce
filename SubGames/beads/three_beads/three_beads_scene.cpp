/*
 * Builds the whole scene in code and wires its components together. The managers come first,
 * because the board, points, markers and screens made afterwards are stored in their fields. Beads
 * are not built here: the board manager receives a function that makes one on demand. The board
 * starts hidden behind the home screen, and TBUIManager shows it when a match begins.
 */
#include "SubGames/beads/three_beads/three_beads_scene.h"

#include "SubGames/beads/common/bead_art.h"
#include "SubGames/beads/common/bead_hub.h"
#include "SubGames/beads/three_beads/three_beads_game.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace ThreeBeads {

using Beads::Shape;
using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using Ui::Palette;

namespace {

// Distance between neighbouring points. The backing, board and banner positions are derived from
// it, so the layout follows when it changes.
constexpr float kSpacing = 210;
constexpr float kBeadSize = 120;
const Vector2 kBoardCentre = {0, -30};

// Turns a row-major index into an offset from the board's centre, with y growing upwards. Index 5
// is row 1, column 2, giving (210, 0); index 0 gives (-210, 210).
Vector2 PointPosition(int index) { return {(index % 3 - 1) * kSpacing, (1 - index / 3) * kSpacing}; }

// Builds a bead with both pictures in place, so one object can serve either side and BeadFabScript
// chooses the look.
engine::GameObject& MakeBead(RectTransform& parent) {
  auto& rt = Ui::Rect("Bead", parent, {0.5f, 0.5f}, {0, 0}, {kBeadSize, kBeadSize});
  // Made first so that it lies behind the pictures. At 154 units against 120 it shows as a rim 17
  // units wide, and it stays off until the bead is highlighted.
  auto& glow = Shape("Glow", rt, {0, 0}, {kBeadSize + 34, kBeadSize + 34}, Color::white(), Sprite::Ring(0.14f));
  glow.gameObject().SetActive(false);
  auto& green = Shape("Green", rt, {0, 0}, {kBeadSize, kBeadSize}, Color::white(), engine::LoadPicture("ThreeBeads/bead_green.svg"));
  auto& blue = Shape("Blue", rt, {0, 0}, {kBeadSize, kBeadSize}, Color::white(), engine::LoadPicture("ThreeBeads/bead_blue.svg"));
  // The gradient sits on the green picture only, so the blue one is not shaded by it.
  auto& gradient = green.gameObject().AddComponent<engine::Gradient>();
  gradient.SetVertical(Color::white(), Color::Hex("#D8DDE8"));
  auto& look = rt.gameObject().AddComponent<BeadFabScript>();
  look.m_Green = &green.gameObject();
  look.m_Blue = &blue.gameObject();
  auto& bead = rt.gameObject().AddComponent<TBBead>();
  bead.Glow = &glow;
  bead.gradient = &gradient;
  return rt.gameObject();
}

// Makes a hidden banner that ignores taps. TBUIManager::OnChangeTurn switches the two banners so
// that one shows at a time.
engine::GameObject& TurnBanner(RectTransform& screen, const std::string& name, const std::string& text, float y,
                               Color colour) {
  auto& rt = Ui::Rect(name, screen, {0.5f, 0.5f}, {0, y}, {380, 76});
  Ui::Panel(rt, colour, 38).raycastTarget = false;
  Ui::Label(Ui::Fill("Text", rt), text, 34, Color::white(), engine::TextAnchor::MiddleCenter, true).raycastTarget = false;
  rt.gameObject().SetActive(false);
  return rt.gameObject();
}

void BuildClips(TBGameManager& gm) {
  using W = engine::AudioClip::Wave;
  using Beads::Jingle;
  using Beads::Note;
  gm.TurnAudioClip = Jingle({Note(W::Triangle, 700, 900, 0.06f, 0.5f), engine::AudioClip::NoiseBurst(0.03f, 0.2f)}, "turn");
  gm.WinAudioClip = Beads::WinJingle();
  gm.LoseAudioClip = Beads::LoseJingle();
}

}  // namespace

void BuildThreeBeadsScene(engine::Scene&) {
  engine::ConstructionBatch batch;
  auto& screen = QuorUI::BuildBoardGameScreen("ThreeBeadsCanvas");

  auto& managers = engine::GameObject::Create("ThreeBeadsManagers", &screen);
  auto& ui = managers.AddComponent<TBUIManager>();
  auto& boardManager = managers.AddComponent<TBBoardManager>();
  auto& input = managers.AddComponent<TBInputManager>();
  auto& ai = managers.AddComponent<TBAIManager>();
  auto& gm = managers.AddComponent<TBGameManager>();
  // The board manager comes before the UI, so beads are set up ahead of any UI work in a
  // list-ordered start. Of these four, only those two implement ILifeCycleCallBack.
  gm.components = {&boardManager, &ui, &input, &ai};
  ui.MainCanvas = screen.gameObject().GetComponentInParent<engine::Canvas>();
  BuildClips(gm);

  // The backing is 590 units wide and its face 578, which leaves an edge of 6 units on each side.
  auto& backing = Ui::Rect("CoartBG", screen, {0.5f, 0.5f}, kBoardCentre, {2 * kSpacing + 170, 2 * kSpacing + 170});
  Ui::Panel(backing, Palette::WindowEdge(), 40).raycastTarget = false;
  Shape("Face", backing, {0, 0}, {2 * kSpacing + 158, 2 * kSpacing + 158}, Palette::Window(), Sprite::RoundedRectangle(34));
  ui.CoartBG = &backing.gameObject();
  auto& board = Ui::Rect("Coart", screen, {0.5f, 0.5f}, kBoardCentre, {2 * kSpacing, 2 * kSpacing});
  ui.Coart = &board.gameObject();
  input.Board = &board;

  // The eight lines: rows, columns and the two diagonals.
  auto& lines = Ui::Fill("Lines", board);
  // Each pair holds the point indices at the two ends of a line; {2, 6}, for example, runs from
  // the top right corner to the bottom left.
  const int kLines[8][2] = {{0, 2}, {3, 5}, {6, 8}, {0, 6}, {1, 7}, {2, 8}, {0, 8}, {2, 6}};
  for (const auto& l : kLines)
    Beads::BoardLine(lines, PointPosition(l[0]), PointPosition(l[1]), 12, Color::Hex("#C9D6F2"), Color::Hex("#0E1A3D"));

  auto& points = Ui::Fill("Points", board);
  // Points must be added in index order, since the side rows below and the row-major list in
  // TBGameManager depend on it.
  for (int i = 0; i < 9; ++i) {
    auto& rt = Ui::Rect("Point" + std::to_string(i), points, {0.5f, 0.5f}, PointPosition(i), {150, 150});
    // Almost clear, yet still a graphic the pointer can hit. At 150 units it is far easier to tap
    // than the 40-unit dot, and with a spacing of 210 neighbouring circles do not overlap.
    Ui::Panel(rt, Color(1, 1, 1, 0.01f)).SetSprite(Sprite::Circle());
    Shape("Dot", rt, {0, 0}, {40, 40}, Color::white(), Sprite::Circle(Color::Hex("#E8EEFC"), Color::Hex("#0E1A3D"), 4));
    auto& point = rt.gameObject().AddComponent<Point>();
    gm.AllPoints.push_back(&point);
  }
  // The player starts on the bottom row, points 6 to 8, and the enemy on the top row, points 0 to
  // 2.
  for (int c = 0; c < 3; ++c) {
    boardManager.PlayerSidePoints.push_back(gm.AllPoints[6 + c]);
    boardManager.EnemySidePoints.push_back(gm.AllPoints[c]);
  }
  for (int i = 0; i < 8; ++i) {
    auto& marker = Shape("EmptyPointer" + std::to_string(i), board, {0, 0}, {60, 60}, Color::Hex("#7CFC9A"), Sprite::Ring(0.3f));
    marker.gameObject().SetActive(false);
    boardManager.EmptyPointers.push_back(&marker.gameObject());
  }
  auto& blink = Shape("BlinkImage", board, {0, 0}, {kBeadSize + 60, kBeadSize + 60}, ui.SelectedColor, Sprite::Ring(0.12f));
  blink.gameObject().SetActive(false);
  ui.BlinkImage = &blink;
  auto& beads = Ui::Fill("Beads", board);
  boardManager.beadParent = &beads;
  // Captures nothing, so the board manager can keep and call it long after this function has
  // returned.
  boardManager.beadTemplate = [](RectTransform& parent) -> engine::GameObject& { return MakeBead(parent); };
  // Markers and the blink over the beads; taps go through them to the points.
  blink.transform().SetAsLastSibling();

  // The banners sit at y -430 and 370, level with each other about the board's centre at -30, and
  // each clears the backing by 67 units.
  ui.YourTurnText = &TurnBanner(screen, "YourTurnText", "YOUR TURN", kBoardCentre.y - kSpacing - 190, Palette::Positive());
  ui.OpponentTurnText = &TurnBanner(screen, "OpponentTurnText", "OPPONENT'S TURN", kBoardCentre.y + kSpacing + 190,
                                    Palette::Negative());
  // Hidden until TBUIManager::BeginMatch shows both together, so the home screen is not drawn over
  // a live board.
  board.gameObject().SetActive(false);
  backing.gameObject().SetActive(false);

  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.name = "HomeScreen",
               .title = "THREE BEADS",
               .subtitle = "Swipe or tap to move a bead one step. Three in a line wins, but never on your own start row.",
               .picture = "ThreeBeads/icon.svg",
               .pictureSize = 300});
  ui.HomeScreen = home.panel;
  ui.VsComputerButton = home.vsComputer;
  ui.TwoPlayersButton = home.twoPlayers;

  // The header's callbacks hold this reference and test it before each use, so a press after the
  // manager is gone does nothing.
  engine::Ref<TBUIManager> self(ui);
  QuorUI::BuildBoardGameHud(screen, {.onBack = [self] {
                                                      if (self) self->ShowConfirmationPanel();
                                                    },
                                                    .onSettings = [self] {
                                                      if (self) self->ShowSettings();
                                                    },
                                                    .resultScreens = false});
}

}  // namespace ThreeBeads
