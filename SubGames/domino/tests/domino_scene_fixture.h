/*
 * Lets a test put exact tiles on the table and play them by taps while game time is stepped by the
 * harness. DominoScreen clears the statics that outlive a scene, puts recorders in the hub's
 * callbacks, waits for the scene and lets the first round be dealt. Arrange then swaps that deal
 * for a chosen position, and Chain, Rows and PanelShown read back the outcome. The round's state
 * sits in static Instance pointers, the static match and the hub's callbacks, so two screens must
 * not be alive at once.
 */
#pragma once
// The domino scene on its own, without the hub's persistent scene, with the hub's analytics and
// advert calls counted.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "SubGames/domino/domino_board_manager.h"
#include "SubGames/domino/domino_dice.h"
#include "SubGames/domino/domino_dice_slot.h"
#include "SubGames/domino/domino_game_manager.h"
#include "SubGames/domino/domino_hub.h"
#include "SubGames/domino/domino_player.h"
#include "SubGames/domino/domino_scene.h"
#include "engine/core/engine.h"
#include "engine/testing/harness.h"

namespace domino_test {

using namespace Domino;

// The builder is registered before the load is asked for, because the load names the scene by path
// alone.
inline engine::testing::Harness::Options DominoSceneOptions() {
  engine::testing::Harness::Options o;
  o.boot = [] {
    engine::SceneManager::Register(kDominoScenePath, BuildDominoScene);
    engine::SceneManager::LoadSceneAsync(kDominoScenePath);
  };
  return o;
}

class DominoScreen {
 public:
  // `beforeStart` runs once the scene is built, before the round starts (0.1 s in).
  explicit DominoScreen(std::function<void()> beforeStart = nullptr) : h_(DominoSceneOptions()) {
    // The match and leadCount are static and would carry over from the test before. They are
    // cleared ahead of `beforeStart`, which may set totals of its own, such as 37 points.
    DominoGameManager::match.ResetGame();
    BoardManager::leadCount = 0;
    DominoHub::UseHub();
    // These recorders capture `this`, so the destructor calls UseHub again before the object is
    // gone.
    DominoHub::OnGameStarted = [this](int level) { started.push_back(level); };
    DominoHub::OnGameComplete = [this](int pos, int level) { completed.push_back({pos, level}); };
    DominoHub::ShowInterstitialAdForced = [this] { ++adverts; };
    h_.RunUntil([] { return DominoGameManager::Instance != nullptr; }, 3, "domino scene");
    if (beforeStart) beforeStart();
    // 0.15 s passes the 0.1 s mark, so the hands are dealt when the constructor returns.
    h_.RunFor(0.15f);
  }
  ~DominoScreen() { DominoHub::UseHub(); }
  engine::testing::Harness& h() { return h_; }
  // These accessors read Instance at each call instead of keeping a pointer, so they need a scene
  // that is up.
  DominoGameManager& game() { return *DominoGameManager::Instance; }
  BoardManager& board() { return *BoardManager::Instance; }
  DominoPlayerController& players() { return *DominoPlayerController::Instance; }
  DominoDiceSlot& slot() { return *DominoDiceSlot::Instance; }
  std::vector<engine::Ref<DominoDice>>& hand() { return players().LocalPlayer->m_PlayerDiceList; }
  std::vector<engine::Ref<DominoDice>>& botHand() { return players().OpponentPlayer->m_PlayerDiceList; }
  void Shot(const std::string& name) {
    std::filesystem::create_directories(QUOR_SCREENS_DIR);
    EXPECT_TRUE(h_.Screenshot(std::filesystem::path(QUOR_SCREENS_DIR) / ("domino_" + name + ".png")));
  }
  void TapTile(DominoDice& d) { h_.Tap(d.rect().screenCenter()); }
  // The tile of the scene showing these halves, wherever it is.
  DominoDice* TileOf(DicePattern p) {
    // Both orders of the halves are compared, so {4, 3} finds [3|4]. The result is null for a tile
    // Arrange has destroyed.
    for (auto* d : AllTiles())
      if ((d->uPoints == p.u && d->lPoints == p.l) || (d->uPoints == p.l && d->lPoints == p.u)) return d;
    return nullptr;
  }
  std::vector<DominoDice*> AllTiles() {
    auto* screen = h_.Find("DominoCanvas/Screen");
    return screen ? screen->GetComponentsInChildren<DominoDice>(true) : std::vector<DominoDice*>{};
  }

  // Replaces the dealt round by one set up by hand, before its first move: the player's and the
  // bot's tiles and the boneyard, the other tiles taken out of the game; then the first mover's
  // turn starts.
  void Arrange(const std::vector<DicePattern>& mine, const std::vector<DicePattern>& bots, const std::vector<DicePattern>& yard,
               bool playerTurn) {
    auto& pc = players();
    // A bot move still scheduled from the dealt round would otherwise play into the new position.
    pc.OpponentPlayer->CancelInvoke();
    std::vector<DominoDice*> used;
    hand().clear();
    botHand().clear();
    game().m_InitialisedDiceList.clear();
    for (const auto& p : mine) {
      // The pattern must name a tile of the set and appear once across the three lists, as the
      // pointer is used unchecked.
      DominoDice* d = TileOf(p);
      d->transform().SetParent(pc.LocalPlayer->HolderTransform.get(), false);
      // The tile may come from the bot's hand or the boneyard, where other scales apply.
      d->transform().SetLocalScale(engine::Vector3::one());
      d->distributed = true;
      d->DiceActivation(true);
      d->ShowDicePoints(false);
      hand().push_back(d);
      used.push_back(d);
    }
    for (const auto& p : bots) {
      DominoDice* d = TileOf(p);
      d->transform().SetParent(pc.OpponentPlayer->HolderTransform.get(), false);
      d->transform().SetLocalScale(engine::Vector3(1, 0.5f, 1));
      d->distributed = true;
      d->Tapable = false;
      d->DiceVisibility(false, false);
      botHand().push_back(d);
      used.push_back(d);
    }
    for (size_t i = 0; i < yard.size(); ++i) {
      DominoDice* d = TileOf(yard[i]);
      // The first seven tiles fill one row and the rest the next.
      auto* pool = game().m_DicePoolParentTransform[i < 7 ? 1 : 2].get();
      d->transform().SetParent(pool, false);
      d->transform().SetLocalScale(engine::Vector3(0.8f, 0.8f, 1));
      // Tiles stand 68 apart around the middle: i = 0 gives 204, i = 3 gives 0 and i = 6 gives
      // -204.
      d->transform().SetLocalPosition(engine::Vector3((3.0f - static_cast<float>(i % 7)) * 68, 0, 0));
      d->distributed = false;
      d->DiceActivation(true);
      d->DiceVisibility(false, false);
      game().m_InitialisedDiceList.push_back(d);
      used.push_back(d);
    }
    for (auto* d : AllTiles())
      if (std::find(used.begin(), used.end(), d) == used.end()) engine::Destroy(d->gameObject());
    h_.RunFrames(1);
    pc.LocalPlayer->ResizeAllDices();
    pc.OpponentPlayer->ResizeAllDices();
    h_.RunFor(0.25f);  // the hands settle where a player would tap
    // The turn is set to the other side first, because ChangeTurn hands it over and so starts the
    // wanted side's move.
    pc.ClientPlayerTurn = !playerTurn;
    pc.ChangeTurn();
  }
  // The laid tiles' halves, head first.
  std::vector<DicePattern> Chain() {
    // Halves keep the tile's own order, so neighbours need not read as matching: [3|6] then [2|3]
    // join on the 3.
    std::vector<DicePattern> out;
    for (auto* d : slot().Dices) out.push_back({d->uPoints, d->lPoints});
    return out;
  }
  bool PanelShown() { return board().MainRoundEndPanelTransform->gameObject().activeSelf(); }
  std::vector<std::string> Rows(engine::RectTransform& holder) {
    std::vector<std::string> out;
    for (auto* item : holder.gameObject().GetComponentsInChildren<ScoreItem>())
      out.push_back(item->m_ScoreText->text() + " " + item->m_RoundText->text());
    return out;
  }

  std::vector<int> started;
  // The first value is 1 when the player takes the round and -1 when the bot does.
  std::vector<std::pair<int, int>> completed;
  int adverts = 0;

 private:
  // Declared last, so it is built after the records above and destroyed before them.
  engine::testing::Harness h_;
};

}  // namespace domino_test
