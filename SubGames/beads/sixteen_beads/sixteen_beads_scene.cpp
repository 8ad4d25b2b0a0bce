/*
 * Builds the sixteen-beads screen in code and connects it to the components that run it.
 * BuildSixteenBeadsScene creates the managers, then the board from back to front, and stores each
 * piece in the PlayGame or GameManager field that will use it. CellPosition turns a cell number
 * into board coordinates, and both the drawn lines and the point markers depend on it, so drawing
 * and play agree. Beads and targets are not made during the build: PlayGame receives builder
 * functions to call when it needs them.
 */
#include "SubGames/beads/sixteen_beads/sixteen_beads_scene.h"

#include <cmath>

#include "SubGames/beads/common/bead_art.h"
#include "SubGames/beads/common/bead_hub.h"
#include "SubGames/beads/sixteen_beads/ai/ai_data.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_audio.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_manager.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_play_game.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace SixteenBeads {

using Beads::Shape;
using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using Ui::Palette;

namespace {

// At 104 between neighbours the board spans 4 by 8 spacings, 416 by 832, and beads 76 wide leave
// 28 between them.
constexpr float kSpacing = 104;
constexpr float kBeadSize = 76;
const Vector2 kBoardCentre = {0, -36};
const Color kTopColour = Color::Hex("#F2584B");
const Color kBottomColour = Color::Hex("#3CCFE0");

// The 20 lines by their end points.
constexpr int kLines[20][2] = {{10, 14}, {15, 19}, {20, 24}, {25, 29}, {30, 34}, {10, 30}, {11, 31},
                               {13, 33}, {14, 34}, {2, 42},  {10, 34}, {14, 30}, {1, 24},  {3, 20},
                               {20, 43}, {24, 41}, {1, 3},   {6, 8},   {36, 38}, {41, 43}};

std::shared_ptr<Sprite> Polygon(std::vector<Vector2> points) {
  engine::ShapeStyle s;
  s.kind = engine::ShapeKind::Polygon;
  s.points = std::move(points);
  return Sprite::FromShape(s);
}

RectTransform& AsRect(engine::Component& c) { return static_cast<RectTransform&>(c.transform()); }

// The board's field: the square and its two triangles, outlined.
void DrawField(RectTransform& board) {
  // The square is 4 * 104 + 2 * 46 = 508 on a side, leaving 46 outside its outermost points.
  const float s = kSpacing, pad = 46;
  auto& square = Ui::Panel(Ui::Rect("Square", board, {0.5f, 0.5f}, {0, 0}, {4 * s + 2 * pad, 4 * s + 2 * pad}),
                           Palette::WindowEdge(), 30);
  square.raycastTarget = false;
  Shape("SquareFace", AsRect(square), {0, 0}, {4 * s + 2 * pad - 10, 4 * s + 2 * pad - 10}, Palette::Window(),
        Sprite::RoundedRectangle(26));
  // Each triangle: its apex under the square's edge, its sides the board's slanting lines moved
  // out by the margin, its base beyond the far row; as wide as the square at most, where its base
  // corners stand upright. An outline under a face.
  const float half = 2 * s + pad;
  // The slanting lines run at 45 degrees, so moving them out by 46 shifts their crossing by 46 *
  // sqrt(2), about 65: 208 - 65 = 143. From there the sides widen to half = 254 at a height of 143
  // + 254 = 397.
  const float apex = 2 * s - pad * std::sqrt(2.0f);
  const float shoulder = apex + half;
  const float base = 4 * s + pad + 36;  // room for the turn border beyond the far row
  // With the base at 498 this is (498 - 397) / (498 - 143), about 0.28: the outer 28 percent of
  // the box has upright sides.
  const float cut = (base - shoulder) / (base - apex);  // the upright corners' share of the height
  for (int side : {1, -1}) {
    const Vector2 size = {2 * half, base - apex};
    // Shape points run y down: the top triangle's apex is at its box's bottom, next to the square.
    const auto shape = side > 0 ? std::vector<Vector2>{{0.5f, 1}, {0, cut}, {0, 0}, {1, 0}, {1, cut}}
                                : std::vector<Vector2>{{0.5f, 0}, {1, 1 - cut}, {1, 1}, {0, 1}, {0, 1 - cut}};
    const std::string name = side > 0 ? "TopTriangle" : "BottomTriangle";
    const Vector2 at = {0, side * (apex + base) / 2};
    auto& face = Shape(name + "Face", board, at, {size.x - 14, size.y - 10}, Palette::Window(), Polygon(shape));
    face.transform().SetSiblingIndex(0);
    auto& edge = Shape(name, board, at, size, Palette::WindowEdge(), Polygon(shape));
    // Put at index 0 after the face, so the edge ends up beneath it, and both lie beneath the
    // square added earlier.
    edge.transform().SetSiblingIndex(0);
  }
}

void DrawLinesAndPoints(RectTransform& board, PlayGame& play) {
  auto& lines = Ui::Fill("BoardLines", board);
  for (const auto& l : kLines)
    Beads::BoardLine(lines, CellPosition(l[0], kSpacing), CellPosition(l[1], kSpacing), 8, Color::Hex("#C9D6F2"),
                     Color::Hex("#0E1A3D"));
  auto& points = Ui::Fill("Points", board);
  // Each cell gets a marker, even one that is no point, because PlayGame uses the position in
  // m_Points as the cell number; leaving one out would shift all that follow.
  for (int i = 0; i < kestrova_16AI::Data::boardSize; ++i) {
    // A marker sits 22 below the point it stands for; beads are placed on the point itself.
    const Vector2 at = CellPosition(i, kSpacing);
    auto& marker = Ui::Rect("Point" + std::to_string(i), points, {0.5f, 0.5f}, {at.x, at.y - 22}, {26, 26});
    if (kestrova_16AI::IsPoint(i)) {
      // The dot is raised by the same 22, which puts it back on the true position.
      Shape("Dot", marker, {0, 22}, {26, 26}, Color::white(), Sprite::Circle(Color::Hex("#E8EEFC"), Color::Hex("#0E1A3D"), 3));
    } else {
      marker.gameObject().SetActive(false);
    }
    play.m_Points.push_back(&marker);
  }
}

// PlayGame::DrawBoard looks up BeadScript and UIImage on the returned object, so both must sit on
// the root and not on a child.
engine::GameObject& MakeBead(RectTransform& parent, const std::shared_ptr<Sprite>& picture) {
  auto& rt = Ui::Rect("bead", parent, {0.5f, 0.5f}, {0, 0}, {kBeadSize, kBeadSize});
  auto& shine = Shape("Shine", rt, {0, 0}, {kBeadSize + 22, kBeadSize + 22}, Color::Hex("#FFF59D"), Sprite::Ring(0.16f));
  auto& body = rt.gameObject().AddComponent<engine::UIImage>();
  body.SetSprite(picture);
  body.preserveAspect = true;
  auto& gradient = rt.gameObject().AddComponent<engine::Gradient>();
  gradient.SetVertical(Color::white(), Color::Hex("#D8DDE8"));
  auto& bead = rt.gameObject().AddComponent<BeadScript>();
  bead.Shine = &shine;
  bead.m_UIGradient = &gradient;
  // Starts dark; BeadScript::ShineIt lights it when the bead may move.
  shine.gameObject().SetActive(false);
  auto& button = rt.gameObject().AddComponent<engine::Button>();
  // The listener holds a Ref, so a tap delivered after the bead is destroyed finds nothing to
  // call.
  engine::Ref<BeadScript> self(bead);
  button.onClick.AddListener([self] {
    if (self) self->OnClickIt();
  });
  return rt.gameObject();
}

engine::GameObject& MakeTarget(RectTransform& parent) {
  auto& rt = Ui::Rect("PointIndicator", parent, {0.5f, 0.5f}, {0, 0}, {70, 70});
  // Nearly invisible, this panel is there to catch taps: at 70 across it is easier to hit than the
  // ring of 54 drawn inside.
  auto& hit = Ui::Panel(rt, Color(1, 1, 1, 0.01f));
  hit.SetSprite(Sprite::Circle());
  Shape("Ring", rt, {0, 0}, {54, 54}, Color::Hex("#7CFC9A"), Sprite::Ring(0.22f));
  Shape("Dot", rt, {0, 0}, {18, 18}, Color::Hex("#7CFC9A"), Sprite::Circle());
  auto& target = rt.gameObject().AddComponent<PointIndicatorScript>();
  auto& button = rt.gameObject().AddComponent<engine::Button>();
  engine::Ref<PointIndicatorScript> self(target);
  button.onClick.AddListener([self] {
    if (self) self->OnClickIt();
  });
  return rt.gameObject();
}

RectTransform& KillText(RectTransform& screen, const std::string& name, const std::string& text, Color colour) {
  auto& rt = Ui::Rect(name, screen, {0.5f, 0.5f}, {0, 40}, {560, 140});
  auto& label = Ui::Label(rt, text, 72, colour, engine::TextAnchor::MiddleCenter, true);
  // The text lies over the middle of the screen and would otherwise take taps meant for the beads.
  label.raycastTarget = false;
  auto& outline = rt.gameObject().AddComponent<engine::Outline>();
  outline.effectColor = Color::Hex("#0E1A3D");
  outline.distance = {3, -3};
  rt.transform().SetLocalScale(engine::Vector3::zero());
  return rt;
}

}  // namespace

// Cells count row by row from the top left, five to a row, with (0, 0) at cell 22. Cell 10 is row
// 2, column 0: (-208, 208) at a spacing of 104. Cell 1 is row 0, column 1: -1 * 104 * 2 = -208
// across and 416 up, straight above it. An index outside 0 to 44 falls off the board.
Vector2 CellPosition(int index, float spacing) {
  const int row = index / 5, col = index % 5;
  // The triangles' first rows meet the square's width: rows 0 and 8 are twice as wide as 1 and 7.
  const float widen = row == 0 || row == 8 ? 2.0f : 1.0f;
  return {(col - 2) * spacing * widen, (4 - row) * spacing};
}

void BuildSixteenBeadsScene(engine::Scene&) {
  // Kept open for the whole build: PlayGame::Awake reads m_Points, m_IndicatorParent and the
  // marker builders, all of which are set well after the component is added.
  engine::ConstructionBatch batch;
  auto& screen = QuorUI::BuildBoardGameScreen("SixteenBeadsCanvas");

  auto& managers = engine::GameObject::Create("SixteenBeadsManagers", &screen);
  auto& play = managers.AddComponent<PlayGame>();
  auto& gm = managers.AddComponent<GameManager>();
  managers.AddComponent<sixtnbds_AudioManager>().UseSynthesizedClips();
  gm.m_Canvas = screen.gameObject().GetComponentInParent<engine::Canvas>();

  auto& board = Ui::Rect("GameBoard", screen, {0.5f, 0.5f}, kBoardCentre, {4 * kSpacing, 8 * kSpacing});
  gm.m_GameBoard = &board.gameObject();
  gm.m_GameBoardPos = &board;
  DrawField(board);
  DrawLinesAndPoints(board, play);

  // Layers made later draw over earlier ones, so the order from here is lines, glows, beads and
  // then indicators.
  auto& lineLayer = Ui::Fill("LineIndicators", board);
  // Eight, like the glows below and the target markers in PlayGame, which address them by the same
  // index. They start with no size and so show nothing.
  for (int i = 0; i < 8; ++i)
    gm.m_LineImgs.push_back(&Shape("Line" + std::to_string(i), lineLayer, {0, 0}, {0, 0}, Color(1, 0.93f, 0.45f, 0.45f),
                                   Sprite::RoundedRectangle(20)));
  auto& glows = Ui::Fill("Glows", board);
  for (int i = 0; i < 8; ++i) {
    auto& glow = Shape("SubGlow" + std::to_string(i), glows, {0, 0}, {66, 66}, Color::Hex("#7CFC9A"), Sprite::Circle());
    glow.gameObject().SetActive(false);
    gm.m_SubGlows.push_back(&glow);
  }
  auto& beadGlow = Shape("BeadGlow", glows, {0, 0}, {kBeadSize + 10, kBeadSize + 10}, Color::Hex("#FFF59D"), Sprite::Circle());
  beadGlow.gameObject().SetActive(false);
  gm.m_BeadGlow = &beadGlow;

  auto& beads = Ui::Fill("Beads", board);
  play.m_BeadParent = &beads;
  play.player1Bead = engine::LoadPicture("SixteenBeads/bead_top.svg");
  play.player2Bead = engine::LoadPicture("SixteenBeads/bead_bottom.svg");
  play.Player1BeadTopColor = kTopColour;
  play.Player1BeadBottomColor = Color::Hex("#8E1B1B");
  play.Player2BeadTopColor = kBottomColour;
  play.Player2BeadBottomColor = Color::Hex("#0B6F86");
  // Copies player1Bead into the builder, so this must follow the load above. Each bead starts with
  // this top picture, and DrawBoard swaps it for the bottom beads.
  play.m_Bead = [picture = play.player1Bead](RectTransform& parent) -> engine::GameObject& { return MakeBead(parent, picture); };
  // Where captured beads fly: beside the capturing side's triangle.
  play.m_Top = &Ui::Rect("TopCaptures", beads, {0.5f, 0.5f}, {-2.9f * kSpacing, 3.4f * kSpacing}, {10, 10});
  // Off to the right at (301.6, -353.6); the top side's spot mirrors it on the left.
  play.m_Bottom = &Ui::Rect("BottomCaptures", beads, {0.5f, 0.5f}, {2.9f * kSpacing, -3.4f * kSpacing}, {10, 10});
  play.m_TopOut = play.m_Top;
  play.m_BottomOut = play.m_Bottom;

  // Added after the beads so that rings and targets lie on top of them.
  auto& indicators = Ui::Fill("Indicators", board);
  play.m_IndicatorParent = &indicators;
  play.m_BeadIndicator = [](RectTransform& parent) -> engine::GameObject& {
    return Shape("SelectedBead", parent, {0, 0}, {kBeadSize + 16, kBeadSize + 16}, Color::white(), Sprite::Ring(0.1f))
        .gameObject();
  };
  play.m_PointIndicator = [](RectTransform& parent) -> engine::GameObject& { return MakeTarget(parent); };

  // The turn borders under the triangles' bases.
  auto& borders = managers.AddComponent<NewProfileManager>();
  // 468 up from the centre, between the far row at 416 and the triangle's base at 498.
  borders.m_Player1Border = &Shape("Player1Border", board, {0, 4 * kSpacing + 52}, {260, 10}, Color::white(),
                                   Sprite::RoundedRectangle(5));
  borders.m_Player2Border = &Shape("Player2Border", board, {0, -4 * kSpacing - 52}, {260, 10}, Color::white(),
                                   Sprite::RoundedRectangle(5));

  gm.m_DoubleKillText = &KillText(screen, "DoubleKill", "DOUBLE KILL!", Palette::Accent());
  gm.m_TripleKillText = &KillText(screen, "TripleKill", "TRIPLE KILL!", Color::Hex("#FF9F43"));
  gm.m_MultiKillText = &KillText(screen, "MultiKill", "MULTI KILL!", Color::Hex("#FF5E57"));
  gm.m_PlayerLineColor = kBottomColour;
  gm.m_EnemyLineColor = kTopColour;

  auto& levels = Ui::Fill("Levels", screen);
  levels.gameObject().SetActive(false);
  gm.m_Levels = &levels.gameObject();
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.title = "SIXTEEN BEADS",
               .subtitle = "Step along the lines, jump to capture. Take all sixteen to win.",
               .picture = "SixteenBeads/icon.svg",
               .pictureSize = 300});
  gm.m_Home = home.panel;
  // The board shows once a match begins.
  board.gameObject().SetActive(false);
  gm.m_P2C_Btn = home.vsComputer;
  gm.m_P2P_Btn = home.twoPlayers;

  // The callbacks below can be called long after the build, so they hold a Ref and test it before
  // using the manager.
  engine::Ref<GameManager> self(gm);
  QuorUI::BuildBoardGameHud(screen, {.onBack = [self] {
                                                      if (self) self->GoToLobby();
                                                    },
                                                    .onSettings = [self] {
                                                      if (self) self->ShowSetting();
                                                    },
                                                    .resultScreens = false});
}

}  // namespace SixteenBeads
