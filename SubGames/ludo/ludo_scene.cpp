/*
 * Builds the whole ludo screen in code: board, seats, menus, score board, emoji and the manager
 * components, joined by the pointers it stores in them. BuildLudoScene makes the board first,
 * because its cell size sets the size of pawns and effects, and then the managers, seats and
 * menus. Button listeners lead to the UI manager, and seats are handed to the game manager in
 * position order. Creation order matters throughout, since later siblings are drawn over earlier
 * ones. Parts that belong to a later moment are built now and left inactive.
 */
#include "SubGames/ludo/ludo_scene.h"

#include "SubGames/ludo/ludo_audio_manager.h"
#include "SubGames/ludo/ludo_board_manager.h"
#include "SubGames/ludo/ludo_effects.h"
#include "SubGames/ludo/ludo_emoji.h"
#include "SubGames/ludo/ludo_game_manager.h"
#include "SubGames/ludo/ludo_game_widgets.h"
#include "SubGames/ludo/ludo_hub.h"
#include "SubGames/ludo/ludo_player.h"
#include "SubGames/ludo/ludo_ui_manager.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/input_field.h"
#include "hub/matchmaking/ui_particles.h"
#include "hub/game_management/game_manager.h"
#include "lobby/live_tv/live_tv_screens.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Ludo {

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using Ui::Palette;

namespace {

constexpr float kBoardSize = 690;
// The default theme's pictures, until the theme menu applies the selected one.
constexpr const char* kDefaultBoard = "Ludo/Themes/classic_board.svg";
constexpr const char* kDefaultFrame = "Ludo/Themes/classic_frame.svg";
constexpr const char* kDefaultBackground = "Ludo/Themes/classic_background.svg";

// A coloured panel for decoration that lets taps through. With no sprite given, the panel keeps
// the look Ui::Panel gave it.
engine::UIImage& Shape(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, Color c,
                       std::shared_ptr<Sprite> sprite = nullptr) {
  auto& img = Ui::Panel(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), c);
  if (sprite) img.SetSprite(std::move(sprite));
  img.raycastTarget = false;
  return img;
}

engine::UIImage& Drawn(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, const std::string& picture) {
  return Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), picture);
}

// A board cell centre (cells from the top-left, y down) in board units.
Vector2 CellToBoard(Vector2 cell, float size, int grid) {
  // Moves the origin from the top-left corner to the middle and turns y upwards. With a 15 by 15
  // grid of 46-unit cells, the first cell's centre (0.5, 0.5) becomes (-322, 322), and (7.5, 7.5)
  // becomes (0, 0).
  return {(cell.x - grid / 2.0f) * size, (grid / 2.0f - cell.y) * size};
}

// What DrawBoard leaves for the board and UI managers to use. The pointers refer to objects in the
// scene and own nothing.
struct BoardParts {
  RectTransform* board = nullptr;
  std::vector<engine::Ref<LudoPoint>> points;
  std::vector<engine::Ref<RectTransform>> holders;
  // Sized in advance because DrawBoard writes the entries by colour number and not in order.
  std::vector<engine::Ref<engine::Text>> rankTexts = std::vector<engine::Ref<engine::Text>>(4);
  engine::UIImage* field = nullptr;
  engine::UIImage* frame = nullptr;
};

// The board is one picture per theme, drawn from the same cells as board.json; the points and
// bases here are where the pawns go on it.
BoardParts DrawBoard(RectTransform& screen, const BoardData& data) {
  BoardParts parts;
  // One cell's side in screen units; a grid of 15 would give 690 / 15 = 46.
  const float cell = kBoardSize / data.gridSize;
  const auto colours = GetBoardColorType(0);  // every match starts with colour 0
  // Made before the board so that it lies behind it, showing an edge of 8 units on every side.
  parts.frame = &Ui::Picture(Ui::Rect("BoardFrame", screen, {0.5f, 0.5f}, {0, 0}, {kBoardSize + 16, kBoardSize + 16}),
                             kDefaultFrame);
  auto& board = Ui::Rect("Board", screen, {0.5f, 0.5f}, {0, 0}, {kBoardSize, kBoardSize});
  parts.field = &Ui::Picture(board, kDefaultBoard);
  // The picture must fill the square exactly, or its cells would drift away from the points placed
  // over them.
  parts.field->preserveAspect = false;
  parts.board = &board;

  for (int s = 0; s < kSeats; ++s) {
    const Vector2 centre = CellToBoard(data.bases[s], cell, data.gridSize);
    // The base is six cells wide and centred on the seat's spot; the pawn holders list keeps seat
    // order.
    auto& holder = Ui::Rect(std::string(ToString(static_cast<PlayerPosition>(s))) + "Base", board, {0.5f, 0.5f}, centre,
                            {cell * 6, cell * 6});
    parts.holders.push_back(&holder);
    auto& rank = Ui::Label(Ui::Rect("Rank", holder, {0.5f, 0.5f}, {0, 0}, {cell * 4, cell * 2}), "", 64,
                           Color::Hex("#2B2B2B"), engine::TextAnchor::MiddleCenter, true);
    rank.gameObject().SetActive(false);
    // Filed under the seat's colour, not its position, so a lookup here needs the colour number.
    parts.rankTexts[static_cast<int>(colours[s])] = &rank;
  }

  auto& cells = Ui::Fill("Points", board);
  // Points are added in layout order, so the index in the list is the point number that the
  // layout, layer and time tables use.
  for (int i = 0; i < data.layout.pointCount; ++i) {
    const Vector2 at = CellToBoard(data.positions[i], cell, data.gridSize);
    auto& rt = Ui::Rect("Point" + std::to_string(i), cells, {0.5f, 0.5f}, at, {cell - 2, cell - 2});
    auto& point = rt.gameObject().AddComponent<LudoPoint>();
    point.isStarPoint = data.layout.IsStar(i);
    point.layerNo = data.layerNo[i];
    point.time = data.time[i];
    // Kept in board units measured from the board's centre, the same space as the rect's own
    // position.
    point.position = at;
    parts.points.push_back(&point);
  }
  return parts;
}

// Returns a recipe that builds one pawn under a given parent. The cell size is captured by value,
// so pawns made after this function returns still get the right size.
engine::Template<int> PawnTemplate(float cell) {
  return engine::Template<int>([cell](engine::Transform* parent, int id) -> engine::GameObject& {
    auto& rt = Ui::Rect("Pawn", static_cast<RectTransform&>(*parent), {0.5f, 0.5f}, {0, 0}, {cell * 0.86f, cell * 0.86f});
    // Made before the body so that the ring is drawn behind the pawn.
    auto& ring = Drawn("Selection", rt, {0, 0}, {cell * 1.3f, cell * 1.3f}, "Ludo/Art/selection_ring.svg");
    // The pawn's own box takes the taps; the drawn pawn stands a little above its cell's centre.
    Ui::Panel(rt, Color::clear()).SetSprite(Sprite::Circle());
    auto& colour = Ui::Picture(Ui::Rect("Body", rt, {0.5f, 0.5f}, {0, cell * 0.16f}, {cell * 1.0f, cell * 1.2f}), "Ludo/Art/pawn.svg");
    auto& pawn = rt.gameObject().AddComponent<LudoPawn>();
    pawn.id = id;
    pawn.circleImage = &ring;
    pawn.cnavasPawn = &colour;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The listener checks this reference, so a tap after the pawn component is gone does nothing.
    engine::Ref<LudoPawn> self(&pawn);
    button.onClick.AddListener([self] {
      if (self) self->OnTap();
    });
    return rt.gameObject();
  });
}

// Seat badge and dice by position: bottom row under the board, top row above it.
void BuildSeat(RectTransform& screen, int position, LudoPlayer& seat, Color colour, LudoAvatarLoader& avatars) {
  // Positions run clockwise from the bottom left: 0 bottom left, 1 top left, 2 top right, 3 bottom
  // right. BuildEmoji uses the same order.
  const bool left = position == 0 || position == 1;
  const bool top = position == 1 || position == 2;
  // The bottom row sits a little lower, clear of the turn words and the emoji row above it.
  const Vector2 at = {left ? -235.0f : 235.0f, top ? 450.0f : -458.0f};
  auto& badge = Ui::Rect(std::string("Profile") + ToString(static_cast<PlayerPosition>(position)), screen, {0.5f, 0.5f},
                         at, {230, 120});
  Ui::Panel(badge, Palette::Window(), 20).raycastTarget = false;
  auto& frame = Shape("Frame", badge, {left ? -62.0f : 62.0f, 0}, {96, 96}, colour, Sprite::Circle());
  (void)frame;
  // The first avatar until the line-up names the seat's own, as for a guest.
  auto& picture = Drawn("Picture", badge, {left ? -62.0f : 62.0f, 0}, {84, 84}, "avatars/1.svg");
  // Names keep clear of the avatar ring and shrink to fit their box.
  auto& name = Ui::Label(Ui::Rect("Name", badge, {0.5f, 0.5f}, {left ? 50.0f : -50.0f, 22}, {116, 40}), "", 20);
  auto& place = Ui::Label(Ui::Rect("Place", badge, {0.5f, 0.5f}, {left ? 50.0f : -50.0f, -24}, {116, 40}), "", 28,
                          Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  auto& profile = badge.gameObject().AddComponent<LudoPlayerProfile>();
  profile.m_PosText = &place;
  profile.m_Picture = &picture;
  profile.m_Name = &name;
  // Written by index, so the caller must have sized both lists to cover every position.
  avatars.ProfilePics[position] = &picture;
  avatars.PlayerNameTexts[position] = &name;

  // The die sits on the inner side of its badge. On the right the badge covers x from 120 to 350,
  // while the 116-wide roll button around the die covers 2 to 118, so they don't overlap.
  auto& diceRt = Ui::Rect(std::string("Dice") + ToString(static_cast<PlayerPosition>(position)), screen, {0.5f, 0.5f}, {left ? -60.0f : 60.0f, at.y}, {92, 92});
  auto& rollRt = Ui::Rect("RollButton", diceRt, {0.5f, 0.5f}, {0, 0}, {116, 116});
  Ui::Panel(rollRt, colour, 30);
  auto& roll = rollRt.gameObject().AddComponent<engine::Button>();
  rollRt.gameObject().AddComponent<ButtonSound>();
  // Hidden until PlayerTurn shows it for a person's turn.
  rollRt.gameObject().SetActive(false);
  auto& faceImg = Ui::Panel(Ui::Fill("Face", diceRt), Color::clear());
  // This panel lies over the roll button, so it must not catch the taps meant for it.
  faceImg.raycastTarget = false;
  auto& dice = diceRt.gameObject().AddComponent<LudoDiceRoll>();
  dice.animator = &AddDiceAnimator(dice);
  dice.image = &faceImg;
  // Added in number order, because ShowFace compares the list index with the face to show; entry 0
  // is the waiting die.
  for (int n = 0; n <= 6; ++n)
    dice.diceImages.push_back(
        &Ui::Picture(Ui::Fill("Face" + std::to_string(n), faceImg.transform()), "Ludo/Art/dice_" + std::to_string(n) + ".svg")
             .gameObject());
  // RollFrame takes the number of views from this list's length, so adding a view here is enough
  // for it to appear in the roll.
  for (int n = 0; n < Widgets::kTumbleViews; ++n) {
    auto& roll = Ui::Picture(Ui::Fill("Tumble" + std::to_string(n), faceImg.transform()), Widgets::TumblePicture(n));
    roll.gameObject().SetActive(false);
    dice.rollImages.push_back(&roll.gameObject());
  }
  profile.m_DiceRoll = &dice;
  // DiceRollShow turns the die on at the start of a turn, and PlayerTurnEnd turns it off.
  diceRt.gameObject().SetActive(false);
  badge.gameObject().SetActive(false);

  // The seat finds its rules record in the match by this number, so it has to be set before the
  // seat is asked for its colour or type.
  seat.boardPosition = position;
  seat.DiceRoll = &dice;
  seat.diceRollButton = &roll;
  seat.profilePic = &badge.gameObject();
  seat.m_PlayerProfile = &profile;
}

// Works like the shared MenuButton in Widgets, but its default width is 420 and not 440.
engine::Button& MenuButton(RectTransform& parent, const std::string& name, const std::string& label, Vector2 at,
                           Color fill, Vector2 size = {420, 96}, int fontSize = 34) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0.5f}, at, size);
  rt.gameObject().AddComponent<ButtonSound>();
  return Ui::TextButton(rt, label, fill, fontSize);
}

}  // namespace

// A third of a second that glides from one pitch to another: 220 to 140 falls for the angry face,
// and 520 to 880 rises for the laugh.
std::shared_ptr<const engine::AudioClip> EmojiClip(float from, float to, engine::AudioClip::Wave wave) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = 0.35f;
  t.volume = 0.6f;
  t.envelope = {0.01f, 0.2f};
  return engine::AudioClip::Synthesize(t, "emoji");
}

// A drawn face in the corner bubble.
engine::GameObject& Face(RectTransform& parent, const std::string& name, const std::string& picture) {
  return Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, {0, 4}, {80, 80}), picture).gameObject();
}

// The four corner bubbles beside the badges, and the person's row of faces to send.
void BuildEmoji(RectTransform& screen, engine::GameObject& managers) {
  auto& chat = managers.AddComponent<LudoChatingSystem>();
  using Pos = LudoEmoji::EmojiPosition;
  // Listed by seat position, so corner p belongs to seat p.
  const Pos corners[4] = {Pos::BOTTOM_LEFT, Pos::TOP_LEFT, Pos::TOP_RIGHT, Pos::BOTTOM_RIGHT};
  // The order angry, cry, laugh, wink is shared by the bubbles and the row of send buttons, whose
  // index goes to ShowEmojiButton. Reordering it would change which face a tap sends.
  const std::string faces[4] = {"Ludo/Art/emoji_angry.svg", "Ludo/Art/emoji_cry.svg", "Ludo/Art/emoji_laugh.svg",
                                "Ludo/Art/emoji_wink.svg"};
  using W = engine::AudioClip::Wave;
  // Synthesised once here and shared by the four corners.
  const auto angry = EmojiClip(220, 140, W::Saw), cry = EmojiClip(520, 300, W::Sine), laugh = EmojiClip(520, 880, W::Square),
             wink = EmojiClip(700, 1000, W::Triangle);
  for (int p = 0; p < kSeats; ++p) {
    const bool left = p == 0 || p == 1;
    const bool top = p == 1 || p == 2;
    // Placed between the badge and the middle of the screen, at 330 above or below the centre
    // against the badge's 450 or -458.
    auto& corner = Ui::Rect(std::string("Emoji") + ToString(static_cast<PlayerPosition>(p)), screen, {0.5f, 0.5f},
                            {left ? -200.0f : 200.0f, top ? 330.0f : -330.0f}, {110, 110});
    auto& emoji = corner.gameObject().AddComponent<LudoEmoji>();
    emoji.mEmojiPosition = corners[p];
    auto& bubble = Ui::Rect("Bubble", corner, {0.5f, 0.5f}, {0, 0}, {118, 118});
    Ui::Picture(bubble, "Ludo/Art/emoji_bubble.svg");
    emoji.backround = &bubble.gameObject();
    emoji.angryEmoji = &Face(corner, "Angry", faces[0]);
    emoji.cryEmoji = &Face(corner, "Cry", faces[1]);
    emoji.laughEmoji = &Face(corner, "Laugh", faces[2]);
    emoji.winkEmoji = &Face(corner, "Wink", faces[3]);
    emoji.angryClip = angry, emoji.cryClip = cry, emoji.laughClip = laugh, emoji.winkClip = wink;
    // Added in seat order, matching the seat number that LudoPlayer passes when it reacts.
    chat.ludoEmojis.push_back(&emoji);
  }
  auto& row = Ui::Rect("EmojiButton", screen, {0.5f, 0.5f}, {222, -372}, {230, 56});
  for (int i = 0; i < 4; ++i) {
    // Slots are centred at x = -87, -29, 29 and 87. With a width of 52 that leaves gaps of 6 and
    // fits the 230-wide row.
    auto& slot = Ui::Rect(std::string("Send") + std::to_string(i), row, {0.5f, 0.5f}, {-87.0f + i * 58.0f, 0}, {52, 52});
    Ui::Picture(Ui::Fill("Face", slot), faces[i]);
    Ui::Panel(slot, Color::clear()).SetSprite(Sprite::Circle());  // the tap target under the face
    auto& button = slot.gameObject().AddComponent<engine::Button>();
    slot.gameObject().AddComponent<ButtonSound>();
    engine::Ref<LudoChatingSystem> ref(chat);
    // The index is captured by value, so each button keeps its own number after the loop ends.
    button.onClick.AddListener([ref, i] {
      if (ref) ref->ShowEmojiButton(i);
    });
  }
  chat.EmojiButton = &row.gameObject();
  row.gameObject().SetActive(false);
}

void BuildLudoScene(engine::Scene&) {
  // Tests one slot to decide for all of them: a replacement for ShowGameEndPanel keeps UseHub from
  // running, while replacing another slot alone would be overwritten here.
  if (!LudoHub::ShowGameEndPanel) LudoHub::UseHub();
  // May come back empty. The managers, seats and menus are still built then, but without the
  // board, its points or its pawns.
  auto data = LoadBoardData();
  auto& canvas = Ui::RootCanvas("LudoCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  auto& background = Ui::Picture(screen, kDefaultBackground);
  // The background stretches to fill a screen of any shape.
  background.preserveAspect = false;

  auto& managers = engine::GameObject::Create("LudoManagers", &screen);
  auto& board = managers.AddComponent<LudoBoardManager>();
  if (data) {
    board.board = *data;
    BoardParts parts = DrawBoard(screen, *data);
    board.points = parts.points;
    board.pawnHolders = parts.holders;
    board.boardImage = parts.field;
    board.boardBackroundImage = parts.frame;
    board.gamePlayBackroundImage = &background;
    board.colorList = data->colorList;
    // The same cell size as in DrawBoard, so effects and pawns match the drawn grid.
    board.cell = kBoardSize / data->gridSize;
    // Scaled to board units with y turned upwards, but not shifted by half the grid as CellToBoard
    // does. With a 46-unit cell, (1, 1) becomes (46, -46).
    for (const Vector2 spot : data->pawnPositions) board.m_pawnPosList.push_back({spot.x * board.cell, -spot.y * board.cell});
    // The layers on the board are made from back to front: move trail, pawns, then the soul and
    // the reach burst over them.
    auto& fx = Ui::Fill("Effects", *parts.board);
    auto& trail = Drawn("MoveEffect", fx, {0, 0}, {board.cell * 1.4f, board.cell * 1.4f}, "Ludo/Art/move_trail.svg");
    // Starts at no size instead of inactive, so it is invisible until something scales it up.
    trail.transform().SetLocalScale(engine::Vector3::zero());
    board.moveEffect = &static_cast<RectTransform&>(trail.transform());
    board.pawnLayer = &Ui::Fill("Pawns", *parts.board);
    auto& soul = Drawn("Soul", *parts.board, {0, 0}, {board.cell * 1.5f, board.cell * 1.8f}, "Ludo/Art/soul.svg");
    soul.gameObject().SetActive(false);
    board.SoulAnim = &static_cast<RectTransform&>(soul.transform());
    auto& reach = Drawn("Reach", *parts.board, {0, 0}, {board.cell * 1.6f, board.cell * 1.6f}, "Ludo/Art/reach_burst.svg");
    // Being a child of the burst, the sparks are hidden and shown together with it.
    auto& sparks = Ui::Fill("Sparks", reach.transform()).gameObject().AddComponent<QuorKit::UI::UiParticles>();
    sparks.look = QuorKit::UI::UiParticles::Look::Sprite;
    sparks.sprite = engine::LoadPicture("Ludo/Art/spark.svg");
    sparks.palette = {Palette::Accent(), Color::white(), Color::Hex("#FFE082")};
    sparks.burstCount = 18, sparks.spread = 180, sparks.speed = {120, 260}, sparks.lifetime = {0.5f, 0.9f};
    sparks.size = {14, 24}, sparks.gravity = {0, -200}, sparks.spin = 360;
    board.reachSparks = &sparks;
    reach.gameObject().SetActive(false);
    board.reachParticleEffect = &static_cast<RectTransform&>(reach.transform());
    // Needs the cell size, so it comes after that is set above.
    board.pawnTemplate = PawnTemplate(board.cell);

    // Made early here so that it can take the rank texts; without board data it is added further
    // down instead.
    auto& ui = managers.AddComponent<LudoUiManager>();
    ui.m_RankTexts = parts.rankTexts;
  }
  managers.AddComponent<LudoAudioManager>().audioClipList = SynthesizedLudoClips();
  auto& game = managers.AddComponent<LudoGameManager>();
  auto* ui = managers.GetComponent<LudoUiManager>();
  // Reuses the manager made along with the board, so that there is one and its rank texts are
  // kept.
  if (!ui) ui = &managers.AddComponent<LudoUiManager>();
  game.UiManager = ui;
  auto& avatars = managers.AddComponent<LudoAvatarLoader>();
  // Sized before the seats are built, because BuildSeat writes into both lists by position.
  avatars.ProfilePics.resize(4);
  avatars.PlayerNameTexts.resize(4);
  ui->m_LudoAvatarLoader = &avatars;
  // The same starting arrangement as in DrawBoard, so the seat colours agree with the rank texts
  // filed by colour.
  const auto colours = GetBoardColorType(0);
  for (int p = 0; p < kSeats; ++p) {
    auto& seatGo = engine::GameObject::Create(std::string("Seat") + ToString(static_cast<PlayerPosition>(p)), &managers.transform());
    auto& seat = seatGo.AddComponent<LudoPlayer>();
    // Without board data there is no colour list to read, so the seats share a neutral colour.
    const Color colour = data ? data->colorList[static_cast<int>(colours[p])] : Palette::Neutral();
    BuildSeat(screen, p, seat, colour, avatars);
    // Added in position order, so the index here equals the seat's boardPosition.
    game.allPlayer.push_back(&seat);
  }
  // Over the person's dice, bobbing, with the words beside the seat.
  auto& arrow = Ui::Rect("TurnArrow", screen, {0.5f, 0.5f}, {0, -372}, {720, 40});
  Ui::Label(Ui::Rect("Text", arrow, {0.5f, 0.5f}, {-215, 0}, {230, 36}), "YOUR TURN", 26, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  auto& pointer = Drawn("Arrow", arrow, {-60, 2}, {44, 44}, "Ludo/Art/turn_arrow.svg");
  // Bobs between y = 2 and y = -8, taking 0.4 seconds each way. The loop count of -1 keeps it
  // going, so there is nothing to restart when the arrow is shown again.
  engine::tween::AnchorMoveY(static_cast<RectTransform&>(pointer.transform()), -8, 0.4f)
      .SetLoops(-1, engine::LoopType::Yoyo);
  arrow.gameObject().SetActive(false);
  game.playerTurnArrow = &arrow.gameObject();

  // The top bar: back, settings, themes.
  auto& bar = Ui::Rect("TopBar", screen, {0.5f, 1}, {0, -60}, {720, 120});
  ui->topBar = &bar.gameObject();
  auto& backRt = Ui::Rect("Back", bar, {0.5f, 0.5f}, {-290, 0}, {84, 84});
  backRt.gameObject().AddComponent<ButtonSound>();
  ui->backLobbyButton = &Ui::PictureButton(backRt, Ui::Icons::Back);
  // The mode menu has its own back; the bar's comes with the seat choice and the match.
  ui->backLobbyButton->gameObject().SetActive(false);
  auto& settingsRt = Ui::Rect("Settings", bar, {0.5f, 0.5f}, {290, 0}, {84, 84});
  settingsRt.gameObject().AddComponent<ButtonSound>();
  Ui::Panel(settingsRt, Palette::Neutral(), 18);
  // The gear is inset by 12 in the panel, which is the part that carries the button.
  Ui::Picture(Ui::Fill("Gear", settingsRt, 12), Ui::Icons::Settings);
  ui->settingButton = &settingsRt.gameObject().AddComponent<engine::Button>();
  ui->themeButton = &MenuButton(bar, "Theme", "THEMES", {168, 0}, Palette::Window(), {150, 76}, 28);
  // In the middle of the bar, between the back button's place and the themes.
  Ui::Label(Ui::Rect("Title", bar, {0.5f, 0.5f}, {0, 0}, {170, 80}), "LUDO", 48, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);

  // Development aid: a number that replaces every roll.
  if (engine::Build::IsDevelopment()) {
    auto& field = Ui::Rect("DiceNumber", screen, {1, 0}, {-70, 40}, {100, 56});
    Ui::Panel(field, Color(0, 0, 0, 0.35f), 10);
    auto& input = field.gameObject().AddComponent<engine::InputField>();
    input.textComponent = &Ui::Label(Ui::Fill("Text", field, 6), "", 28);
    // Set in development builds alone; elsewhere the game manager's pointer keeps its default.
    game.diceNumberText = &input;
  }

  // The mode menu, then the game type and seat count.
  auto& menu = Ui::Fill("MainMenu", screen);
  // Almost opaque, so the board shows faintly behind the menu pages.
  Ui::Panel(menu, Color(0.04f, 0.09f, 0.2f, 0.92f));
  ui->mainMenu = &menu.gameObject();
  // The first of three pages under the main menu. It stays active, while the player and pawn pages
  // start hidden.
  auto& modes = Ui::Fill("LudoAndRushMenu", menu);
  ui->ludoAndRushMenu = &modes.gameObject();
  // The top bar names the game; the menu shows its picture.
  Ui::Picture(Ui::Rect("Picture", modes, {0.5f, 0.5f}, {0, 270}, {220, 220}), "Lobby/icons/ludo.svg");
  // The listener passes the mode number: 0 for classic, 1 for rush.
  MenuButton(modes, "Classic", "CLASSIC", {0, 60}, Palette::Positive()).onClick.AddListener([ui] { ui->GameModeSelection(0); });
  auto& rush = MenuButton(modes, "Rush", "RUSH", {0, -60}, Palette::Neutral());
  rush.onClick.AddListener([ui] { ui->GameModeSelection(1); });
  // Rush opens the game's second scene; until the catalogue lists one the button would do nothing.
  const auto* hub = QuorKit::GameManagementSystem::GameManager::Instance;
  // Needs the hub's manager, a current game and at least two scenes; if one of these is missing
  // the button is hidden.
  rush.gameObject().SetActive(hub && hub->CurrentGame && hub->CurrentGame->GameScenes().size() > 1);
  ui->backMenuButton = &MenuButton(modes, "MenuBack", "BACK", {0, -200}, Palette::Negative(), {260, 80});
  MenuButton(modes, "MenuSettings", "SETTINGS", {0, -300}, Palette::Window(), {260, 80}).onClick.AddListener([ui] {
    ui->MenuSettingsButtonClick();
  });

  auto& players = Ui::Fill("PlayerSelectionMenu", menu);
  ui->playerSelectionMenu = &players.gameObject();
  Ui::Label(Ui::Rect("Heading", players, {0.5f, 0.5f}, {0, 330}, {600, 80}), "CHOOSE A GAME", 48, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  // Starts in the accent colour, so this game type looks chosen before the first tap.
  auto& vsComputer = MenuButton(players, "VsComputer", "VS COMPUTER", {-170, 200}, Palette::Accent(), {320, 90}, 30);
  auto& passPlay = MenuButton(players, "PassAndPlay", "PASS & PLAY", {170, 200}, Palette::Window(), {320, 90}, 30);
  // Both listeners need both images, because choosing one game type also has to dim the other.
  auto* vsImg = vsComputer.gameObject().GetComponent<engine::UIImage>();
  auto* ppImg = passPlay.gameObject().GetComponent<engine::UIImage>();
  vsComputer.onClick.AddListener([ui, vsImg, ppImg] {
    ui->GameTypeSelection(static_cast<int>(GameType::COMPUTER));
    vsImg->SetColor(Palette::Accent());
    ppImg->SetColor(Palette::Window());
  });
  passPlay.onClick.AddListener([ui, vsImg, ppImg] {
    ui->GameTypeSelection(static_cast<int>(GameType::PVP));
    ppImg->SetColor(Palette::Accent());
    vsImg->SetColor(Palette::Window());
  });
  // The buttons for 2, 3 and 4 players stand at y = 60, -60 and -180, and each listener keeps its
  // own count by value.
  for (int n = 2; n <= 4; ++n)
    MenuButton(players, std::to_string(n) + "Players", std::to_string(n) + " PLAYERS", {0, 60.0f - (n - 2) * 120.0f},
               Palette::Positive())
        .onClick.AddListener([ui, n] { ui->PlayerLimitSelection(n); });
  players.gameObject().SetActive(false);

  auto& pawnsMenu = Ui::Fill("PawnSelectionMenu", menu);
  ui->pawnSelectionMenu = &pawnsMenu.gameObject();
  // This page gets its back button here and no pawn choices of its own.
  ui->backPawnSelectionButton = &MenuButton(pawnsMenu, "Back", "BACK", {0, -300}, Palette::Negative(), {260, 80});
  pawnsMenu.gameObject().SetActive(false);
  auto& themes = Ui::Fill("ThemeMenu", screen);
  Ui::Panel(themes, Palette::Window());
  ui->themeMenu = &themes.gameObject();
  ui->backThemeButton = &MenuButton(themes, "Back", "BACK", {0, -480}, Palette::Negative(), {260, 80});
  // Filled while the page is still active; it is hidden a few lines down.
  BuildThemeMenu(themes, *ui);
  // The top bar stays usable over the menus; the theme menu covers it with its own back button.
  bar.SetAsLastSibling();
  // Has to follow the bar's own call, since the last one moved ends up on top.
  themes.SetAsLastSibling();
  themes.gameObject().SetActive(false);

  // The final-score board: filled at the end but kept hidden (the hub's panel is shown).
  auto& score = Ui::Fill("FinalScoreBoard", screen);
  auto& scoreBoard = score.gameObject().AddComponent<LudoFinalScoreBoard>();
  // Rows go down from y = 150 in steps of 90: 150, 60, -30 and -120. Each starts hidden by itself,
  // so showing the board doesn't show empty rows.
  for (int i = 0; i < 4; ++i) {
    auto& row = Ui::Rect("Row" + std::to_string(i), score, {0.5f, 0.5f}, {0, 150.0f - i * 90.0f}, {400, 80});
    scoreBoard.namesText.push_back(&Ui::Label(Ui::Fill("Name", row), "", 34));
    row.gameObject().SetActive(false);
  }
  // The win and lose objects share one place above the rows, so they are meant to be shown one at
  // a time.
  scoreBoard.LudoWinEffect = &Ui::Rect("WinEffect", score, {0.5f, 0.5f}, {0, 350}, {200, 200}).gameObject();
  scoreBoard.LudoLoseImage = &Ui::Rect("LoseImage", score, {0.5f, 0.5f}, {0, 350}, {200, 200}).gameObject();
  scoreBoard.lobbyButton = &MenuButton(score, "Lobby", "LOBBY", {-120, -300}, Palette::Neutral(), {200, 80});
  scoreBoard.restartButton = &MenuButton(score, "Restart", "RESTART", {120, -300}, Palette::Positive(), {200, 80});
  score.gameObject().SetActive(false);
  ui->mFinalScoreBoard = &scoreBoard;

  // Comes after the menus and the score board, so the bubbles and the send row are drawn over them
  // when visible.
  BuildEmoji(screen, managers);
  // The effects component and its two objects exist in development builds alone, so other code
  // can't rely on finding them.
  if (engine::Build::IsDevelopment()) {
    auto& effects = managers.AddComponent<LudoEffects>();
    auto& burst = Ui::Fill("ReachParticle", screen);
    auto& particles = burst.gameObject().AddComponent<QuorKit::UI::UiParticles>();
    particles.palette = {Palette::Accent(), Color::white()};
    burst.gameObject().SetActive(false);
    effects.GutiReachParticle = &particles;
    auto& win = Ui::Label(Ui::Rect("WinAnimation", screen, {0.5f, 0.5f}, {0, 0}, {500, 120}), "YOU WIN!", 72,
                          Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
    // The words lie across the middle of the board and must not block taps on the pawns below.
    win.raycastTarget = false;
    win.gameObject().SetActive(false);
    effects.WinAnimation = &win.gameObject();
  }

  // Hidden until the live-TV manager hands this scene a live.
  LiveTV::UI::BuildLiveBanner();
}

}  // namespace Ludo
