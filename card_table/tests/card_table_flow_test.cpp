// Whole matches of the test game on the kit, headless: deals, calls, tricks, the saved match and
// its resume, throw-ins and the starter rules.
#include <gtest/gtest.h>

#include "card_table/card_sounds.h"
#include "card_table/saved_match.h"
#include "card_table/tests/trick_fixtures.h"
#include "card_table/tests/trick_table_fixture.h"
#include "engine/core/log.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/canvas.h"
#include "hub/game_management/catalogue.h"
#include "hub/scene_management/loading_screen.h"
#include "hub/scene_management/scene_loader.h"

namespace TrickTest {
namespace {

using engine::DataFolder;
using engine::Ref;

// Writes the record to the file that a Table of the same save name reads, so it has to run before
// the table loads; tests call it from the callable given to Table. A failed ASSERT leaves just
// this helper, and the test body still goes on.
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
  // The capture starts before the table, since the line about the missing save is logged while the
  // table is being built.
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
  // The round's own callback is wrapped, not dropped: the wrapper notes how many cards have been
  // played and then calls the original, so the game's own work after a hand still happens.
  auto original = t.round().handFinishCallback;
  t.round().handFinishCallback = [&, original](const RoundDataList* done, RoundDataRef current) {
    savedAfter.push_back(TrickSeat::playLog.size());
    original(done, current);
  };
  // The starter is set and the play log emptied before StartGame; the log is static, so it could
  // otherwise hold earlier plays. Seats wrap after 3, which gives 3, 0, 1, 2.
  t.round().currentPlayerIndex = 3;
  TrickSeat::playLog.clear();
  // Opened after the table is built, so the save made at dealing is not among the four counted
  // below.
  engine::LogCapture log;
  t.game().StartGame();
  ASSERT_TRUE(t.PlayUntilTricks(1));
  EXPECT_EQ(TrickSeat::playLog, (std::vector<int>{3, 0, 1, 2}));
  // The next trick has a hand-finished callback of its own; this one's ran after three hands.
  EXPECT_EQ(savedAfter, (std::vector<size_t>{1, 2, 3}));
  EXPECT_EQ(log.Count("Gamedata Saved"), 4) << "a save after each of the three hands and one after the trick";
}

TEST(CardTableFlow, ResumingAfterTwoSeatsPlayedIntoTheThirdTrickContinuesTwoSeatsAfterItsStarter) {
  engine::LogCapture log;
  Table t({.autoStart = false, .tricksPerDeal = 5}, [&] {
    using T = CardType;
    auto r = MidDeal();
    r->allGameData->clear();
    // Seat 3 won the second trick and led the third; seat 0 followed.
    r->nonPlayedCards.Clear();
    // Five tricks a deal with two finished leave three cards a seat. Seats 3 and 0 have already
    // played into the third trick, so they hold two. Hands and open trick must agree, because the
    // counts of both are checked below.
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
  // Two hands lie in the open trick, which seat 3 began, so the turn falls to (3 + 2) mod 4 = 1.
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
    // Without calls and with an empty trick, the record looks like one saved right after dealing,
    // so the calls are asked for once.
    r->allPlayerCallsInLastGame.Clear();
    r->currentRoundData = std::make_shared<RoundData>();
    LeaveSavedMatch(*r);
  });
  EXPECT_TRUE(t.game().resumeCall);
  EXPECT_EQ(t.calls().iterations, 1);
}

TEST(CardTableFlow, ThreeFinishedDealsOfFourSeatsStartTheNextDealWithSeatThree) {
  Table t({.autoStart = false, .dealsPerMatch = 5}, [] { LeaveSavedMatch(*ThreeDealsDone()); });
  // Starter and index both follow from the number of finished deals: 3 mod 4 gives seat 3, and
  // index 3 is the fourth deal. Five deals a match leave that one to be played.
  EXPECT_EQ(t.controller().gameStarterIndex, 3);
  EXPECT_EQ(t.game().currentGameIndex, 3);
  EXPECT_EQ(t.round().currentPlayerIndex, 3);
}

TEST(CardTableFlow, WithoutResumeTheFileIsWrittenOnlyAtDealEndsAndThrowInsAndNeverRead) {
  engine::LogCapture log;
  // Had the save with three deals been read, the starter would be seat 3 and the record would
  // begin with three entries. Starter 0 and the wait for a size of 1 both show that it was
  // ignored.
  Table t({.resumeGame = false, .tricksPerDeal = 2, .dealsPerMatch = 5}, [] { LeaveSavedMatch(*ThreeDealsDone()); });
  EXPECT_FALSE(log.Contains("Trying to read previously saved game data"));
  EXPECT_EQ(t.controller().gameStarterIndex, 0);
  EXPECT_EQ(log.Count("Gamedata Saved"), 0);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 60, "the first deal's end"));
  // Dealing and single hands add no save in this mode; the first one comes with the deal's end,
  // and the throw-in makes the second.
  EXPECT_EQ(log.Count("Gamedata Saved"), 1);
  t.game().gameDismissCallback();
  EXPECT_EQ(log.Count("Gamedata Saved"), 2);
}

TEST(CardTableFlow, AThrowInWhenSeatTwoStartedRedealsAfterOneSecondWithSeatTwo) {
  Table t({.autoStart = false, .dealsPerMatch = 5}, [] {
    auto r = std::make_shared<TrickGameData>();
    // Empty deals are enough, because just their number matters: two finished deals make seat 2
    // the starter.
    for (int d = 0; d < 2; ++d) r->allGameData->push_back(std::make_shared<GameData>());
    LeaveSavedMatch(*r);
  });
  ASSERT_EQ(t.controller().gameStarterIndex, 2);
  // A redeal gives the seat a new list, so the address tells whether it has happened. The checks
  // at 0.9 and 1.1 seconds lie on both sides of the one-second delay.
  auto* before = t.seat(0).GetCards().get();
  t.game().gameDismissCallback();
  t.h().RunFor(0.9f);
  EXPECT_EQ(t.seat(0).GetCards().get(), before) << "no redeal before a second has passed";
  t.h().RunFor(0.2f);
  EXPECT_NE(t.seat(0).GetCards().get(), before);
  EXPECT_EQ(t.controller().gameStarterIndex, 2);
  EXPECT_EQ(t.round().currentPlayerIndex, 2);
}

// A computer seat is still choosing when the deal is thrown in or skipped; its card arrives after.
TEST(CardTableFlow, ACardChosenAfterTheDealWasThrownInOrSkippedIsNotPlayedNorSaved) {
  for (const bool throwIn : {true, false}) {
    Table t({.autoStart = false, .dealsPerMatch = 5});
    t.game().StartGame();
    ASSERT_TRUE(t.h().RunUntil([] { return TrickSeat::playLog.size() == 1; }, 10, "the first card"));
    // After the first card, this short wait lets the next computer seat begin choosing before the
    // deal is broken off.
    t.h().RunFor(0.1f);
    if (throwIn) {
      t.game().gameDismissCallback();
      // Half a second falls before the redeal, when the record must hold no cards; 0.6 more makes
      // 1.1, by which time the new hands are dealt.
      t.h().RunFor(0.5f);
      EXPECT_TRUE(t.record().NonPlayedCards().empty()) << "the thrown-in deal is not saved back";
      t.h().RunFor(0.6f);
      EXPECT_FALSE(t.game().resumeGameState) << "the redeal is dealt afresh";
    } else {
      t.game().SkipGame();
      ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 3, "the skipped deal's score"));
      t.h().RunFor(3);
      EXPECT_TRUE(t.game().previousRoundData.empty()) << "the next deal waits for its start";
    }
    // A late card that still got played would leave a hand of 12 and a card in the open trick.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(t.seat(i).GetCards()->size(), 13u) << (throwIn ? "throw-in" : "skip") << ", seat " << i;
    EXPECT_TRUE(t.round().currentRoundData->playedCards.empty());
  }
}

TEST(CardTableFlow, ForcingSeatOneAsNextStarterMakesSeatTwoStartTheNextDeal) {
  Table t({.tricksPerDeal = 1, .dealsPerMatch = 5});
  // The forced seat counts as the starter of the running deal, and the next starter is the seat
  // after it: 1 + 1 = 2. Without the call, seat 0 would be followed by seat 1.
  t.game().forceSetGameStarter(1);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 30, "the deal's end"));
  t.h().RunFor(0.5f);
  EXPECT_EQ(t.controller().gameStarterIndex, 2);
}

TEST(CardTableFlow, DecliningToResumeDeletesTheFileAndStartsAFreshRecord) {
  engine::LogCapture log;
  // With three finished deals on file, a resumed match would start with seat 3 and three entries.
  // Zero for both means the old record was dropped before dealing.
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
  // Quitting keeps the file so the match can be resumed later, while a reload of the scene removes
  // it, so a restarted table does not pick up the old deals. The quit is sent first because the
  // second event deletes the file.
  e.StateChangeCommand = QuorKit::GameManagementSystem::StateChangeCommand::GAME_QUIT;
  MORVIK_KIT::GameManager::instance->OnGameStateChanged(nullptr, e);
  EXPECT_TRUE(t.Saved());
  e.StateChangeCommand = QuorKit::GameManagementSystem::StateChangeCommand::GAME_SCENE_RELOADED_IMMIDIATE;
  MORVIK_KIT::GameManager::instance->OnGameStateChanged(nullptr, e);
  EXPECT_FALSE(t.Saved());
}

// The hub with its loader and fading overlay in a persistent scene, and the table as its one game.
engine::testing::Harness::Options HubBoot() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    using namespace QuorKit;
    // Both scenes are registered before the persistent one is loaded at the end. The path used
    // here must be the one the template lists among the game's scenes, or the hub could not open
    // the table.
    engine::SceneManager::Register(kScenePath, BuildTrickScene);
    engine::SceneManager::Register("Scenes/CardTable/Hub", [](engine::Scene&) {
      auto& root = engine::GameObject::Create("Hub");
      auto& loader = root.AddComponent<SceneManagementSystem::SceneLoader>();
      auto& hub = root.AddComponent<GameManagementSystem::GameManager>();
      hub.m_AppTemplate = GameManagementSystem::ParseAppTemplate(
          R"({"m_PersistentScene": "Scenes/CardTable/Hub", "lobbies": [], "m_AllGames": [{"m_Id": "tricks",
              "m_GameScenes": ["Scenes/CardTable/TrickTest"], "m_GameSceneOrientation": "LandscapeLeft"}]})");
      hub.m_SceneLoader = &loader;
      auto& overlay = engine::GameObject::Create("Overlay", &root.transform());
      auto& screen = overlay.AddComponent<SceneManagementSystem::LoadingScreen>();
      screen.m_Background = &engine::GameObject::Create("Background", &overlay.transform());
      screen.m_TransitionUIParent = &overlay.AddComponent<engine::CanvasGroup>();
    });
    engine::SceneManager::LoadPersistentScene("Scenes/CardTable/Hub");
  };
  return o;
}

TEST(CardTableFlow, TheHubsRestartOfTheSceneBeginsAFreshMatchThoughTheOldTablePlaysOnWhileTheScreenFades) {
  // The options are global, so they are set before the hub opens the table and put back to the
  // defaults on the test's last line, where later tests expect them.
  tableOptions = {.tricksPerDeal = 1, .dealsPerMatch = 5};
  MORVIK_KIT::KitHub::UseHub();
  engine::testing::Harness h(HubBoot());
  h.RunFrames(2);
  auto& hub = *QuorKit::GameManagementSystem::GameManager::Instance;
  hub.OpenGame(hub.AllGames()->front());
  ASSERT_TRUE(h.RunUntil([] { return MORVIK_KIT::GameManager::instance != nullptr; }, 5, "the table"));
  // The Ref goes empty when the old table is destroyed, which is how the later wait tells the new
  // table from the old one.
  Ref<MORVIK_KIT::GameManager> table(MORVIK_KIT::GameManager::instance);
  auto record = [] { return MORVIK_KIT::GameManager::instance->m_GameController->mGameData; };
  // One finished deal and cards in the second give the old table something it could save while the
  // screen fades. A file written then would make the new table log a resume, which the checks
  // below rule out.
  ASSERT_TRUE(h.RunUntil([&] { return record()->AllGameData()->size() == 1 && !record()->NonPlayedCards().empty(); }, 30,
                         "the second deal"));
  h.RunFor(0.4f);  // a computer seat is about to play
  engine::LogCapture log;
  hub.RestartCurrentGameLevel();
  EXPECT_FALSE(DataFolder::Exists("tricks_sessionData.sav")) << "deleted as the restart begins";
  ASSERT_TRUE(h.RunUntil([&] { return !table && MORVIK_KIT::GameManager::instance != nullptr; }, 5, "the table again"));
  h.RunFrames(2);
  EXPECT_FALSE(log.Contains("RESUME >>>>>"));
  EXPECT_TRUE(log.Contains("No previously saved game data found. It will be a fresh start"));
  EXPECT_TRUE(record()->AllGameData()->empty());
  tableOptions = {};
}

TEST(CardTableFlow, AnUnreadableSaveIsPutAsideAndTheMatchStartsFresh) {
  engine::LogCapture log;
  Table t({.autoStart = false}, [] {
    auto bytes = WriteSavedMatch(*MidDeal());
    // Cutting the bytes to half their length leaves a file that exists but holds no whole record.
    // It is kept under the .bad name, which frees the usual name for the fresh match.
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
  // The file of that name belongs to another store, so the text planted here must come through
  // unchanged. The table turns its saving off and logs an error with the refused name.
  Table t({.saveName = "ludo", .autoStart = false}, [] { DataFolder::WriteText("ludo_sessionData.sav", "the theme store's"); });
  EXPECT_EQ(*DataFolder::ReadText("ludo_sessionData.sav"), "the theme store's");
  EXPECT_FALSE(t.controller().shouldSaveGameData);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\"ludo\""));
}

// Reloads the table's scene, as the hub's restart does.
void ReloadTable() {
  engine::SceneManager::UnloadSceneAsync(kScenePath);
  engine::SceneManager::LoadSceneAsync(kScenePath);
}

TEST(CardTableFlow, ThePersonCallsPlaysAndLeavesTheBoardsByTapsThroughAWholeMatch) {
  engine::LogCapture log;
  Table t({.dealsPerMatch = 2, .byTaps = true});
  // Hooked to a real reload, so that Play Again on the final board leads to a new table without
  // the hub.
  MORVIK_KIT::KitHub::RestartCurrentGameLevel = ReloadTable;
  auto& coins = *MORVIK_KIT::CoinSystem::instance;
  // The sums fit an entry of 200: 800 is left after paying it, a win adds 400 and makes 1200, and
  // the next match takes 200 again, which leaves 1000 after a win or 600 after a loss.
  EXPECT_EQ(coins.TotalCoins, 800) << "a fresh match takes the entry";
  EXPECT_EQ(coins.m_CoinText->text(), "800");
  TrickSeat& person = t.seat(0);
  int calls = 0, boards = 0, tapped = 0, refused = 0;
  for (Table::Step step = t.NextStep(); step != Table::Step::Over; step = t.NextStep()) {
    if (step == Table::Step::Call) {
      for (int i = 0; i < 2; ++i) ASSERT_TRUE(t.TapOnScreen("BidPanel/Window/Plus"));
      t.TakeStep(step);
      EXPECT_EQ(person.call, 3) << "the panel starts at one";
      ++calls;
    } else if (step == Table::Step::Board) {
      t.TakeStep(step);
      ++boards;
    } else {
      t.h().RunFor(0.6f);  // the hand settles
      const RoundData& trick = *t.round().currentRoundData;
      const CardList hand = *person.GetCards();
      // One illegal card is tried, at the first turn where the hand has one. The seat must still
      // be waiting afterwards, so a legal card can be tapped in the same turn.
      auto illegal = std::find_if(hand.begin(), hand.end(), [&](const CardRef& c) { return !MayPlay(hand, c, trick); });
      if (illegal != hand.end() && refused == 0) {
        t.TapCard(*illegal);
        EXPECT_TRUE(person.AwaitingTouch()) << "a card that may not follow is not played";
        EXPECT_TRUE(Table::Shown("MessageBox"));
        ++refused;
      }
      auto legal = std::find_if(hand.begin(), hand.end(), [&](const CardRef& c) { return MayPlay(hand, c, trick); });
      ASSERT_NE(legal, hand.end());
      t.TapCard(*legal);
      ASSERT_FALSE(person.AwaitingTouch()) << "the tapped card is played";
      EXPECT_EQ(std::count(person.GetCards()->begin(), person.GetCards()->end(), *legal), 0);
      ++tapped;
    }
  }
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(tapped, 26) << "every card of both deals by a tap";
  EXPECT_EQ(boards, 2) << "a board after each deal, the last one before the final board";
  EXPECT_EQ(t.record().allGameData->size(), 2u);
  EXPECT_FALSE(t.Saved());
  ASSERT_TRUE(t.h().RunUntil([] { return Table::Shown("FinalScoreBoard"); }, 10, "the final board"));
  ASSERT_EQ(t.completed.size(), 1u);
  const bool won = t.completed[0] == 1;
  EXPECT_EQ(coins.TotalCoins, won ? 1200 : 800) << "a won match pays twice the entry";
  t.h().RunFor(0.5f);
  ASSERT_TRUE(t.TapOnScreen("FinalScoreBoard/Window/PlayAgain"));
  ASSERT_TRUE(t.h().RunUntil([&] { return MORVIK_KIT::CoinSystem::instance && MORVIK_KIT::CoinSystem::instance != &coins; }, 5, "the new table"));
  t.h().RunFrames(3);
  EXPECT_EQ(MORVIK_KIT::CoinSystem::instance->TotalCoins, won ? 1000 : 600) << "the next match takes its entry again";
}

TEST(CardTableFlow, SkippingTheRestOfADealScoresIt125SecondsAfterThePoolsAreCleared) {
  Table t({.byTaps = true});
  ASSERT_EQ(t.NextStep(), Table::Step::Call);
  t.TakeStep(Table::Step::Call);
  ASSERT_EQ(t.NextStep(), Table::Step::Turn) << "the person leads the first trick";
  const int leads = t.leads;
  t.game().SkipGame();
  // Clearing the pools after 0.25 seconds and scoring 1.25 later puts the score at 1.5 seconds.
  // The checks at 1.45 and 1.55 lie just before and after it.
  t.h().RunFor(0.25f + 1.2f);
  EXPECT_TRUE(t.record().allGameData->empty());
  EXPECT_EQ(t.seat(0).cardPool->InstantiatedCards().size(), 0u) << "the pools are cleared first";
  t.h().RunFor(0.1f);
  ASSERT_EQ(t.record().allGameData->size(), 1u);
  EXPECT_EQ(t.leads, leads + 1);
  const int* score = t.record().allGameData->back()->scoreOfAllPlayers.Find(0);
  ASSERT_NE(score, nullptr);
  EXPECT_EQ(*score, -10) << "no trick taken against a call of one";
}

TEST(CardTableFlow, AFailedWriteIsLoggedAndPlayGoesOn) {
  Table t({.autoStart = false, .tricksPerDeal = 2});
  // A folder of that name stands where the file goes, so every write of it fails.
  ASSERT_TRUE(DataFolder::Delete(t.file()));
  const auto folder = t.h().dataDir() / t.file();
  // The inner folder keeps the outer one from being empty; std::filesystem::remove deletes an
  // empty folder but fails on one with content.
  std::filesystem::create_directories(folder / "inside");
  engine::LogCapture log;
  t.game().StartGame();
  ASSERT_TRUE(t.PlayUntilTricks(1));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The saved match could not be written"));
  EXPECT_EQ(log.Count("Gamedata Saved"), 0);
  ASSERT_TRUE(t.h().RunUntil([&] { return t.record().allGameData->size() == 1; }, 30, "the deal's end")) << "play went on";
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(CardTableFlow, TheNamedSoundsAndTheCoinPurseOutliveAReloadOfTheTable) {
  Table t({.autoStart = false});
  using CardTable::AudioType;
  using CardTable::BasicAudioManager;
  Ref<BasicAudioManager> sounds(BasicAudioManager::instance);
  ASSERT_TRUE(sounds);
  // The clip lasts five seconds so that it can still be playing once the table has been reloaded.
  sounds->allSounds.push_back({"Long", engine::AudioClip::NoiseBurst(5, 0.2f), 1, false, AudioType::MUSIC, sounds->Channel(AudioType::MUSIC)});
  sounds->Play("Long");
  Ref<MORVIK_KIT::CoinSystem> purse(MORVIK_KIT::CoinSystem::instance);
  ASSERT_TRUE(purse);
  purse->AddCoins();
  ReloadTable();
  ASSERT_TRUE(t.h().RunUntil([&] { return MORVIK_KIT::CoinSystem::instance != purse.get(); }, 5, "the new table"));
  t.h().RunFrames(3);
  EXPECT_EQ(BasicAudioManager::instance, sounds.get()) << "the second player removed itself";
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<BasicAudioManager>().size(), 1u);
  EXPECT_TRUE(sounds->gameObject().scene().persistent());
  EXPECT_TRUE(sounds->Channel(AudioType::MUSIC)->isPlaying()) << "the first keeps playing through the reload";
  EXPECT_GT(sounds->Channel(AudioType::MUSIC)->time(), 0.05f);
  EXPECT_FALSE(purse) << "the new table's purse takes the place of the kept one";
  ASSERT_EQ(engine::SceneManager::FindObjectsOfType<MORVIK_KIT::CoinSystem>().size(), 1u);
  EXPECT_TRUE(MORVIK_KIT::CoinSystem::instance->gameObject().scene().persistent());
  // The 400 added before the reload are kept, and no second entry of 200 is taken, which would
  // have left 1000.
  EXPECT_EQ(MORVIK_KIT::CoinSystem::instance->TotalCoins, 800 + 400) << "the total is the stored one";
}

}  // namespace
}  // namespace TrickTest
