#pragma once
// The test game's table on its own, headless, with the hub's calls counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "card_table/kit_hub.h"
#include "card_table/tests/trick_game.h"
#include "engine/core/engine.h"
#include "engine/platform/data_folder.h"
#include "engine/testing/harness.h"

namespace TrickTest {

inline engine::testing::Harness::Options TableBoot(std::function<void()> beforeLoad) {
  engine::testing::Harness::Options o;
  o.boot = [beforeLoad] {
    if (beforeLoad) beforeLoad();
    engine::SceneManager::Register(kScenePath, BuildTrickScene);
    engine::SceneManager::LoadSceneAsync(kScenePath);
  };
  return o;
}

class Table {
 public:
  // `beforeLoad` runs in the fresh data folder before the scene is built (to leave a saved match
  // or set preferences).
  explicit Table(TableOptions options = {}, std::function<void()> beforeLoad = nullptr) : h_((Prepare(options), TableBoot(beforeLoad))) {
    h_.RunUntil([] { return MORVIK_KIT::GameManager::instance != nullptr && engine::GameObject::Find("Match"); }, 3, "card table");
    h_.RunFrames(2);
  }
  ~Table() {
    MORVIK_KIT::KitHub::UseHub();
    tableOptions = {};
  }

  engine::testing::Harness& h() { return h_; }
  engine::GameObject& match() { return *engine::GameObject::Find("Match"); }
  TrickGame& game() { return *match().GetComponent<TrickGame>(); }
  TrickController& controller() { return *match().GetComponent<TrickController>(); }
  TrickCall& calls() { return *match().GetComponent<TrickCall>(); }
  TrickRound& round() { return *match().GetComponent<TrickRound>(); }
  TrickSeat& seat(int i) { return *static_cast<TrickSeat*>(match().GetComponent<TrickPlayers>()->players[static_cast<size_t>(i)].get()); }
  TrickGameData& record() { return static_cast<TrickGameData&>(*controller().mGameData); }
  std::string file() const { return tableOptions.saveName + "_sessionData.sav"; }
  bool Saved() const { return engine::DataFolder::Exists(file()); }
  // Runs until the deal in progress has this many completed tricks.
  bool PlayUntilTricks(size_t n, float timeout = 120) {
    return h_.RunUntil([&] { return game().previousRoundData.size() >= n; }, timeout, "tricks");
  }
  // Taps a card of the person's hand where it shows in the fan: its top corner.
  void TapCard(const CardRef& card) {
    CardVisual* view = seat(0).cardPool->ViewOf(card);
    ASSERT_TRUE(view && view->m_Icon0);
    h_.Tap(view->m_Icon0->rectTransform()->screenCenter());
  }
  // Once the person's hand has settled, taps the first card of it that may be played.
  void TapFirstLegalCard() {
    h_.RunFor(0.6f);
    const RoundData& trick = *round().currentRoundData;
    const CardList hand = *seat(0).GetCards();
    auto legal = std::find_if(hand.begin(), hand.end(), [&](const CardRef& c) { return MayPlay(hand, c, trick); });
    ASSERT_NE(legal, hand.end());
    TapCard(*legal);
  }
  // Whether the object at this path below the table's screen shows.
  static bool Shown(const std::string& path) {
    auto* go = engine::SceneManager::FindObject("CardTableCanvas/Screen/" + path);
    return go && go->activeInHierarchy();
  }
  enum class Step { Call, Board, Turn, Over };
  // Runs until the person has something to do (the call, a score board to leave, a card to play)
  // or the match is over; the step's panel has finished showing.
  Step NextStep() {
    const bool ready = h_.RunUntil([&] { return controller().finished || Shown("BidPanel") || Shown("ScoreBoard") || seat(0).AwaitingTouch(); },
                                   60, "the person's next step");
    EXPECT_TRUE(ready);
    if (!ready || controller().finished) return Step::Over;
    if (seat(0).AwaitingTouch()) return Step::Turn;
    h_.RunFor(0.3f);
    return Shown("BidPanel") ? Step::Call : Step::Board;
  }
  // Takes it as a player would: makes the call shown, goes on from the board, plays the first
  // card that may be played.
  void TakeStep(Step step) {
    switch (step) {
      case Step::Call: EXPECT_TRUE(TapOnScreen("BidPanel/Window/Confirm")); break;
      case Step::Board: EXPECT_TRUE(TapOnScreen("ScoreBoard/Window/Continue")); break;
      case Step::Turn: TapFirstLegalCard(); break;
      case Step::Over: break;
    }
  }
  // Taps a button by its path below the table's screen.
  bool TapOnScreen(const std::string& path) { return h_.Tap("CardTableCanvas/Screen/" + path); }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("card_table_" + name + ".png")));
  }

  int started = 0, leads = 0, cardsEvents = 0;
  std::vector<int> completed;

 private:
  void Prepare(const TableOptions& options) {
    tableOptions = options;
    TrickSeat::playLog.clear();
    MORVIK_KIT::KitHub::UseHub();
    MORVIK_KIT::KitHub::OnGameStarted = [this] { ++started; };
    MORVIK_KIT::KitHub::OnLeadComplete = [this] { ++leads; };
    MORVIK_KIT::KitHub::OnGameComplete = [this](int pos) { completed.push_back(pos); };
    MORVIK_KIT::KitHub::LogEvents = [this](const std::string& counter, int, const std::string&, const std::string&, const std::string&) {
      if (counter == "cards") ++cardsEvents;
    };
  }
  engine::testing::Harness h_;
};

}  // namespace TrickTest
