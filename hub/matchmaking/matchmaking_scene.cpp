/*
 * Builds the matchmaking canvas in code: the front with its advert offer, and the reveal that
 * shows the line-up. The builders create the objects and store references to them in
 * MatchMakingSystem and NewMatchMakigSystem, which do the switching later. RevealArt holds what
 * the animation moves; the animator's callbacks share it and pass it a state's progress. Control
 * goes from the intro to the search, then through the Found trigger to the found state, whose end
 * calls Ureaveled. Slot numbers index the reveal's lists, so slots are built in order from 0 to 3.
 */
#include "hub/matchmaking/matchmaking_scene.h"

#include <array>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/math/easing.h"
#include "engine/math/mathf.h"
#include "hub/matchmaking/match_making_system.h"
#include "hub/matchmaking/screen_art.h"
#include "hub/matchmaking/ui_particles.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/widgets/ui_builder.h"

namespace QuorKit::UI {

using namespace engine;
using Ui::Palette;

namespace {

// Slot centres of the reveal: left, right, top, bottom.
constexpr std::array<Vector2, 4> kSlots = {Vector2(-200, -110), Vector2(200, -110), Vector2(0, 130), Vector2(0, -360)};
// The other round parts are sized from this: the frame and the disc are 162, the spinner 184 and
// the halo 190, so the disc covers the avatar with its frame and the spinner shows outside it.
constexpr float kAvatar = 150;

// Callers pass the position the rectangle was built with as the portrait one, so both values must
// change together.
void Place(RectTransform& rt, Vector2 portrait, Vector2 landscape, float portraitScale = 1, float landscapeScale = 1) {
  auto& p = rt.gameObject().AddComponent<Art::OrientationPlacement>();
  p.portraitPosition = portrait;
  p.landscapePosition = landscape;
  p.portraitScale = portraitScale;
  p.landscapeScale = landscapeScale;
}

UIImage& Picture(RectTransform& rt, std::shared_ptr<Sprite> sprite) {
  auto& image = rt.gameObject().AddComponent<UIImage>();
  image.SetSprite(std::move(sprite));
  // Pictures made here let taps through, so they cannot block a button.
  image.raycastTarget = false;
  return image;
}

void Backdrop(RectTransform& parent) {
  auto& decor = Ui::Fill("Decor", parent);
  const std::array<std::pair<Vector2, float>, 3> circles = {
      std::pair{Vector2(-260, 420), 420.0f}, std::pair{Vector2(300, -380), 520.0f}, std::pair{Vector2(320, 360), 220.0f}};
  for (const auto& [pos, size] : circles) {
    auto& c = Ui::Rect("Glow", decor, {0.5f, 0.5f}, pos, {size, size});
    Picture(c, Sprite::Circle(Color(1, 1, 1, 0.05f)));
  }
}

// The animation of the reveal, authored in code: the seats come in, the opponents search, then
// are found one after another.
struct RevealArt {
  Ref<NewMatchMakigSystem> reveal;
  std::array<Ref<RectTransform>, 4> seats, spinners, avatars;
  std::array<Ref<CanvasGroup>, 4> placeholders;
  std::array<Ref<Text>, 4> names;
  std::array<Ref<UiParticles>, 4> sparks;
  Ref<Text> status;
  Ref<Text> versus;
  // Marks slots whose sparks have played; Intro clears the opponents' marks for the next match.
  std::array<bool, 4> shown{};

  // Opponent slots in the order they are found.
  std::vector<int> Opponents() const {
    // Seat 0 is the player, so the search starts at seat 1. Four players give slots 1, 2, 3; three
    // give 0, 1; two give 1. Without a reveal the list is empty.
    std::vector<int> out;
    const int count = reveal ? reveal->PlayerCounnt : 0;
    for (int seat = 1; seat < count && seat < 4; ++seat)
      if (int slot = NewMatchMakigSystem::SlotOfSeat(count, seat); slot >= 0) out.push_back(slot);
    return out;
  }
  // Scales the seats from 0.6 to 1, going a little past 1 on the way because of OutBack, and makes
  // the opponents unknown again. The reset is needed because Found leaves their placeholders
  // transparent and their names visible after a match.
  void Intro(float t) {
    const float s = 0.6f + 0.4f * Evaluate(Ease::OutBack, t);
    for (auto& seat : seats)
      if (seat) seat->SetLocalScale(Vector3(s, s, 1));
    if (versus) versus->SetAlpha(t);
    for (int slot : Opponents()) {
      if (placeholders[slot]) placeholders[slot]->SetAlpha(1);
      if (names[slot]) names[slot]->SetAlpha(0);
      if (avatars[slot]) avatars[slot]->SetLocalScale(Vector3::one());
      shown[slot] = false;
    }
    if (status) status->SetText("Finding opponents");
  }
  void Searching(float t) {
    // A full turn per pass, so the end of one pass meets the start of the next without a jump.
    for (auto& spinner : spinners)
      if (spinner) spinner->SetLocalEulerAngles(Vector3(0, 0, -360 * t));
    static const char* kDots[] = {"", ".", "..", "..."};
    // Four equal steps: t = 0.5 gives two dots. The remainder keeps t = 1 inside the table, at no
    // dots.
    if (status) status->SetText(std::string("Finding opponents") + kDots[static_cast<int>(t * 4) % 4]);
  }
  void Found(float t, float length) {
    if (status) status->SetText("Opponents found!");
    const auto order = Opponents();
    for (size_t j = 0; j < order.size(); ++j) {
      const int slot = order[j];
      // Opponent j starts at 0.15 + 0.45 j seconds and takes 0.3 seconds. At t = 0.25 of 2.3
      // seconds, 0.575 seconds have passed: the first is complete, while the second, due at 0.6,
      // has not begun. The third ends at 1.35, which leaves 0.95 seconds to see the full line-up.
      const float p = Mathf::Clamp01((t * length - 0.15f - 0.45f * static_cast<float>(j)) / 0.3f);
      if (placeholders[slot]) placeholders[slot]->SetAlpha(1 - p);
      if (names[slot]) names[slot]->SetAlpha(p);
      const float pop = p <= 0 ? 1 : 1 + 0.25f * std::sin(p * Mathf::PI);
      if (avatars[slot]) avatars[slot]->SetLocalScale(Vector3(pop, pop, 1));
      // Found is called repeatedly while its state plays, so the flag limits each slot to one
      // burst.
      if (p > 0 && !shown[slot]) {
        shown[slot] = true;
        if (sparks[slot]) sparks[slot]->Play();
      }
    }
  }
};

// Builds slot k and appends it to the reveal's lists, so calls must come in the order 0 to 3;
// otherwise a list index would no longer be the slot that SlotOfSeat returns. RevealArt's arrays
// are indexed by k directly.
void BuildSlot(int k, RectTransform& seatsRoot, NewMatchMakigSystem& reveal, RevealArt& art) {
  // Slots 0 and 3 are the two places seat 0 can take, so both get the accent ring.
  const bool player = k == 0 || k == 3;
  // A sibling of the seat, not its child: the intro's scaling leaves the sparks alone, and hiding
  // a seat does not hide them, so UpdateProfile switches them off separately.
  auto& sparksRect = Ui::Rect("Particles" + std::to_string(k), seatsRoot, {0.5f, 0.5f}, kSlots[k], {300, 300});
  auto& sparks = sparksRect.gameObject().AddComponent<UiParticles>();
  sparks.palette = {Color::Hex("#FFE38A"), Color::white(), Color::Hex("#F5B82E"), Color::Hex("#7FD3FF")};
  sparks.burstCount = 26;
  sparks.spread = 180;
  sparks.speed = {160, 460};
  sparks.gravity = {0, -260};
  sparks.lifetime = {0.5f, 1.0f};
  sparks.size = {8, 16};
  sparks.drag = 2;

  auto& seat = Ui::Rect("Seat" + std::to_string(k), seatsRoot, {0.5f, 0.5f}, kSlots[k], {200, 230});
  auto& halo = Ui::Rect("Halo", seat, {0.5f, 0.5f}, {0, 20}, {kAvatar + 40, kAvatar + 40});
  Picture(halo, Sprite::Circle(Color(1, 1, 1, 0.08f)));
  auto& avatar = Ui::Rect("Avatar", seat, {0.5f, 0.5f}, {0, 20}, {kAvatar, kAvatar});
  auto& image = Picture(avatar, Art::Avatar());
  auto& frame = Ui::Rect("Frame", avatar, {0.5f, 0.5f}, {0, 0}, {kAvatar + 12, kAvatar + 12});
  Picture(frame, Sprite::Ring(0.09f, player ? Palette::Accent() : Color::Hex("#7FA6FF")));
  auto& nameRect = Ui::Rect("Name", seat, {0.5f, 0.5f}, {0, -85}, {200, 40});
  // One line under the ring: a long name shrinks instead of wrapping up into it.
  auto& name = Ui::Label(nameRect, "", 26, Palette::Text(), TextAnchor::MiddleCenter, true);
  name.wrap = false;
  Ui::Fit(name, 12);
  name.gameObject().AddComponent<Shadow>().distance = {2, -2};

  // A child of the seat, so it goes when the seat is hidden. It covers the avatar until Found
  // fades it, and its label shares the place of the name, which fades in at the same pace.
  auto& search = Ui::Fill("Searching", seat);
  auto& group = search.gameObject().AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  auto& disc = Ui::Rect("Disc", search, {0.5f, 0.5f}, {0, 20}, {kAvatar + 12, kAvatar + 12});
  Picture(disc, Art::Unknown());
  auto& spinner = Ui::Rect("Spinner", search, {0.5f, 0.5f}, {0, 20}, {kAvatar + 34, kAvatar + 34});
  Picture(spinner, Art::Searching()).SetColor(Color::Hex("#7FD3FF"));
  Ui::Label(Ui::Rect("Label", search, {0.5f, 0.5f}, {0, -85}, {200, 40}), "Searching...", 22, Palette::MutedText());

  reveal.m_ProfileObjects.emplace_back(&seat.gameObject());
  reveal.m_ProfileImages.emplace_back(&image);
  reveal.m_Names.emplace_back(&name);
  reveal.m_ProfileObjectsSearching.emplace_back(&search.gameObject());
  reveal.m_ProfileObjectsParticles.emplace_back(&sparksRect.gameObject());
  art.seats[k] = &seat;
  art.avatars[k] = &avatar;
  art.spinners[k] = &spinner;
  art.placeholders[k] = &group;
  art.names[k] = &name;
  art.sparks[k] = &sparks;
}

// The callbacks hold art by shared pointer, which keeps it alive after BuildReveal returns, and
// they test their reference to the reveal before using it.
void BuildAnimator(Animator& anim, NewMatchMakigSystem& reveal, std::shared_ptr<RevealArt> art) {
  Ref<NewMatchMakigSystem> self(reveal);
  anim.AddState("Idle", 0.01f);
  anim.AddState("MatchMakingReveal", 0.5f, [art](float t) { art->Intro(t); });
  anim.AddState("Searching", 1.2f, [art](float t) { art->Searching(t); }, true);
  // Serves both as the state's length and in Found to turn progress into seconds. It must stay
  // above 1.35, when a third opponent is complete, or the reveal ends too early.
  constexpr float kFound = 2.3f;
  auto& found = anim.AddState("Found", kFound, [art](float t) { art->Found(t, kFound); });
  found.onComplete = [self] {
    if (self) self->Ureaveled();
  };
  // MatchmmakigIdle waits 2 or 3 seconds and then has PlayFound set the Found trigger, without
  // which the search does not end. The trigger's name below must match the one in PlayFound.
  anim.AddEvent("MatchMakingReveal", 0.45f, [self] {
    if (self) self->MatchmmakigIdle();
  });
  anim.AddTransition({.from = "MatchMakingReveal", .to = "Searching", .hasExitTime = true, .exitTime = 1});
  anim.AddTransition({.from = "", .to = "Found", .conditions = {{"Found", Animator::ConditionKind::Trigger}}});
}

void BuildReveal(RectTransform& canvas) {
  auto& root = Ui::Fill("MatchmakingReveal", canvas);
  auto& go = root.gameObject();
  auto& group = go.AddComponent<CanvasGroup>();
  group.blocksRaycasts = false;
  auto& reveal = go.AddComponent<NewMatchMakigSystem>();
  reveal.m_Group = &group;
  reveal.m_FallbackAvatar = Art::Avatar();
  auto art = std::make_shared<RevealArt>();
  art->reveal = &reveal;

  auto& elements = Ui::Fill("Elements", root);
  // Ureaveled switches off this child and UpdateProfile switches it on again; the component and
  // the animator sit on the root above it.
  reveal.m_ElementParennt = &elements.gameObject();

  auto& header = Ui::Fill("Header", elements);
  Place(header, {0, 0}, {-430, -400});
  auto& arena = Ui::Rect("Arena", header, {0.5f, 0.5f}, {0, 425}, {150, 150});
  reveal.m_Arena = &Picture(arena, Art::Arena(0));
  arena.gameObject().GetComponent<UIImage>()->preserveAspect = true;
  auto& pot = Ui::Rect("Pot", header, {0.5f, 0.5f}, {0, 300}, {300, 92});
  Ui::Panel(pot, Color(0, 0, 0, 0.4f), 30).gameObject().AddComponent<Outline>().effectColor = Palette::Accent();
  Ui::Label(Ui::Rect("Caption", pot, {0.5f, 1}, {0, -20}, {300, 30}), "PRIZE POOL", 20, Palette::MutedText(),
            TextAnchor::MiddleCenter, true);
  Picture(Ui::Rect("Coin", pot, {0, 0.5f}, {56, -14}, {44, 44}), Art::Coin());
  reveal.m_BetText = &Ui::Label(Ui::Rect("Bet", pot, {0.5f, 0.5f}, {20, -14}, {200, 50}), "0", 36, Palette::Accent(),
                                TextAnchor::MiddleCenter, true);

  auto& seats = Ui::Fill("Seats", elements);
  // In landscape the seats shrink to 0.76 and move right, while the header and the status line go
  // to a column at x = -430.
  Place(seats, {0, 0}, {150, 60}, 1, 0.76f);
  auto& versus = Ui::Label(Ui::Rect("VS", seats, {0.5f, 0.5f}, {0, -90}, {160, 100}), "VS", 64, Palette::Accent(),
                           TextAnchor::MiddleCenter, true);
  versus.gameObject().AddComponent<Outline>().effectColor = Color(0, 0, 0, 0.5f);
  art->versus = &versus;
  for (int k = 0; k < 4; ++k) BuildSlot(k, seats, reveal, *art);

  auto& status = Ui::Rect("Status", elements, {0.5f, 0.5f}, {0, -540}, {600, 50});
  art->status = &Ui::Label(status, "Finding opponents", 32, Palette::Text(), TextAnchor::MiddleCenter, true);
  Place(status, {0, -540}, {-430, -230});
  reveal.m_InitialActives.emplace_back(&status.gameObject());
  reveal.m_InitialActives.emplace_back(&versus.gameObject());

  auto& anim = go.AddComponent<Animator>();
  BuildAnimator(anim, reveal, art);
  reveal.m_Animator = &anim;
}

Button& OfferButton(Transform& parent, const std::string& name, const std::string& label, Vector2 pos, Color fill) {
  auto& rt = Ui::Rect(name, parent, {0.5f, 0}, pos, {240, 80});
  auto& button = Ui::TextButton(rt, label, fill, 28);
  rt.gameObject().AddComponent<Outline>().effectColor = Color(1, 1, 1, 0.35f);
  rt.gameObject().AddComponent<ButtonSound>();
  return button;
}

void BuildOffer(RectTransform& front, MatchMakingSystem& mm) {
  auto& offer = Ui::Fill("WatchAdsPanel", front);
  auto& group = offer.gameObject().AddComponent<CanvasGroup>();
  // Starts invisible; SetOfferVisible later changes the alpha together with the taps the panel
  // takes.
  group.alpha = 0;
  auto& shade = Ui::Shade(offer);
  auto& window = Ui::Rect("Window", offer, {0.5f, 0.5f}, {0, 0}, {600, 520});
  Ui::Panel(window, Palette::Window(), 28).gameObject().AddComponent<Outline>().effectColor = Palette::WindowEdge();
  Ui::Label(Ui::Rect("Heading", window, {0.5f, 1}, {0, -50}, {540, 60}), "OUT OF COINS", 38, Palette::Accent(),
            TextAnchor::MiddleCenter, true);
  auto& coins = Ui::Rect("Coins", window, {0.5f, 1}, {0, -150}, {240, 110});
  Picture(Ui::Rect("C1", coins, {0.5f, 0.5f}, {-50, -8}, {84, 84}), Art::Coin());
  Picture(Ui::Rect("C2", coins, {0.5f, 0.5f}, {50, -8}, {84, 84}), Art::Coin());
  Picture(Ui::Rect("C3", coins, {0.5f, 0.5f}, {0, 10}, {96, 96}), Art::Coin());
  mm.m_RefillMsg = &Ui::Label(Ui::Rect("Message", window, {0.5f, 0.5f}, {0, -20}, {520, 130}), "", 30);
  auto& yes = OfferButton(window, "Yes", "WATCH AD", {-135, 75}, Palette::Positive());
  auto& no = OfferButton(window, "No", "NO THANKS", {135, 75}, Palette::Negative());
  Ref<MatchMakingSystem> self(mm);
  yes.onClick.AddListener([self] { if (self) self->YesButtonPressToWatchAds(); });
  no.onClick.AddListener([self] { if (self) self->NoButtonPressToCloseWindow(); });
  mm.m_WatchAdsPanel = &group;
  mm.m_BackgroundImageForAdsPopUp = &shade;
}

void BuildFront(RectTransform& canvas) {
  auto& front = Ui::Fill("MatchMaking", canvas);
  auto& mm = front.gameObject().AddComponent<MatchMakingSystem>();
  auto& bg = Ui::Panel(Ui::Fill("Background", front), Color::white());
  bg.gameObject().AddComponent<Gradient>().SetVertical(Color::Hex("#25307A"), Color::Hex("#0A0F2E"));
  // SetOfferVisible makes either this background or the offer's shade the tap target, never both.
  mm.m_BackgroundImageForMatchmaking = &bg;
  Backdrop(front);

  auto& title = Ui::Rect("Title", front, {0.5f, 1}, {0, -70}, {640, 70});
  Ui::Label(title, "MATCHMAKING", 46, Palette::Text(), TextAnchor::MiddleCenter, true)
      .gameObject()
      .AddComponent<Shadow>()
      .distance = {3, -3};
  Place(title, {0, -70}, {0, -50});
  auto& cost = Ui::Rect("MatchCost", front, {0.5f, 1}, {0, -120}, {640, 40});
  mm.m_MatchCostText = &Ui::Label(cost, "COIN MATCH", 22, Palette::MutedText(), TextAnchor::MiddleCenter, true);
  Place(cost, {0, -120}, {0, -96});

  // The line-up as the front knows it; the reveal shows it to the player.
  auto& window = Ui::Fill("GameStartWindow", front);
  auto& windowGroup = window.gameObject().AddComponent<CanvasGroup>();
  windowGroup.alpha = 0;
  windowGroup.blocksRaycasts = false;
  mm.m_GameStartWindow = &windowGroup;
  // Here k is the seat itself, not a reveal slot: ProfileInit and ApplyOverrides index these lists
  // by seat, so the order of appending must stay 0 to 3.
  for (int k = 0; k < 4; ++k) {
    auto& seat = Ui::Rect("Player" + std::to_string(k), window, {0.5f, 0.5f}, kSlots[k], {160, 200});
    auto& photo = Picture(Ui::Rect("Photo", seat, {0.5f, 0.5f}, {0, 20}, {140, 140}), Art::Avatar());
    auto& frame = Picture(Ui::Rect("Frame", seat, {0.5f, 0.5f}, {0, 20}, {150, 150}), Sprite::Ring(0.08f));
    auto& name = Ui::Label(Ui::Rect("Name", seat, {0.5f, 0}, {0, 10}, {160, 36}), "", 24);
    name.wrap = false;
    Ui::Fit(name, 12);
    mm.m_PlayersProfile.emplace_back(&seat.gameObject());
    mm.m_PlayersProfileImage.emplace_back(&photo);
    mm.m_PlayersPhotoFrame.emplace_back(&frame);
    mm.m_PlayersNameText.emplace_back(&name);
  }
  BuildOffer(front, mm);
}

}  // namespace

// Both parts share one canvas, so sortingOrder places them together against other canvases. Each
// part's Start then deactivates its own object until a match is asked for.
void BuildMatchmakingScreen(int sortingOrder) {
  auto& canvas = Ui::RootCanvas("MatchmakingCanvas", sortingOrder);
  auto& rt = Ui::AsRect(canvas.gameObject());
  BuildFront(rt);
  BuildReveal(rt);
}

}  // namespace QuorKit::UI
