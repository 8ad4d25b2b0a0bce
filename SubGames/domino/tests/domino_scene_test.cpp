/*
 * Checks the rules of a domino round by playing it in the real scene. A typical case arranges a
 * few tiles, taps or drags one, lets a chosen stretch of game time pass and then reads the chain,
 * the hands, the round-end panel and the recorded hub calls. The waits are tuned to the bot's
 * thinking time and to the tiles' flights, so a change to those timings in the game needs the
 * waits here worked out again. The later cases cover the fish and bubbles behind the table and
 * what is stored at start-up.
 */
#include <gtest/gtest.h>

#include "SubGames/domino/tests/domino_scene_fixture.h"
#include "SubGames/domino/domino_aquarium.h"
#include "engine/core/utc_text.h"
#include "engine/platform/preferences.h"
#include "engine/ui/canvas.h"

namespace {

using namespace domino_test;
using engine::Vector2;

// The boneyard panel rests near x = 0 when it is in and has a larger x when it is slid away.
bool Shown(engine::RectTransform& rt) { return rt.anchoredPosition().x < 1; }

// The counts add up to the 28 tiles of a double-six set: 7 + 7 + 14.
TEST(DominoScene, DealsSevenTilesEachFaceUpForThePlayerAndFourteenFaceDownInTheBoneyard) {
  DominoScreen s;
  ASSERT_EQ(s.hand().size(), 7u);
  ASSERT_EQ(s.botHand().size(), 7u);
  ASSERT_EQ(s.game().m_InitialisedDiceList.size(), 14u);
  for (auto& d : s.hand()) EXPECT_TRUE(d->FaceUp() && d->distributed);
  for (auto& d : s.botHand()) EXPECT_FALSE(d->FaceUp() || d->Tapable);
  for (auto& d : s.game().m_InitialisedDiceList) EXPECT_FALSE(d->FaceUp() || d->distributed);
  EXPECT_EQ(s.game().m_DicePoolParentTransform[0]->childCount() + s.game().m_DicePoolParentTransform[3]->childCount(), 0);
  EXPECT_EQ(s.game().m_DicePoolParentTransform[1]->childCount(), 7);
  // A match's first round is reported as level 0.
  EXPECT_EQ(s.started, std::vector<int>{0});
  EXPECT_EQ(DominoGameManager::Round_Number, 1);
  s.Shot("deal");
}

// The player lays the last tile while the bot holds [6|6] and [0|1].
void WinRoundWithThirteen(DominoScreen& s) {
  // The bot's pips are 6 + 6 + 0 + 1 = 13, the score the callers expect. [3|4] opens an empty
  // chain, so it needs no match, and laying it empties the hand.
  s.Arrange({{3, 4}}, {{6, 6}, {0, 1}}, {}, true);
  s.TapTile(*s.TileOf({3, 4}));
  s.h().RunFor(1);
}

TEST(DominoScene, EmptyingTheHandScoresTheBotsPipsWithARowAndTheNextRoundButton) {
  // Starting the count at 1 makes this round's end number 2, the even count on which the advert is
  // due.
  DominoScreen s([] { BoardManager::leadCount = 1; });
  WinRoundWithThirteen(s);
  ASSERT_TRUE(s.PanelShown());
  EXPECT_EQ(s.Rows(*s.board().ScoreHolderLocalPlayerTransform), std::vector<std::string>{"13 (Round -  1)"});
  EXPECT_TRUE(s.Rows(*s.board().ScoreHolderAITransform).empty());
  EXPECT_EQ(s.board().PlayerScoreText->text(), "13");
  EXPECT_EQ(s.board().TotalScoreRoundEndLocalPlayerText->text(), "13");
  EXPECT_EQ(s.board().TotalScoreRoundEndAIText->text(), "0");
  EXPECT_EQ(s.board().NextRoundButtonText->text(), "Next Round");
  EXPECT_EQ(BoardManager::leadCount, 2);
  EXPECT_EQ(s.completed, (std::vector<std::pair<int, int>>{{1, 2}}));
  EXPECT_EQ(s.adverts, 1);  // the second round ended since start
  EXPECT_EQ(DominoPlayerController::LocalPlayerSocre, 13);
  EXPECT_FALSE(s.board().WinLoseAnimator->gameObject().activeSelf());
  // The bot's tiles are shown.
  for (auto& d : s.botHand()) EXPECT_TRUE(d->FaceUp());
  s.Shot("round_end");
  s.h().Tap("DominoCanvas/Screen/RoundEndPanel/Background/Window/NextRoundButton");
  // Going on to a next round is reported as -1, unlike the 0 of a new match.
  EXPECT_EQ(s.started, (std::vector<int>{0, -1}));
}

TEST(DominoScene, ReachingExactlyFiftyEndsTheMatchWithTheWinAnimationAndResetsTheTotals) {
  // 37 + 13 is exactly 50, so a comparison that needed more than fifty would fail here.
  DominoScreen s([] { DominoGameManager::match.LocalPlayerSocre = 37; });
  WinRoundWithThirteen(s);
  ASSERT_TRUE(s.PanelShown());
  EXPECT_EQ(s.board().NextRoundButtonText->text(), "Play Again");
  // The label keeps the final 50 while the static total below is already back to 0, ready for the
  // next match.
  EXPECT_EQ(s.board().PlayerScoreText->text(), "50");
  auto& anim = *s.board().WinLoseAnimator;
  EXPECT_TRUE(anim.gameObject().activeSelf());
  EXPECT_TRUE(anim.GetBool("WonLocalPlayer"));
  EXPECT_TRUE(anim.GetCurrentStateInfo().IsName("Won"));
  EXPECT_EQ(DominoPlayerController::LocalPlayerSocre, 0);
  EXPECT_EQ(DominoGameManager::Round_Number, 0);
  EXPECT_TRUE(DominoGameManager::PlayerScoreList.empty());
  EXPECT_EQ(s.adverts, 1);  // the game over's, on an odd round count
  s.Shot("match_won");
  // Play again closes the animation; the new match is reported once, by the reloaded first round.
  s.h().Tap("DominoCanvas/Screen/RoundEndPanel/Background/Window/NextRoundButton");
  s.h().RunFrames(2);
  EXPECT_TRUE(anim.GetCurrentStateInfo().IsName("Finish"));
  EXPECT_EQ(s.started, std::vector<int>{0});
}

TEST(DominoScene, ABlockedPlayerWithAnEmptyBoneyardLosesTheRound) {
  DominoScreen s;
  // The bot leads [3|3], its higher double. [0|1] has no 3 and there is nothing to draw, so the
  // bot scores the player's 0 + 1 = 1, and its own [2|2] does not count.
  s.Arrange({{0, 1}}, {{3, 3}, {2, 2}}, {}, false);
  s.h().RunFor(2.5f);
  EXPECT_EQ(s.Chain(), (std::vector<DicePattern>{{3, 3}}));
  ASSERT_TRUE(s.PanelShown());
  // The score is padded to two places, hence the space before the 1. A 13 fills both.
  EXPECT_EQ(s.Rows(*s.board().ScoreHolderAITransform), std::vector<std::string>{" 1 (Round -  1)"});
  EXPECT_EQ(s.board().OpponentScoreText->text(), "1");
  EXPECT_EQ(s.completed.at(0).first, -1);
  s.Shot("blocked");
}

TEST(DominoScene, TheBotLeadsItsHighestDoubleAfterASecondAndATenthPerPlayableTile) {
  DominoScreen s;
  // All seven tiles can open an empty chain, so the bot waits 1 + 7 × 0.1 = 1.7 s. The checks at
  // 1.65 s and 1.75 s sit on either side of that. [5|5] is listed before [6|6], so taking the
  // first double found would fail.
  s.Arrange({{0, 1}, {1, 3}}, {{5, 5}, {6, 6}, {1, 2}, {0, 3}, {2, 4}, {4, 6}, {3, 5}}, {}, false);
  s.h().RunFor(1.65f);
  EXPECT_TRUE(s.slot().Dices.empty());
  s.h().RunFor(0.1f);
  ASSERT_EQ(s.Chain(), (std::vector<DicePattern>{{6, 6}}));
  // The tile is counted in the chain as soon as it is played; the turn passes after its flight.
  s.h().RunFor(0.5f);
  EXPECT_TRUE(s.players().ClientPlayerTurn);
  EXPECT_TRUE(s.TileOf({6, 6})->FaceUp());
}

TEST(DominoScene, TheBoneyardAndTheTurnPillKeepClearOfTheChainAndTheHand) {
  DominoScreen s;
  // The areas are compared as screen rectangles, because the panels have different parents and
  // their local positions do not share an origin.
  auto area = [&](const char* path) { return s.h().Find(path)->GetComponent<engine::RectTransform>()->screenRect(); };
  s.game().ExtraDicePanel(true);
  s.h().RunFor(0.6f);
  ASSERT_TRUE(Shown(*s.game().extraDicePanel));
  const engine::Rect yard = s.game().extraDicePanel->screenRect();
  const engine::Rect chain = area("DominoCanvas/Screen/Table/DiceSlot");
  // Screen y runs down: the panel ends above where the chain is laid.
  EXPECT_LE(yard.yMax(), chain.yMin()) << "the boneyard over the chain's area";

  s.board().AnimateNotification("Your Turn");
  const engine::Rect strip = area("DominoCanvas/Screen/LocalPlayer/DeckLine");
  const engine::Rect window = area("DominoCanvas/Screen/Notification");
  // This is measured before the pill has risen, so it is the window around it that must stay off
  // the hand. One pixel is allowed for rounding.
  EXPECT_LE(window.yMax(), strip.yMin() + 1) << "nothing of the pill is drawn over the hand strip";
  s.h().RunFor(0.7f);
  const engine::Rect pill = s.board().NotificationHolderPanelTransform->screenRect();
  EXPECT_GE(pill.yMin(), window.yMin() - 1) << "risen, the pill is whole";
  EXPECT_LE(pill.yMax(), window.yMax() + 1) << "risen, the pill is whole";
  EXPECT_LE(pill.yMax(), strip.yMin()) << "and above the hand strip";
  s.Shot("turn_pill");
}

TEST(DominoScene, APlayerWithoutAFitDrawsUntilATileFitsOrTheBoneyardEnds) {
  struct Case {
    std::vector<DicePattern> yard;
    // Against a chain of [5|5], [3|4] never fits and [5|6] does. The first yard therefore ends in
    // a playable draw with [2|6] left over, and the second runs out.
    bool roundLost;
  } cases[] = {{{{3, 4}, {5, 6}, {2, 6}}, false}, {{{3, 4}}, true}};
  for (const auto& c : cases) {
    DominoScreen s;
    s.Arrange({{1, 2}}, {{5, 5}, {0, 0}}, c.yard, false);
    // With two playable tiles the bot waits 1.2 s; the rest covers its tile's flight and the panel
    // sliding in.
    s.h().RunFor(2.5f);
    ASSERT_EQ(s.Chain(), (std::vector<DicePattern>{{5, 5}}));
    ASSERT_TRUE(Shown(*s.game().extraDicePanel)) << "the boneyard slides in";
    if (!c.roundLost) s.Shot("boneyard");
    EXPECT_FALSE(s.TileOf({1, 2})->Tapable);
    s.TapTile(*s.TileOf({3, 4}));
    s.h().RunFor(0.6f);
    DominoDice& drawn = *s.TileOf({3, 4});
    EXPECT_TRUE(drawn.distributed && drawn.FaceUp());
    EXPECT_EQ(drawn.transform().parent(), s.players().LocalPlayer->HolderTransform.get());
    EXPECT_FALSE(drawn.Tapable) << "a drawn tile that does not fit is disabled";
    EXPECT_EQ(drawn._tileMat->color(), s.board().Color_Disabled);
    // Drawing the last tile without a fit ends the round by itself, with no further tap from the
    // player.
    if (c.roundLost) {
      EXPECT_TRUE(s.PanelShown());
      EXPECT_EQ(s.completed.at(0).first, -1);
      continue;
    }
    s.TapTile(*s.TileOf({5, 6}));
    s.h().RunFor(0.8f);
    // [2|6] is still in the boneyard, so the panel closes because of the fit and not because it
    // ran empty.
    EXPECT_FALSE(Shown(*s.game().extraDicePanel)) << "the first fitting tile closes the boneyard";
    EXPECT_TRUE(s.TileOf({5, 6})->Tapable);
    s.TapTile(*s.TileOf({5, 6}));
    s.h().RunFor(0.6f);
    EXPECT_EQ(s.Chain().size(), 2u);
  }
}

TEST(DominoScene, TheBotDrawsOneTileAtATimeUntilOneFitsElseLosesTheRound) {
  struct Case {
    std::vector<DicePattern> yard;
    bool botLays;
  } cases[] = {{{{3, 3}, {1, 2}, {4, 5}}, true}, {{{3, 3}, {1, 2}}, false}};
  // The bot's [0|1] cannot follow [4|4]. [4|5] is the one tile in either yard that can, so the
  // outcome does not depend on the order of the draws.
  for (const auto& c : cases) {
    DominoScreen s;
    s.Arrange({{4, 4}, {2, 2}}, {{0, 1}}, c.yard, true);
    s.TapTile(*s.TileOf({4, 4}));
    // 0.5 s is for the player's tile to land and 1.0 s for the bot's wait, which has no tenths
    // added as nothing in its hand is playable.
    s.h().RunFor(0.5f + 1.0f);
    // One draw has left the boneyard after its 0.3 s flight; the next follows 0.3 s later.
    const size_t before = c.yard.size();
    s.h().RunFor(0.35f);
    EXPECT_EQ(s.game().m_InitialisedDiceList.size(), before - 1);
    // Each draw takes 0.3 s of flight and a 0.3 s pause, so three tiles need up to 1.8 s. The
    // extra 1.5 s covers laying the tile or ending the round.
    s.h().RunFor(0.6f * static_cast<float>(before) + 1.5f);
    if (c.botLays) {
      ASSERT_EQ(s.Chain().size(), 2u);
      EXPECT_FALSE(s.PanelShown());
      const auto chain = s.Chain();
      EXPECT_TRUE(std::find(chain.begin(), chain.end(), DicePattern{4, 5}) != chain.end());
    } else {
      EXPECT_TRUE(s.game().m_InitialisedDiceList.empty());
      ASSERT_TRUE(s.PanelShown());
      EXPECT_EQ(s.completed.at(0).first, 1) << "the round goes to the player";
    }
  }
}

TEST(DominoScene, OneTileIsLaidPerMoveHoweverQuicklyThePlayerTaps) {
  DominoScreen s;
  // [2|3] would fit the 2 of [1|2], so it can be refused only because a move is already under way,
  // not because of its halves.
  s.Arrange({{1, 2}, {2, 3}, {3, 4}}, {{0, 0}, {5, 5}}, {{6, 6}}, true);
  s.TapTile(*s.TileOf({1, 2}));
  s.TapTile(*s.TileOf({2, 3}));  // while [1|2] is still on its way
  // Long enough for the tile to land and the turn to pass, yet shorter than the bot's wait of at
  // least a second.
  s.h().RunFor(0.6f);
  EXPECT_EQ(s.Chain(), (std::vector<DicePattern>{{1, 2}}));
  EXPECT_EQ(s.hand().size(), 2u);
  EXPECT_FALSE(s.players().ClientPlayerTurn);
  EXPECT_EQ(s.TileOf({2, 3})->transform().parent(), s.players().LocalPlayer->HolderTransform.get());
}

// A board with [3|6] at the head (6 free) and [2|3] at the tail (2 free), the player to move
// with [2|6] (fits both), [1|2] (the tail) and [5|6] (the head).
struct TwoEnds : DominoScreen {
  TwoEnds() {
    // After the player's [2|3], [3|6] is the bot's one fitting tile, which fixes the chain. [4|4]
    // stays in the boneyard as a tile that fits neither end.
    Arrange({{2, 3}, {2, 6}, {1, 2}, {5, 6}}, {{3, 6}, {0, 0}}, {{4, 4}}, true);
    TapTile(*TileOf({2, 3}));
    // The player's flight, then the bot's wait of 1.1 s for one playable tile with a little to
    // spare, then the bot's flight.
    h().RunFor(0.6f + 1.2f + 0.6f);
  }
};

TEST(DominoScene, TappingATileThatFitsBothEndsMarksThemFirstAndASecondTapLaysItAtTheHead) {
  TwoEnds s;
  ASSERT_EQ(s.Chain(), (std::vector<DicePattern>{{3, 6}, {2, 3}}));
  ASSERT_TRUE(s.players().ClientPlayerTurn);
  DominoDice& both = *s.TileOf({2, 6});
  s.TapTile(both);
  EXPECT_EQ(s.Chain().size(), 2u) << "the first tap only marks the ends";
  EXPECT_EQ(s.slot().HeadDice()->_tileMat->color(), s.board().Color_Nonselected);
  EXPECT_EQ(s.slot().TailDice()->_tileMat->color(), s.board().Color_Nonselected);
  // The marks last one second, so the ends have their normal colour again by now.
  s.h().RunFor(1.1f);
  EXPECT_EQ(s.slot().HeadDice()->_tileMat->color(), s.board().Color_Primary);
  // After four seconds the next tap marks again.
  s.h().RunFor(3.1f);
  s.TapTile(both);
  EXPECT_EQ(s.Chain().size(), 2u);
  // This tap comes half a second after the renewed marking, well within the four seconds, so it
  // lays the tile.
  s.h().RunFor(0.5f);
  s.TapTile(both);
  s.h().RunFor(0.5f);
  ASSERT_EQ(s.Chain().size(), 3u);
  EXPECT_EQ(s.slot().HeadDice(), &both);
}

// A second tap within the second the ends are marked lays the tile at the head; the tiles that
// were marked get their colour back, though one of them is no longer an end.
TEST(DominoScene, AQuickSecondTapOnATileThatFitsBothEndsLeavesNoTileGrey) {
  TwoEnds s;
  // The ends are kept from before the move, because HeadDice returns the new tile once it is laid
  // and the old head could no longer be reached that way.
  DominoDice* oldHead = s.slot().HeadDice();
  DominoDice* tail = s.slot().TailDice();
  DominoDice& both = *s.TileOf({2, 6});
  s.TapTile(both);
  s.h().RunFor(0.3f);
  s.TapTile(both);
  // The colour is put back a second after the first tap, by which time [3|6] is an inner tile. The
  // wait runs past that moment.
  s.h().RunFor(1.5f);
  ASSERT_EQ(s.slot().HeadDice(), &both);
  for (DominoDice* d : {oldHead, tail, &both}) EXPECT_EQ(d->_tileMat->color(), s.board().Color_Primary);
}

// The chain lays a tile only at an end whose free value it shows, whoever asks.
TEST(DominoScene, TheChainRefusesATileThatFitsNeitherEnd) {
  TwoEnds s;
  DominoDice& neither = *s.TileOf({4, 4});  // the boneyard's
  DominoDice& tailOnly = *s.TileOf({1, 2});
  // A refused tile must leave no trace: no flight is started, the chain keeps its two tiles and
  // the hand its three.
  EXPECT_FALSE(s.slot().AddDice(neither, true));
  EXPECT_FALSE(s.slot().AddDice(neither, false));
  EXPECT_FALSE(s.slot().AddDice(tailOnly, true)) << "[1|2] shows the tail's 2, not the head's 6";
  EXPECT_FALSE(s.slot().tileInFlight);
  EXPECT_EQ(s.Chain().size(), 2u);
  EXPECT_EQ(s.hand().size(), 3u);
  // The same tile is accepted at the other end, so the refusal above was about the end and not the
  // tile.
  EXPECT_TRUE(s.slot().AddDice(tailOnly, false));
  s.h().RunFor(0.6f);
  EXPECT_EQ(s.slot().TailDice(), &tailOnly);
}

TEST(DominoScene, DraggedTilesGoToTheNearerEndOrBackWhenDroppedLow) {
  TwoEnds s;
  DominoDice& tailOnly = *s.TileOf({1, 2});
  const Vector2 home = tailOnly.rect().screenCenter();
  // Dropped over the hand: back to where it was.
  s.h().Drag(home, home + Vector2(0, -20), 0.4f);
  s.h().RunFor(0.4f);
  EXPECT_EQ(s.Chain().size(), 2u);
  EXPECT_NEAR(tailOnly.rect().screenCenter().x, home.x, 1);
  EXPECT_NEAR(tailOnly.rect().screenCenter().y, home.y, 1);
  // A tile that fits both ends, dragged to the tail tile, joins the tail.
  DominoDice& both = *s.TileOf({2, 6});
  const Vector2 tail = s.slot().TailDice()->rect().screenCenter();
  // The drop point is 30 off the tail's centre, nearer to it than to the head. Reaching the tail
  // shows that the drop point decides, since a tap would have laid this tile at the head.
  s.h().Drag(both.rect().screenCenter(), tail + Vector2(0, 30), 0.5f);
  s.h().RunFor(0.6f);
  ASSERT_EQ(s.Chain().size(), 3u);
  EXPECT_EQ(s.slot().TailDice(), &both);
  // If the dark panel still took raycasts after the drag, it would catch the taps meant for the
  // tiles.
  EXPECT_FALSE(s.board().DarkPanelImage->raycastTarget);
  s.Shot("chain");
}

}  // namespace

namespace aquarium {

using namespace domino_test;

DominoFish& Fish(DominoScreen& s) { return *s.h().Find("DominoCanvas/Screen/FishLayer/ClownFish")->GetComponent<DominoFish>(); }

TEST(DominoAquarium, ATappedFishDartsOnInItsDirectionAndATapMidDartStartsANewOne) {
  DominoScreen s;
  DominoFish& fish = Fish(s);
  // Mid-crossing, swimming right.
  engine::Tween::KillTarget(fish.transform());
  fish.isOnLeft = true;
  fish.transform().SetLocalPosition(engine::Vector3(-120, 0, 0));
  s.h().RunFrames(1);
  s.h().Tap("DominoCanvas/Screen/FishLayer/ClownFish");
  EXPECT_TRUE(fish.tapped);
  EXPECT_FLOAT_EQ(fish._animator->speed, 8);
  s.h().RunFor(0.5f);
  const float mid = fish.transform().localPosition().x;
  // A dart covers 100 units in one second, from -120 to -20, so halfway through the fish must lie
  // strictly between the two.
  EXPECT_GT(mid, -120);
  EXPECT_LT(mid, -20);
  s.h().Tap("DominoCanvas/Screen/FishLayer/ClownFish");
  // Just over one dart's length, so the second has ended and the fish has hardly swum on.
  s.h().RunFor(1.02f);
  // The tap lands a frame or two after `mid` was read, while the first dart still moves.
  EXPECT_NEAR(fish.transform().localPosition().x, mid + 100, 6) << "the second dart starts where the fish was";
  EXPECT_FLOAT_EQ(fish._animator->speed, 1);
  EXPECT_TRUE(fish._animator->GetCurrentStateInfo().IsName("ClownFishEyeBlink"));
  // Then it leaves by the right edge.
  ASSERT_TRUE(s.h().RunUntil([&] { return !fish.isOnLeft; }, 22, "the fish to turn at the right edge"));
  EXPECT_GT(fish.transform().localPosition().x, fish.xVal);
}

TEST(DominoAquarium, TheFishBlinksEveryFourSecondsAndTheBubblesChangeRate) {
  DominoScreen s;
  DominoFish& fish = Fish(s);
  s.h().RunUntil([&] { return fish._animator->GetBool("blink"); }, 5, "a blink");
  // The blink is tied to the fish's counter, and a multiple of four is what makes it blink.
  EXPECT_EQ(fish.cnt % 4, 0);
  // The flag is set before the animator has changed state, so two frames are given for the change.
  s.h().RunFrames(2);
  EXPECT_TRUE(fish._animator->GetCurrentStateInfo().IsName("ClownFishEyeBlink"));
  s.h().RunFor(1.3f);
  EXPECT_FALSE(fish._animator->GetBool("blink"));
  auto* aqua = s.h().Find("DominoCanvas/Screen/Aquarium")->GetComponent<DominoAquaBg>();
  ASSERT_EQ(aqua->_bubbles.size(), 3u);
  // The rates vary over time, so the test waits for them to change and then checks their range,
  // not exact values.
  s.h().RunFor(3.2f);
  for (auto& b : aqua->_bubbles) {
    EXPECT_GE(b->rateOverTime, 0);
    EXPECT_LE(b->rateOverTime, 7);
  }
  s.Shot("aquarium");
}

TEST(DominoStartUp, RecordsTheInstallTimeOnceAndKeepsTheFirstInstance) {
  {
    // The inner block destroys this screen before `again` is built, as both use the same statics.
    DominoScreen s;
    const std::string stored = engine::Preferences::GetString("app_install_time");
    EXPECT_TRUE(engine::ParseUtc(stored)) << stored;
    auto* first = FaceBookManager::Instance;
    ASSERT_NE(first, nullptr);
    // A second component of the same type must not take over Instance from the one the scene made.
    s.h().Find("DominoCanvas/Screen/DominoManagers")->AddComponent<FaceBookManager>();
    s.h().RunFrames(2);
    EXPECT_EQ(FaceBookManager::Instance, first);
    s.h().RunFor(1);
    EXPECT_TRUE(FaceBookManager::isFacebookAnalyticsReady);
  }
  // With a time already stored, start-up must leave it as it is, so that the first install time
  // lasts.
  DominoScreen again([] { engine::Preferences::SetString("app_install_time", "01/02/2025 10:00:00"); });
  again.h().RunFrames(2);
  EXPECT_EQ(engine::Preferences::GetString("app_install_time"), "01/02/2025 10:00:00");
}

}  // namespace aquarium
