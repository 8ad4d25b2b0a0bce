/*
 * Builds the game's scene in code: it creates the manager components, lays out the canvas and
 * stores pointers to the finished widgets in the managers' fields. Parts needed once are built on
 * the spot, while parts made repeatedly, such as places, pawns, coins and hotels, are stored as
 * templates whose lambdas build a fresh object under a given parent. BuildPropertyTradingScene
 * runs the steps in a fixed order, because later ones read what earlier ones stored: the seats
 * need the board's rectangle, and the board needs the player controller registered in GameData.
 * Siblings created later draw over earlier ones, so creation order is also drawing order. Click
 * handlers hold checked references or look up the controller when clicked, so they do nothing once
 * their target is gone.
 */
#include "SubGames/property_trading/property_scene.h"

#include <string>

#include "SubGames/property_trading/action_script.h"
#include "SubGames/property_trading/animation_manager.h"
#include "SubGames/property_trading/board_manager.h"
#include "SubGames/property_trading/data_manager.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_analytics.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/highlight_manager.h"
#include "SubGames/property_trading/local_player.h"
#include "SubGames/property_trading/lobby_manager.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/player.h"
#include "SubGames/property_trading/player_controller.h"
#include "SubGames/property_trading/property_layout.h"
#include "SubGames/property_trading/property_widgets.h"
#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/notice.h"
#include "hub/matchmaking/ui_particles.h"
#include "ui_kit/board_game/board_game_prefabs.h"
#include "ui_kit/widgets/ui_builder.h"

namespace PropertyTrading {

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::TextAnchor;
using engine::Vector2;
using Ui::Palette;
using namespace Widgets;

// A place's mark and level panel, the action panel and the highlight layer; the game's lobby.
void BuildPlaceActionParts(RectTransform& rt, Place& place);
void BuildActionPanel(RectTransform& localPanel, ActionScript& actions, PlayerController& players);
void BuildLobby(RectTransform& screen, LobbyManager& lobby);

namespace {

// A place's card is drawn inset in its rectangle; its lines keep clear of the card's edge.
constexpr float kCardBorder = 8;
// The seats' colours to choose from.
const std::vector<Color> kSeatColours = {Color::Hex("#E53935"), Color::Hex("#1E88E5"), Color::Hex("#43A047"),
                                         Color::Hex("#FB8C00"), Color::Hex("#8E24AA")};

// The pitch slides from `from` to `to` over the clip. The envelope's second value grows with the
// length, so a 0.5 s tone gets 0.3 and a 0.06 s step gets 0.036.
std::shared_ptr<const engine::AudioClip> Tone(float from, float to, float seconds, engine::AudioClip::Wave wave, float volume,
                                              const char* name) {
  engine::AudioClip::Tone t;
  t.wave = wave;
  t.frequency = from;
  t.endFrequency = to;
  t.seconds = seconds;
  t.volume = volume;
  t.envelope = {0.005f, seconds * 0.6f};
  return engine::AudioClip::Synthesize(t, name);
}

// ---- Templates of the board

engine::Template<> StarTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Star", *parent, {0.5f, 0.5f}, {0, 0}, {22, 22});
    Ui::Picture(rt, Art("star"));
    return rt.gameObject();
  });
}

// The level is captured by value, because the template is kept and run long after the loop that
// passes the level has ended.
engine::Template<> HotelTemplate(int level) {
  return engine::Template<>([level](engine::Transform* parent) -> GameObject& {
    // A level other than 1 or 2 gets the last size, but the picture names below use the number
    // itself, so a new level also needs its own two pictures.
    const Vector2 size = level == 1 ? Vector2{40, 42} : level == 2 ? Vector2{74, 42} : Vector2{46, 58};
    auto& rt = Ui::Rect("Hotel" + std::to_string(level), *parent, {0.5f, 0.5f}, {0, 0}, size);
    auto& body = Ui::Picture(Ui::Fill("Body", rt), Art("hotel_" + std::to_string(level)));
    // Body and roof both stretch over the same rectangle. If either kept its own proportions, the
    // roof would no longer line up with the walls.
    body.preserveAspect = false;
    auto& roof = Ui::Picture(Ui::Fill("Roof", rt), Art("hotel_" + std::to_string(level) + "_roof"));
    roof.preserveAspect = false;
    auto& hotel = rt.gameObject().AddComponent<Hotel>();
    // Only the roof is handed over; the body stays out of the Hotel's reach.
    hotel.m_HotelRoofs = {&roof};
    return rt.gameObject();
  });
}

// A line of a place's card: as wide as the card less its border, whatever size the board gives it.
engine::Text& CardLine(const std::string& name, RectTransform& parent, float y, float height, int fontSize,
                       engine::Color colour, int minSize) {
  // Words is given a width of 0 because the real width comes from the anchors set below.
  auto& text = Words(name, parent, {0, y}, {0, height}, "", fontSize, colour, true, minSize);
  auto& rect = static_cast<RectTransform&>(text.transform());
  rect.SetAnchors({0, 0.5f}, {1, 0.5f});
  // With anchors at the parent's left and right edges, this width is added to the parent's: a card
  // 125 wide gives a line of 125 - 16 = 109, and a resized card changes the line with it.
  rect.SetSizeDelta({-2 * kCardBorder, height});
  rect.SetAnchoredPosition({0, y});
  return text;
}

engine::Template<> PlaceTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    // This is only the starting size. Parts made with Fill and CardLine follow a later resize,
    // while those with fixed sizes, such as the 119 wide band, keep theirs.
    auto& rt = Ui::Rect("Place", *parent, {0.5f, 0.5f}, {0, 0}, {125, 111});
    auto& place = rt.gameObject().AddComponent<Place>();
    place.m_RectTransform = &rt;
    auto& card = Ui::Picture(Ui::Fill("Card", rt), Art("place_card"), true);
    card.preserveAspect = false;
    place.m_BackgroundImage = &card;
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    // The button sits on the root but tints the card, which is a child.
    button.targetGraphic = &card;
    // The handler keeps a checked reference rather than a plain pointer, so a click that arrives
    // after the place is destroyed does nothing.
    engine::Ref<Place> self(&place);
    button.onClick.AddListener([self] {
      if (self) self->OnClick();
    });

    // City, Tax, Service and Corner are four faces stacked in the same rectangle. Each card gets
    // all of them and the template hides none, so the code that fills a place has to switch off
    // those it does not use through the stored objects.
    auto& city = Ui::Fill("City", rt);
    place.m_CityObj = &city.gameObject();
    place.m_CityImage = &Drawn("Band", city, {0, 39}, {119, 28}, "place_band");
    // One line that shrinks for a long name, never a word broken in two.
    place.m_CityTitle = &CardLine("Title", city, 4, 44, 19, kInk, 12);
    place.m_CityTitle->wrap = false;
    place.m_CityPrice = &CardLine("Price", city, -34, 30, 20, Color::Hex("#2E3B5E"), 12);

    auto& tax = Ui::Fill("Tax", rt);
    place.m_TaxObj = &tax.gameObject();
    place.m_TaxImage = &Drawn("Icon", tax, {0, 20}, {50, 50}, "icon_tax");
    place.m_TaxTitle = &CardLine("Title", tax, -13, 24, 16, kInk, 10);
    place.m_TaxAmount = &CardLine("Amount", tax, -37, 26, 19, kInk, 12);

    auto& service = Ui::Fill("Service", rt);
    place.m_ServiceObj = &service.gameObject();
    // The disc is 64 wide and the icon over it 58, which leaves a rim of 3 around the icon.
    auto& disc = Ui::Panel(Ui::Rect("IconBack", service, {0.5f, 0.5f}, {0, 18}, {64, 64}), Color::white());
    disc.SetSprite(engine::Sprite::Circle());
    disc.raycastTarget = false;
    place.m_ServiceImageBackground = &disc;
    auto& icon = Ui::Picture(Ui::Rect("Icon", service, {0.5f, 0.5f}, {0, 18}, {58, 58}), Art("icon_airways"));
    place.m_ServiceImage = &icon;
    place.m_ServiceTitle = &CardLine("Title", service, -30, 26, 15, kInk, 9);

    auto& corner = Ui::Fill("Corner", rt);
    place.m_CornerObj = &corner.gameObject();
    auto& back = Ui::Picture(Ui::Fill("Back", corner), Art("corner_bottom"));
    back.preserveAspect = false;
    place.m_CornerImageBackground = &back;
    place.m_CornerImage = &Ui::Picture(Ui::Rect("Icon", corner, {0.5f, 0.5f}, {0, 0}, {72, 72}), Art("icon_start"));

    // Centred 61.5 to the right on a card 125 wide, the bar lies across the right edge, about half
    // on the card and half outside it.
    auto& bar = Drawn("StarBar", rt, {61.5f, 0}, {90, 24}, "star_bar");
    place.m_StarBarImage = &bar;
    place.m_StarPrefab = StarTemplate();

    // The holder has no size, so it acts as a single point on which a centred hotel is placed.
    auto& hotelHolder = Ui::Rect("HotelHolder", rt, {0.5f, 0.5f}, {0, 0}, {0, 0});
    place.m_HotelParent = &hotelHolder;
    // Levels count from 1 and the array from 0: level 1 is at index 0 and level 3 at index 2.
    for (int level = 1; level <= 3; ++level) place.m_HotelPrefabs[level - 1] = HotelTemplate(level);

    auto& tag = Ui::Rect("RentTag", rt, {0.5f, 0.5f}, {0, -34}, {86, 30});
    place.m_RentTagObj = &tag.gameObject();
    place.m_RentTagImage = &Drawn("Tag", tag, {0, 0}, {86, 30}, "rent_tag");
    // The amount is moved 5 to the right of the tag's centre. The floating rent tag uses the same
    // sizes and offset, so change both together.
    place.m_RentAmountText = &Words("Amount", tag, {5, 0}, {70, 28}, "", 19, kInk, true, 10);

    // The chain and lock are made after the faces, star bar, hotels and rent tag, so they cover
    // all of these when shown.
    auto& chain = Ui::Picture(Ui::Fill("Chain", rt), Art("chain"));
    chain.preserveAspect = false;
    place.m_ChainObj = &chain.gameObject();
    place.m_LockerObj = &Ui::Picture(Ui::Rect("Lock", rt, {0.5f, 0.5f}, {0, -20}, {40, 46}), Art("lock")).gameObject();

    // With no gravity the sprites fly outwards without falling. The fastest and longest lived
    // travels about 160 * 0.8 = 128, roughly one card's width.
    auto& dust = Ui::Rect("Dust", rt, {0.5f, 0.5f}, {0, 0}, {0, 0}).gameObject().AddComponent<QuorKit::UI::UiParticles>();
    dust.look = QuorKit::UI::UiParticles::Look::Sprite;
    dust.sprite = Pic("dust");
    dust.burstCount = 12;
    dust.lifetime = {0.4f, 0.8f};
    dust.speed = {60, 160};
    dust.size = {16, 30};
    dust.spread = 180;
    dust.gravity = {0, 0};
    // The dust lies over the card, so it must let clicks through to the place's button.
    dust.raycastTarget = false;
    place.m_DustParticle = &dust;
    // Called last, so that its parts lie over everything above and it receives a Place whose other
    // widgets are already set.
    BuildPlaceActionParts(rt, place);
    return rt.gameObject();
  });
}

engine::Template<> LockUpTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("LockUp", *parent, {0.5f, 0.5f}, {0, 0}, {125, 111});
    auto& bars = Ui::Picture(Ui::Fill("Bars", rt), Art("lock_up"));
    bars.preserveAspect = false;
    auto& group = rt.gameObject().AddComponent<engine::CanvasGroup>();
    // The bars cover a place, and without this they would take the clicks meant for what lies
    // under them.
    group.blocksRaycasts = false;
    auto& animator = rt.gameObject().AddComponent<engine::Animator>();
    engine::Ref<engine::CanvasGroup> g(&group);
    engine::Ref<RectTransform> t(&rt);
    engine::Ref<engine::Animator> self(&animator);
    // Each state rests once played through, so a locked or freed jail draws nothing new.
    auto rest = [self] {
      // The animator is switched off rather than removed, so it has to be enabled again before
      // another state can run.
      if (self) self->SetEnabled(false);
    };
    // Time runs from 0 to 1 over the state's half second. The bars fade out while growing to 1.2
    // times their size, and stay invisible at that size afterwards.
    animator.AddState("MakeFree", 0.5f, [g, t](float time) {
      if (g) g->SetAlpha(1 - time);
      if (t) t->SetLocalScale(engine::Vector3::one() * (1 + 0.2f * time));
    }).onComplete = rest;
    // The reverse effect: the bars fade in while shrinking from 1.3 to 1, as if closing on the
    // place. It starts at alpha 0, so the jump from the 1.2 left by MakeFree is not seen.
    animator.AddState("LockUp", 0.5f, [g, t](float time) {
      if (g) g->SetAlpha(time);
      if (t) t->SetLocalScale(engine::Vector3::one() * (1.3f - 0.3f * time));
    }).onComplete = rest;
    return rt.gameObject();
  });
}

// ---- Seats

engine::Template<> PawnTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Pawn", *parent, {0.5f, 0.5f}, {0, 0}, {48, 58});
    // The body is raised by 10, so its foot is 19 below the pawn's own position (10 - 58 / 2) and
    // the figure rises mostly above that point.
    auto& body = Ui::Picture(Ui::Rect("Body", rt, {0.5f, 0.5f}, {0, 10}, {48, 58}), Art("pawn"));
    auto& pawn = rt.gameObject().AddComponent<Pawn>();
    pawn.m_BackgroundImage = &body;
    return rt.gameObject();
  });
}

engine::Template<> ProfileTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> GameObject& {
    using namespace ScreenLayout;
    // The profile fills whatever slot it is created in, and its parts are placed by the layout
    // constants. Those constants must therefore match a slot of kSlotSize.
    auto& rt = Ui::Fill("Profile", *parent);
    auto& player = rt.gameObject().AddComponent<Player>();
    player.PawnPrefab = PawnTemplate();
    // From back to front the rings are the glow at 200, the frame at 128 and the picture at 116,
    // which leaves a border of 6. The timer ring at 150 comes last.
    auto& glow = Drawn("Glow", rt, kPicture, {200, 200}, "seat_glow");
    player.GlowObj = &glow.gameObject();
    auto& frame = Ui::Panel(Ui::Rect("Frame", rt, {0.5f, 0.5f}, kPicture, {128, 128}), Palette::WindowEdge());
    frame.SetSprite(engine::Sprite::Circle());
    frame.raycastTarget = false;
    auto& picture = Ui::Picture(Ui::Rect("Picture", rt, {0.5f, 0.5f}, kPicture, {116, 116}), "avatars/1.svg");
    player.DisplayPicture = &picture;
    auto& timer = Drawn("Timer", rt, kPicture, {150, 150}, "timer_ring");
    timer.SetColor(Palette::Accent());
    // The ring fills clockwise or back from the top according to its fill amount, and starts at 0,
    // so a new seat shows no running timer.
    timer.SetFilled(engine::UIImage::FillMethod::Radial360, engine::UIImage::RadialTop);
    timer.SetFillAmount(0);
    player.TimerImage = &timer;
    auto& money = Ui::Rect("Money", rt, {0.5f, 0.5f}, kMoneyBadge, {156, 52});
    player.m_MoneyBackgroundImage = &Ui::Panel(money, Color::white(), 24);
    player.m_MoneyBackgroundImage->raycastTarget = false;
    auto& moneyText = Words("Amount", money, {0, 0}, {146, 48}, "$ 750", 30, Color::white(), true, 16);
    auto& shadow = moneyText.gameObject().AddComponent<engine::Shadow>();
    shadow.effectColor = Color(0, 0, 0, 0.55f);
    shadow.distance = {0, -2};
    player.MoneyText = &moneyText;
    // An offset of 46 both ways is about 65 from the picture's centre, close to the frame's radius
    // of 64, so the badge sits on the frame's lower right rim.
    auto& jail = Drawn("JailBadge", rt, kPicture + Vector2{46, -46}, {56, 56}, "jail_badge");
    player.SkippingTurnIndicatorObj = &jail.gameObject();
    auto& turns = Words("Turns", static_cast<RectTransform&>(jail.transform()), {0, 0}, {50, 50}, "2", 32, Color::white());
    turns.gameObject().AddComponent<engine::Outline>().effectColor = kInk;
    player.SkippingTurnIndicatorText = &turns;
    return rt.gameObject();
  });
}

// The animator goes on the dice's own object. Its state reads the faces from the board as it
// plays, so the board's dice pictures must be loaded before the first roll.
engine::Animator& DiceAnimator(engine::UIImage& dice, BoardManager& board) {
  auto& animator = dice.gameObject().AddComponent<engine::Animator>();
  engine::Ref<engine::UIImage> image(&dice);
  engine::Ref<BoardManager> faces(&board);
  animator.AddState(
      "Roll", 0.36f,
      [image, faces](float t) {
        if (!image || !faces) return;
        // Each face gets a sixth of the state, or 0.06 s. At t = 0.5 this gives 1 + 3 = 4, and at
        // t = 1 the remainder brings 6 back to 0, so the face is 1 and not an index of 7. Picture
        // 0 is not part of the roll.
        const int face = 1 + static_cast<int>(t * 6) % 6;
        image->SetSprite(faces->Dices[face]);
        // The dice rocks from -20 to 20 degrees around its upright position.
        image->transform().SetLocalEulerAngles({0, 0, (t - 0.5f) * 40});
      },
      true);
  return animator;
}

// A seat's widgets: its name in its slot, and its dice badge and dice at `dice` in `diceParent`.
PlayerProperties BuildSeatWidgets(RectTransform& panel, Vector2 slot, RectTransform& diceParent, Vector2 dice, float diceSize,
                                  BoardManager& board, const std::string& name) {
  using namespace ScreenLayout;
  PlayerProperties props;
  auto& holder = Ui::Rect(name, panel, {0.5f, 0.5f}, slot, kSlotSize);
  // The name must stay a direct child of the holder, because BuildSeats finds the slot by taking
  // the name's parent.
  props.PlayerName = &Words("Name", holder, kName, kNameSize, "", 28, Palette::Text(), true, 14);
  // The badge is 16 larger than the dice, a border of 8, and is made first so it lies behind. The
  // two are siblings, so moving or hiding one does not affect the other.
  auto& badge = Ui::Rect("DiceBadge", diceParent, {0.5f, 0.5f}, dice, {diceSize + 16, diceSize + 16});
  Ui::Panel(badge, Palette::Window(), 22).raycastTarget = false;
  props.DiceBackgroundTransform = &badge;
  auto& image = Ui::Picture(Ui::Rect("Dice", diceParent, {0.5f, 0.5f}, dice, {diceSize, diceSize}), Art("dice_0"));
  props.DiceImage = &image;
  DiceAnimator(image, board);
  // The dice carries its own sound source, so each seat's roll plays by itself.
  auto& sound = image.gameObject().AddComponent<engine::AudioSource>();
  GameController::InitializeMusic(sound, engine::AudioClip::NoiseBurst(0.3f, 0.4f, {0.002f, 0.25f}));
  return props;
}

// The local player's controls in the middle of the board, under its top row: the dice (the dice
// button) with its arrow, the re-roll button and the turn-completion button.
void BuildLocalControls(RectTransform& controls, PlayerController& players, LocalPlayer& local) {
  // Slot 0 is the local player's seat, and BuildSeats must have filled its properties before this
  // runs.
  auto& dice = *players.PlayerPropertiesCollection[0].DiceImage;
  // The button has no graphic of its own here, so the dice picture has to accept the clicks.
  dice.raycastTarget = true;
  auto& diceButton = dice.gameObject().AddComponent<engine::Button>();
  // The dice cannot be pressed until other code makes it interactable.
  diceButton.SetInteractable(false);
  local.m_DiceButton = &diceButton;
  engine::Ref<LocalPlayer> me(&local);
  diceButton.onClick.AddListener([me] {
    if (me) me->LocalPlayerDice();
  });
  auto& arrowHolder = Ui::Rect("DiceArrowHolder", controls, {0.5f, 0.5f}, {-130, -62}, {0, 0});
  // The holder is 62 below the dice's centre and the arrow 140 above the holder, so the arrow's
  // centre is 78 above the dice and its lower end about meets the dice's top edge at 52.
  auto& arrow = Drawn("DiceArrow", arrowHolder, {0, 140}, {46, 54}, "arrow");
  players.m_ArrowTransforms[0] = &static_cast<RectTransform&>(arrow.transform());

  // On the dice's badge, so it shows with the local player's dice only.
  auto& badge = *players.PlayerPropertiesCollection[0].DiceBackgroundTransform;
  // The badge's centre is at -130 in the controls, so an offset of 130 puts this button at their
  // middle. It spans -48 to 48, between the badge, which ends at -70, and the end turn button,
  // which starts at 68.
  auto& reroll = Ui::Rect("ReRoll", badge, {0.5f, 0.5f}, {130, 0}, {96, 96});
  auto& disc = Ui::Panel(reroll, Palette::Neutral());
  disc.SetSprite(engine::Sprite::Circle());
  Ui::Picture(Ui::Fill("Icon", reroll, 14), Art("reroll"));
  // The mask lies over the icon as a radial fill for LocalPlayer to drive. It ignores clicks, so
  // they still reach the button below.
  auto& mask = Ui::Panel(Ui::Fill("Mask", reroll), Color::Hex("#F5B82E").WithAlpha(0.55f));
  mask.SetSprite(engine::Sprite::Circle());
  mask.SetFilled(engine::UIImage::FillMethod::Radial360, engine::UIImage::RadialTop);
  mask.raycastTarget = false;
  local.UndoMaskImage = &mask;
  auto& rerollButton = reroll.gameObject().AddComponent<engine::Button>();
  rerollButton.targetGraphic = &disc;
  rerollButton.onClick.AddListener([me] {
    if (me) me->ReRoll();
  });
  local.m_ReRollButton = &rerollButton;

  auto& done = Ui::SoundTextButton(controls, "EndTurnButton", "END TURN", {146, 0}, {156, 84}, Palette::Positive(), 26);
  // The shine is 220 wide on a button of 156 and starts near its upper edge, so without the mask
  // it would show outside the button.
  done.gameObject().AddComponent<engine::RectMask>();
  local.LocalPlayerTurnCompletionButtonObj = &done.gameObject();
  auto& shine = Drawn("Shine", static_cast<RectTransform&>(done.transform()), {0, 60}, {220, 40}, "shine");
  shine.transform().SetLocalEulerAngles({0, 0, -12});
  local.CompletionButtonShinningEffecTransform = &static_cast<RectTransform&>(shine.transform());
  // The controller is looked up at the moment of the click, and with no controller the click is
  // ignored.
  done.onClick.AddListener([] {
    if (auto* gc = GameController::Instance) gc->FinishPlayerTurn();
  });
  // The button starts hidden; a turn has to reach its end before it is of use.
  done.gameObject().SetActive(false);
}

void BuildSeats(RectTransform& gamePanel, PlayerController& players, BoardManager& board, LocalPlayer& local,
                ActionScript& actions) {
  using namespace ScreenLayout;
  // Both panels and the board are anchored to the game panel's bottom centre, so their heights of
  // 100, 650 and 1240 are measured from the same line and can be compared directly.
  auto& localPanel = Ui::Rect("LocalPlayerPanel", gamePanel, {0.5f, 0}, {0, 100}, {800, BoardManager::PROFILE_HEIGHT});
  auto& otherPanel = Ui::Rect("OtherPlayerPanel", gamePanel, {0.5f, 0}, {0, 1240}, {800, BoardManager::PROFILE_HEIGHT});
  board.m_LocalPlayerPanelRT = &localPanel;
  board.m_OtherPlayerPanelRT = &otherPanel;
  Ui::Panel(Ui::Fill("Back", localPanel, 6), Palette::Window().WithAlpha(0.85f), 26).raycastTarget = false;
  Ui::Panel(Ui::Fill("Back", otherPanel, 6), Palette::Window().WithAlpha(0.85f), 26).raycastTarget = false;
  // The felt inside the ring starts as far below the board's top on both boards.
  auto& controls = Ui::Rect("Controls", *board.m_BoardRT, {0.5f, 1}, {0, -252}, {460, 140});

  // The local dice is larger and goes on the board, while the other two seats keep theirs in their
  // own panel, 380 apart.
  players.PlayerPropertiesCollection[0] = BuildSeatWidgets(localPanel, kLocalSlot, controls, {-130, 0}, 104, board, "Slot0");
  players.PlayerPropertiesCollection[1] = BuildSeatWidgets(otherPanel, kOtherSlots[0], otherPanel, {-30, 0}, 84, board, "Slot1");
  players.PlayerPropertiesCollection[2] = BuildSeatWidgets(otherPanel, kOtherSlots[1], otherPanel, {350, 0}, 84, board, "Slot2");
  for (int s = 0; s < 3; ++s) {
    // The holder made in BuildSeatWidgets is not returned, so it is reached through the name
    // inside it.
    auto* holder = players.PlayerPropertiesCollection[s].PlayerName->transform().parent();
    players.PlayerProfilePlaceholders[s] = static_cast<RectTransform*>(holder);
  }
  // The two-seat match hides slot 2 with its dice.
  auto& slot2 = *players.PlayerProfilePlaceholders[2];
  // The dice were placed in the panel's coordinates, and passing true keeps them where they are on
  // screen under the new parent. The badge moves first so that the dice still draws over it.
  players.PlayerPropertiesCollection[2].DiceBackgroundTransform->SetParent(&slot2, true);
  players.PlayerPropertiesCollection[2].DiceImage->transform().SetParent(&slot2, true);
  players.m_PlayerProfilePrefab = ProfileTemplate();
  players.m_Colors = kSeatColours;
  // This changes slot 0's dice and badge, so it must come after the seats are built.
  BuildLocalControls(controls, players, local);
  BuildActionPanel(localPanel, actions, players);
}

AnimationManager& BuildBoard(RectTransform& gamePanel, BoardManager& board, GameController& gc) {
  auto& boardRt = Ui::Rect("Board", gamePanel, {0.5f, 0}, {0, 650}, {800, BoardManager::BIGBOARD_HEIGHT});
  auto& picture = Ui::Picture(boardRt, Art("board_big"));
  picture.preserveAspect = false;
  board.m_BoardRT = &boardRt;
  board.m_BoardImage = &picture;
  board.m_BigBoardPicture = Pic("board_big");
  board.m_MiniBoardPicture = Pic("board_mini");
  // The layers for places, pawns, coins and labels all have their origin 50 below the centre of a
  // rectangle of the board's size. A position in one is therefore the same point in the others,
  // and the offsets must change together.
  board.m_PlaceParentTransform = &Ui::Rect("Places", boardRt, {0.5f, 0.5f}, {0, -50}, {0, 0});
  board.PlacePrefab = PlaceTemplate();
  board.m_LockUpAnimationPrefab = LockUpTemplate();
  // Seven pictures: index 0 is the one a dice shows before a roll, and 1 to 6 are the faces, so a
  // rolled number is its own index.
  for (int n = 0; n <= 6; ++n) board.Dices[n] = Pic("dice_" + std::to_string(n));
  board.m_CornerSprites = {Pic("corner_bottom"), Pic("corner_top")};
  board.m_IconStart = Pic("icon_start");
  board.m_IconLuckCard = Pic("icon_luck_card");
  board.m_IconJail = Pic("icon_jail");
  board.m_IconAirway = Pic("icon_airways");
  board.m_IconElectricity = Pic("icon_electricity");
  board.m_IconWaterWork = Pic("icon_water_works");
  board.m_IconRailway = Pic("icon_railways");
  // The pawns stand over the places, in the same coordinates.
  auto& pawns = Ui::Rect("Pawns", boardRt, {0.5f, 0.5f}, {0, -50}, {0, 0});
  // The controller is found through GameData, which must already hold it. If it does not, this is
  // skipped silently and the pawns have no layer.
  if (auto* players = GameData::GetInstance().playerController.get()) players->m_PawnParentRT = &pawns;

  // The money layer lies over the board; its origin is the place layer's. The animation manager
  // is on it, and its coins are its children; the amount labels fly above them.
  auto& money = Ui::Rect("MoneyPanel", gamePanel, {0.5f, 0}, {0, 650}, {800, BoardManager::BIGBOARD_HEIGHT});
  board.m_OtherPanelRT = &money;
  auto& layer = Ui::Rect("MoneyLayer", money, {0.5f, 0.5f}, {0, -50}, {0, 0});
  auto& animations = layer.gameObject().AddComponent<AnimationManager>();
  // The bank is drawn at the controller's own animation position, so coins sent to that position
  // arrive at the picture.
  const Vector2 bankAt = {gc.BankPositionForAnimation.x, gc.BankPositionForAnimation.y};
  auto& bank = Ui::Picture(Ui::Rect("Bank", layer, {0.5f, 0.5f}, bankAt, {120, 110}), Art("bank"));
  animations.m_BankTransform = &static_cast<RectTransform&>(bank.transform());
  animations.m_MoneyTransactionPanelTransform = &Ui::Rect("Labels", money, {0.5f, 0.5f}, {0, -50}, {0, 0});
  return animations;
}

void BuildMoneyTemplates(AnimationManager& animations) {
  animations.m_CoinPrefab = engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Coin", *parent, {0.5f, 0.5f}, {0, 0}, {38, 38});
    Ui::Picture(rt, Ui::Icons::Coin);
    auto& group = rt.gameObject().AddComponent<engine::CanvasGroup>();
    // Coins fly over the board and the seats' panels, and must not catch clicks on the way.
    group.blocksRaycasts = false;
    return rt.gameObject();
  });
  animations.m_AmountLabelPrefab = engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("Amount", *parent, {0.5f, 0.5f}, {0, 0}, {180, 44});
    // The text is on the template's root object, so the outline added to the same object applies
    // to it. White with a dark edge stays readable over any place's colour.
    Ui::Label(rt, "", 30, Color::white(), TextAnchor::MiddleCenter, true);
    auto& outline = rt.gameObject().AddComponent<engine::Outline>();
    outline.effectColor = kInk;
    outline.distance = {2, -2};
    return rt.gameObject();
  });
  animations.m_RentTagPrefab = engine::Template<>([](engine::Transform* parent) -> GameObject& {
    auto& rt = Ui::Rect("FloatingRentTag", *parent, {0.5f, 0.5f}, {0, 0}, {86, 30});
    auto& tag = rt.gameObject().AddComponent<RentTag>();
    tag.m_ForegoundImage = &Drawn("Tag", rt, {0, 0}, {86, 30}, "rent_tag");
    tag.m_Text = &Words("Amount", rt, {5, 0}, {70, 28}, "", 19, kInk, true, 10);
    return rt.gameObject();
  });
  animations.m_MusicClip_MoneyTransaction = Tone(1800, 2400, 0.12f, engine::AudioClip::Wave::Triangle, 0.35f, "coin");
  animations.m_MusicClip_Win = Tone(520, 1040, 0.5f, engine::AudioClip::Wave::Triangle, 0.5f, "purchase");
  animations.m_MusicClip_Go = Tone(300, 900, 0.45f, engine::AudioClip::Wave::Saw, 0.3f, "go");
}

}  // namespace

// The decision panels, the luck card and the notices; the menu with exit and settings.
void BuildPanels(RectTransform& screen, AnimationManager& animations, HighlightManager& highlight);
void BuildMenu(RectTransform& screen, GameController& gc, BoardManager& board);

// The managers are created before any widget, because the builders write into their fields. They
// live under one root, apart from the canvas, and the local references stay valid because the
// objects own the components.
void BuildPropertyTradingScene(engine::Scene&) {
  auto& root = GameObject::Create("PropertyTrading");
  auto& data = GameObject::Create("DataManager", &root.transform()).AddComponent<DataManager>();
  auto& players = GameObject::Create("PlayerController", &root.transform()).AddComponent<PlayerController>();
  auto& board = GameObject::Create("BoardManager", &root.transform()).AddComponent<BoardManager>();
  auto& local = GameObject::Create("LocalPlayer", &root.transform()).AddComponent<LocalPlayer>();
  auto& actions = GameObject::Create("ActionScript", &root.transform()).AddComponent<ActionScript>();
  auto& highlight = GameObject::Create("HighlightManager", &root.transform()).AddComponent<HighlightManager>();
  GameObject::Create("GameAnalytics", &root.transform()).AddComponent<GameAnalytics>();
  // Must come before BuildBoard, which takes the controller from here to give it the pawns' layer.
  GameData::GetInstance().playerController = &players;

  auto& canvas = Ui::RootCanvas("PropertyCanvas", 20);
  canvas.referenceResolution = {BoardManager::REF_WIDTH, 1576};
  board.m_BoardCanvasScaler = &canvas;
  auto& screen = Ui::Fill("Screen", canvas.transform());
  QuorUI::BuildDeepBlueBoardGameBackground(screen);
  auto& boardCanvas = Ui::Fill("BoardCanvas", screen);
  board.m_BoardCanvasRT = &boardCanvas;
  // A group on the board's canvas lets the controller fade or block the whole board at once,
  // without touching the menu, panels or lobby, which are its siblings.
  auto& boardGroup = boardCanvas.gameObject().AddComponent<engine::CanvasGroup>();
  auto& gamePanel = Ui::AsRect(GameObject::Create<RectTransform>("GamePanel", &boardCanvas));
  // The panel spans 9% to 95% of the screen's height, and the height of 0 below adds nothing to
  // that: a screen 1576 high gives about 1355. The width is fixed, since both anchors are at the
  // centre.
  gamePanel.SetAnchors({0.5f, 0.09f}, {0.5f, 0.95f});
  // With the pivot at the bottom, a taller screen adds its extra room at the top and the board and
  // seats keep their distance from the lower edge.
  gamePanel.SetPivot({0.5f, 0});
  gamePanel.SetSizeDelta({BoardManager::REF_WIDTH, 0});
  gamePanel.SetAnchoredPosition({0, 0});
  board.m_GamePanelRT = &gamePanel;

  // The controller has to exist before BuildBoard, which reads the bank's position from it.
  auto& gc = root.AddComponent<GameController>();
  gc.m_DataManager = &data;
  gc.m_PlayerController = &players;
  gc.m_BoardManager = &board;
  gc.m_LocalPlayerScript = &local;
  gc.m_ActionScript = &actions;
  gc.m_HighlightManager = &highlight;
  gc.m_BoardCanvas = &boardCanvas.gameObject();
  gc.m_BoardCanvasGroup = &boardGroup;
  gc.m_GamePanelObj = &gamePanel.gameObject();
  // This object is outside the canvas, so widgets moved under it are not drawn.
  gc.DisabledObjectTransform = &GameObject::Create("Parked", &root.transform()).transform();
  gc.m_MusicClip_Jail = Tone(220, 110, 0.5f, engine::AudioClip::Wave::Square, 0.3f, "jail");
  gc.m_MusicClip_TurnBack = Tone(660, 880, 0.25f, engine::AudioClip::Wave::Sine, 0.4f, "turn");
  players.m_MusicClip_PawnMove = Tone(900, 700, 0.06f, engine::AudioClip::Wave::Triangle, 0.3f, "step");

  // In drawing order: the board, the seats' panels over its margin, the coins over both.
  auto& animations = BuildBoard(gamePanel, board, gc);
  BuildSeats(gamePanel, players, board, local, actions);
  // Despite its name this is the coins' layer, not the other players' panel. BuildBoard made it
  // before the seats' panels, so it has to be moved to the end to draw over them.
  board.m_OtherPanelRT->SetAsLastSibling();
  BuildMoneyTemplates(animations);
  gc.m_AnimationManager = &animations;
  // The menu first, so the panels' shades lie over it; the game's lobby over everything.
  BuildMenu(screen, gc, board);
  BuildPanels(screen, animations, highlight);
  // Created after the menu and panels, and filling the screen, the lobby covers them all while it
  // is shown.
  auto& lobby = Ui::Fill("Lobby", screen).gameObject().AddComponent<LobbyManager>();
  BuildLobby(static_cast<RectTransform&>(lobby.transform()), lobby);
  gc.m_LobbyManager = &lobby;
}

}  // namespace PropertyTrading
