/*
 * Builds the domino screen in code and fills in the references its components work with.
 * BuildDominoScene lays down the aquarium, managers, table, hands, bars, boneyard and round-end
 * window in turn, and later siblings draw over earlier ones, so the order of the calls is also the
 * stacking order. The managers come early because the later steps write into their fields. The
 * tile and score row templates are recipes, run when something instantiates them. Button handlers
 * hold a Ref and test it before calling a manager.
 */
#include "SubGames/domino/domino_scene.h"

#include "SubGames/domino/domino_aquarium.h"
#include "SubGames/domino/domino_board_manager.h"
#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "SubGames/domino/domino_game_manager.h"
#include "SubGames/domino/domino_hub.h"
#include "SubGames/domino/domino_player.h"
#include "engine/ui/notice.h"
#include "engine/core/engine.h"
#include "engine/render/picture.h"
#include "engine/ui/layout.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace Domino {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;
using engine::Vector3;
using Ui::Palette;

namespace {

// Tiles are 56 x 112 canvas units upright: u = 28.
constexpr Vector2 kTileSize = {56, 112};
constexpr Vector2 kTableSize = {680, 640};
// With the height of 640 the table spans y = 340 down to -300; the turn pill's gap is measured
// from that lower edge.
constexpr float kTableY = 20;
// The band of water between the table and the player's hand, where the fish swims.
constexpr float kFishBandY = -362;
// Puts the strip's top edge at -478 - 8 + 66 = -420, which leaves 120 units of water under the
// table.
constexpr float kHandY = -478;
constexpr float kBotHandY = 404;
constexpr float kScoreY = 492;
// The top edge of the player's hand strip (its deck line), which the turn pill rises from.
constexpr float kHandStripTop = kHandY - 8 + 66;
// The boneyard's band: under the top bar (its lower edge at 527) and down to the felt's top edge.
constexpr float kBoneyardY = 423;
// Reaches from 524 down to 322, enough to cover the score badges (460 to 524) and the bot's strip
// (366 to 442).
constexpr float kBoneyardHeight = 202;

// Placed by its offset from the parent's centre. Unless touchable is set, the picture lets the
// pointer through to what lies beneath.
engine::UIImage& Picture(const std::string& name, engine::Transform& parent, Vector2 at, Vector2 size, const std::string& path,
                         bool touchable = false) {
  return Ui::Picture(Ui::Rect(name, parent, {0.5f, 0.5f}, at, size), path, touchable);
}

// A rounded button with one of the app's icons on it.
engine::Button& IconButton(RectTransform& parent, const std::string& name, Vector2 anchor, Vector2 at, Vector2 size,
                           const char* icon, Color fill = Palette::Window()) {
  auto& rt = Ui::Rect(name, parent, anchor, at, size);
  Ui::Panel(rt, fill, 18);
  Ui::Picture(Ui::Fill("Icon", rt, 16), icon);
  rt.gameObject().AddComponent<ButtonSound>();
  return rt.gameObject().AddComponent<engine::Button>();
}

// A tile: the shadow, then what turns over (the 28 faces and the back).
engine::Template<> DiceTemplate() {
  // Runs once for each tile made, so every tile owns a full set of faces, a back and a shadow.
  // Nothing here picks the face to show.
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& rt = Ui::Rect("Dice", *parent, {0.5f, 0.5f}, {0, 0}, kTileSize);
    auto& shadow = Ui::Panel(Ui::Rect("Shadow", rt, {0.5f, 0.5f}, {3, -5}, kTileSize), Color::clear(), 8);
    shadow.raycastTarget = false;
    auto& body = Ui::Fill("Body", rt);
    auto& faces = Ui::Fill("TilesParent", body);
    // Starting l at u gives 7 + 6 + 5 + 4 + 3 + 2 + 1 = 28 faces. The smaller number comes first
    // in both object and file names, so the 2-5 tile is "25" and no "52" exists.
    for (int u = 0; u <= 6; ++u)
      for (int l = u; l <= 6; ++l) {
        auto& face = Ui::Panel(Ui::Fill(std::to_string(u) + std::to_string(l), faces), Color::white());
        face.SetSprite(engine::LoadPicture("Domino/tile_" + std::to_string(u) + std::to_string(l) + ".svg"));
      }
    // Added after the faces, so it covers them while active; DominoDice gets the object itself in
    // order to switch it.
    auto& back = Ui::Panel(Ui::Fill("Back", body), Color::white());
    back.SetSprite(engine::LoadPicture("Domino/tile_back.svg"));
    auto& dice = rt.gameObject().AddComponent<DominoDice>();
    dice.TilesParent = &faces;
    dice.Body = &body;
    dice.BackFace = &back.gameObject();
    dice.ShadowImg = &shadow;
    // Comes to -388, which is 32 above the top of the player's strip. Being derived from kHandY,
    // it follows the hand if that is moved.
    dice._limitInYBeforeDrop = kHandY + 90;
    return rt.gameObject();
  });
}

// Rows are 40 high and the round-end list adds 6 between them, so each takes 46 units of the
// window. Both texts start empty and are reached through ScoreItem's fields.
engine::Template<> ScoreRowTemplate() {
  return engine::Template<>([](engine::Transform* parent) -> engine::GameObject& {
    auto& row = Ui::Rect("ScoreItem", *parent, {0.5f, 1}, {0, 0}, {250, 40});
    Ui::Panel(row, Color(1, 1, 1, 0.07f), 10).raycastTarget = false;
    auto& item = row.gameObject().AddComponent<ScoreItem>();
    item.m_ScoreText = &Ui::Label(Ui::Rect("Score", row, {0.5f, 0.5f}, {-84, 0}, {56, 40}), "", 28, Palette::Accent(),
                                  engine::TextAnchor::MiddleRight, true);
    item.m_RoundText = &Ui::Label(Ui::Rect("Round", row, {0.5f, 0.5f}, {38, 0}, {160, 40}), "", 22, Palette::MutedText(),
                                  engine::TextAnchor::MiddleLeft);
    return row.gameObject();
  });
}

struct Sides {
  DominoPlayer* local = nullptr;
  DominoPlayer* bot = nullptr;
};

// A hand: its backing line and the parent its tiles are laid out in.
DominoPlayer& BuildHand(RectTransform& screen, const std::string& name, float y, float width, bool bot) {
  auto& side = Ui::Rect(name, screen, {0.5f, 0.5f}, {0, y}, {width, kTileSize.y});
  // The player's strip is 132 high and sits 8 low, so it runs from 58 to -74 around a tile's 56 to
  // -56. kHandStripTop repeats the 8 and the half height of 66, so change them together. The bot's
  // strip is lower because its tiles are squashed to half height.
  auto& line = Ui::Panel(Ui::Rect("DeckLine", side, {0.5f, 0.5f}, {0, bot ? 0.0f : -8.0f}, {width + 24, bot ? 76.0f : 132.0f}),
                         Color(0.04f, 0.09f, 0.2f, 0.55f), 22);
  line.raycastTarget = false;
  // The backing line is a sibling of the holder, not a child. ResizeAllDices and ChangeTurn count
  // the holder's children as tiles, so any extra child would upset the spacing and keep the round
  // from ending.
  auto& holder = Ui::Rect("Holder", side, {0.5f, 0.5f}, {0, 0}, {width, kTileSize.y});
  auto& player = side.gameObject().AddComponent<DominoPlayer>();
  player.HolderTransform = &holder;
  player.DeckLineObj = &line.gameObject();
  player.IsBot = bot;
  return player;
}

// Returns just the number's text, which the board keeps for updating; the name beside it stays as
// built.
engine::Text& ScoreBadge(RectTransform& parent, const std::string& name, Vector2 at, const std::string& who) {
  auto& badge = Ui::Rect(name, parent, {0.5f, 0.5f}, at, {230, 64});
  Ui::Panel(badge, Palette::Window(), 32).raycastTarget = false;
  Ui::Label(Ui::Rect("Who", badge, {0.5f, 0.5f}, {-44, 0}, {120, 50}), who, 26, Palette::MutedText(),
            engine::TextAnchor::MiddleCenter, true);
  auto& box = Ui::Rect("ScoreBox", badge, {0.5f, 0.5f}, {62, 0}, {88, 50});
  Ui::Panel(box, Palette::Backdrop(), 25).raycastTarget = false;
  return Ui::Label(Ui::Fill("Score", box), "0", 34, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
}

// The vectors are low and high ends of a range, so a lifetime of {5, 8} lies between 5 and 8.
// Callers name the fields in designated initialisers, which C++ requires in declaration order, so
// reordering them here breaks those calls.
struct BubbleLook {
  Vector2 lifetime, speed, size;
  float spread = 0, rise = 0, jitter = 0, fadeOut = 0;
};

// Rising bubbles from a point, at the emitter's rate.
BubbleEmitter& Bubbles(RectTransform& rt, std::shared_ptr<engine::Sprite> sprite, const BubbleLook& look) {
  auto& p = rt.gameObject().AddComponent<QuorKit::UI::UiParticles>();
  p.look = QuorKit::UI::UiParticles::Look::Sprite;
  p.sprite = std::move(sprite);
  p.raycastTarget = false;
  p.lifetime = look.lifetime;
  p.speed = look.speed;
  p.size = look.size;
  p.spread = look.spread;
  p.spin = 0;
  // A positive y makes this gravity pull upwards, so bubbles speed up as they rise, against the
  // slight drag below.
  p.gravity = {0, look.rise};
  p.drag = 0.05f;
  // Spreads the starting points sideways only; all bubbles leave from the same height.
  p.originJitter = {look.jitter, 0};
  p.fadeOut = look.fadeOut;
  auto& emitter = rt.gameObject().AddComponent<BubbleEmitter>();
  emitter.particles = &p;
  emitter.rateOverTime = 1;
  return emitter;
}

void BuildAquarium(RectTransform& screen, RectTransform& background) {
  auto& aqua = background.gameObject().AddComponent<DominoAquaBg>();
  Picture("Water", background, {0, 0}, {960, 1700}, "Domino/aquarium.svg");
  const auto bubble = engine::LoadPicture("Domino/bubble.svg");
  const Vector2 spots[3] = {{-250, -560}, {40, -600}, {290, -540}};
  for (int i = 0; i < 3; ++i) {
    // Children of the screen, not of the background, so moving or scaling the background leaves
    // the sources where they are.
    auto& rt = Ui::Rect("Bubbles" + std::to_string(i), screen, {0.5f, 0.5f}, spots[i], {60, 60});
    aqua._bubbles.push_back(&Bubbles(rt, bubble, {.lifetime = {5, 8}, .speed = {40, 90}, .size = {10, 26}, .spread = 12,
                                                  .rise = 25, .jitter = 20, .fadeOut = 1.2f}));
  }

  // The clown fish, drawn facing left; it starts off the left edge facing right.
  auto& layer = Ui::Rect("FishLayer", screen, {0.5f, 0.5f}, {0, kFishBandY}, {720, 120});
  // The layer's left edge is at -360 and the fish is 150 wide, so centred on -441 its near side is
  // at -366, just out of the layer.
  auto& fishRt = Ui::Rect("ClownFish", layer, {0.5f, 0.5f}, {-441, 0}, {150, 95});
  // The one part of the fish that takes the pointer; the eyelid and jaw drawn over it let touches
  // through.
  Picture("Body", fishRt, {0, 0}, {150, 95}, "Domino/clown_fish.svg", true);
  auto& lid = Picture("Eyelid", fishRt, {0, 0}, {150, 95}, "Domino/clown_fish_blink.svg");
  auto& jaw = Picture("Jaw", fishRt, {0, 0}, {150, 95}, "Domino/clown_fish_jaw.svg");
  lid.gameObject().SetActive(false);
  jaw.gameObject().SetActive(false);
  // On the left, where the mouth is drawn. The fish's negative x scale carries it over to the
  // right together with the picture.
  auto& mouth = Ui::Rect("MouthBubbles", fishRt, {0.5f, 0.5f}, {-70, 0}, {20, 20});
  auto& mouthEmitter = Bubbles(mouth, bubble, {.lifetime = {2, 3}, .speed = {60, 110}, .size = {8, 16}, .spread = 20,
                                               .rise = 40, .jitter = 0, .fadeOut = 0.8f});
  // Silent until something starts it, unlike the three sources on the bed.
  mouthEmitter.Stop();

  auto& animator = fishRt.gameObject().AddComponent<engine::Animator>();
  engine::Ref<engine::Animator> anim(animator);
  engine::Ref<engine::GameObject> lidRef(lid.gameObject()), jawRef(jaw.gameObject());
  // The pose: the jaw follows its flag, the lid closes twice in a blink.
  auto pose = [anim, lidRef, jawRef](float t, bool blinking) {
    if (jawRef && anim) jawRef->SetActive(anim->GetBool("jaw"));
    if (lidRef) lidRef->SetActive(blinking && (t < 0.12f || (t > 0.26f && t < 0.38f)));
  };
  animator.AddState("Swim", 1, [pose](float t) { pose(t, false); }, true);
  animator.AddState("ClownFishEyeBlink", 1.2f, [pose](float t) { pose(t, true); });
  // The condition is a flag, not a trigger: if "blink" is still set when the fish returns to Swim,
  // it blinks again.
  animator.AddTransition({.from = "Swim", .to = "ClownFishEyeBlink", .conditions = {{"blink", engine::Animator::ConditionKind::IsTrue}}});
  // Has no condition, just an exit time of 1, so a blink plays to its end before swimming resumes.
  animator.AddTransition({.from = "ClownFishEyeBlink", .to = "Swim", .conditions = {}, .hasExitTime = true, .exitTime = 1});

  auto& fish = fishRt.gameObject().AddComponent<DominoFish>();
  fish._animator = &animator;
  fish._bubble = &mouthEmitter;
  fish.fishBtn = &fishRt.gameObject().AddComponent<engine::Button>();
  fish.scale = {1, 1, 1};
  // Has to agree with the starting place at -441 and with the mirrored scale set below, which
  // turns the left-facing drawing to the right.
  fish.isOnLeft = true;
  fish.xVal = 440;
  fish.xRange = 260;
  fish.yVal = 28;
  fish.time = 20;
  fishRt.SetLocalScale(Vector3(-1, 1, 1));
}

// The boneyard panel: four pools of seven, the two middle ones the rows it shows.
void BuildBoneyard(RectTransform& screen, DominoGameManager& game) {
  // Over the scores and the bot's hand, between the top bar and the felt: a chain that has grown
  // to the felt's top edge keeps its open end in sight.
  auto& panel = Ui::Rect("ExtraDicePanel", screen, {0.5f, 0.5f}, {1200, kBoneyardY}, {600, kBoneyardHeight});
  // Takes the pointer itself, so touches between the tiles don't reach the hand or table
  // underneath.
  Ui::Panel(panel, Color(0.07f, 0.12f, 0.27f, 1), 28).raycastTarget = true;
  auto& rim = Ui::Panel(Ui::Fill("Rim", panel, 6), Color::clear(), 24);
  rim.raycastTarget = false;
  auto* outline = &rim.gameObject().AddComponent<engine::Outline>();
  outline->effectColor = Palette::WindowEdge();
  outline->distance = {2, 2};
  // Pools 0 and 1 share the upper row, 2 and 3 the lower. The order of insertion is the index
  // DominoGameManager uses, and with fewer than four pools it makes no tiles at all.
  const float rows[4] = {48, 48, -48, -48};
  for (int i = 0; i < 4; ++i)
    game.m_DicePoolParentTransform.push_back(
        &Ui::Rect("Pool" + std::to_string(i), panel, {0.5f, 0.5f}, {0, rows[i]}, {500, kTileSize.y}));
  game.extraDicePanel = &panel;
}

void BuildRoundEnd(RectTransform& screen, BoardManager& board) {
  auto& main = Ui::Fill("RoundEndPanel", screen);
  Ui::Panel(main, Palette::Shade()).gameObject().AddComponent<engine::ModalShade>();
  main.gameObject().AddComponent<engine::CanvasGroup>();
  board.MainRoundEndPanelTransform = &main;
  // Parent of both the window and the ribbon, so moving it moves the two together while the shade
  // on the outer panel stays put.
  auto& bg = Ui::Fill("Background", main);
  board.m_GameEndPanelBGRT = &bg;
  auto& window = Ui::Rect("Window", bg, {0.5f, 0.5f}, {0, -60}, {640, 820});
  Ui::Panel(window, Palette::Window(), 32);
  auto& edge = Ui::Panel(Ui::Fill("Edge", window, 4), Color::clear(), 28);
  edge.raycastTarget = false;
  auto& o = edge.gameObject().AddComponent<engine::Outline>();
  o.effectColor = Palette::WindowEdge();
  o.distance = {2, 2};
  board.RoundEndPanelTransform = &window;

  // Writes straight into the board fields passed as holder and total, so one call builds and
  // connects a side's heading, row list and sum.
  auto column = [&](const std::string& name, float x, const std::string& who, engine::Ref<RectTransform>& holder,
                    engine::Ref<engine::Text>& total) {
    auto& col = Ui::Rect(name, window, {0.5f, 1}, {x, -60}, {280, 60});
    Ui::Label(Ui::Fill("Who", col), who, 30, Palette::Text(), engine::TextAnchor::MiddleCenter, true);
    auto& list = Ui::Rect(name + "Rows", window, {0.5f, 1}, {x, -100}, {280, 10});
    // Hung from its top edge, so the list grows downwards as rows are added and its first row
    // stays under the heading.
    list.SetPivot({0.5f, 1});
    auto& layout = list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    layout.spacing = 6;
    layout.childAlignment = engine::TextAnchor::UpperCenter;
    holder = &list;
    // Anchored to the window's bottom, so its place doesn't depend on how many rows there are.
    // From the list's top at -100 to the sum's upper edge there is room for about eleven rows.
    auto& sum = Ui::Rect(name + "Total", window, {0.5f, 0}, {x, 170}, {200, 70});
    Ui::Panel(sum, Palette::Backdrop(), 18).raycastTarget = false;
    total = &Ui::Label(Ui::Fill("Text", sum), "0", 44, Palette::Accent(), engine::TextAnchor::MiddleCenter, true);
  };
  column("LocalPlayer", -150, "YOU", board.ScoreHolderLocalPlayerTransform, board.TotalScoreRoundEndLocalPlayerText);
  column("AI", 150, "BOT", board.ScoreHolderAITransform, board.TotalScoreRoundEndAIText);

  auto& next = Ui::Rect("NextRoundButton", window, {0.5f, 0}, {50, 70}, {340, 90});
  next.gameObject().AddComponent<ButtonSound>();
  auto& nextButton = Ui::TextButton(next, "Next Round", Palette::Positive(), 34);
  // Depends on TextButton naming its label "Text". The board keeps the label so that its wording
  // can change.
  board.NextRoundButtonText = next.Find("Text")->gameObject().GetComponent<engine::Text>();
  engine::Ref<BoardManager> ref(board);
  nextButton.onClick.AddListener([ref] {
    if (ref) ref->NextRound();
  });
  IconButton(window, "BackButton", {0.5f, 0}, {-210, 70}, {110, 90}, Ui::Icons::Back, Palette::Neutral()).onClick.AddListener([ref] {
    if (ref) ref->BackToLobbyAfterClosingAnimation();
  });

  // The match's end: a ribbon over the window that drops in and, at the end, lifts away.
  auto& winLose = Ui::Rect("WinLose", bg, {0.5f, 0.5f}, {0, 305}, {520, 130});
  auto& win = Picture("Win", winLose, {0, 0}, {520, 130}, "Domino/ribbon_win.svg");
  auto& lose = Picture("Lose", winLose, {0, 0}, {520, 130}, "Domino/ribbon_lose.svg");
  auto& winText = Ui::Label(Ui::Rect("Text", winLose, {0.5f, 0.5f}, {0, 0}, {420, 80}), "", 52, Palette::Text(),
                            engine::TextAnchor::MiddleCenter, true);
  winText.raycastTarget = false;
  auto& animator = winLose.gameObject().AddComponent<engine::Animator>();
  engine::Ref<engine::Animator> anim(animator);
  engine::Ref<RectTransform> ribbon(winLose);
  engine::Ref<engine::GameObject> winRef(win.gameObject()), loseRef(lose.gameObject());
  engine::Ref<engine::Text> textRef(winText);
  // Holds the ribbon at zero size, so switching its object on shows nothing until the trigger
  // comes.
  animator.AddState("Idle", 1, [ribbon](float) {
    if (ribbon) ribbon->SetLocalScale(Vector3(0, 0, 1));
  }, true);
  // Shared by Won and Lost, and it reads the flag on each call. WonLocalPlayer must therefore be
  // set before the trigger and left alone while the ribbon is up, or picture and wording would
  // swap.
  auto show = [anim, ribbon, winRef, loseRef, textRef](float t) {
    if (!anim || !ribbon) return;
    const bool won = anim->GetBool("WonLocalPlayer");
    if (winRef) winRef->SetActive(won);
    if (loseRef) loseRef->SetActive(!won);
    if (textRef) textRef->SetText(won ? "YOU WIN!" : "YOU LOSE");
    // Doubling t completes the growth in the first half: t = 0.25 is halfway along the curve, and
    // from 0.5 on the clamp holds full size. OutBack overshoots slightly before settling.
    const float s = engine::Evaluate(engine::Ease::OutBack, std::min(1.0f, t * 2));
    ribbon->SetLocalScale(Vector3(s, s, 1));
  };
  animator.AddState("Won", 1, show);
  animator.AddState("Lost", 1, show);
  // Shrinks evenly from full size to nothing, with half size at t = 0.5. No transition names
  // Finish as its start, so the ribbon stays gone.
  animator.AddState("Finish", 0.42f, [ribbon](float t) {
    if (ribbon) ribbon->SetLocalScale(Vector3(1 - t, 1 - t, 1));
  });
  using C = engine::Animator::ConditionKind;
  // The trigger starts the ribbon and the flag picks the branch. The two conditions on the flag
  // are opposites, so exactly one transition fits.
  animator.AddTransition({.from = "Idle", .to = "Won", .conditions = {{"StartWinLoseAnimation", C::Trigger}, {"WonLocalPlayer", C::IsTrue}}});
  animator.AddTransition({.from = "Idle", .to = "Lost", .conditions = {{"StartWinLoseAnimation", C::Trigger}, {"WonLocalPlayer", C::IsFalse}}});
  // The empty source stands for any state, so one transition closes both Won and Lost.
  animator.AddTransition({.from = "", .to = "Finish", .conditions = {{"FinishWinLoseAnimation", C::Trigger}}});
  winLose.gameObject().SetActive(false);
  board.WinLoseAnimator = &animator;
  // Hidden last, once its contents are built and connected; the board holds the references it
  // needs to bring it back.
  main.gameObject().SetActive(false);
}

}  // namespace

void BuildDominoScene(engine::Scene&) {
  // Keeps hooks a test installed before the build. Only OnGameStarted is looked at, so a test that
  // replaces just one of the others has it overwritten here.
  if (!DominoHub::OnGameStarted) DominoHub::UseHub();
  auto& canvas = Ui::RootCanvas("DominoCanvas", 10);
  auto& screen = Ui::Fill("Screen", canvas.transform());
  Ui::Panel(screen, Palette::Backdrop()).raycastTarget = false;

  auto& background = Ui::Rect("Aquarium", screen, {0.5f, 0.5f}, {0, 0}, {960, 1700});
  BuildAquarium(screen, background);

  // The three game managers share one object and have their fields filled in below. StartGame runs
  // 0.1 after Start and reads the template, pools and players, so the wiring must be finished
  // within this function.
  auto& managers = engine::GameObject::Create("DominoManagers", &screen);
  auto& game = managers.AddComponent<DominoGameManager>();
  auto& board = managers.AddComponent<BoardManager>();
  auto& players = managers.AddComponent<DominoPlayerController>();
  managers.AddComponent<FaceBookManager>();

  // The table and, on its felt, the chain.
  auto& table = Picture("Table", screen, {0, kTableY}, kTableSize, "Domino/table.svg", true);
  // The chain's area is 600 by 530, inset from the table's edges so tiles stay off its border.
  auto& slotRt = Ui::Rect("DiceSlot", table.transform(), {0.5f, 0.5f}, {0, 6}, {kTableSize.x - 80, kTableSize.y - 110});
  auto& slot = slotRt.gameObject().AddComponent<DominoDiceSlot>();
  slot.VerticalDiceSize = kTileSize;
  slot.UnitLimitInHorizontal = 10;
  slot.UnitLimitInVertical = 6;
  // Has no size, so tile positions under it are plain offsets from the middle of the slot. The
  // slot and the board share it.
  auto& boardParent = Ui::Rect("Board", slotRt, {0.5f, 0.5f}, {0, 0}, {0, 0});
  slot.DiceParentTransform = &boardParent;
  slot.BackgroundTransform = &background;
  board.OnBoardDicesParent = &boardParent;

  // The hands: the bot's at the top, face down, the player's at the bottom.
  auto& bot = BuildHand(screen, "OpponentPlayer", kBotHandY, 430, true);
  // At 660 wide it fits 8 tiles at the full spacing of 81; a ninth starts shrinking the hand.
  auto& local = BuildHand(screen, "LocalPlayer", kHandY, 660, false);
  players.LocalPlayer = &local;
  players.OpponentPlayer = &bot;
  // Manager, board and player refer to the same two holders, so a tile moved into one is in the
  // hand for all three.
  game.m_ClientPlayerDiceParentTransform = local.HolderTransform;
  game.m_AIPlayerDiceParentTransform = bot.HolderTransform;
  board.LocalPlayerDiceParentTransform = local.HolderTransform;
  board.AIDicesParentTransform = bot.HolderTransform;
  game.diceTemplate = DiceTemplate();

  // The top bar and the score panel.
  auto& bar = Ui::Rect("TopBar", screen, {0.5f, 1}, {0, -58}, {720, 110});
  IconButton(bar, "Exit", {0.5f, 0.5f}, {-300, 0}, {84, 84}, Ui::Icons::Back).onClick.AddListener([ref = engine::Ref<DominoGameManager>(game)] {
    if (ref) ref->ShowExitConfirmationPanel();
  });
  IconButton(bar, "Settings", {0.5f, 0.5f}, {300, 0}, {84, 84}, Ui::Icons::Settings).onClick.AddListener([ref = engine::Ref<DominoGameManager>(game)] {
    if (ref) ref->ShowSettings();
  });
  Ui::Label(Ui::Rect("Title", bar, {0.5f, 0.5f}, {0, 0}, {360, 80}), "DOMINO", 50, Palette::Accent(),
            engine::TextAnchor::MiddleCenter, true);
  // One parent for both badges, so the board can show or hide them with a single object.
  auto& scores = Ui::Fill("ScorePanel", screen);
  board.PlayerScoreText = &ScoreBadge(scores, "PlayerScore", {-170, kScoreY}, "YOU");
  board.OpponentScoreText = &ScoreBadge(scores, "OpponentScore", {170, kScoreY}, "BOT");
  board.m_ScorePanelObj = &scores.gameObject();

  // "Your Turn" rises out of the top edge of the player's hand strip, into the gap under the table:
  // it rests below that edge, clipped away, and is never drawn over the hand.
  auto& note = Ui::Rect("Notification", screen, {0.5f, 0.5f}, {0, 0}, {300, kTableY - kTableSize.y / 2 - kHandStripTop});
  note.SetPivot({0.5f, 0});
  // Set after the pivot, so this y is the mask's bottom edge.
  note.SetAnchoredPosition({0, kHandStripTop});
  note.gameObject().AddComponent<engine::RectMask>();
  auto& holder = Ui::Rect("NotificationHolder", note, {0.5f, 0}, {0, 0}, {300, 64});
  holder.SetPivot({0.5f, 1});
  Ui::Panel(holder, Palette::Accent(), 32).raycastTarget = false;
  board.InGameNotificationText = &Ui::Label(Ui::Fill("Text", holder), "", 32, Palette::Backdrop(),
                                            engine::TextAnchor::MiddleCenter, true);
  board.InGameNotificationText->raycastTarget = false;
  board.NotificationHolderPanelTransform = &holder;

  // Built after the scores and hands so that it covers them when open, and before the round-end
  // window, which in turn covers it.
  BuildBoneyard(screen, game);
  board.scoreItemTemplate = ScoreRowTemplate();
  BuildRoundEnd(screen, board);

  // Catches the pointer while a tile is dragged; a target only then.
  auto& frame = Ui::Panel(Ui::Fill("Dark Frame", screen), Color::clear());
  frame.raycastTarget = false;
  board.DarkPanelImage = &frame;
}

}  // namespace Domino
