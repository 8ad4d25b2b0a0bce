// The kit's card faces, hands, seat badges, bots, panels, chat, sounds, coins and styles, on the
// test game's table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "card_table/card_builder.h"
#include "card_table/card_sounds.h"
#include "card_table/card_table_scene.h"
#include "ui_kit/vibration/vibration_system.h"
#include "ui_kit/widgets/ui_builder.h"
#include "card_table/tests/picture_store.h"
#include "card_table/tests/trick_table_fixture.h"
#include "card_table/table_widgets_scene.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/platform/preferences.h"
#include "engine/render/screen.h"
#include "hub/settings/global_settings.h"

namespace TrickTest {
namespace {

using engine::Vector3;
using namespace CardTable;

// A deck of hearts whose size the test sets through `n`. The value runs from 2 to 14 and starts
// again, so with 52 cards each face occurs four times. A check that a slot got another card must
// therefore tell apart cards with the same face.
class ListDeck : public Deck {
 public:
  // Read by Build, so a new size takes hold at the next build of the deck and not at the
  // assignment.
  int n = 0;
  CardList Build() override {
    CardList out;
    for (int i = 0; i < n; ++i) out.push_back(Card(CardType::HEART, 2 + i % 13));
    return out;
  }
};

// Sattolo's shuffle makes one cycle through the whole deck, so from two cards up no card may keep
// its place. With no card or one there is nothing to swap, and the expected result turns round:
// the order stays as it was. As the order is random, one good round would prove little, hence
// forty for each size.
TEST(CardTableDeck, SattoloMovesEveryCard) {
  engine::testing::Harness h;
  auto& deck = engine::GameObject::Create("Deck").AddComponent<ListDeck>();
  for (int n : {0, 1, 2, 52}) {
    deck.n = n;
    for (int round = 0; round < 40; ++round) {
      deck.Init();
      // A copy taken before the shuffle, since the deck is reordered in place and a reference
      // would change along with it.
      const CardList before = deck.Cards();
      deck.ShuffleCards();
      for (int i = 0; i < n; ++i)
        EXPECT_TRUE(n < 2 ? deck.Cards()[i] == before[i] : deck.Cards()[i] != before[i]) << n << " cards, index " << i;
    }
  }
}

// One card and the face expected of it. `corner` is the text of both corner labels, and `red` says
// whether they have the view's red colour.
struct FaceCase {
  CardType suit;
  int value;
  const char* corner;
  bool red;
  bool pips;  // in the detailed style
};

TEST(CardTableCard, TheFaceShowsItsCornerColourPictureAndPips) {
  Table t({.autoStart = false});
  auto& builder = *CardBuilder::instance;
  auto& parent = engine::GameObject::Find("Table")->transform();
  // The cases cover a court card, two number cards (one with a two-character corner), the ace,
  // which is 14 here, and the suitless card with value 0, whose corner is a single space in red.
  // The pips and the middle image exclude each other, so `pips` settles both checks.
  const FaceCase cases[] = {{CardType::HEART, 12, "Q", true, false}, {CardType::CLUB, 7, "7", false, true},
                            {CardType::SPADE, 14, "A", false, false}, {CardType::NONE, 0, " ", true, false},
                            {CardType::DIAMOND, 10, "10", true, true}};
  for (const auto& c : cases) {
    TrickCard card(c.suit, c.value);
    auto* view = builder.BuildCard(card, &parent)->GetComponent<CardVisual>();
    EXPECT_EQ(view->m_Text0->text(), c.corner);
    EXPECT_EQ(view->m_Text1->text(), c.corner);
    EXPECT_EQ(view->m_Text0->color() == view->m_Red, c.red) << c.corner;
    EXPECT_EQ(view->m_PatternParent->gameObject().activeSelf(), c.pips) << c.corner;
    EXPECT_EQ(view->m_MiddleImage->gameObject().activeSelf(), !c.pips) << c.corner;
    // The larger group of cards with a middle image splits in two here: 0 and 11 to 13 take the
    // first scale, while the ace takes the second, though it too shows a middle image. Number
    // cards are held to the second scale even while their image is hidden.
    const bool picture = c.value == 0 || (c.value >= 11 && c.value <= 13);
    EXPECT_EQ(view->m_MiddleImage->transform().localScale(), picture ? view->m_MiddleImageScale0 : view->m_MiddleImageScale1);
    // The seven stands for the pip layout: of thirteen possible places exactly these seven are
    // switched on. Changing the same view to the simple style must then hide the pips' parent and
    // put the suit icon in the middle, without building the card again.
    if (c.value == 7) {
      std::vector<int> shown;
      for (int i = 0; i < 13; ++i)
        if (view->m_PatternChildren[i]->gameObject().activeSelf()) shown.push_back(i);
      EXPECT_EQ(shown, (std::vector<int>{0, 3, 4, 7, 10, 11, 12}));
      view->SetCardStyle(CardStyle::SIMPLE);
      EXPECT_FALSE(view->m_PatternParent->gameObject().activeSelf());
      EXPECT_EQ(view->m_MiddleImage->sprite, builder.m_Icon_Club);
    }
  }
  // The capture starts after the good cards are built, so the message can only come from the bad
  // one. As the ace is 14, the value 1 has no face: the builder logs an error and returns null,
  // which callers have to expect.
  engine::LogCapture log;
  TrickCard one(CardType::CLUB, 1);
  EXPECT_EQ(builder.BuildCard(one, &parent), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "out of range"));
}

// The flipped state changes at the call, while the picture follows over 0.5 s. The front narrows
// until the middle at 0.25 s, then the back takes over. So the front is still on at 0.2 s, the
// back is on at 0.3 s, and the callback has run by 0.55 s.
TEST(CardTableCard, FlipTurnsAtOnceInTwoHalvesAndADisabledCardOnlyRunsItsOverlay) {
  Table t({.autoStart = false});
  TrickCard card(CardType::SPADE, 5);
  auto* view = CardBuilder::instance->BuildCard(card)->GetComponent<CardVisual>();
  t.h().RunFrames(1);
  ASSERT_FALSE(view->Flipped());
  bool done = false;
  view->Flip(0.5f, [&] { done = true; });
  EXPECT_TRUE(view->Flipped());
  t.h().RunFor(0.2f);
  EXPECT_TRUE(view->m_Front->gameObject().activeSelf());
  EXPECT_LT(view->m_Front->localScale().x, 1);
  t.h().RunFor(0.1f);
  EXPECT_TRUE(view->m_Back->gameObject().activeSelf());
  EXPECT_FALSE(done);
  t.h().RunFor(0.25f);
  EXPECT_TRUE(done);
  int clicks = 0, overlay = 0;
  view->OnPointerClickEvent.AddListener([&] { ++clicks; });
  // Disabling blocks the card's click and drag, and taps on the overlay's button run the callback
  // given here instead. The click listener stays attached meanwhile, which is why one click counts
  // again once the card is enabled.
  view->SetDisabled(true, [&] { ++overlay; });
  view->OnPointerClick();
  view->OnDrag();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(view->IsDragging());
  view->m_DisabledOverlay->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_EQ(overlay, 1);
  view->SetDisabled(false);
  view->OnPointerClick();
  EXPECT_EQ(clicks, 1);
}

// The two stored indices, then the two the builder has to end up with.
struct StyleCase {
  int front, back;
  int chosenFront, chosenBack;
};

TEST(CardTableStyles, TheStoredStylesPickTheTemplateAndBackAndAStrayIndexTheFirst) {
  // An index outside its list falls back to 0 and is not clamped to the nearest end: 5 and -3 both
  // give the first front, and 3 gives the first back although 2 is still accepted.
  for (const StyleCase c : {StyleCase{1, 2, 1, 2}, StyleCase{0, 1, 0, 1}, StyleCase{5, -1, 0, 0}, StyleCase{-3, 3, 0, 0}}) {
    Table t({.autoStart = false}, [c] {
      // Stored in the setup callback because the builder picks its template and back while the
      // table is being made; writing them after that would come too late for the checks.
      engine::Preferences::SetInt("CardFrontStyleIndex", c.front);
      engine::Preferences::SetInt("CardBackStyleIndex", c.back);
    });
    EXPECT_EQ(CardBuilder::instance->frontStyleIndex(), c.chosenFront);
    EXPECT_EQ(CardBuilder::instance->backStyleIndex(), c.chosenBack);
    EXPECT_EQ(CardBuilder::instance->cardBackImage(), CardBuilder::instance->m_CardBackImages[static_cast<size_t>(c.chosenBack)]);
    EXPECT_EQ(engine::Preferences::GetInt("CardFrontStyleIndex"), c.front) << "the kit never writes the styles";
  }
}

// A pool of its own, under the table, with `n` cards revealed and laid out.
CardPool& LaidOut(Table& t, int n, PoolStyle style, CardList* cards = nullptr, int* callbacks = nullptr) {
  auto& parent = static_cast<engine::RectTransform&>(engine::GameObject::Find("Table")->transform());
  auto& pool = MORVIK_KIT::AddCardPool(parent, "TestPool", {0, 0}, 0, {0, 0}, {0, 150});
  pool.poolStyle = style;
  CardList local;
  for (int i = 0; i < n; ++i) local.push_back(Card(CardType::CLUB, 2 + i));
  // Cards enter the pool's queue first and get their place in the hand only when revealed, so the
  // order of adding, revealing and laying out matters.
  pool.AddCardsInPool(local);
  pool.RevealAllCardsFromQueue();
  // The callback is handed on to the layout, which calls it once per card and not once for the
  // hand.
  pool.UpdateRevealedCardPosition(false, callbacks ? std::function<void()>([callbacks] { ++*callbacks; }) : nullptr);
  // Long enough for the cards to reach their places, so that callers can read final positions.
  t.h().RunFor(0.6f);
  if (cards) *cards = local;
  return pool;
}

// Brings an angle from 0 to 360 into -180 to 180, so that a card leaning the other way compares as
// a small negative number: 350 becomes -10.
float Turn(const engine::Transform& t) {
  float z = t.localEulerAngles().z;
  return z > 180 ? z - 360 : z;
}

TEST(CardTablePool, AThirteenCardFanSpreadsFrom99To81DegreesOnItsRadius) {
  Table t({.autoStart = false, .widgets = false});
  auto& pool = LaidOut(t, 13, PoolStyle::ROUNDED);
  for (int i = 0; i < 13; ++i) {
    // The cards lie on a circle of radius 2500 whose centre is 2500 below the pivot, 1.5 degrees
    // apart. Card 0 at 99 degrees lands near (-391, -31), card 6 at 90 degrees on the pivot
    // itself, and card 12 at 81 degrees near (391, -31).
    const float theta = (99 - 1.5f * i) * 3.14159265f / 180;
    const Vector3 p = pool.RevealedCards[i]->transform().localPosition();
    EXPECT_NEAR(p.x, 2500 * std::cos(theta), 0.5f) << i;
    EXPECT_NEAR(p.y, 2500 * std::sin(theta) - 2500, 0.5f) << i;
    // The tilt has its own spread and is not the angle on the circle: it runs from 10 to -10
    // degrees in twelve steps of about 1.67, while the places span only 9 degrees to either side.
    EXPECT_NEAR(Turn(pool.RevealedCards[i]->transform()), 10 - 20.0f / 12 * i, 0.05f) << i;
  }
  EXPECT_NEAR(pool.RevealedCards[6]->transform().localPosition().x, 0, 1e-3f);
}

TEST(CardTablePool, ARowSpacesItsCardsAroundThePivotAndReportsEachCard) {
  Table t({.autoStart = false, .widgets = false});
  struct RowCase {
    int n;
    PoolStyle style;
    std::vector<float> xs;
  };
  // Four cards stand 100 apart and centred, so the first is at -(4 - 1) / 2 * 100 = -150. The
  // single card goes through the fan layout, where there is no gap between cards to divide the
  // spread by, and must land on the pivot.
  for (const RowCase& c : {RowCase{4, PoolStyle::STRAIGHT, {-150, -50, 50, 150}}, RowCase{1, PoolStyle::ROUNDED, {0}}}) {
    int callbacks = 0;
    auto& pool = LaidOut(t, c.n, c.style, nullptr, &callbacks);
    for (int i = 0; i < c.n; ++i) EXPECT_NEAR(pool.RevealedCards[i]->transform().localPosition().x, c.xs[i], 1e-3f);
    EXPECT_EQ(callbacks, c.n);
    // The next case makes a pool of the same name under the same parent, so this one is removed
    // first and given a frame to go.
    engine::Destroy(pool.gameObject());
    t.h().RunFrames(1);
  }
}

// Three of thirteen leave ten in the queue; a negative count must move nothing; and asking for 20
// takes the ten that are left. At each step a card is either revealed or queued, so the two sizes
// add up to 13.
TEST(CardTablePool, RevealClampsItsCount) {
  Table t({.autoStart = false, .widgets = false});
  auto& parent = static_cast<engine::RectTransform&>(engine::GameObject::Find("Table")->transform());
  auto& pool = MORVIK_KIT::AddCardPool(parent, "TestPool", {0, 0}, 0, {0, 0}, {0, 150});
  CardList cards;
  for (int i = 0; i < 13; ++i) cards.push_back(Card(CardType::SPADE, 2 + i));
  pool.AddCardsInPool(cards);
  pool.RevealCardsFromQueue(3);
  EXPECT_EQ(pool.RevealedCards.size(), 3u);
  EXPECT_EQ(pool.CardsInQueue.size(), 10u);
  pool.RevealCardsFromQueue(-1);
  EXPECT_EQ(pool.RevealedCards.size(), 3u);
  pool.RevealCardsFromQueue(20);
  EXPECT_EQ(pool.RevealedCards.size(), 13u);
  EXPECT_TRUE(pool.CardsInQueue.empty());
}

TEST(CardTablePool, ADragPlaysACardOnlyMoreThanFortyUnitsAboveThePivot) {
  Table t({.autoStart = false, .widgets = false});
  CardList cards;
  auto& pool = LaidOut(t, 3, PoolStyle::STRAIGHT, &cards);
  std::vector<CardList> played;
  pool.GetPlayedCardsFromPlayerInput([&](CardList c) { played.push_back(c); }, true);
  auto* view = pool.RevealedCards[1].get();
  // Placing the view by hand and ending the drag stands for a whole gesture, as it is the height
  // at release that decides. The pivot is at height 0, so 40 is still a return to the hand and 41
  // plays the card.
  view->transform().SetLocalPosition(Vector3(0, 40, 0));
  view->OnEndDrag();
  EXPECT_TRUE(played.empty());
  view->transform().SetLocalPosition(Vector3(0, 41, 0));
  view->OnEndDrag();
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0], CardList{cards[1]});
  pool.RevealedCards[0]->OnPointerClick();
  EXPECT_EQ(played.size(), 1u) << "the first choice removed the other cards' listeners";
}

TEST(CardTablePool, PlayingGatheringAndResettingLeaveNoViewBehindAlsoForACardAddedTwice) {
  Table t({.autoStart = false, .widgets = false});
  CardList cards;
  auto& pool = LaidOut(t, 4, PoolStyle::STRAIGHT, &cards);
  bool done = false;
  // Playing moves the card from the revealed list to the played one, and its view lives on until
  // the trick is taken away. After the gathering the view is gone too, leaving three views and no
  // view to look up for that card.
  pool.PlayCards({cards[2]}, [&] { done = true; });
  t.h().RunFor(0.3f);
  EXPECT_TRUE(done);
  EXPECT_EQ(pool.PlayedCards().size(), 1u);
  EXPECT_EQ(pool.RevealedCards.size(), 3u);
  bool gathered = false;
  pool.TakeAwayPlayedCards(pool.getTargetPosition(), [&] { gathered = true; });
  t.h().RunFor(1.1f);
  EXPECT_TRUE(gathered);
  EXPECT_TRUE(pool.PlayedCards().empty());
  EXPECT_EQ(pool.InstantiatedCards().size(), 3u);
  EXPECT_EQ(pool.ViewOf(cards[2]), nullptr);
  engine::LogCapture log;
  // This card is still in the hand. The pool logs the repeat but queues it all the same, so the
  // reset below has to clear a pool that holds one card twice.
  pool.AddCardInPool(cards[0], true);
  EXPECT_TRUE(log.Contains("Tried to add : CLUB 2"));
  EXPECT_EQ(pool.CardsInQueue.size(), 1u);
  pool.ResetPool(nullptr);
  t.h().RunFor(0.4f);
  EXPECT_TRUE(pool.InstantiatedCards().empty());
  // Children are counted besides the pool's own list, because a view that had dropped out of the
  // list would still hang under the pool and stay on screen.
  EXPECT_EQ(pool.transform().childCount(), 2) << "only the pivot and target are left";
}

TEST(CardTableProfiles, SeatsGetDifferentAvatarsWithNamesOfTheirGender) {
  // Bot identities are off so that the badges keep the names and pictures the profile loader dealt
  // them, which are what is compared here.
  Table t({.autoStart = false, .botIdentities = false});
  auto& loader = *ProfileLoader::instance;
  ASSERT_EQ(loader.allAvatarUIs.size(), 4u);
  // A set drops repeats, so its size reaches 4 only when no two seats share an avatar.
  std::set<int> avatars;
  for (int i = 0; i < 4; ++i) {
    avatars.insert(loader.GetPictureIndexInAllAvatars(i));
    const int name = loader.allProfiles[i].GetNameIndex();
    EXPECT_EQ(loader.AllNames[name].IsMale(), loader.AllAvatars[loader.GetPictureIndexInAllAvatars(i)].IsMale());
    EXPECT_EQ(loader.allAvatarUIs[i]->AvatarName->text(), loader.GetNameByIndex(i));
  }
  EXPECT_EQ(avatars.size(), 4u);
  engine::LogCapture log;
  loader.allAvatarUIs[1]->ScoreText->SetText("----");  // as a badge shows before the game sets a score
  // The score is kept as the badge's text and read back to add to it. Text that isn't a number is
  // logged and left alone, so a score has to be set before anything can be added: 10 set, then 5
  // added, gives 15.
  loader.AddToScore(1, 5);
  EXPECT_TRUE(log.Contains("Cannot convert score from ui."));
  EXPECT_EQ(loader.allAvatarUIs[1]->ScoreText->text(), "----");
  loader.UpdateScore(1, 10);
  loader.AddToScore(1, 5);
  EXPECT_EQ(loader.allAvatarUIs[1]->ScoreText->text(), "15");
  loader.UpdateScore(2, 32767);
  loader.AddToScore(2, 1);
  EXPECT_EQ(loader.allAvatarUIs[2]->ScoreText->text(), "32768") << "a 16-bit score read, then added to";
}

TEST(CardTableProfiles, StoppingTheCountdownEmptiesTheRingAndSkipsItsEnd) {
  Table t({.autoStart = false});
  auto* loader = ProfileLoader::instance->allAvatarUIs[0]->GetComponent<AvatarLoader>();
  int ended = 0;
  loader->StartLoad([&] { ++ended; });
  t.h().RunFor(5);
  // The ring empties over 15 s, so after 5 s two thirds are left.
  EXPECT_NEAR(loader->loader->fillAmount(), 10.0f / 15, 0.02f);
  loader->StopLoad();
  EXPECT_EQ(loader->loader->fillAmount(), 0);
  // With the 5 s before the stop this makes 16 s, past the end of the first countdown, so its
  // callback would have run by now if stopping had merely hidden the ring.
  t.h().RunFor(11);
  EXPECT_EQ(ended, 0);
  loader->StartLoad([&] { ++ended; });
  // A restart begins from the full 15 s. The count of 1 also shows that the stopped run's callback
  // did not come back with it.
  t.h().RunFor(15.1f);
  EXPECT_EQ(ended, 1);
}

TEST(CardTableProfiles, TheMarkersSwitchTheBadgesMachineAndTheStarGoesToTheSideAskedFor) {
  Table t({.autoStart = false});
  auto& loader = *ProfileLoader::instance->allAvatarUIs[1]->GetComponent<AvatarLoader>();
  t.h().RunFrames(1);
  EXPECT_FALSE(loader.anim->enabled()) << "switched off when the scene starts";
  auto& star = loader.StarImage->transform();
  // The distance without its sign, so the checks hold whichever side the star starts on. The
  // second argument chooses the side: true puts it at -x, false at +x.
  const float x = std::abs(star.localPosition().x);
  ASSERT_GT(x, 0);
  loader.ShowTopScorerIndication(true, true);
  EXPECT_FLOAT_EQ(star.localPosition().x, -x);
  EXPECT_TRUE(loader.StarImage->activeSelf());
  EXPECT_TRUE(loader.anim->enabled());
  EXPECT_TRUE(loader.anim->GetTrigger("Topper"));
  loader.ShowTopScorerIndication(true, false);
  EXPECT_FLOAT_EQ(star.localPosition().x, x);
  loader.ShowTopScorerIndication(false, false);
  EXPECT_FALSE(loader.StarImage->activeSelf());
  // The badge's animation machine runs only while a marker needs it, so hiding the star has to
  // switch it off again as well.
  EXPECT_FALSE(loader.anim->enabled());
  // A badge without a dealer chip still plays the dealer's animation.
  engine::Destroy(*loader.Dealer);
  t.h().RunFrames(1);
  loader.ShowDealer(true);
  EXPECT_TRUE(loader.anim->enabled());
  EXPECT_TRUE(loader.anim->GetTrigger("Dealer"));
}

TEST(CardTableBots, AtMostOneFemaleBotAndDrawsEndEvenWhenTheListsAreUsedUp) {
  engine::testing::Harness h;
  auto& bots = engine::GameObject::Create("Bots").AddComponent<BotProfileMP>();
  bots.pictureStore = "https://pictures.invalid/";
  // Three names for thirty draws: the list runs out early, and a draw that kept looking for an
  // unused name would then never return. Names may repeat from there on, but the limit of one
  // female bot still holds.
  bots.AllNames = {{"Arlo", true}, {"Bram", true}, {"Aria", false}};
  int female = 0;
  for (int i = 0; i < 30; ++i) {
    auto [name, address] = bots.GetRandomProfileMP();
    const bool isFemale = address.find("female/female_image_") != std::string::npos;
    female += isFemale;
    const std::string prefix = bots.pictureStore + (isFemale ? "female/female_image_" : "male/male_image_");
    // The address must start with the prefix. What follows is the picture number, and the
    // conversion stops at the dot of ".jpg". The numbers start at 1, with a separate upper limit
    // for each folder.
    ASSERT_EQ(address.rfind(prefix, 0), 0u) << address;
    const int number = std::stoi(address.substr(prefix.size()));
    EXPECT_GE(number, 1);
    EXPECT_LE(number, isFemale ? 51 : 82);
    EXPECT_EQ(address.substr(address.size() - 4), ".jpg");
    EXPECT_FALSE(name.empty());
  }
  EXPECT_LE(female, 1);
  EXPECT_EQ(bots._players.size(), 30u) << "thirty draws from three names all ended";
}

TEST(CardTableBots, ABotsPictureComesFromTheStoreAndAMissingOrBrokenOneShowsTheDefault) {
  // The store is told to fail on pictures 7 and 9, in two different ways; both have to end in the
  // default picture, and 3 is served normally.
  PictureStore store({7}, {9});
  Table t({.autoStart = false, .botIdentities = false});
  struct PictureCase {
    int number;
    bool fromStore;
  };
  const auto fallback = engine::LoadPicture(kDefaultPicture);
  for (const PictureCase c : {PictureCase{3, true}, PictureCase{7, false}, PictureCase{9, false}}) {
    AvatarUI& badge = *ProfileLoader::instance->allAvatarUIs[1];
    // Emptied for each case, as the wait below ends at the first sprite it sees and would
    // otherwise accept the one left from the case before.
    badge.AvatarImage->SetSprite(nullptr);
    ShowBotPicture(badge, store.Url("/bots/male/male_image_" + std::to_string(c.number) + ".jpg"));
    ASSERT_TRUE(engine::testing::PumpUntil(t.h(), [&] { return badge.AvatarImage->sprite != nullptr; })) << c.number;
    const auto& shown = badge.AvatarImage->sprite;
    EXPECT_EQ(shown == fallback, !c.fromStore) << c.number;
    if (!c.fromStore) continue;
    ASSERT_TRUE(shown->image());
    EXPECT_EQ(shown->image()->width, PictureStore::kSide);
    EXPECT_EQ(shown->image()->rgba[3], 0) << "the corner is cut away for the round frame";
    // The pixels lie row by row with four bytes each, so the offset is (row * width + column) * 4
    // and alpha is the fourth byte. With a side of 64 the middle would start at (32 * 64 + 32) * 4
    // = 8320.
    const size_t middle = (static_cast<size_t>(PictureStore::kSide / 2) * PictureStore::kSide + PictureStore::kSide / 2) * 4;
    EXPECT_EQ(shown->image()->rgba[middle + 3], 255);
  }
}

TEST(CardTableBots, TheComputerSeatsShowBotsWhosePicturesComeFromTheConfiguredStore) {
  PictureStore store;
  Table t({.autoStart = false}, [&] { engine::Http::RouteOutsideTo(store.Base()); });
  auto& loader = *ProfileLoader::instance;
  EXPECT_EQ(loader.allAvatarUIs[0]->AvatarName->text(), "You");
  const auto fallback = engine::LoadPicture(kDefaultPicture);
  ASSERT_TRUE(engine::testing::PumpUntil(t.h(), [&] {
    // A badge with the default picture counts as still waiting, so the wait ends once none of the
    // three shows it. Had one download failed, that seat would keep the default and the wait would
    // time out.
    for (int seat = 1; seat < 4; ++seat)
      if (loader.allAvatarUIs[seat]->AvatarImage->sprite == fallback) return false;
    return true;
  })) << "every bot's picture arrived";
  for (int seat = 1; seat < 4; ++seat) {
    // Seat 0 is the person and draws no bot, so the bots' list is one behind the seats: seat 1 has
    // entry 0.
    EXPECT_EQ(BotProfileMP::instance->_players[static_cast<size_t>(seat - 1)], loader.allAvatarUIs[seat]->AvatarName->text());
    EXPECT_TRUE(loader.allAvatarUIs[seat]->AvatarImage->sprite->image());
  }
}

TEST(CardTablePanels, TheBidSliderHasAMarkerPerValueAndShowsNilForZero) {
  Table t({.autoStart = false});
  auto& bid = *engine::SceneManager::FindObjectOfType<BidPanel>(true);
  // The panel is shown and given a frame before Init, because the markers are placed by the width
  // of their holder.
  bid.ShowPanel();
  t.h().RunFrames(1);
  bid.Init(0, 13);
  // Both ends of the range count, so 0 to 13 needs fourteen markers. The last one's centre is half
  // a marker short of the holder's width, which keeps it inside: a holder of 520 with markers of
  // 40 puts it at 500.
  ASSERT_EQ(bid.Bidbits.size(), 14u);
  for (int i = 0; i < 14; ++i) EXPECT_EQ(bid.Bidbits[i]->gameObject().GetComponent<engine::Text>()->text(), std::to_string(i));
  const float W = bid.m_BidbitsHolder->rect().width, w = bid.Bidbits[0]->rect().width;
  EXPECT_NEAR(bid.Bidbits[13]->anchoredPosition().x, W - w / 2, 1e-3f);
  EXPECT_EQ(bid.bidEditText->text(), "Nil");
  bid.SetBidUI(5);
  EXPECT_EQ(bid.bidEditText->text(), "5");
  EXPECT_EQ(bid.GetBid(), 5);
  bid.SetBidUI(0);
  EXPECT_EQ(bid.GetBid(), 0);
  // Typed text that isn't a number is refused by the return value, while a good number becomes the
  // bid at once.
  EXPECT_FALSE(bid.ApplyBidText("five"));
  EXPECT_TRUE(bid.ApplyBidText("7"));
  EXPECT_EQ(bid.GetBid(), 7);
}

TEST(CardTablePanels, ScoreRowsPileUpAndTheButtonRunsItsCallbackOnce) {
  Table t({.autoStart = false});
  auto& board = *engine::SceneManager::FindObjectOfType<BasicScoreBoard>(true);
  int runs = 0;
  // The callback is used up by the first press. The second press below must do nothing, or a
  // double tap would move the game on twice.
  board.ScoreBtnCallback([&] { ++runs; });
  board.SetScoreinUI("10", "-20", "3", "0");
  board.SetScoreinUI("11", "1", "-30", "21");
  t.h().RunFrames(2);
  ASSERT_EQ(board.Rows().size(), 2u);
  EXPECT_EQ(board.Rows()[1]->RightScore->text(), "21");
  board.ScoreBtn->onClick.Invoke();
  board.ScoreBtn->onClick.Invoke();
  EXPECT_EQ(runs, 1);
  board.ClearScoreItems();
  t.h().RunFrames(1);
  EXPECT_TRUE(board.Rows().empty());
}

TEST(CardTablePanels, TheFinalBoardReportsTheResultAndLeavesThroughTheRateUsStep) {
  Table t({.autoStart = false});
  auto& board = *engine::SceneManager::FindObjectOfType<BasicFinalScoreBoard>(true);
  int restarts = 0, closes = 0;
  // Leaving the board goes through these two hooks, so counters in their place show which way it
  // left without closing or reloading anything.
  MORVIK_KIT::KitHub::RestartCurrentGameLevel = [&] { ++restarts; };
  MORVIK_KIT::KitHub::CloseGame = [&] { ++closes; };
  // The app's shared sound player and haptics, as its persistent scene holds them.
  auto& sound = engine::GameObject::Create("Sound").AddComponent<AudioManager>();
  auto& haptics = engine::GameObject::Create("Haptics").AddComponent<VibrationSystem>();
  // The clip and the vibration each depend on their own switch, so both are turned on before the
  // win is announced.
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  GlobalSettings::instance().globalSettingsData.VibrationOn = true;
  t.h().RunFrames(1);
  auto playing = [&sound] {
    return std::count_if(sound.audioSources.begin(), sound.audioSources.end(), [](const auto& s) { return s && s->isPlaying(); });
  };
  // The title takes 1 for a win and 0 for anything else tried here, but the game is told 1 or -1:
  // the lost match below is reported as -1, not 0.
  board.SetTitle(1);
  // Whole scores are written without decimals and others keep theirs, so 12 and 12.5 appear as
  // given.
  board.SetScores(12, 12.5f, -3, 0);
  EXPECT_EQ(board.scores[0]->text(), "12");
  EXPECT_EQ(board.scores[1]->text(), "12.5");
  EXPECT_TRUE(board.gameObject().activeSelf());
  EXPECT_TRUE(board.winEffect->isPlaying());
  EXPECT_TRUE(board.anim->GetTrigger("Win"));
  EXPECT_EQ(playing(), 1) << "the win clip";
  EXPECT_TRUE(haptics.isBusy);
  EXPECT_FLOAT_EQ(haptics.vibrationMonitor.GetInterval(), 0.2f);
  EXPECT_EQ(t.completed, (std::vector<int>{1}));
  board.LoadMainMenu();
  EXPECT_EQ(closes, 1);
  // Time for the win clip to run out; the count of playing sources after the loss can be zero only
  // if it has ended.
  t.h().RunFor(2);
  GlobalSettings::instance().globalSettingsData.MusicOn = false;
  board.SetTitle(0);
  EXPECT_FALSE(board.winEffect->isPlaying());
  EXPECT_TRUE(board.anim->GetTrigger("Lose"));
  EXPECT_EQ(playing(), 0) << "no clip with the sound off";
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  EXPECT_EQ(t.completed, (std::vector<int>{1, -1}));
  board.LoadCurrentGameScene();
  EXPECT_EQ(restarts, 1);
}

TEST(CardTablePanels, ATapBesideTheSettingsClosesThemOnlyAfterTheDelayAndTheSoundSwitchTurnsMusicOff) {
  Table t({.autoStart = false});
  auto& panel = *engine::SceneManager::FindObjectOfType<BasicSettingsPanel>(true);
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  panel.LoadSettingsPanel();
  // Half a second after opening, a tap beside the panel is still ignored, and at one second it
  // closes it. The delay lies between the two and keeps the panel from vanishing under a quick
  // second tap.
  t.h().RunFor(0.5f);
  panel.OnBlackBackgroundClicked();
  EXPECT_TRUE(panel.shown);
  t.h().RunFor(0.5f);
  panel.OnBlackBackgroundClicked();
  EXPECT_FALSE(panel.shown);
  panel.LoadSettingsPanel();
  EXPECT_TRUE(panel.SoundToggle->value);
  panel.SoundToggle->OnToggleClicked();
  EXPECT_FALSE(panel.SoundToggle->value);
  EXPECT_TRUE(panel.SoundToggle->m_OffState->activeSelf());
  EXPECT_FALSE(GlobalSettings::instance().globalSettingsData.MusicOn);
}

TEST(CardTablePanels, HidingTheMessageBoxWhileItShowsWaitsForTheEndThenPlaysItBackwards) {
  Table t({.autoStart = false});
  auto& rt = Ui::Rect("Box", *static_cast<engine::RectTransform*>(&engine::GameObject::Find("Table")->transform()), {0.5f, 0.5f}, {0, 0}, {300, 80});
  auto& box = rt.gameObject().AddComponent<BasicMessageBox>();
  box.Message = &Ui::Label(Ui::Fill("Text", rt), "old", 24);
  // Empty text is ignored, so the box keeps its last message and doesn't come up blank.
  box.SetMessage("");
  EXPECT_EQ(box.Message->text(), "old");
  box.SetMessage("Your turn");
  engine::LogCapture log;
  box.ShowMessage();
  t.h().RunFor(0.1f);
  // This comes 0.1 s into the showing. The hiding is held back until the box is fully open, so it
  // is still active at 0.7 s, and after the way back it is off by 1.4 s.
  box.HideMessage();
  t.h().RunFor(0.6f);
  EXPECT_TRUE(box.gameObject().activeSelf()) << "shown whole first";
  t.h().RunFor(0.7f);
  EXPECT_FALSE(box.gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("Completed"));
}

TEST(CardTableChat, OneExchangeAtATimeForComputerSeatsAndThePersonAlwaysAnswered) {
  Table t({.autoStart = false});
  auto& chat = *ChatManager::instance;
  // A computer seat's message opens an exchange and sets the running flag. While that is set,
  // another computer seat is turned away, but seat 0, the person, gets through.
  EXPECT_TRUE(chat.TrytoBroadcastMessage(2, "Angry"));
  EXPECT_TRUE(chat.emojiSequenceRunning);
  EXPECT_FALSE(chat.TrytoBroadcastMessage(3, "Wink"));
  EXPECT_TRUE(chat.TrytoBroadcastMessage(0, "Laugh"));
  t.h().RunFor(4);
  EXPECT_FALSE(chat.emojiSequenceRunning);
  int answered = 0;
  for (int i = 0; i < 20; ++i) {
    chat.TrytoBroadcastMessage(0, "Cry");
    // A bubble lasts between 1.2 and 1.3 s, so by now the person's own has ended and the flag can
    // be set only by the answer. The further 1.5 s let the answer finish before the next message.
    t.h().RunFor(1.3f);
    answered += chat.emojiSequenceRunning;
    t.h().RunFor(1.5f);
  }
  EXPECT_EQ(answered, 20) << "every message of the person is answered";
}

TEST(CardTableChat, AComputerSeatsEmojiIsAnsweredAsOftenAsTheChanceLeaves) {
  Table t({.autoStart = false});
  auto& chat = *ChatManager::instance;
  chat.InitPlayersToChat();
  struct RateCase {
    float chance;  // of nobody answering
    int fewest, most;  // answers of 100, within three deviations
  };
  // Out of 100 tries, an even chance gives 50 answers with a deviation of 5, so 35 to 65; with 0.2
  // it is 80 with a deviation of 4, so 68 to 92. A chance of 0 leaves no luck at all, and every
  // try must be answered.
  for (const RateCase c : {RateCase{0.5f, 35, 65}, RateCase{0.2f, 68, 92}, RateCase{0, 100, 100}}) {
    chat.m_ReactionChance = c.chance;
    int answered = 0;
    for (int i = 0; i < 100; ++i) {
      // The reaction is asked for directly, without the message that would normally set the flag,
      // so the test sets it. It is cleared at once when nobody answers and stays set while an
      // answer plays.
      chat.emojiSequenceRunning = true;
      chat.GetPlayersReaction(2, "Angry", nullptr);
      answered += chat.emojiSequenceRunning;
      t.h().RunFor(1.3f);
      ASSERT_FALSE(chat.emojiSequenceRunning);
    }
    EXPECT_GE(answered, c.fewest) << c.chance;
    EXPECT_LE(answered, c.most) << c.chance;
  }
}

TEST(CardTableChat, WithNoComputerSeatToAnswerTheExchangeEnds) {
  Table t({.autoStart = false});
  auto& chat = *ChatManager::instance;
  chat.InitPlayersToChat();
  // With the computer seats turned into clients there is nobody left to reply, even to the person.
  // The exchange must still clear its flag, or later messages from computer seats would be
  // refused.
  for (auto& p : chat.players) p->playerType = PlayerType::CLIENT;
  chat.TrytoBroadcastMessage(0, "Wink");
  t.h().RunFor(1.4f);
  EXPECT_FALSE(chat.emojiSequenceRunning);
}

TEST(CardTableChat, AnUnknownMessageShowsNoBubbleAndEndsAfterItsTime) {
  Table t({.autoStart = false});
  auto& bubbles = *t.seat(1).bubbles;
  bool done = false;
  // No animator matches this text, yet the callback must come after the usual bubble time and not
  // at once or never, since whoever waits for the bubble depends on it.
  bubbles.PlayMessageAnimation("Hello", [&] { done = true; });
  for (auto& b : bubbles.chatAnimators) EXPECT_FALSE(b->gameObject().activeSelf());
  t.h().RunFor(1.2f);
  EXPECT_FALSE(done);
  t.h().RunFor(0.1f);
  EXPECT_TRUE(done);
}

TEST(CardTableChat, TheEmojiButtonOpensAndClosesThePanel) {
  Table t({.autoStart = false});
  auto& emoji = *engine::SceneManager::FindObjectOfType<EmojiPanel>();
  // The tap goes to the button by its place in the scene, so it has to be reachable both with the
  // panel closed and, the second time, with it open.
  ASSERT_TRUE(t.h().Tap("CardTableCanvas/Screen/Emoji/EmojiButton"));
  EXPECT_TRUE(emoji.isShown);
  t.h().RunFor(0.2f);
  ASSERT_TRUE(t.h().Tap("CardTableCanvas/Screen/Emoji/EmojiButton"));
  EXPECT_FALSE(emoji.isShown);
}

TEST(CardTableSounds, TheNamedSoundPlayerKeepsItsFirstCopyAndDoesNotRestartAPlayingSound) {
  engine::testing::Harness h;
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  auto clip = engine::AudioClip::NoiseBurst(2, 0.2f);
  auto other = engine::AudioClip::Click();
  auto& first = engine::GameObject::Create("Audio").AddComponent<BasicAudioManager>();
  // Both sounds are gameplay sounds and share one channel. That is why playing the click replaces
  // the deal's clip.
  first.allSounds = {{"deal", clip, 0.5f, false, AudioType::GAMEPLAY}, {"click", other, 1, false, AudioType::GAMEPLAY}};
  h.RunFrames(1);
  auto& second = engine::GameObject::Create("Audio2").AddComponent<BasicAudioManager>();
  (void)second;
  h.RunFrames(1);
  EXPECT_EQ(BasicAudioManager::instance, &first);
  EXPECT_EQ(engine::GameObject::Find("Audio2"), nullptr);
  // (The sounds were bound in Awake; bind them again now that they are set.)
  first.Awake();
  first.Start();
  first.Play("deal");
  h.RunFrames(3);
  auto* channel = first.Channel(AudioType::GAMEPLAY);
  // Taken a few frames into the sound, so a restart by the second call would show as a step back
  // in time.
  const float at = channel->time();
  first.Play("deal");
  EXPECT_GE(channel->time(), at) << "not restarted";
  first.Play("click");
  EXPECT_EQ(channel->clip, other);
  GlobalSettings::instance().globalSettingsData.MusicOn = false;
  // With the sound off the call must leave the channel as it is, so the click's clip is still
  // there and not the deal's.
  first.Play("deal");
  EXPECT_EQ(channel->clip, other);
  engine::LogCapture log;
  GlobalSettings::instance().globalSettingsData.MusicOn = true;
  first.Play("nothing");
  EXPECT_TRUE(log.Contains("The Sound with the name nothing was not found !"));
  EXPECT_FLOAT_EQ(ExtensionMethods::Remap(5, 0, 10, 100, 200), 150);
}

// The coins stored at the start, whether to add or deduct, and the total afterwards. A start of -1
// means nothing is stored, in which case the player begins with 1000.
struct CoinCase {
  int start;
  bool add;
  int after;
};

TEST(CardTableCoins, DeductingStopsAtTheFloorAndAddingPaysTwiceTheCost) {
  // The cost is 200 and the floor 500: 1000 becomes 800 and 700 lands exactly on 500, but 600
  // would drop to 400 and is held at 500. Adding pays 2 * 200, so 500 becomes 900.
  for (const CoinCase c : {CoinCase{600, false, 500}, CoinCase{1000, false, 800}, CoinCase{700, false, 500},
                           CoinCase{500, true, 900}, CoinCase{-1, false, 800}}) {
    engine::testing::Harness h;
    // Stored before the component exists, because it reads the total when it starts up.
    if (c.start >= 0) engine::Preferences::SetInt("CoinData", c.start);
    auto& coins = engine::GameObject::Create("Coins").AddComponent<MORVIK_KIT::CoinSystem>();
    h.RunFrames(1);
    EXPECT_EQ(coins.TotalCoins, c.start >= 0 ? c.start : 1000);
    c.add ? coins.AddCoins() : coins.DeductCoins();
    EXPECT_EQ(coins.TotalCoins, c.after) << c.start;
    // The new total is written to the preferences by the same call, so it survives without a
    // separate save.
    EXPECT_EQ(engine::Preferences::GetInt("CoinData"), c.after);
  }
}

}  // namespace
}  // namespace TrickTest
