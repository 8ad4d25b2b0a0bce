/*
 * Puts the carrom table together once per scene from code and hands back pointers to its main
 * parts. The world objects come first (camera, managers, board, striker, seats), then a canvas
 * whose sizes are derived from the camera, so that screen widgets line up with the board. The
 * helpers build one piece each and store its references in Striker, UIManager or BoardManager,
 * which use them during play. The managers sit beside the gameplay object and not under it, so
 * they stay active while it is hidden. Men are not created here; the board only receives a
 * template for them.
 */
#include "SubGames/carrom/carrom_game_view.h"

#include <string>

#include "SubGames/carrom/carrom_audio_manager.h"
#include "SubGames/carrom/carrom_board_manager.h"
#include "SubGames/carrom/carrom_gizmos.h"
#include "SubGames/carrom/carrom_pawn.h"
#include "SubGames/carrom/carrom_player.h"
#include "SubGames/carrom/carrom_striker.h"
#include "SubGames/carrom/carrom_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_node.h"
#include "ui_kit/widgets/ui_builder.h"

namespace CARROM {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;

namespace {

// The camera shows this many world units from the centre to the top edge: the board (11.8
// units) fills the width of a portrait screen with a strip above and below it for each seat.
constexpr float kCameraHalfHeight = 11.8f;
// Canvas units per world unit on the 1280-unit-high reference screen.
constexpr float kUnitsPerWorld = 1280 / (2 * kCameraHalfHeight);
// Where a seat's slider and its name row sit, canvas units from the centre (seat 0 below).
constexpr float kSliderY = 372;
// The board ends 320 canvas units from the centre (5.9 world units at about 54.24 each). The
// 76-high slider at 372 covers 334 to 410 and the 104-high row at 466 covers 414 to 518, so
// neither touches the board or the other. Changing the camera height or one of these sizes means
// checking that sum again.
constexpr float kRowY = 466;

// Adds a picture as a child of its own, so that its size and draw order stay independent of the
// parent, which may be scaled or carry the physics body. The sorting orders used below are 0 for
// the board, 2 for a man, 3 for the striker's aids, 4 for its body and 6 for the warning over it.
engine::SpriteRenderer& Art(GameObject& parent, const char* name, const char* path, float scale, int order,
                            Vector2 at = {0, 0}) {
  auto& go = GameObject::Create(name, &parent.transform());
  go.transform().SetLocalPosition({at.x, at.y, 0});
  go.transform().SetLocalScale({scale, scale, 1});
  auto& r = go.AddComponent<engine::SpriteRenderer>();
  r.SetSprite(engine::LoadPicture(path));
  r.sortingOrder = order;
  return r;
}

// The returned template runs later, after this function has ended, so it captures the geometry and
// the three pictures by value. Men made from it share those pictures. Each starts as a white man,
// and Pawn::ConvertTo gives it its real colour and id.
engine::Template<> PawnTemplate(const TableGeometry& g) {
  auto white = engine::LoadPicture("Carrom/pawn_white.svg");
  auto black = engine::LoadPicture("Carrom/pawn_black.svg");
  auto red = engine::LoadPicture("Carrom/pawn_red.svg");
  return engine::Template<>([g, white, black, red](engine::Transform* parent) -> GameObject& {
    auto& go = MakePawn(g, parent, 0, {0, 0});
    // The pictures are one world unit wide; the face takes the man's diameter.
    auto& face = Art(go, "Face", "Carrom/pawn_white.svg", g.pawnDiameter, 2);
    // ConvertTo picks among these three pictures and writes the choice to the renderer behind
    // m_ImageRef, so both have to be filled in before a man is converted.
    auto& pawn = go.AddComponent<Pawn>();
    pawn.m_WhitePawnImage = white;
    pawn.m_BlackPawnImage = black;
    pawn.m_RedPawnImage = red;
    pawn.m_ImageRef = &face;
    pawn.mRigidBody = go.GetComponent<engine::Rigidbody2D>();
    return go;
  });
}

// Turns the striker object that BuildTable made into a playable one: its body and collider are
// already there and are only looked up. The limits come from the same geometry as the table, so a
// change of table size reaches the aiming too. The helper graphics are children and move with the
// striker.
Striker& BuildStriker(GameObject& go, const TableGeometry& g, engine::Camera& camera) {
  const float d = g.strikerDiameter;
  auto& striker = go.AddComponent<Striker>();
  striker.m_BoundaryLeft = g.boundaryLeft;
  striker.m_MaxScaleAllowed = g.maxDragRingScale;
  striker.m_MaxTouchMagnitudeAllowed = g.fullForcePullSquared;
  striker.m_MaxBarScaleAllowed = g.maxAimBarScale;
  striker.m_MaxForceAllowed = g.maxForce;
  striker.m_StrikerSize = d;
  striker.ArrowColors = {Color::Hex("#7CDB6B"), Color::Hex("#F5B82E"), Color::Hex("#F2564B")};
  striker.mMainCam = &camera;
  striker.mRigidBody = go.GetComponent<engine::Rigidbody2D>();
  striker.mCircleCollider = go.GetComponent<engine::CircleCollider2D>();

  // The glow, ring and hint are scaled by the striker at run time; their art takes the size.
  auto& glow = GameObject::Create("StrikeGlow", &go.transform());
  Art(glow, "Art", "Carrom/glow.svg", d * 0.8f, 3);
  striker.m_StrikeGlow = &glow;
  // The ring starts at zero scale as well as inactive, so showing it before a pull has set its
  // size draws nothing.
  auto& ring = GameObject::Create("DragArea", &go.transform());
  ring.transform().SetLocalScale({0, 0, 1});
  Art(ring, "Art", "Carrom/drag_ring.svg", d / 2, 3);
  striker.m_StrikerDragArea = &ring;
  // The bar's x scale is its length in world units; the arrow starts at the striker's centre.
  auto& bar = GameObject::Create("DirectionBar", &go.transform());
  // The art sits at 0.5 in the bar's own space, so its centre is always half the bar's length
  // away: with an x scale of 2 it lies 1 world unit out. Stretching the bar therefore pushes the
  // arrow forward instead of growing it to both sides of the striker.
  bar.transform().SetLocalScale({d / 2, 1, 1});
  auto& arrow = Art(bar, "Art", "Carrom/aim_arrow.svg", 1, 3, {0.5f, 0});
  // Art applies one scale to both axes, so the arrow's separate length and thickness factors must
  // be written after that call.
  arrow.transform().SetLocalScale({0.25f, 0.3f, 1});
  bar.AddComponent<engine::SpriteRenderer>();  // carries the strength colour down to the arrow
  striker.m_StrikerDirectionBar = &bar;
  striker.m_StrikerBodyImage = &Art(go, "Body", "Carrom/striker.svg", d, 4);
  auto& hint = GameObject::Create("InvalidHint", &go.transform());
  Art(hint, "Art", "Carrom/invalid_hint.svg", d / 2, 6);
  hint.SetActive(false);
  striker.m_InvalidStrikerPosHint = &hint;
  ring.SetActive(false);
  bar.SetActive(false);
  return striker;
}

// Makes the handle's travel as long as the striker's travel on the baseline, so the handle stays
// in line with the striker on screen. With a left boundary at -4, the track is 2 * 4 * 54.24,
// about 434 canvas units. The outer rectangle is 76 wider, which leaves room for half a handle at
// either end.
engine::Slider& BuildSlider(RectTransform& parent, int seat, float y) {
  const float track = 2 * std::fabs(TableGeometry::Load().boundaryLeft) * kUnitsPerWorld;
  auto& rt = Ui::Rect("Slider" + std::to_string(seat), parent, {0.5f, 0.5f}, {0, y}, {track + 76, 76});
  // The track picture has to stretch to a width that depends on the geometry, so its own
  // proportions are given up.
  Ui::Picture(Ui::Fill("Track", rt), "Carrom/slider_track.svg", true).preserveAspect = false;
  auto& area = Ui::Rect("HandleArea", rt, {0.5f, 0.5f}, {0, 0}, {track, 76});
  auto& handle = Ui::Rect("Handle", area, {0.5f, 0.5f}, {0, 0}, {76, 76});
  Ui::Picture(handle, "Carrom/striker.svg", true);
  // Zero is a size relative to the anchors: the handle's height then comes from how far its
  // anchors are spread over the area, not from this value.
  handle.SetSizeDelta({76, 0});
  auto& slider = rt.gameObject().AddComponent<engine::Slider>();
  slider.minValue = 0;
  slider.maxValue = 1;
  slider.handleRect = &handle;
  // The middle of the range stands for the centre of the baseline. It is set silently so that
  // building the screen does not count as a player's move.
  slider.SetValueWithoutNotify(0.5f);
  return slider;
}

// Returns the object and not the image, because the callers keep it to switch the icon on and off.
engine::GameObject& Icon(RectTransform& parent, const std::string& name, const char* path, Vector2 at, float size,
                         float alpha = 1) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {size, size});
  auto& img = Ui::Picture(rt, path);
  img.SetColor(Color(1, 1, 1, alpha));
  return rt.gameObject();
}

// A seat's strip: its slider next to the board, then its avatar, name, colour and score.
void BuildSeat(RectTransform& screen, UIManager& ui, int seat) {
  // Mirrors the layout about the screen centre: seat 0 gets its slider at -372 and its row at
  // -466, seat 1 gets +372 and +466.
  const float side = seat == 0 ? -1 : 1;
  auto& strip = Ui::Rect("Seat" + std::to_string(seat), screen, {0.5f, 0.5f}, {0, 0}, {720, 1280});
  // The slider has to stay a direct child of the strip: BuildGameView registers the slider's
  // parent for resizing and means the whole strip by it.
  ui.m_BarSliders[seat] = &BuildSlider(strip, seat, side * kSliderY);

  auto& row = Ui::Rect("Row", strip, {0.5f, 0.5f}, {0, side * kRowY}, {660, 104});
  auto& plate = Ui::Panel(row, Color(0.05f, 0.09f, 0.22f, 0.85f), 30);
  plate.raycastTarget = false;
  plate.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();

  // The avatar and the name are placed from the row's left edge, while the colour, score and red
  // man are placed from its centre. In a row 660 wide, x = 150 from the centre is 480 from the
  // left, past the end of the name.
  auto& frame = Ui::Rect("AvatarFrame", row, {0, 0.5f}, {60, 0}, {88, 88});
  Ui::Panel(frame, Palette::Accent(), 20).raycastTarget = false;
  auto& pic = Ui::Rect("Avatar", frame, {0.5f, 0.5f}, {0, 0}, {78, 78});
  auto& avatar = Ui::Picture(pic, seat == 0 ? "avatars/1.svg" : "avatars/2.svg");
  ui.m_AvatarPics[seat] = &avatar;
  ui.m_SidePucks[seat] = &Icon(frame, "SidePuck", "Carrom/pawn_red.svg", {34, 34}, 30);
  ui.m_SidePucks[seat]->SetActive(false);

  auto& name = Ui::Label(Ui::Rect("Name", row, {0, 0.5f}, {260, 0}, {300, 60}), "", 32, Palette::Text(),
                         TextAnchor::MiddleLeft, true);
  name.raycastTarget = false;
  ui.m_NameTexts[seat] = &name;

  // These colours must agree with CarromPlayer::InitializePlayer, which gives white to seat 0 and
  // black to seat 1.
  Icon(row, "Colour", seat == 0 ? "Carrom/pawn_white.svg" : "Carrom/pawn_black.svg", {150, 0}, 48);
  auto& score = Ui::Label(Ui::Rect("Score", row, {0.5f, 0.5f}, {205, 0}, {70, 60}), "0", 44, Palette::Accent(),
                          TextAnchor::MiddleLeft, true);
  score.raycastTarget = false;
  ui.m_Scores[seat] = &score;
  // The pale slot and the full red man share one position, and the full one is created second so
  // that it covers the slot. Hiding it leaves the faded outline in place.
  ui.m_MiddlePucks[seat] = &Icon(row, "RedSlot", "Carrom/pawn_red.svg", {278, 0}, 44, 0.25f);
  ui.m_RedPucks[seat] = &Icon(row, "RedPuck", "Carrom/pawn_red.svg", {278, 0}, 44);
  // The top seat reads its strip from across the table in a two-person match; the row stays
  // upright here and only the banner turns, as the screen always did.
}

// Builds the message banner. Its graphics ignore touches, so a message over the board does not
// swallow a drag. Notify lives on the full-screen panel and receives the box separately, since the
// box is the part that changes size.
void BuildNotify(RectTransform& screen, UIManager& ui) {
  auto& panel = Ui::Fill("NotifyPanel", screen);
  auto& box = Ui::Rect("NotifyBox", panel, {0.5f, 0.5f}, {0, 0}, {440, 150});
  auto& bg = Ui::Panel(box, Color(0.07f, 0.12f, 0.3f, 0.94f), 30);
  bg.raycastTarget = false;
  bg.gameObject().AddComponent<engine::Outline>().effectColor = Palette::Accent();
  auto& shadow = box.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.45f);
  shadow.distance = {0, -8};
  auto& title = Ui::Label(Ui::Rect("Title", box, {0.5f, 0.5f}, {0, 24}, {400, 64}), "", 48, Palette::Accent(),
                          TextAnchor::MiddleCenter, true);
  title.raycastTarget = false;
  // "Red Cover Failed!" is wider than the line at 48: the title shrinks to its one line.
  title.bestFit = true;
  title.minFontSize = 32;
  auto& sub = Ui::Label(Ui::Rect("SubText", box, {0.5f, 0.5f}, {0, -36}, {420, 44}), "", 26, Palette::Text());
  sub.raycastTarget = false;
  auto& notify = panel.gameObject().AddComponent<Notify>();
  notify.m_NotifyTitle = &title;
  notify.m_SubText = &sub;
  notify.m_NotifyBox = &box;
  // The box is hidden by scale and not by deactivation, so the panel and its Notify component stay
  // active and ready for the first message.
  box.SetLocalScale(engine::Vector3::zero());
  ui.m_NotifyPanel = &notify;
}

}  // namespace

// The order matters: the table must exist before the striker is dressed, the striker before the
// board and seats refer to it, and the canvas before the seat strips are built into it.
GameView BuildGameView(GameObject& root) {
  const TableGeometry g = TableGeometry::Load();
  GameView view;

  auto& camGo = GameObject::Create("CarromCamera", &root.transform());
  camGo.SetTag("MainCamera");
  camGo.transform().SetPosition({0, 0, -10});
  auto& camera = camGo.AddComponent<engine::Camera>();
  camera.orthographicSize = kCameraHalfHeight;
  camera.backgroundColor = Color::Hex("#0B1633");
  view.camera = &camera;

  auto& managers = GameObject::Create("CarromManagers", &root.transform());
  auto& audio = managers.AddComponent<AudioManager>();
  audio.mAllSet = MakeCarromAudioSets();
  managers.AddComponent<MyGizmos>().mCam = &camera;
  auto& board = managers.AddComponent<BoardManager>();
  auto& ui = managers.AddComponent<UIManager>();
  view.audio = &audio;
  view.board = &board;
  view.ui = &ui;

  auto& play = GameObject::Create("CarromGamePlay", &root.transform());
  view.m_GamePlay = &play;
  TableObjects table = BuildTable(g, false);
  // The board keeps its local placement under the new parent, so its centre remains at the origin
  // that the camera and the pawn code count from.
  table.board->transform().SetParent(&play.transform(), false);
  Art(*table.board, "BoardArt", "Carrom/board.svg", 1, 0);
  auto& mid = GameObject::Create("MidPos", &table.board->transform());
  auto& potted = GameObject::Create("PottedPawns", &table.board->transform());
  auto& striker = BuildStriker(*table.striker, g, camera);
  view.striker = &striker;

  // Needed before a match starts: each seat reads this geometry through the board when it sets up
  // its bot.
  board.geometry = g;
  board.m_GamePlay = &play;
  board.m_GameBoard = table.board;
  board.m_MidPos = &mid;
  board.m_PotttedPawnHolder = &potted;
  board.m_StrikerParent = table.board;
  board.m_Striker = &striker;
  board.m_StrikerBody = striker.m_StrikerBodyImage;
  board.m_BoardWidth = g.borderWidth;
  board.m_PawnTemplate = PawnTemplate(g);
  // The order of the pockets is part of the contract: Pawn uses a PotType value directly as an
  // index into its own list of four.
  for (int i = 0; i < 4; ++i) board.m_AllPots[i] = table.pockets[i];
  for (int seat = 0; seat < 2; ++seat) {
    auto& go = GameObject::Create("Player" + std::to_string(seat), &play.transform());
    auto& player = go.AddComponent<CarromPlayer>();
    player.m_Striker = &striker;
    player.m_BoardManager = &board;
    board.m_AllPlayers[seat] = &player;
  }

  // Being a child of the gameplay object, this canvas appears and disappears with the table. Its
  // order of 5 keeps it below the entry screen at 20 and the results at 30.
  auto& canvas = Ui::RootCanvas("CarromPlayCanvas", 5, &play.transform());
  canvas.worldCamera = &camera;
  auto& screen = Ui::Fill("Screen", canvas.transform());
  view.screen = &screen;
  board.MainCanvas = engine::AsRect(&canvas.transform());
  board.m_UIManager = &ui;
  for (int seat = 0; seat < 2; ++seat) {
    BuildSeat(screen, ui, seat);
    board.UIsToBeResized.push_back(ui.m_BarSliders[seat]->transform().parent());
  }
  BuildNotify(screen, ui);
  // The touch area is created last so that it lies above the other widgets. Its panel is fully
  // transparent but still a raycast target, which is what lets StrikerTouchArea receive the drag.
  auto& touch = Ui::Rect("StrikerTouch", screen, {0.5f, 0.5f}, {0, 0}, {60, 60});
  Ui::Panel(touch, Color::clear()).raycastTarget = true;
  touch.gameObject().AddComponent<StrikerTouchArea>().striker = &striker;

  // Hidden only after everything beneath it has been built and connected.
  play.SetActive(false);
  return view;
}

}  // namespace CARROM
