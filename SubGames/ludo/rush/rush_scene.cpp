/*
 * Builds the whole object tree of rush ludo in code and wires it to the match manager, which
 * receives a Ref to each part it drives. The play screen comes first, then the game-over overlay,
 * the menu and the colour picker over it. Button listeners hold Refs and test them before calling
 * the manager. Control goes from the menu's mode and player count to the manager, and from the
 * picker's final choice to GamePlay. Seats, colours and ring points are matched by index across
 * several arrays, and some children are later found by their object names, so both are part of the
 * contract.
 */
#include "SubGames/ludo/rush/rush_scene.h"

#include <array>

#include "SubGames/ludo/ludo_bead_selection.h"
#include "SubGames/ludo/ludo_game_widgets.h"
#include "SubGames/ludo/rush/rush_chat.h"
#include "SubGames/ludo/rush/rush_ludo.h"
#include "SubGames/ludo/rush/rush_ring_data.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/input_field.h"
#include "engine/ui/ui_node.h"
#include "hub/game_management/game_manager.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Ludo {

using engine::Color;
using engine::RectTransform;
using engine::Sprite;
using engine::Vector2;
using engine::Vector3;
using Ui::Palette;

namespace {

// Half of this is 330, which just holds the built-in ring: its points are centred 300 out and are
// 50 wide, so they reach 325.
constexpr float kBoardSize = 660;
// Colour indices of the picker: Red, Blue, Yellow, Green.
const std::array<const char*, 4> kBeadPictures = {"Ludo/Rush/bead_red.svg", "Ludo/Rush/bead_blue.svg",
                                                  "Ludo/Rush/bead_yellow.svg", "Ludo/Rush/bead_green.svg"};
// Shares its index with kBeadPictures and kColourNames; reordering one of the three means
// reordering the others and kDefaultColours.
const std::array<Color, 4> kColours = {Color::Hex("#E53935"), Color::Hex("#1E88E5"), Color::Hex("#FDD835"),
                                       Color::Hex("#43A047")};
// The picked colour is found again by comparing these names whole, spaces included, so a name
// passed to the picker's callback has to match its entry exactly.
const std::array<const char*, 4> kColourNames = {"Red", "Blue ", "Yellow", "Green"};
// Before a colour is picked (and in the modes without a picker) seats 0 to 3 are Red, Green,
// Yellow and Blue, as the picker's rotation gives them for Red.
constexpr std::array<int, 4> kDefaultColours = {0, 3, 2, 1};
// Where each seat's badge sits: seat 0 bottom left, 1 top left, 2 top right, 3 bottom right.
const std::array<Vector2, 4> kSeatPlaces = {Vector2{-200, -455}, Vector2{-200, 440}, Vector2{200, 440}, Vector2{200, -455}};

using Widgets::MenuButton;
using Widgets::Overlay;

// Places a picture by its offset from the centre of its parent, the anchor that most of this scene
// uses.
engine::UIImage& Picture(const std::string& name, RectTransform& parent, Vector2 at, Vector2 size, std::string_view asset) {
  return Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), asset);
}

// The position in the list is the number rolled, with the waiting face at 0, so the seven pictures
// must be loaded in this order.
std::vector<std::shared_ptr<Sprite>> DiceSprites() {
  std::vector<std::shared_ptr<Sprite>> faces;
  for (int n = 0; n <= 6; ++n) faces.push_back(engine::LoadPicture("Ludo/Art/dice_" + std::to_string(n) + ".svg"));
  return faces;
}

// The ring: a point per index, safe points starred, start points in their seat's colour.
std::vector<engine::Ref<RushLudoPoint>> DrawRing(RectTransform& ring, const RushRingData& data,
                                                 std::array<engine::Ref<engine::UIImage>, 4>& startTints) {
  // Filled in ring order, so that an index in the rules' ring and an index in this list mean the
  // same point.
  std::vector<engine::Ref<RushLudoPoint>> points;
  for (int p = 0; p < kRushPoints; ++p) {
    auto& rt = Ui::Rect("Point" + std::to_string(p), ring, {0.5f, 0.5f}, data.positions[p], {50, 50});
    auto& disc = Ui::Picture(rt, "Ludo/Rush/point.svg");
    auto& point = rt.gameObject().AddComponent<RushLudoPoint>();
    point.isSave = data.ring.isSave[p];
    point.layerNo = data.ring.layerNo[p];
    // The disc of a start point is remembered by seat as well as tinted, because the picker may
    // recolour it later. With the built-in ring, seat 2 gives point 22 the default yellow.
    for (int seat = 0; seat < kRushSeats; ++seat)
      if (data.ring.startPoint[seat] == p) {
        disc.SetColor(kColours[kDefaultColours[seat]]);
        startTints[seat] = &disc;
      }
    if (point.isSave) Picture("Star", rt, {0, 0}, {34, 34}, "Ludo/Rush/star.svg");
    points.emplace_back(&point);
  }
  return points;
}

// One seat's badge: the dice (its button rolls), the turn-timer ring around it and the name.
RushLudoPlayer& BuildSeat(RectTransform& parent, int seat, RushLudoGameManager& gm, std::vector<std::shared_ptr<Sprite>>& dice) {
  // The badge is mirrored for the right-hand seats, so that the dice always lie at the outer edge
  // of the screen and the name towards the middle.
  auto& root = Ui::Rect("Seat" + std::to_string(seat), parent, {0.5f, 0.5f}, kSeatPlaces[seat], {300, 150});
  root.gameObject().AddComponent<engine::CanvasGroup>();
  auto& player = root.gameObject().AddComponent<RushLudoPlayer>();
  player.playerNo = seat;
  player.PlayerNames = kColourNames[kDefaultColours[seat]];
  player.GameManager = &gm;
  player.PlayerProfile = &root.gameObject();
  // Backgrounds and bands are taken out of raycasts, so they do not catch taps meant for the
  // controls.
  Ui::Panel(root, Color::Hex("#1C2C5B"), 26).raycastTarget = false;
  auto& band = Ui::Rect("Band", root, {0, 0.5f}, {10, 0}, {14, 120});
  Ui::Panel(band, kColours[kDefaultColours[seat]], 7).raycastTarget = false;
  const bool left = seat == 0 || seat == 1;
  // Measured from the badge's outer edge. Seat 0's badge is centred at -200 and 300 wide, so its
  // dice are centred at -350 + 75 = -275; seat 3 mirrors this at 275.
  const float diceX = left ? 75 : -75;
  auto& diceRt = Ui::Rect("Dice", root, {left ? 0.0f : 1.0f, 0.5f}, {diceX, 0}, {104, 104});
  // At 124 against the dice's 104, the ring shows 10 units beyond the dice on each side.
  auto& timer = Ui::Panel(Ui::Rect("Timer", diceRt, {0.5f, 0.5f}, {0, 0}, {124, 124}), Palette::Accent());
  timer.SetSprite(Sprite::Ring(0.12f));
  // A radial fill lets the fill amount show the ring as an arc; it starts hidden.
  timer.SetFilled(engine::UIImage::FillMethod::Radial360);
  timer.raycastTarget = false;
  timer.gameObject().SetActive(false);
  player.WaitingImage = &timer;
  auto& face = Ui::Picture(Ui::Fill("Face", diceRt), "Ludo/Art/dice_0.svg", true);
  player.DiceImage = &face;
  auto& button = diceRt.gameObject().AddComponent<engine::Button>();
  diceRt.gameObject().AddComponent<ButtonSound>();
  player.PlayerProfileButton = &button;
  // The spin gets the same sprites as the manager's list, in the same order, and its object
  // carries the dice marker.
  auto& animator = Widgets::DiceSpin(diceRt, dice, {96, 96});
  animator.gameObject().AddComponent<RushLudoDice>();
  player.DiceAnimator = &animator;
  // Anchored to the end away from the dice. For seat 0 the name spans -203 to -53 and the dice end
  // at -223, which leaves 20 units between them.
  auto& name = Ui::Rect("Name", root, {left ? 1.0f : 0.0f, 0.5f}, {left ? -78.0f : 78.0f, 0}, {150, 60});
  Ui::Label(name, player.PlayerNames, 30, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  return player;
}

// The menu is one overlay with two pages, the modes and the player counts, of which one is shown
// at a time. Picking a mode stores it and turns the page; picking a count hands over to the
// manager.
void BuildMenu(RectTransform& screen, RushLudoGameManager& gm) {
  auto& menu = Overlay("MainMenu", screen, 0.94f);
  auto& rt = static_cast<RectTransform&>(menu.transform());
  Ui::Label(Ui::Rect("Heading", rt, {0.5f, 0.5f}, {0, 360}, {640, 120}), "RUSH LUDO", 88, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::Label(Ui::Rect("Blurb", rt, {0.5f, 0.5f}, {0, 270}, {640, 60}), "Most kills before the clock runs out", 30,
            Palette::MutedText());
  auto& modes = Ui::Fill("Modes", rt);
  auto& seats = Ui::Fill("Seats", rt);
  seats.gameObject().SetActive(false);
  engine::Ref<RushLudoGameManager> ref(&gm);
  // The pages are captured as Refs too, since the listeners run long after this function's local
  // references are gone.
  engine::Ref<engine::GameObject> modesRef(&modes.gameObject()), seatsRef(&seats.gameObject());
  const std::array<std::pair<const char*, const char*>, 3> modeButtons = {
      std::pair{"Online", "PLAY ONLINE"}, std::pair{"PvP", "PASS AND PLAY"}, std::pair{"Computer", "VS COMPUTER"}};
  // The loop index is the number given to SetGameType, so the order of modeButtons carries meaning
  // and is not just the order on screen. The buttons stand at 120, 0 and -120.
  for (int m = 0; m < 3; ++m)
    MenuButton(modes, modeButtons[m].first, modeButtons[m].second, {0, 120.0f - m * 120}, m == 2 ? Palette::Positive() : Palette::Neutral())
        .onClick.AddListener([ref, m, modesRef, seatsRef] {
          if (!ref) return;
          ref->SetGameType(m);
          if (modesRef) modesRef->SetActive(false);
          if (seatsRef) seatsRef->SetActive(true);
        });
  MenuButton(modes, "LudoMenu", "CLASSIC LUDO", {0, -260}, Palette::Window(), {360, 84}, 30).onClick.AddListener([ref] {
    if (ref) ref->LudoMainMenu();
  });
  MenuButton(modes, "Lobby", "LOBBY", {-100, -370}, Palette::Negative(), {180, 80}, 30).onClick.AddListener([ref] {
    if (ref) ref->GoToLobby();
  });
  MenuButton(modes, "Settings", "SETTINGS", {100, -370}, Palette::Window(), {180, 80}, 28).onClick.AddListener([ref] {
    if (ref) ref->ShowSettingMenu();
  });
  Ui::Label(Ui::Rect("Heading", seats, {0.5f, 0.5f}, {0, 200}, {600, 70}), "HOW MANY PLAYERS?", 40, Palette::Text(),
            engine::TextAnchor::MiddleCenter, true);
  // The count itself is passed on, not an index: the buttons at 80, -40 and -160 give 2, 3 and 4.
  for (int count = 2; count <= 4; ++count)
    MenuButton(seats, std::to_string(count) + "Players", std::to_string(count) + " PLAYERS", {0, 80.0f - (count - 2) * 120},
               Palette::Positive())
        .onClick.AddListener([ref, count] {
          if (ref) ref->SetPlayerLimit(count);
        });
  // Going back only swaps the pages. The mode already set stays until another mode button replaces
  // it.
  MenuButton(seats, "Back", "BACK", {0, -300}, Palette::Negative(), {260, 80}, 30).onClick.AddListener([modesRef, seatsRef] {
    if (seatsRef) seatsRef->SetActive(false);
    if (modesRef) modesRef->SetActive(true);
  });
  gm.MainMenuUI = &menu;
}

// Lays out the result list with empty rows, leaving names and kills to be written in when a match
// ends. The overlay is hidden once it is built.
void BuildGameOver(RectTransform& screen, RushLudoGameManager& gm) {
  auto& over = Overlay("GameOverMenu", screen, 0.9f);
  auto& rt = static_cast<RectTransform&>(over.transform());
  Ui::Label(Ui::Rect("Heading", rt, {0.5f, 0.5f}, {0, 380}, {600, 100}), "TIME UP!", 80, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  auto& list = Ui::Rect("List", rt, {0.5f, 0.5f}, {0, 60}, {560, 470});
  Ui::Panel(list, Palette::Window(), 28).raycastTarget = false;
  auto& header = Ui::Rect("Header", list, {0.5f, 1}, {0, -45}, {520, 60});
  Ui::Label(Ui::Rect("Name", header, {0.5f, 0.5f}, {-60, 0}, {360, 60}), "PLAYER", 28, Palette::MutedText());
  Ui::Label(Ui::Rect("Kills", header, {0.5f, 0.5f}, {200, 0}, {120, 60}), "KILLS", 28, Palette::MutedText());
  // Rows are numbered from 1 because they stand for places, not seats; the first is tinted for the
  // winner. Row 4 is centred 420 below the list's top and ends at 460, inside its height of 470.
  for (int row = 1; row <= 4; ++row) {
    auto& r = Ui::Rect("Row" + std::to_string(row), list, {0.5f, 1}, {0, -60.0f - row * 90}, {520, 80});
    Ui::Panel(r, row == 1 ? Color::Hex("#2B4C9B") : Color::Hex("#223A78"), 18).raycastTarget = false;
    Ui::Label(Ui::Rect("Name", r, {0.5f, 0.5f}, {-40, 0}, {320, 70}), "", 34, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    Ui::Label(Ui::Rect("Kills", r, {0.5f, 0.5f}, {200, 0}, {100, 70}), "0", 34, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
    Ui::Label(Ui::Rect("Place", r, {0.5f, 0.5f}, {-225, 0}, {60, 70}), std::to_string(row), 34, Palette::MutedText(),
              engine::TextAnchor::MiddleCenter, true);
    r.gameObject().SetActive(false);
  }
  engine::Ref<RushLudoGameManager> ref(&gm);
  auto& buttons = Ui::Rect("Buttons", rt, {0.5f, 0.5f}, {0, -330}, {640, 200});
  MenuButton(buttons, "PlayAgain", "PLAY AGAIN", {0, 50}, Palette::Positive(), {400, 90}).onClick.AddListener([ref] {
    // Here gm is the hub's game manager, hiding the rush manager of the outer parameter. Without a
    // hub instance the tap does nothing.
    if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->RestartCurrentGameLevel();
  });
  MenuButton(buttons, "LudoMenu", "LUDO", {-210, -60}, Palette::Neutral(), {190, 80}, 30).onClick.AddListener([ref] {
    if (ref) ref->LudoMainMenu();
  });
  MenuButton(buttons, "Lobby", "LOBBY", {0, -60}, Palette::Negative(), {190, 80}, 30).onClick.AddListener([ref] {
    if (ref) ref->GoToLobby();
  });
  MenuButton(buttons, "Settings", "SETTINGS", {210, -60}, Palette::Window(), {190, 80}, 28).onClick.AddListener([ref] {
    if (ref) ref->ShowSettingMenu();
  });
  over.SetActive(false);
  gm.GameOverMenu = &over;
}

// The emoji chat: the toggle, the panel of four faces, each seat's head and bubble.
void BuildChat(RectTransform& play, RushLudoGameManager& gm) {
  // The chat object fills the play screen, so the seat positions used for the bubbles count from
  // the same centre as the badges themselves.
  auto& chatRt = Ui::Fill("Chat", play);
  auto& chat = chatRt.gameObject().AddComponent<ChatManagerLudo>();
  gm.ChatSystem = &chatRt.gameObject();
  auto& toggleRt = Ui::Rect("EmojiButton", chatRt, {0.5f, 0.5f}, {0, -455}, {92, 92});
  Ui::Picture(toggleRt, "Ludo/Art/emoji_laugh.svg", true);
  toggleRt.gameObject().AddComponent<ButtonSound>();
  chat.EmojiButton = &toggleRt.gameObject().AddComponent<engine::Button>();
  // The toggle's lower edge is at -501 and the panel's upper edge at -505, so the open panel does
  // not cover the button that belongs to it.
  auto& panel = Ui::Rect("Panel", chatRt, {0.5f, 0.5f}, {0, -560}, {420, 110});
  Ui::Panel(panel, Palette::Window(), 30);
  const std::array<std::pair<const char*, const char*>, 4> faces = {
      std::pair{"Angry", "Ludo/Art/emoji_angry.svg"}, std::pair{"Cry", "Ludo/Art/emoji_cry.svg"},
      std::pair{"Laugh", "Ludo/Art/emoji_laugh.svg"}, std::pair{"Wink", "Ludo/Art/emoji_wink.svg"}};
  std::array<engine::Button*, 4> buttons{};
  for (int i = 0; i < 4; ++i) {
    auto& b = Ui::Rect(faces[i].first, panel, {0.5f, 0.5f}, {-150.0f + i * 100, 0}, {84, 84});
    Ui::Picture(b, faces[i].second, true);
    buttons[i] = &b.gameObject().AddComponent<engine::Button>();
  }
  // These follow the order of faces above; moving an entry there without changing the index here
  // would give a button the wrong picture.
  chat.m_BtnAngry = buttons[0];
  chat.m_BtnCry = buttons[1];
  chat.m_BtnLaugh = buttons[2];
  chat.m_BtnWink = buttons[3];
  panel.gameObject().SetActive(false);
  chat.m_Panel = &panel.gameObject();
  // Each seat's face shows above its badge, in a bubble.
  for (int seat = 0; seat < 4; ++seat) {
    // The bubble is shifted towards the board, since the badges sit near the screen's edges: a
    // bottom seat's goes from -455 to -305, a top seat's from 440 to 290.
    const Vector2 at = kSeatPlaces[seat] + Vector2{0, seat == 0 || seat == 3 ? 150.0f : -150.0f};
    chat.EmojiPositions.push_back(at);
    chat.EmojiBGPositions.push_back({at, {1, 1, 1}});
  }
  chat.EmojiBGPrefab = [](engine::Transform& parent) -> engine::GameObject& {
    auto& bubble = Ui::Rect("Bubble", parent, {0.5f, 0.5f}, {0, 0}, {130, 130});
    Ui::Panel(bubble, Color(1, 1, 1, 0.92f), 65).raycastTarget = false;
    return bubble.gameObject();
  };
  // The face table is captured by value, because this maker is called after BuildChat has returned
  // and its local array is gone.
  chat.ChatHeadPrefab = [faces](engine::Transform& parent) -> engine::GameObject& {
    auto& head = Ui::Fill("ChatHead", parent);
    auto& visual = head.gameObject().AddComponent<ChatVisualLudo>();
    // The faces lie on top of each other at the centre and start hidden; their order in
    // chatAnimators is that of the table.
    for (const auto& f : faces) {
      auto& face = Ui::Rect(f.first, head, {0.5f, 0.5f}, {0, 0}, {120, 120});
      Ui::Picture(face, f.second);
      face.gameObject().SetActive(false);
      visual.chatAnimators.emplace_back(&face.gameObject());
    }
    return head.gameObject();
  };
  // Each sound is a quarter-second sine gliding between two pitches: falling for the first two
  // clips, rising for the last two.
  auto tone = [](float from, float to) {
    engine::AudioClip::Tone t;
    t.wave = engine::AudioClip::Wave::Sine;
    t.frequency = from;
    t.endFrequency = to;
    t.seconds = 0.25f;
    t.volume = 0.5f;
    t.envelope = {0.01f, 0.15f};
    return CustomAudioClip{engine::AudioClip::Synthesize(t), 0.6f};
  };
  chat.m_EmojiAudioClips = {tone(300, 180), tone(500, 260), tone(600, 900), tone(520, 1040)};
}

// Sets up the picker and the callbacks through which a choice reaches the rest of the scene: one
// call per seat to recolour it, then one to begin play.
void BuildColourPicker(RectTransform& screen, RushLudoGameManager& gm, engine::Transform& boardArt,
                       std::shared_ptr<std::array<engine::Ref<engine::UIImage>, 4>> startTints) {
  // Opaque: it opens over the menus, whose headings would show through it.
  auto& root = Overlay("BeadSelection", screen, 1);
  auto& rt = static_cast<RectTransform&>(root.transform());
  root.AddComponent<engine::CanvasGroup>();
  auto& picker = root.AddComponent<LudoBeadSelection>();
  picker.gameName = LudoBeadSelection::GameName::Rush;
  // The picker gets the board's artwork alone. The ring, clock, score board and beads are its
  // siblings, not its children, so turning the artwork leaves them where they are.
  picker.GameBoard = &boardArt;
  picker.RedBeadSprite = engine::LoadPicture(kBeadPictures[0]);
  picker.BlueBeadSprite = engine::LoadPicture(kBeadPictures[1]);
  picker.YellowBeadSprite = engine::LoadPicture(kBeadPictures[2]);
  picker.GreenBeadSprite = engine::LoadPicture(kBeadPictures[3]);
  Widgets::ColourButtons(rt, picker, kColours, kColourNames, {100, 110});
  engine::Ref<RushLudoGameManager> ref(&gm);
  // The tints are held through a shared pointer, which keeps the array alive after the scene
  // builder returns.
  picker.onSeatColour = [ref, startTints](int seat, std::shared_ptr<Sprite> sprite, const std::string& name) {
    if (!ref || seat >= static_cast<int>(ref->players.size()) || !ref->players[seat]) return;
    // The sprite is moved away here, so the score row below has to read its picture from
    // BeadSpriteList instead.
    ref->players[seat]->BeadSelection(std::move(sprite), name);
    // The seat's start point, badge and name follow its colour.
    int colour = 0;
    for (int c = 0; c < 4; ++c)
      if (kColourNames[c] == name) colour = c;
    if ((*startTints)[seat]) (*startTints)[seat]->SetColor(kColours[colour]);
    auto& seatT = ref->players[seat]->transform();
    // The row, its bead, the band and the label are each optional here. They are found by object
    // name, so renaming one in the builders would leave it in its old colour without an error.
    if (auto& row = ref->players[seat]->ScoreTran)
      if (auto* bead = row->Find("Bead")) bead->gameObject().GetComponent<engine::UIImage>()->SetSprite(ref->BeadSpriteList[seat]);
    if (auto* band = seatT.Find("Band")) band->gameObject().GetComponent<engine::UIImage>()->SetColor(kColours[colour]);
    if (auto* label = seatT.Find("Name"))
      if (auto* text = label->gameObject().GetComponent<engine::Text>()) text->SetText(name);
  };
  picker.onChosen = [ref] {
    if (ref) ref->GamePlay();
  };
}

}  // namespace

// Order matters here: the manager's ring, sprites, bead template and bead layer are set before any
// seat exists, because a seat makes its beads from them when first shown.
void BuildRushLudoScene(engine::Scene&) {
  auto data = LoadRushRing();
  auto& canvas = Ui::RootCanvas("RushCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop());
  auto& managers = engine::GameObject::Create("RushManagers", &screen);
  managers.AddComponent<RushLudoAudioManager>().audioClipList = SynthesizedRushClips();
  auto& gm = managers.AddComponent<RushLudoGameManager>();
  gm.ring = data.ring;
  gm.DiceSpriteList = DiceSprites();
  // Listed by seat, not by colour index: the default rotation gives Red, Green, Yellow, Blue.
  gm.BeadSpriteList = {engine::LoadPicture(kBeadPictures[kDefaultColours[0]]), engine::LoadPicture(kBeadPictures[kDefaultColours[1]]),
                       engine::LoadPicture(kBeadPictures[kDefaultColours[2]]), engine::LoadPicture(kBeadPictures[kDefaultColours[3]])};

  // The play screen: board, ring, beads, seats, clock, score board.
  auto& play = Ui::Fill("GamePlay", screen);
  gm.GamePlayUI = &play.gameObject();
  auto& boardRt = Ui::Rect("Board", play, {0.5f, 0.5f}, {0, -10}, {kBoardSize, kBoardSize});
  auto& art = Ui::Picture(Ui::Fill("GameBoard", boardRt), "Ludo/Rush/board.svg");
  // Filled by DrawRing now and read by the picker's callback later, hence shared rather than a
  // local array.
  auto startTints = std::make_shared<std::array<engine::Ref<engine::UIImage>, 4>>();
  auto& ringRt = Ui::Fill("Ring", boardRt);
  gm.gameBoard = &ringRt;
  gm.points = DrawRing(ringRt, data, *startTints);

  auto& clockRt = Ui::Rect("Clock", boardRt, {0.5f, 0.5f}, {0, 170}, {240, 70});
  Ui::Panel(clockRt, Color::Hex("#0B1633"), 35).raycastTarget = false;
  Picture("Icon", clockRt, {-80, 0}, {50, 50}, "Ludo/Rush/clock.svg");
  gm.TimerText = &Ui::Label(Ui::Rect("Time", clockRt, {0.5f, 0.5f}, {25, 0}, {160, 60}), "2 : 59", 40, Palette::Text(),
                            engine::TextAnchor::MiddleCenter, true);
  auto& score = Ui::Rect("ScoreBoard", boardRt, {0.5f, 0.5f}, {0, -30}, {300, 260});
  gm.ScoreBoard = &score;
  // One row per seat, 64 apart from -32 down to -224; the last ends at -252, within the board's
  // 260. The rows start hidden.
  for (int seat = 0; seat < 4; ++seat) {
    auto& row = Ui::Rect("Row" + std::to_string(seat), score, {0.5f, 1}, {0, -32.0f - seat * 64}, {290, 56});
    auto& place = Ui::Label(Ui::Rect("Place", row, {0.5f, 0.5f}, {-110, 0}, {50, 50}), "1", 32, Palette::Text(),
                            engine::TextAnchor::MiddleCenter, true);
    Ui::Label(Ui::Rect("Kills", row, {0.5f, 0.5f}, {100, 0}, {70, 50}), "0", 32, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
    (void)place;
    Picture("Bead", row, {-40, 0}, {46, 50}, kBeadPictures[kDefaultColours[seat]]);
    Picture("Skull", row, {40, 0}, {40, 40}, "Ludo/Rush/burst.svg");
    row.gameObject().SetActive(false);
  }
  // Created after the ring, clock and score board, and also the parent of the markers and the
  // burst, so these share the beads' coordinates.
  auto& beads = Ui::Fill("Beads", boardRt);
  gm.beadLayer = &beads;
  // The template's argument is the seat, which chooses the default picture. A bead is handed over
  // inactive, so whoever makes it has to show it.
  gm.BeadPrefab = engine::Template<int>([](engine::Transform* parent, int seat) -> engine::GameObject& {
    auto& beadRt = Ui::Rect("Bead", *engine::AsRect(parent), {0.5f, 0.5f}, {0, 0}, {64, 70});
    auto& bead = beadRt.gameObject().AddComponent<RushLudoBead>();
    bead.cnavasBead = &Ui::Picture(Ui::Fill("Picture", beadRt), kBeadPictures[kDefaultColours[seat]], true);
    bead.InputButton = &beadRt.gameObject().AddComponent<engine::Button>();
    beadRt.gameObject().SetActive(false);
    return beadRt.gameObject();
  });
  std::vector<std::shared_ptr<Sprite>> dice = gm.DiceSpriteList;
  for (int seat = 0; seat < 4; ++seat) {
    auto& player = BuildSeat(play, seat, gm, dice);
    // Taken from the same data as the manager's ring, so the seat and the rules agree on where its
    // beads enter.
    player.startPoint = data.ring.startPoint[seat];
    player.gameObject().SetActive(false);
    gm.players.emplace_back(&player);
  }
  for (int i = 0; i < 4; ++i) {
    auto& marker = Picture("Marker" + std::to_string(i), beads, {0, 0}, {40, 40}, "Ludo/Rush/marker.svg");
    marker.gameObject().SetActive(false);
    gm.starWeel.emplace_back(&marker.gameObject());
  }
  auto& soul = Picture("SoulAnim", beads, {0, 0}, {110, 110}, "Ludo/Rush/burst.svg");
  soul.gameObject().SetActive(false);
  gm.SoulAnim = &soul.gameObject();
  // Centred on seat 0's dice: -200 - 75 = -275. At 140 wide it surrounds the 124-wide timer ring.
  auto& turn = Ui::Panel(Ui::Rect("TurnAnim", play, {0.5f, 0.5f}, kSeatPlaces[0] + Vector2{-75, 0}, {140, 140}), Palette::Accent());
  turn.SetSprite(Sprite::Ring(0.08f));
  turn.raycastTarget = false;
  // Endless yoyo loops make the ring swell to 1.12 and shrink back, half a second each way.
  engine::tween::Scale(turn.transform(), 1.12f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
  turn.gameObject().SetActive(false);
  gm.TurnAnim = &turn.gameObject();
  auto& botRt = Ui::Rect("BotActiveButton", play, {0.5f, 0.5f}, {0, -570}, {460, 84});
  botRt.gameObject().AddComponent<ButtonSound>();
  gm.BotActiveButton = &Ui::TextButton(botRt, "AUTO PLAY ON - TAP TO PLAY", Palette::Negative(), 28);
  botRt.gameObject().SetActive(false);

  auto& bar = Ui::Rect("TopBar", play, {0.5f, 1}, {0, -60}, {720, 100});
  engine::Ref<RushLudoGameManager> ref(&gm);
  auto& back = Ui::PictureButton(Ui::Rect("Back", bar, {0.5f, 0.5f}, {-300, 0}, {80, 80}), Ui::Icons::Back);
  back.onClick.AddListener([ref] {
    if (ref) ref->HomeButton();
  });
  Ui::Label(Ui::Rect("Title", bar, {0.5f, 0.5f}, {0, 0}, {400, 80}), "RUSH LUDO", 44, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  Ui::PictureButton(Ui::Rect("Settings", bar, {0.5f, 0.5f}, {300, 0}, {80, 80}), Ui::Icons::SettingsButton).onClick.AddListener([ref] {
    if (ref) ref->ShowSettingMenu();
  });
  BuildChat(play, gm);

  // Development aid: a number that replaces every roll.
  gm.customInput = Widgets::AddForcedRollField(play, {-60, 40});

  // Hidden until needed and placed at the board's own centre, so the notice lies across the middle
  // of the board.
  auto& waiting = Ui::Rect("WaitingMenu", play, {0.5f, 0.5f}, {0, -10}, {520, 150});
  Ui::Panel(waiting, Color(0.04f, 0.09f, 0.2f, 0.92f), 30);
  Ui::Label(Ui::Fill("Text", waiting), "Waiting for players...", 38, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
  waiting.gameObject().SetActive(false);
  gm.WaitingMenu = &waiting.gameObject();

  // These three go on the screen after the play area, with the picker last because it has to cover
  // the menu.
  BuildGameOver(screen, gm);
  BuildMenu(screen, gm);
  BuildColourPicker(screen, gm, art.transform(), startTints);
}

}  // namespace Ludo
