// The lobby record's list operations and the search.
#include <gtest/gtest.h>

#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "lobby/tests/lobby_fixture.h"

namespace lobby_test {
namespace {

using QuorLobbyV2::LobbyData;
using QuorLobbyV2::MatchesAtWordStart;
using QuorLobbyV2::MenuType;
using Ids = std::vector<std::string>;
using Category = Game::Category;

// The references point into hub, and members are built in declaration order, so hub has to stay
// the first one. Tests change data in place and the model works on that same record, while Saved()
// shows what was written out.
class Model : public ::testing::Test {
 protected:
  LobbyHub hub;
  QuorLobbyV2::LobbyModel& model = hub.MakeModel();
  LobbyData& data = hub.handler->LobbyData;

  // A record that cannot be loaded comes back as a default one, so a missing save shows up as a
  // failed comparison.
  LobbyData Saved() { return hub.handler->LoadLobbyData().value_or(LobbyData{}); }
  // A null game becomes an empty string, which keeps the position of an unknown id visible in the
  // expected lists.
  static Ids IdsOf(const std::vector<QuorLobbyV2::GamePtr>& games) {
    Ids out;
    for (const auto& g : games) out.push_back(g ? g->Id() : "");
    return out;
  }
};

TEST_F(Model, OpeningAGameMovesItToTheEndOfItsCategoryAndSaves) {
  data.CardGameIdList = {"c1", "c2", "c3"};
  ASSERT_TRUE(model.CategoryGamesUpdate("c1", Category::CARD));
  EXPECT_EQ(data.CardGameIdList, (Ids{"c2", "c3", "c1"}));
  EXPECT_EQ(Saved().CardGameIdList, (Ids{"c2", "c3", "c1"}));
  data.BoardGameIdList = {"b"};
  // The last saved card list is c2, c3, c1. Finding "other" in the save shows that the TRIVIA call
  // wrote the whole record, though it moved nothing.
  data.CardGameIdList = {"other"};
  ASSERT_TRUE(model.CategoryGamesUpdate("c1", Category::TRIVIA));
  EXPECT_EQ(Saved().CardGameIdList, Ids{"other"}) << "another category changes nothing but still saves";
}

TEST_F(Model, RecentlyPlayedKeepsTheSevenNewestFirst) {
  // Each id goes in at the front, so adding the eighth pushes "1" off the end.
  for (const char* id : {"1", "2", "3", "4", "5", "6", "7", "8"}) model.AddRecentlyPlayedGame(id);
  EXPECT_EQ(data.RecentlyGameIdList, (Ids{"8", "7", "6", "5", "4", "3", "2"}));
  // "4" is taken from the fifth place and put first, with no second copy, so "2" keeps its place
  // at the end.
  model.AddRecentlyPlayedGame("4");
  EXPECT_EQ(data.RecentlyGameIdList, (Ids{"4", "8", "7", "6", "5", "3", "2"}));
  // With the file gone, the id read below can only come from a save made by the next call.
  engine::DataFolder::Delete("lobbyuser_data.json");
  model.AddRecentlyPlayedGame("4");
  EXPECT_EQ(Saved().RecentlyGameIdList.front(), "4") << "the id already first changes nothing but is saved";
  // The count skips the empty id but includes "gone", which is in no catalogue. The list keeps all
  // three places and has a null game for both.
  data.RecentlyGameIdList = {"ludo", "", "gone"};
  EXPECT_EQ(model.GetRecentlyGameCount(), 2);
  EXPECT_EQ(IdsOf(model.GetRecentlyGameList()), (Ids{"ludo", "", ""}));
}

TEST_F(Model, ChoiceSlotsAreSevenAndHoldEachGameOnce) {
  model.AddPlayerChoiceGame("ludo", 3);
  ASSERT_EQ(data.ChoiceGameIdList.size(), 7u);
  EXPECT_EQ(data.ChoiceGameIdList[3], "ludo");
  model.AddPlayerChoiceGame("ludo", 5);
  // The slots are optional strings: a slot not yet filled holds "", whereas one emptied by removal
  // holds nullopt. The two do not compare equal.
  EXPECT_EQ(data.ChoiceGameIdList[5], "") << "a game already chosen is not added twice";
  // The values just outside the slot range 0 to 6 are ignored, so the count stays at one.
  for (int bad : {-1, 7}) model.AddPlayerChoiceGame("ttt", bad);
  EXPECT_EQ(model.GetChoiceGameCount(), 1);
  model.AddPlayerChoiceGame("ttt", 0);
  EXPECT_EQ(IdsOf(model.GetChoiceGameList()), (Ids{"ttt", "", "", "ludo", "", "", ""}));
  EXPECT_EQ(Saved().ChoiceGameIdList, data.ChoiceGameIdList);

  model.RemovePlayerChoiceGame("ludo");
  EXPECT_EQ(data.ChoiceGameIdList[3], std::nullopt) << "an emptied slot holds nothing";
  EXPECT_EQ(Saved().ChoiceGameIdList[3], std::nullopt);
  EXPECT_EQ(model.GetChoiceGameCount(), 1);
  engine::DataFolder::Delete("lobbyuser_data.json");
  model.RemovePlayerChoiceGame("snakes");
  EXPECT_FALSE(engine::DataFolder::Exists("lobbyuser_data.json")) << "removing an id not chosen saves nothing";

  // Both ids are lost when the short list is replaced. The count is read after GetChoiceGameList,
  // so it shows the state that call leaves behind.
  data.ChoiceGameIdList = {"ludo", "ttt"};
  EXPECT_EQ(model.GetChoiceGameList().size(), 7u) << "a short list becomes seven empty slots";
  EXPECT_EQ(model.GetChoiceGameCount(), 0);
}

TEST_F(Model, SeeAllSwitchesAreSavedButAlwaysReadAsOn) {
  // Starting from true makes the saved false the work of the call.
  data.CardSeeAllActive = true;
  model.SetSeeAllData(MenuType::CARD_GAMES, false);
  model.SetSeeAllData(MenuType::BOARD_GAMES, true);
  // ALL_GAMES does not switch on every category: the casual flag is still off in the save.
  model.SetSeeAllData(MenuType::ALL_GAMES, true);
  EXPECT_FALSE(Saved().CardSeeAllActive);
  EXPECT_TRUE(Saved().BoardSeeAllActive);
  EXPECT_FALSE(Saved().CasualSeeAllActive);
  EXPECT_TRUE(model.GetSeeAllActive(MenuType::CARD_GAMES));
}

TEST_F(Model, LooksGamesUpByExactIdAndListsTheFirstThreeFeatured) {
  EXPECT_TRUE(model.GetGame("ludo"));
  EXPECT_FALSE(model.GetGame("Ludo"));
  EXPECT_FALSE(model.GetGame(""));
  // The unknown id uses up one of the three places as a null game, so "snakes" is not moved up to
  // replace it.
  data.FeaturedGameIdList = {"ttt", "nope", "ludo", "snakes"};
  EXPECT_EQ(IdsOf(model.GetFeaturedGameList()), (Ids{"ttt", "", "ludo"}));
  data.CasualGameIdList = {"p2048"};
  EXPECT_EQ(IdsOf(model.GetCategoryGames(Category::CASUAL)), Ids{"p2048"});
  EXPECT_TRUE(model.GetCategoryGames(Category::TRIVIA).empty());
}

TEST_F(Model, SimulatedPlayerCountsStartInRangeAndGrow) {
  // The counts are random, so only their bounds are checked. The second call adds 10 to 99 to the
  // first result, which means the model keeps the number between calls.
  const int64_t first = model.GetGamePlayerCount("ludo");
  EXPECT_GE(first, 100);
  EXPECT_LE(first, 9999);
  const int64_t next = model.GetGamePlayerCount("ludo");
  EXPECT_GE(next - first, 10);
  EXPECT_LE(next - first, 99);
}

TEST(LobbySearch, MatchesAtWordStartsOnlyWithoutRegardToCase) {
  struct Case {
    const char* text;
    const char* key;
    bool hit;
  };
  // A hit begins where a word character meets a non-word one, and the underscore counts as a word
  // character. " and" hits because its space follows an s; "(" misses after the space in "2048
  // (Merge)" but hits after the e in "Merge(2)". An empty key hits nothing, and neither does a key
  // longer than the text.
  const Case cases[] = {
      {"Snakes and Ladders", "lad", true},  {"Snakes and Ladders", "LAD", true}, {"Snakes and Ladders", "sna", true},
      {"Snakes and Ladders", "akes", false}, {"Snakes and Ladders", "s and", false}, {"Snakes and Ladders", " and", true},
      {"2048 (Merge)", "(", false},          {"2048 (Merge)", "(m", false},        {"Merge(2)", "(", true},
      {"2048 (Merge)", "*", false},          {"numbers*", "*", true},              {"Tic Tac Toe", ".", false},
      {"x_o", "_o", false},                  {"x_o", "x_", true},                  {"Ludo", "", false},
      {"Ludo", "Ludo Classic!", false},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesAtWordStart(c.text, c.key), c.hit) << c.text << " / '" << c.key << "'";
}

TEST_F(Model, SearchListsMatchesByNameOrKeywordInCatalogueOrder) {
  EXPECT_EQ(IdsOf(model.SearchGames("dice")), (Ids{"ludo", "snakes"}));
  EXPECT_EQ(IdsOf(model.SearchGames("PUZ")), (Ids{"p2048", "ttt"}));
  EXPECT_EQ(IdsOf(model.SearchGames("c")), (Ids{"ludo", "callbreak"})) << "Classic, Call and cards; not the c of Tic";
  EXPECT_EQ(IdsOf(model.SearchGames("*")), Ids{"p2048"}) << "'*' stands for itself: only the keyword numbers*";
  EXPECT_TRUE(model.SearchGames("(").empty()) << "the ( of '2048 (Merge)' follows a space";
  // Read as a pattern, this key would match every game; taken literally, it matches none.
  EXPECT_TRUE(model.SearchGames(".*").empty());
  EXPECT_TRUE(model.SearchGames("zzz").empty());
}

TEST_F(Model, TheChoiceListIntroductionIsRemembered) {
  EXPECT_FALSE(model.IsYourChoiceMenuActive());
  // The flag is kept in the preferences as an integer, and the first check relies on that key not
  // being set yet.
  model.SetIsYourChoiceMenuActive(true);
  EXPECT_EQ(engine::Preferences::GetInt("choiceMenu_"), 1);
  EXPECT_TRUE(model.IsYourChoiceMenuActive());
}

}  // namespace
}  // namespace lobby_test
