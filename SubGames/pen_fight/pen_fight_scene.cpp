/*
 * Builds the whole pen fight scene in code and wires its parts together. BuildPenFightScene
 * creates the table, the managers and the canvases, then hands them to the builders above it,
 * which create the widgets and store pointers to them in the UI manager, the arrow and the
 * tutorial. Objects others refer to are made first: the audio manager before the buttons that
 * sound through it, the arrow before the input and the bot that share it. Much is built inactive
 * or scaled to zero and stays unseen until it is switched on during play.
 */
#include "SubGames/pen_fight/pen_fight_scene.h"

#include <algorithm>
#include <string>

#include "SubGames/pen_fight/arrow_handler.h"
#include "SubGames/pen_fight/bot_decision_maker.h"
#include "SubGames/pen_fight/camera_manager.h"
#include "SubGames/pen_fight/event_manager.h"
#include "SubGames/pen_fight/finger_trail.h"
#include "SubGames/pen_fight/input_manager.h"
#include "SubGames/pen_fight/pen_fight_audio_manager.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "SubGames/pen_fight/pen_fight_player_profile.h"
#include "SubGames/pen_fight/pen_fight_ui_manager.h"
#include "SubGames/pen_fight/pen_manager.h"
#include "SubGames/pen_fight/tutorial.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/canvas.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/board_game/scene/board_game_scene.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PenFight {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using engine::Vector3;
using Ui::Palette;

namespace {

// Where things sit on the 720 x 1280 screen, canvas units from its centre.
constexpr float kCardX = 172, kCardY = 500;
// Where the cards' places lie on the result stage, mirrored in x for the two seats. The winner's
// glow and the win particles are derived from the same pair, so they move along when it changes.
constexpr float kStageCardX = 170, kStageCardY = 60;
// The teaching hand's path: from the player's pen at the start of a round, back and aside.
constexpr Vector2 kHandPath[] = {{0, -197}, {30, -320}, {55, -430}};
constexpr Vector2 kHandLastPoint = {150, -380};
const Color kCardPlate = Color(0.05f, 0.09f, 0.22f, 0.82f);

// The home screen's pens: the first of the level the player's pen reaches next, under the bar,
// and the first of its level now, on the level-up banner. Read once the pen manager has loaded
// the levels.
class LineUpPictures : public engine::Component {
 public:
  engine::Ref<engine::UIImage> next, unlocked;
  void Start() override {
    auto* pens = PenManager::instance;
    if (!pens || pens->PenGroups.empty()) return;
    const auto first = [pens](int level) -> std::shared_ptr<engine::Sprite> {
      // The clamp lets the caller ask for one level past the last: with PenMaxLevel 4 and the
      // player at 4, the request for 5 shows level 4 again. It relies on PenGroups holding an
      // entry for each level up to PenMaxLevel.
      const auto& group = pens->PenGroups[static_cast<size_t>(std::clamp(level, 0, pens->PenMaxLevel))];
      return group.empty() ? nullptr : engine::LoadPicture(group.front()->picture);
    };
    if (next) next->SetSprite(first(pens->Player1PenLevel + 1));
    if (unlocked) unlocked->SetSprite(first(pens->Player1PenLevel));
  }
};

// ---- The table

GameObject& StaticBox(GameObject& parent, const char* name, Vector3 centre, Vector3 size, bool trigger, float friction = 0.5f) {
  // The centre is local to the parent. A trigger box only reports contact and does not stop a pen,
  // so its friction has no effect; the solid boxes are the floor and the table body.
  auto& go = GameObject::Create(name, &parent.transform());
  go.transform().SetLocalPosition(centre);
  auto& box = go.AddComponent<engine::BoxCollider>();
  box.size = size;
  box.isTrigger = trigger;
  box.material.friction = friction;
  box.material.rollingFriction = 0.05f;
  return go;
}

// The floor, the wooden table on it with its top and edges, the zones around and under the
// table's top that knock a pen out, and the two spawn points.
void BuildTable(GameObject& root, const TableData& t, GameManager& table) {
  auto& world = GameObject::Create("Table", &root.transform());
  const Vector3 s = t.tableSize;
  const float top = t.tableTopY;
  auto& floor = GameObject::Create("Floor", &world.transform());
  floor.transform().SetLocalPosition({0, t.floorY, 0});
  floor.AddComponent<engine::MeshRenderer>().mesh = LoadMesh("PenFight/meshes/floor.json");
  // The box is one unit thick and centred half a unit down, which puts its upper face exactly at
  // floorY, level with the visible floor.
  StaticBox(world, "FloorCollider", {0, t.floorY - 0.5f, 0}, {t.floorSize, 1, t.floorSize}, false);

  // Lowered by half its own height for the same reason: the face the pens slide on lies at
  // tableTopY, where the TableTop mesh is placed.
  StaticBox(world, "TableBody", {0, top - s.y / 2, 0}, s, false, t.tableFriction);
  auto& wood = GameObject::Create("TableTop", &world.transform());
  wood.transform().SetLocalPosition({0, top, 0});
  wood.AddComponent<engine::MeshRenderer>().mesh = LoadMesh("PenFight/meshes/table.json");

  // Below the top's level all round the table, down to the floor and far out, and under the
  // floor: a pen sliding off at its height stays in play until it drops, and one thrown however
  // far is out once it comes down.
  const float zoneTop = top - t.knockOutBelowTop, zoneBottom = t.floorY - 1, reach = 100;
  // Centre and height of the side zones, from their upper and lower limits: limits of 0 and -10
  // give a centre of -5 and a height of 10.
  const float y = (zoneTop + zoneBottom) / 2, depth = zoneTop - zoneBottom;
  // Wide enough to take in the corners too, so a pen thrown off diagonally still lands in a zone.
  // The side zones overlap there, and one pen can touch two of them.
  const float wide = s.x + 2 * reach, deep = s.z + 2 * reach;
  // The inner face is flush with the table's edge: for a table 6 wide the centre is at -53 and the
  // box runs from -103 to -3.
  StaticBox(world, "KnockOutLeft", {-(s.x / 2 + reach / 2), y, 0}, {reach, depth, deep}, true);
  StaticBox(world, "KnockOutRight", {s.x / 2 + reach / 2, y, 0}, {reach, depth, deep}, true);
  StaticBox(world, "KnockOutNear", {0, y, -(s.z / 2 + reach / 2)}, {wide, depth, reach}, true);
  StaticBox(world, "KnockOutFar", {0, y, s.z / 2 + reach / 2}, {wide, depth, reach}, true);
  // Reaches from 1 to 39 units under zoneBottom, as a catch for a pen that gets through the floor.
  StaticBox(world, "KnockOutBelow", {0, zoneBottom - 20, 0}, {wide, 38, deep}, true);

  // The order matters: SpawnPens uses the index in PenPositions as the penID, and it refuses to
  // spawn unless there are exactly two points.
  for (size_t i = 0; i < t.spawnPoints.size(); ++i) {
    auto& point = GameObject::Create("PenPosition" + std::to_string(i), &world.transform());
    point.transform().SetLocalPosition(t.spawnPoints[i]);
    table.PenPositions.emplace_back(&point.transform());
  }
}

engine::Camera& BuildCamera(GameObject& root, const TableData& t) {
  auto& go = GameObject::Create("Main Camera", &root.transform());
  go.SetTag("MainCamera");
  // cameraOffset is a flat pair, so its y becomes the world z. The 90 degree pitch below makes the
  // camera look straight down on the table.
  go.transform().SetPosition({t.cameraOffset.x, t.cameraHeight, t.cameraOffset.y});
  go.transform().SetEulerAngles({90, 0, 0});
  auto& camera = go.AddComponent<engine::Camera>();
  camera.orthographic = false;
  camera.nearClipPlane = 0.5f;
  camera.farClipPlane = 60;
  camera.backgroundColor = Palette::Backdrop();
  // Draws every layer but the stage's, the exact opposite of the result camera's mask, so neither
  // picture leaks into the other.
  camera.cullingMask = ~(1 << kStageLayer);
  return camera;
}

// ---- Screens

engine::Button& Button(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at, Vector2 size,
                       Color fill, int fontSize, AudioManager& audio) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, size);
  auto& button = Ui::TextButton(rt, label, fill, fontSize);
  auto& shadow = rt.gameObject().AddComponent<engine::Shadow>();
  shadow.effectColor = Color(0, 0, 0, 0.35f);
  shadow.distance = {0, -6};
  // The closure keeps a Ref and tests it on each click, since it lives on in the button after this
  // function's reference parameter is gone.
  engine::Ref<AudioManager> sound(audio);
  button.onClick.AddListener([sound] {
    if (sound) sound->OnButtonClick();
  });
  return button;
}

engine::Button& IconButton(RectTransform& parent, const std::string& name, const char* icon, Vector2 at, AudioManager& audio) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {72, 72});
  auto& button = Ui::PictureButton(rt, icon);
  engine::Ref<AudioManager> sound(audio);
  button.onClick.AddListener([sound] {
    if (sound) sound->OnButtonClick();
  });
  return button;
}

// Passes the UI manager to the handler at click time, so the handlers need no captures of their
// own and a click does nothing once the Ref is empty.
template <typename F>
void OnClick(engine::Button& button, UIManager& ui, F handler) {
  engine::Ref<UIManager> self(ui);
  button.onClick.AddListener([self, handler] {
    if (self) handler(*self);
  });
}

engine::UIImage& Picture(RectTransform& parent, const std::string& name, std::string_view path, Vector2 at, Vector2 size) {
  return Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), path);
}

// A seat's card: its picture in the turn ring on the left, its name and its three stars beside.
PlayerProfile& BuildCard(RectTransform& parent, const std::string& name, Vector2 at, bool startsOnTurn) {
  auto& card = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {330, 104});
  // The plate is decoration and takes no touches.
  Ui::Panel(card, kCardPlate, 26).raycastTarget = false;
  card.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& profile = card.gameObject().AddComponent<PlayerProfile>();
  const Vector2 face = {-112, 0};
  auto& ring = Picture(card, "TurnIndicator", "PenFight/turn_ring.svg", face, {104, 104});
  // The ring is hidden by its alpha and stays active, because IndicateTurn changes nothing but the
  // alpha.
  ring.SetAlpha(startsOnTurn ? 1 : 0);
  profile.TurnIndicator = &ring;
  // A neutral seat picture behind the two profile pictures, which remains when either of them is
  // switched off.
  Picture(card, "Seat", "UI/seat_avatar.svg", face, {78, 78});
  profile.PlayerProfilePic = &Picture(card, "PlayerProfilePic", "UI/seat_avatar.svg", face, {74, 74});
  auto& bot = Picture(card, "BotProfilePic", "UI/seat_avatar.svg", face, {74, 74});
  // The card starts as a human's; InitProfile later chooses between the two pictures.
  bot.gameObject().SetActive(false);
  profile.BotProfilePic = &bot;
  auto& label = Ui::Label(Ui::Rect("PlayerName", card, {0.5f, 0.5f}, {42, 22}, {200, 38}), "", 26, Palette::Text(),
                          TextAnchor::MiddleLeft, true);
  label.wrap = false;
  Ui::Fit(label, 14);
  label.raycastTarget = false;
  profile.PlayerName = &label;
  // Three stars, as many as WinIndicators holds, 46 units apart at x = -30, 16 and 62, which keeps
  // them to the right of the face.
  for (int i = 0; i < 3; ++i)
    profile.WinIndicators[static_cast<size_t>(i)] =
        &Picture(card, "Win" + std::to_string(i), "PenFight/win_pip.svg", {-30 + i * 46.0f, -22}, {40, 40});
  return profile;
}

void BuildHud(engine::Canvas& canvas, UIManager& ui) {
  auto& screen = Ui::Fill("Screen", canvas.transform());
  // Under everything else: the drags that aim a flick.
  auto& catcher = Ui::Fill("DragArea", screen);
  // The panel is fully transparent; it is there to give the area a surface that can receive the
  // drags.
  Ui::Panel(catcher, Color::clear());
  catcher.gameObject().AddComponent<InputDetector>();

  auto& round = Ui::Label(Ui::Rect("RoundText", screen, {0.5f, 0.5f}, {0, 598}, {300, 50}), "Round 1", 32,
                          Palette::Accent(), TextAnchor::MiddleCenter, true);
  round.raycastTarget = false;
  ui.RoundText = &round;

  auto& banner = Ui::Rect("RoundNotifier", screen, {0.5f, 0.5f}, {0, 0}, {560, 170});
  ui.RoundNotifierBG = &banner.gameObject().AddComponent<engine::CanvasGroup>();
  // A drag can begin under the round banner even while it is on show. The group also lets the
  // banner and its text fade as one.
  ui.RoundNotifierBG->SetBlocksRaycasts(false);
  Ui::Panel(banner, Color(0.05f, 0.09f, 0.22f, 0.9f), 40).raycastTarget = false;
  banner.gameObject().AddComponent<engine::Outline>().effectColor = Palette::Accent();
  auto& text = Ui::Label(Ui::Rect("RoundNoifierText", banner, {0.5f, 0.5f}, {0, 0}, {520, 130}), "Round 1", 84,
                         Palette::Accent(), TextAnchor::MiddleCenter, true);
  text.raycastTarget = false;
  text.gameObject().AddComponent<engine::Shadow>().distance = {0, -5};
  ui.RoundNoifierText = &text;
  banner.gameObject().SetActive(false);
  // The HUD, the stage and the home screen are each added to this list; the arrow and corner
  // screens are not.
  ui.ResizeableUIs.emplace_back(&screen.transform());
}

void BuildArrow(RectTransform& screen, ArrowHandler& arrow) {
  arrow.strengthMeterColors = {Color::Hex("#7CDB6B"), Color::Hex("#F5D547"), Color::Hex("#F59A2E"), Color::Hex("#F2564B")};
  // A one-unit anchor without a picture: shaft and head are its children, so moving or turning it
  // carries the whole arrow.
  auto& parent = Ui::Rect("ArrowParent", screen, {0.5f, 0.5f}, {0, 0}, {1, 1});
  arrow.ArrowParent = &parent;
  auto& shaft = Ui::Rect("DashRenderer", parent, {0.5f, 0.5f}, {0, 0}, {34, arrow.DashMaxLength});
  // The pivot at the bottom centre keeps the tail on the anchor whatever the shaft's length; a
  // centred pivot would make it grow both ways.
  shaft.SetPivot({0.5f, 0});
  auto& dash = Ui::Picture(shaft, "PenFight/arrow_shaft.svg");
  // The drawing has to stretch with the shaft, so its own proportions are given up.
  dash.preserveAspect = false;
  dash.SetFilled(engine::UIImage::FillMethod::Vertical, engine::UIImage::Bottom);
  arrow.DashRenderer = &dash;
  // The head begins with zero width, and so takes up no room until a width is set.
  auto& head = Ui::Rect("ArrowRenderer", parent, {0.5f, 0.5f}, {0, 0}, {0, 80});
  head.SetPivot({0.5f, 0});
  arrow.ArrowRenderer = &head;
  arrow.ArrowRendererImage = &Ui::Picture(head, "PenFight/arrow_head.svg");
  arrow.ArrowRendererImage->preserveAspect = false;

  auto& meter = Ui::Rect("StrengthMeter", screen, {0.5f, 0.5f}, {318, -40}, {48, 240});
  Ui::Picture(meter, "PenFight/meter_frame.svg");
  auto& fill = Ui::Picture(Ui::Rect("StrengthMonitor", meter, {0.5f, 0.5f}, {0, 0}, {28, 220}), "PenFight/meter_fill.svg");
  // Fills upwards from the bottom: an amount of 0.5 covers the lower 110 of its 220 units.
  fill.SetFilled(engine::UIImage::FillMethod::Vertical, engine::UIImage::Bottom);
  arrow.StrengthMonitor = &fill;
  arrow.StrengthMeter = &meter.gameObject();
  // Comes last, when all the parts have been assigned.
  arrow.Show(false);
}

Tutorial& BuildTutorial(RectTransform& screen) {
  auto& root = Ui::Fill("Tutorial", screen);
  auto& tutorial = root.gameObject().AddComponent<Tutorial>();
  // Each point is an empty marker; their order in the list is the order of kHandPath, and the
  // final point is kept apart in LastPoint.
  for (size_t i = 0; i < std::size(kHandPath); ++i)
    tutorial.points.emplace_back(&Ui::Rect("Point" + std::to_string(i), root, {0.5f, 0.5f}, kHandPath[i], {1, 1}));
  tutorial.LastPoint = &Ui::Rect("LastPoint", root, {0.5f, 0.5f}, kHandLastPoint, {1, 1});
  // The hand hangs on this pivot, which starts on the path's first point, so moving the pivot
  // moves the fingertip.
  auto& pivot = Ui::Rect("HandParent", root, {0.5f, 0.5f}, kHandPath[0], {1, 1});
  tutorial.HandParent = &pivot;
  // The drawing points down; its fingertip sits at the pivot.
  tutorial.Hand = &Ui::Picture(Ui::Rect("Hand", pivot, {0.5f, 0.5f}, {-14, 50}, {120, 120}), "UI/hand.svg");
  root.gameObject().SetActive(false);
  return tutorial;
}

void BuildStage(engine::Canvas& canvas, UIManager& ui, AudioManager& audio) {
  auto& screen = Ui::Fill("Stage", canvas.transform());
  // The result parts go under a node of their own, beside the cards and not above them, so it can
  // be switched off during play while the cards stay visible.
  auto& stage = Ui::Fill("GameOver", screen);
  ui.GameOver = &stage.gameObject();
  // Seat 0 gets x = -170 and seat 1 gets x = 170, both at y = 60. These are bare places, not the
  // cards themselves.
  for (int i = 0; i < 2; ++i)
    ui.PlayerProfilePositions[static_cast<size_t>(i)] =
        &Ui::Rect("ProfilePlace" + std::to_string(i), stage, {0.5f, 0.5f}, {(i == 0 ? -1 : 1) * kStageCardX, kStageCardY}, {1, 1});
  auto& glow = Picture(stage, "WinnerImage", "UI/glow.svg", {-kStageCardX, kStageCardY + 40}, {380, 380});
  glow.gameObject().SetActive(false);
  // Moved to the front of the child list so that the glow is drawn behind the rest of the stage.
  glow.transform().SetAsFirstSibling();
  ui.winnerImage = &glow;

  auto& title = Ui::Rect("ResultTitle", stage, {0.5f, 0.5f}, {0, 380}, {660, 130});
  // Scale zero hides the title even when one of its labels is active, so showing a result takes
  // both steps: activate a label and scale up the holder. The two buttons below are set up the
  // same way.
  title.SetLocalScale({0, 0, 1});
  // The third element is the address of a UI manager field, written at the end of each pass, so
  // both labels share one piece of building code.
  for (auto [name, text, target] : {std::tuple{"YouWin", "YOU WIN!", &ui.YouWinTextObject},
                                    std::tuple{"OpponentWins", "OPPONENT WINS!", &ui.OpponentWinsTextObject}}) {
    auto& label = Ui::Label(Ui::Fill(name, title), text, 76, Palette::Accent(), TextAnchor::MiddleCenter, true);
    Ui::Fit(label, 40);
    label.gameObject().AddComponent<engine::Shadow>().distance = {0, -6};
    label.gameObject().SetActive(false);
    *target = &label.gameObject();
  }
  auto& again = Ui::Rect("PlayAgainHolder", stage, {0.5f, 0.5f}, {0, -250}, {420, 110});
  again.SetLocalScale({0, 0, 1});
  auto& againButton = Button(again, "PlayAgainButton", "PLAY AGAIN", {0, 0}, {420, 110}, Palette::Positive(), 40, audio);
  OnClick(againButton, ui, [](UIManager& u) { u.ReloadGame(); });
  againButton.gameObject().SetActive(false);
  ui.PlayAgainButton = &againButton.gameObject();
  auto& home = Ui::Rect("HomeHolder", stage, {0.5f, 0.5f}, {0, -390}, {420, 110});
  home.SetLocalScale({0, 0, 1});
  auto& homeButton = Button(home, "HomeButton", "HOME", {0, 0}, {420, 110}, Palette::Neutral(), 40, audio);
  OnClick(homeButton, ui, [](UIManager& u) { u.GoToHome(); });
  homeButton.gameObject().SetActive(false);
  ui.HomeButton = &homeButton.gameObject();
  // Switched off only after everything in it is built and the pointers into it are stored.
  stage.gameObject().SetActive(false);

  // Created after the stage, so the cards lie over the glow. Player 1's card starts with its ring
  // lit, in step with currentPenID starting at 0.
  auto& cards = Ui::Fill("Profiles", screen);
  ui.PlayerProfiles[0] = &BuildCard(cards, "Player1Card", {-kCardX, kCardY}, true);
  ui.PlayerProfiles[1] = &BuildCard(cards, "Player2Card", {kCardX, kCardY}, false);
  ui.ResizeableUIs.emplace_back(&screen.transform());
}

// The stage's camera and its particles, on a layer of their own.
void BuildStageWorld(GameObject& root, UIManager& ui) {
  auto& world = GameObject::Create("GameOverWorld", &root.transform());
  world.layer = kStageLayer;
  // Far away from the table, in addition to the separate layer.
  world.transform().SetPosition({0, 0, -500});
  auto& camGo = GameObject::Create("GameOverScreenCamera", &world.transform());
  camGo.layer = kStageLayer;
  camGo.transform().SetLocalPosition({0, 0, -10});
  auto& camera = camGo.AddComponent<engine::Camera>();
  // Half the 1280 unit screen height divided by 100, so one world unit here matches 100 canvas
  // units and particles can be lined up with widgets.
  camera.orthographicSize = 6.4f;
  camera.depth = 1;
  camera.cullingMask = 1 << kStageLayer;
  camera.backgroundColor = Color::Hex("#101B45");
  ui.GameOverScreenCamera = &camera;
  // Off during play, which leaves the table's camera alone on the screen.
  camGo.SetActive(false);

  // Each system is created inactive and does not start by itself, so whoever shows it must both
  // activate and play it. The layer is set on every object because the stage camera sees no other.
  auto particles = [&](const char* name, Vector3 at) -> engine::ParticleSystem& {
    auto& go = GameObject::Create(name, &world.transform());
    go.layer = kStageLayer;
    go.transform().SetLocalPosition(at);
    auto& p = go.AddComponent<engine::ParticleSystem>();
    p.playOnAwake = false;
    p.loop = false;
    go.SetActive(false);
    return p;
  };
  // Canvas units turned into world units: (-170 / 100, 60 / 100 + 0.4) is (-1.7, 1), the same spot
  // as the winner's glow at (-170, 100).
  auto& win = particles("WinParticle", {-kStageCardX / 100, kStageCardY / 100 + 0.4f, 0});
  win.duration = 1.5f;
  win.shape = engine::ParticleSystem::Shape::Circle;
  win.radius = 1.2f;
  win.startLifetime = {0.8f, 1.4f};
  win.startSpeed = {0.5f, 1.5f};
  win.startSize = {0.08f, 0.18f};
  win.startColor = Color::Hex("#FFE38A");
  win.rateOverTime = 60;
  win.look = engine::ParticleSystem::Look::Circle;
  ui.winParticle = &win;
  // Both emitters sit at 6.8, just above the camera's upper edge at 6.4, so the confetti falls
  // into view from outside it.
  for (auto [name, x, target] : {std::tuple{"Confetti1", -2.6f, &ui.Confetti1}, std::tuple{"Confetti2", 2.6f, &ui.confetti2}}) {
    auto& c = particles(name, {x, 6.8f, 0});
    c.duration = 2;
    c.shape = engine::ParticleSystem::Shape::Box;
    c.boxSize = {2.5f, 0.2f, 0};
    c.angle = 40;
    c.startLifetime = {2.5f, 3.5f};
    c.startSpeed = {1, 3};
    c.startSize = {0.12f, 0.22f};
    c.startRotation = {0, 360};
    c.angularVelocity = {-240, 240};
    c.gravity = {0, -3, 0};
    // With no steady rate, all pieces come from the two bursts: 70 at the start and 50 more after
    // 0.4 seconds, from each side.
    c.rateOverTime = 0;
    c.bursts = {{0, 70}, {0.4f, 50}};
    c.palette = {Color::Hex("#F5B82E"), Color::Hex("#E85A57"), Color::Hex("#4A8FE7"), Color::Hex("#3FBF6E"),
                 Color::Hex("#B58BEA")};
    c.look = engine::ParticleSystem::Look::Confetti;
    *target = &c;
  }
}

// The home screen, the board games' own with its title and play buttons: over the buttons, the
// bobbing pens in pairs; under them, the progress towards the next pen; and the level-up banner
// over it all.
void BuildHome(UIManager& ui, const LineUp& lineUp) {
  auto& screen = QuorUI::BuildBoardGameScreen("PenFightHomeCanvas", 13);
  const QuorUI::BoardGameHome home = QuorUI::BuildBoardGameHome(
      screen, {.title = "PEN FIGHT", .subtitle = "Flick your pen, knock the other off the table", .pictureSize = 300});
  ui.Home = &screen.gameObject();
  ui.FrontUI = home.panel;
  engine::Ref<UIManager> self(ui);
  // The two play buttons differ only in the flag they pass: true for a match against the computer,
  // false for two players.
  home.vsComputer->onClick.AddListener([self] {
    if (self) self->OnPressPlayButton(true);
  });
  home.twoPlayers->onClick.AddListener([self] {
    if (self) self->OnPressPlayButton(false);
  });

  std::vector<std::string> pictures;
  for (const auto& pen : lineUp.pens) pictures.push_back(pen->picture);
  // Steps through the line-up four at a time so that neighbours differ: with 10 pictures the four
  // pens shown are 0, 4, 8 and 2. The empty check also prevents a modulo by zero.
  const auto picture = [&](size_t i) { return pictures.empty() ? std::string() : pictures[(i * 4) % pictures.size()]; };
  auto& art = *home.picture;
  for (size_t pair = 0; pair < 2 && !pictures.empty(); ++pair) {
    // Pair 0 is centred at 105 and pair 1 at -35; within a pair the pens lie 36 above and below,
    // so the four heights are 141, 69, 1 and -71.
    const float y = 105 - static_cast<float>(pair) * 140;
    ui.ButtonTopPens.emplace_back(&Ui::Rect("TopPen" + std::to_string(pair), art, {0.5f, 0.5f}, {0, y + 36}, {380, 62}));
    Ui::Picture(*ui.ButtonTopPens.back(), picture(pair * 2));
    ui.ButtonBottomPens.emplace_back(&Ui::Rect("BottomPen" + std::to_string(pair), art, {0.5f, 0.5f}, {0, y - 36}, {380, 62}));
    Ui::Picture(*ui.ButtonBottomPens.back(), picture(pair * 2 + 1));
    // Turned half round so that the two pens of a pair point at each other.
    ui.ButtonBottomPens.back()->SetLocalEulerAngles({0, 0, 180});
  }

  auto& panel = Ui::AsRect(*home.panel);
  // Measured from the lower play button so the progress bar follows the shared home layout: a
  // button at -200 gives -290 here and a block centred at -310.
  const float below = home.twoPlayers->GetComponent<RectTransform>()->anchoredPosition().y - 90;
  auto& progress = Ui::Rect("PenProgress", panel, {0.5f, 0.5f}, {0, below - 20}, {600, 110});
  Ui::Label(Ui::Rect("Label", progress, {0.5f, 0.5f}, {-70, 30}, {440, 36}), "NEXT PEN", 26, Palette::MutedText(),
            TextAnchor::MiddleCenter, true);
  auto& bar = Ui::Rect("Bar", progress, {0.5f, 0.5f}, {-70, -10}, {440, 36});
  Ui::Panel(bar, Color(0, 0, 0, 0.45f), 18).raycastTarget = false;
  bar.gameObject().AddComponent<engine::Outline>().effectColor = Palette::WindowEdge();
  auto& fill = Ui::Panel(Ui::Fill("Fill", bar, 5), Palette::Accent(), 13);
  fill.raycastTarget = false;
  // The bar grows from the left through its fill amount; its rectangle keeps its full size.
  fill.SetFilled(engine::UIImage::FillMethod::Horizontal, engine::UIImage::Left);
  ui.PenUnlockingProgressBar = &fill;
  // Both of its picture references are set before this function returns, the second one further
  // down with the banner. Until its Start replaces them, both images show the first pen of the
  // line-up, or none if that is empty.
  auto& lineUpPictures = panel.gameObject().AddComponent<LineUpPictures>();
  lineUpPictures.next = &Picture(progress, "NextPen", pictures.empty() ? "" : pictures.front(), {225, 10}, {150, 60});

  auto& shade = Ui::Fill("LevelUpBG", screen);
  // The shade takes touches on purpose, so the home buttons under it cannot be pressed while the
  // banner is up.
  Ui::Panel(shade, Palette::Shade()).raycastTarget = true;
  shade.gameObject().SetActive(false);
  ui.LevelUpBG = &shade.gameObject();
  // Created after the shade so that it appears on top of it.
  auto& levelUp = Ui::Rect("LevelUpImage", screen, {0.5f, 0.5f}, {0, 60}, {600, 420});
  Picture(levelUp, "Ribbon", "PenFight/level_up.svg", {0, 60}, {600, 212});
  Ui::Label(Ui::Rect("Text", levelUp, {0.5f, 0.5f}, {0, 70}, {420, 90}), "LEVEL UP!", 64, Color::Hex("#5A2E05"),
            TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("NewPens", levelUp, {0.5f, 0.5f}, {0, -80}, {560, 50}), "New pens join the fight", 30, Palette::Text(),
            TextAnchor::MiddleCenter, true);
  lineUpPictures.unlocked = &Picture(levelUp, "Pen", pictures.empty() ? "" : pictures.front(), {0, -150}, {420, 80});
  levelUp.gameObject().SetActive(false);
  ui.LevelUpImage = &levelUp;
  ui.ResizeableUIs.emplace_back(&screen.transform());
}

// These two buttons have a canvas to themselves, apart from the HUD, the stage and the home
// screen, so switching any of those off leaves them in place.
void BuildCorners(engine::Canvas& canvas, UIManager& ui, AudioManager& audio) {
  auto& screen = Ui::Fill("Screen", canvas.transform());
  auto& menu = IconButton(screen, "MenuButton", Ui::Icons::Back, {-312, 598}, audio);
  OnClick(menu, ui, [](UIManager& u) { u.MainManue(); });
  auto& settings = IconButton(screen, "SettingsButton", Ui::Icons::SettingsButton, {312, 598}, audio);
  OnClick(settings, ui, [](UIManager& u) { u.ShowSettingsPanel(); });
}

}  // namespace

// The scene argument is unnamed because the objects are made through GameObject::Create and hang
// from one root, apart from the canvases, which are roots of their own.
void BuildPenFightScene(engine::Scene&) {
  const TableData& t = TableData::Authored();
  const LineUp& lineUp = LineUp::Authored();
  auto& root = GameObject::Create("PenFight");
  engine::Camera& camera = BuildCamera(root, t);

  auto& table = GameObject::Create("GameManager", &root.transform()).AddComponent<GameManager>();
  // Must be set before the table manager's Start, which copies the ambient colour to the renderer;
  // the friction is read later, when SpawnPens builds the pens.
  table.AmbientColor = t.ambientColor;
  table.penFriction = t.penFriction;
  BuildTable(root, t, table);
  auto& audio = GameObject::Create("AudioManager", &root.transform()).AddComponent<AudioManager>();
  MakePenFightClips(audio);
  auto& cameraManager = GameObject::Create("CameraManager", &root.transform()).AddComponent<CameraManager>();
  cameraManager.horizontalFoV = t.horizontalFoV;
  cameraManager.offset = t.cameraOffset;

  auto& trail = GameObject::Create("DraggingTrail", &root.transform());
  auto& trailRenderer = trail.AddComponent<FingerTrail>();
  trailRenderer.picture = engine::LoadPicture("PenFight/trail_dot.svg");
  // Starts inactive, so no trail is drawn before a drag.
  trail.SetActive(false);

  // The numbers rise from the HUD through the arrow and the stage to the corner buttons; 13 is
  // left free here because BuildHome uses it for the home screen.
  auto& mainCanvas = Ui::RootCanvas("PenFightCanvas", 10);
  auto& arrowCanvas = Ui::RootCanvas("PenFightArrowCanvas", 11);
  auto& stageCanvas = Ui::RootCanvas("PenFightStageCanvas", 12);
  auto& cornerCanvas = Ui::RootCanvas("PenFightCornerCanvas", 14);

  auto& arrowScreen = Ui::Fill("Screen", arrowCanvas.transform());
  auto& arrow = arrowScreen.gameObject().AddComponent<ArrowHandler>();
  BuildArrow(arrowScreen, arrow);
  // The tutorial shares the arrow's screen and so uses the same centred coordinates.
  Tutorial& tutorial = BuildTutorial(arrowScreen);

  auto& input = GameObject::Create("InputManager", &root.transform()).AddComponent<InputManager>();
  input.DraggingTrail = &trailRenderer;
  input.arrowHandler = &arrow;
  input.tutorial = &tutorial;
  auto& bot = GameObject::Create("BotDecisionMaker", &root.transform()).AddComponent<BotDecisionMaker>();
  // The same arrow handler as the input manager's, so a bot's aim and a player's go through one
  // arrow.
  bot.arrowHandler = &arrow;

  GameObject::Create("LevelManager", &root.transform()).AddComponent<LevelManager>();
  auto& pens = GameObject::Create("PenManager", &root.transform()).AddComponent<PenManager>();
  // The authored line-up is handed over here; LineUpPictures depends on the level groups the pen
  // manager makes of it.
  pens.AllPens = lineUp.pens;
  pens.PenMaxLevel = lineUp.PenMaxLevel;
  auto& events = GameObject::Create("EventManager", &root.transform());
  auto& eventManager = events.AddComponent<EventManager>();
  eventManager.analyticsManager = &events.AddComponent<AnalyticsManager>();

  auto& ui = GameObject::Create("UIManager", &root.transform()).AddComponent<UIManager>();
  ui.MainCamera = &camera;
  ui.MainCanvas = &mainCanvas;
  ui.ArrowCanvas = &arrowCanvas;
  ui.GameOverCanvas = &stageCanvas;
  ui.canvasScaler = &mainCanvas;
  // The builders write straight into the UI manager's fields, so it has to exist before the first
  // of them runs.
  BuildHud(mainCanvas, ui);
  BuildStage(stageCanvas, ui, audio);
  BuildStageWorld(root, ui);
  BuildHome(ui, lineUp);
  BuildCorners(cornerCanvas, ui, audio);
  // An unsound line-up is only logged, and the scene is complete all the same; BuildHome copes
  // with an empty list by leaving out the bobbing pens.
  if (!lineUp.ok()) engine::Log::Error("pen fight: no match can start without a sound line-up");
}

}  // namespace PenFight
