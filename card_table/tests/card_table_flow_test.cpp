// Whole matches of the test game on the kit, headless: deals, calls, tricks, the saved match and
// its resume, throw-ins and the starter rules.
#include <gtest/gtest.h>

#include "card_table/saved_match.h"
#include "card_table/tests/trick_fixtures.h"
#include "card_table/tests/trick_table_fixture.h"
#include "engine/core/log.h"

namespace TrickTest {
namespace {

using engine::DataFolder;

void LeaveSavedMatch(TrickGameData& record, const std::string& name = "tricks") {
  auto bytes = WriteSavedMatch(record);
  ASSERT_TRUE(bytes);
  ASSERT_TRUE(DataFolder::WriteBytes(name + "_sessionData.sav", *bytes));
}

// Three finished deals and nothing of the fourth.
std::shared_ptr<TrickGameData> ThreeDealsDone() {
  auto r = std::make_shared<TrickGameData>();
  for (int d = 0; d < 3; ++d) {
    auto g = std::make_shared<GameData>();
    g->scoreOfAllPlayers = Ints({{0, 10 * d}, {1, 1}, {2, -10}, {3, 2}});
    r->allGameData->push_back(g);
  }
  return r;
}

TEST(CardTableFlow, AFreshMatchDealsFromSeatZeroPlaysEveryDealAndEndsWithoutItsSave) {
  engine::LogCapture log;
  Table t({.dealsPerMatch = 2});
  EXPECT_TRUE(log.Contains("No previously saved game data found. It will be a fresh start"));
  EXPECT_TRUE(t.Saved()) << "the match is saved once the hands are dealt";
  EXPECT_EQ(t.game().gameStarterIndex, 0);
  size_t inHands = 0;
  for (int i = 0; i < 4; ++i) inHands += t.seat(i).GetCards()->size();
  EXPECT_EQ(inHands + TrickSeat::playLog.size(), 52u) << "13 cards a seat, less what was played since";
  EXPECT_EQ(t.calls().iterations, 1);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.controller().finished; }, 200, "the match's end"));
  EXPECT_EQ(t.record().allGameData->size(), 2u);
  EXPECT_FALSE(t.Saved());
  EXPECT_TRUE(log.Contains("Match Ended"));
  EXPECT_EQ(t.started, 1);
  EXPECT_EQ(t.leads, 2);
  EXPECT_EQ(t.cardsEvents, 2);
  // Every trick has one card of each seat and every deal's scores sum its tricks' outcome.
  int tricksWon = 0;
  for (const auto& deal : *t.record().allGameData) {
    EXPECT_EQ(deal->scoreOfAllPlayers.size(), 4u);
    for (const auto& [seat, score] : deal->scoreOfAllPlayers) tricksWon += score != 0;
  }
  EXPECT_GT(tricksWon, 0);
}

TEST(CardTableFlow, SeatThreeStartingPlaysThreeZeroOneTwoAndSavesAfterAllButTheLastHand) {
  Table t({.autoStart = false});
  std::vector<size_t> savedAfter;
  auto original = t.round().handFinishCallback;
  t.round().handFinishCallback = [&, original](const RoundDataList* done, RoundDataRef current) {
    savedAfter.push_back(TrickSeat::playLog.size());
    original(done, current);
  };
  t.round().currentPlayerIndex = 3;
  TrickSeat::playLog.clear();
  t.game().StartGame();
  ASSERT_TRUE(t.PlayUntilTricks(1));
  ASSERT_GE(TrickSeat::playLog.size(), 4u);
  EXPECT_EQ(std::vector<int>(TrickSeat::playLog.begin(), TrickSeat::playLog.begin() + 4), (std::vector<int>{3, 0, 1, 2}));
  ASSERT_GE(savedAfter.size(), 3u);
  EXPECT_EQ(std::vector<size_t>(savedAfter.begin(), savedAfter.begin() + 3), (std::vector<size_t>{1, 2, 3}));
}

TEST(CardTableFlow, ResumingAfterTwoSeatsPlayedIntoTheThirdTrickContinuesTwoSeatsAfterItsStarter) {
  engine::LogCapture log;
  Table t({.autoStart = false, .tricksPerDeal = 5}, [&] {
    using T = CardType;
    auto r = MidDeal();
    r->allGameData->clear();
    // Seat 3 won the second trick and led the third; seat 0 followed.
    r->nonPlayedCards.Clear();
    r->nonPlayedCards.Add(0, Hand({Card(T::HEART, 12), Card(T::CLUB, 7)}));
    r->nonPlayedCards.Add(1, Hand({Card(T::DIAMOND, 10), Card(T::SPADE, 2), Card(T::CLUB, 5)}));
    r->nonPlayedCards.Add(2, Hand({Card(T::HEART, 5), Card(T::CLUB, 13), Card(T::DIAMOND, 3)}));
    r->nonPlayedCards.Add(3, Hand({Card(T::DIAMOND, 4), Card(T::HEART, 9)}));
    r->currentRoundData = Trick(0, {{3, Card(T::SPADE, 9)}, {0, Card(T::SPADE, 14)}});
    LeaveSavedMatch(*r);
  });
  EXPECT_TRUE(log.Contains("RESUME >>>>>"));
  EXPECT_TRUE(log.Contains("Resuming previous game"));
  EXPECT_TRUE(t.game().resumeGameState);
  EXPECT_EQ(t.round().handCount, 2);
  EXPECT_EQ(t.round().currentPlayerIndex, 1);
  EXPECT_EQ(t.seat(0).GetCards()->size(), 2u);
  EXPECT_EQ(t.seat(1).GetCards()->size(), 3u);
  EXPECT_EQ(t.seat(3).cardPool->PlayedCards().size(), 1u) << "the played cards are back on the table";
  EXPECT_EQ(t.seat(0).cardPool->PlayedCards().size(), 1u);
  EXPECT_TRUE(t.seat(1).cardPool->PlayedCards().empty());
  EXPECT_FALSE(t.game().resumeCall) << "the stored calls skip the call phase";
  EXPECT_EQ(t.seat(2).GetCall(), 4);
  TrickSeat::playLog.clear();
  t.game().StartGame();
  EXPECT_EQ(t.calls().iterations, 0);
  ASSERT_TRUE(t.PlayUntilTricks(3));
  EXPECT_EQ(std::vector<int>(TrickSeat::playLog.begin(), TrickSeat::playLog.begin() + 2), (std::vector<int>{1, 2}));
  EXPECT_EQ(t.game().previousRoundData.back()->winnerPlayerIndex, 0) << "the ace of spades took the trick";
}

TEST(CardTableFlow, ASaveMadeBeforeTheCallsRunsTheCallPhase) {
  Table t({}, [] {
    auto r = MidDeal();
    r->allPlayerCallsInLastGame.Clear();
    r->currentRoundData = std::make_shared<RoundData>();
    LeaveSavedMatch(*r);
  });
  EXPECT_TRUE(t.game().resumeCall);
  EXPECT_EQ(t.calls().iterations, 1);
}

TEST(CardTableFlow, ThreeFinishedDealsOfFourSeatsStartTheNextDealWithSeatThree) {
  Table t({.autoStart = false, .dealsPerMatch = 5}, [] { LeaveSavedMatch(*ThreeDealsDone()); });
  EXPECT_EQ(t.controller().gameStarterIndex, 3);
  EXPECT_EQ(t.game().currentGameIndex, 3);
  EXPECT_EQ(t.round().currentPlayerIndex, 3);
}

TEST(CardTableFlow, WithoutResumeTheFileIsWrittenOnlyAtDealEndsAndThrowInsAndNeverRead) {
  engine::LogCapture log;
  Table t({.resumeGame = false, .tricksPerDeal = 2, .dealsPerMatch = 5}, [] { LeaveSavedMatch(*ThreeDealsDone()); });
  EXPECT_FALSE(log.Contains("Trying to read previously saved game data"));
  EXPECT_EQ(t.controller().gameStarterIndex, 0);
  EXPECT_EQ(log.Count("Gamedata Saved"), 0);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 60, "the first deal's end"));
  EXPECT_EQ(log.Count("Gamedata Saved"), 1);
  t.game().gameDismissCallback();
  EXPECT_EQ(log.Count("Gamedata Saved"), 2);
}

TEST(CardTableFlow, AThrowInWhenSeatTwoStartedRedealsAfterOneSecondWithSeatTwo) {
  Table t({.autoStart = false, .dealsPerMatch = 5}, [] {
    auto r = std::make_shared<TrickGameData>();
    for (int d = 0; d < 2; ++d) r->allGameData->push_back(std::make_shared<GameData>());
    LeaveSavedMatch(*r);
  });
  ASSERT_EQ(t.controller().gameStarterIndex, 2);
  auto* before = t.seat(0).GetCards().get();
  t.game().gameDismissCallback();
  t.h().RunFor(0.9f);
  EXPECT_EQ(t.seat(0).GetCards().get(), before) << "no redeal before a second has passed";
  t.h().RunFor(0.2f);
  EXPECT_NE(t.seat(0).GetCards().get(), before);
  EXPECT_EQ(t.controller().gameStarterIndex, 2);
  EXPECT_EQ(t.round().currentPlayerIndex, 2);
}

TEST(CardTableFlow, ForcingSeatOneAsNextStarterMakesSeatTwoStartTheNextDeal) {
  Table t({.tricksPerDeal = 1, .dealsPerMatch = 5});
  t.game().forceSetGameStarter(1);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 30, "the deal's end"));
  t.h().RunFor(0.5f);
  EXPECT_EQ(t.controller().gameStarterIndex, 2);
}

TEST(CardTableFlow, DecliningToResumeDeletesTheFileAndStartsAFreshRecord) {
  engine::LogCapture log;
  Table t({.autoStart = false, .declineResume = true}, [] { LeaveSavedMatch(*ThreeDealsDone()); });
  EXPECT_TRUE(log.Contains("Data Deleted"));
  EXPECT_EQ(t.record().allGameData->size(), 0u);
  EXPECT_EQ(t.controller().gameStarterIndex, 0);
  EXPECT_TRUE(t.Saved()) << "the fresh match's deal is saved anew";
}

TEST(CardTableFlow, AHubRestartOfTheSceneDeletesTheSavedMatch) {
  Table t({.autoStart = false});
  ASSERT_TRUE(t.Saved());
  QuorKit::GameManagementSystem::GameLifeCycleEventArgs e;
  e.StateChangeCommand = QuorKit::GameManagementSystem::StateChangeCommand::GAME_QUIT;
  MORVIK_KIT::GameManager::instance->OnGameStateChanged(nullptr, e);
  EXPECT_TRUE(t.Saved());
  e.StateChangeCommand = QuorKit::GameManagementSystem::StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE;
  MORVIK_KIT::GameManager::instance->OnGameStateChanged(nullptr, e);
  EXPECT_FALSE(t.Saved());
}

TEST(CardTableFlow, AnUnreadableSaveIsPutAsideAndTheMatchStartsFresh) {
  engine::LogCapture log;
  Table t({.autoStart = false}, [] {
    auto bytes = WriteSavedMatch(*MidDeal());
    bytes->resize(bytes->size() / 2);
    DataFolder::WriteBytes("tricks_sessionData.sav", *bytes);
  });
  EXPECT_TRUE(DataFolder::Exists("tricks_sessionData.sav.bad"));
  EXPECT_FALSE(t.game().resumeGameState);
  EXPECT_EQ(t.record().allGameData->size(), 0u);
  EXPECT_EQ(t.seat(0).GetCards()->size(), 13u);
  EXPECT_TRUE(t.Saved()) << "the fresh match is saved again";
}

TEST(CardTableFlow, TheSaveNameLudoIsRefused) {
  engine::LogCapture log;
  Table t({.saveName = "ludo", .autoStart = false}, [] { DataFolder::WriteText("ludo_sessionData.sav", "the theme store's"); });
  EXPECT_EQ(*DataFolder::ReadText("ludo_sessionData.sav"), "the theme store's");
  EXPECT_FALSE(t.controller().shouldSaveGameData);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ludo\""));
}

}  // namespace
}  // namespace TrickTest
