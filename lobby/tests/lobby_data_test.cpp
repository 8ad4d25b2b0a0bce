// The lobby description, the saved lobby record and how the two are merged at a lobby start.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/tests/loopback_server.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/tests/nrbf_cases.h"
#include "lobby/tests/lobby_fixture.h"

namespace lobby_test {
namespace {

using QuorLobbyV2::LobbyData;
using QuorLobbyV2::LobbyJsonData;
using QuorLobbyV2::ParseLobbyJson;
using Ids = std::vector<std::string>;

// Every key is optional and unknown keys are ignored, so {} is valid. One key of the wrong type,
// null included, rejects the whole text, as does a root that is not an object.
TEST(LobbyDescription, ReadsOnlyObjectsWithTheFiveKeysOfTheRightTypes) {
  struct Case {
    const char* text;
    bool valid;
  };
  // The invalid rows fail at different depths: text that is not JSON, JSON cut short, a wrong
  // root, a string in place of a list, a list with non-string elements, a string in place of a
  // bool, and null in place of a list.
  const Case cases[] = {
      {R"({"categoryReset": true, "feature": ["a"], "card": ["c"], "board": [], "casual": ["x", "y"]})", true},
      {R"({"feature": ["a"], "extra": 5})", true},
      {"{}", true},
      {"<html><body>Not found</body></html>", false},
      {R"({"feature": ["a", "b")", false},
      {R"(["feature"])", false},
      {R"({"feature": "a"})", false},
      {R"({"card": [1, 2]})", false},
      {R"({"categoryReset": "yes"})", false},
      {R"({"board": null})", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseLobbyJson(c.text).has_value(), c.valid) << c.text;
  auto read = ParseLobbyJson(R"({"categoryReset": true, "feature": ["a"], "casual": ["x", "y"]})");
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->categoryReset);
  EXPECT_EQ(read->feature, Ids{"a"});
  EXPECT_EQ(read->casual, (Ids{"x", "y"}));
  EXPECT_TRUE(read->card.empty()) << "a missing key reads as an empty list";
}

// A record with each list filled. Its ids are all in the fixture's catalogue, so a test that wants
// an id dropped at a lobby start has to put one in itself.
LobbyData Sample() {
  LobbyData d;
  d.BoardSeeAllActive = true;
  // Seven slots, where an unset slot and an empty string are different values. The round trip
  // below compares whole records, so turning one into the other would fail it.
  d.ChoiceGameIdList = {"ludo", std::nullopt, "", "ttt", std::nullopt, std::nullopt, std::nullopt};
  d.FeaturedGameIdList = {"snakes"};
  d.RecentlyGameIdList = {"ttt", "ludo"};
  d.CardGameIdList = {"callbreak"};
  d.BoardGameIdList = {"snakes", "ludo"};
  d.CasualGameIdList = {"p2048", "ttt"};
  return d;
}

// The whole record is compared, so a field left out of the shape, the writer or the reader shows
// up here as soon as Sample() gives it a value other than the default.
TEST(LobbyRecord, RoundTripsThroughTheBinaryFormatKeepingEmptyAndNullSlots) {
  const LobbyData d = Sample();
  auto bytes = engine::nrbf::Write(QuorLobbyV2::LobbyDataShape(), QuorLobbyV2::ToNrbf(d));
  ASSERT_TRUE(bytes);
  auto back = QuorLobbyV2::LobbyDataFromBytes(*bytes);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, d);
}

TEST(LobbyRecord, IsWrittenAsTheRecordTheStandardFormatterReads) {
  // The formatter's record has no casual games.
  LobbyData d = Sample();
  d.CasualGameIdList.clear();
  // Counts the matching reference cases, because the loop would pass without comparing anything if
  // no case were named lobby_data.
  int found = 0;
  for (const auto& c : engine::nrbf::cases::All()) {
    if (c.name != "lobby_data") continue;
    ++found;
    EXPECT_EQ(engine::nrbf::Write(QuorLobbyV2::LobbyDataShape(), QuorLobbyV2::ToNrbf(d)), engine::nrbf::Write(c.shape, c.value));
  }
  EXPECT_EQ(found, 1);
}

// The inputs are no bytes, the first half of a good record, JSON text, and a well-formed binary
// record that holds a string list. The last one shows that the reader must check what the record
// is as well as its format.
TEST(LobbyRecord, AnythingButThatRecordCountsAsNoSavedRecord) {
  auto good = *engine::nrbf::Write(QuorLobbyV2::LobbyDataShape(), QuorLobbyV2::ToNrbf(Sample()));
  std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const std::string json = R"({"CardSeeAllActive": false})";
  std::vector<uint8_t> text(json.begin(), json.end());
  auto other = *engine::nrbf::Write(engine::nrbf::Shape::StringList(), engine::nrbf::List{{"ludo"}});
  for (const auto& bytes : {std::vector<uint8_t>{}, cut, text, other})
    EXPECT_FALSE(QuorLobbyV2::LobbyDataFromBytes(bytes)) << bytes.size() << " bytes";
}

// Tests that run no frames call Merge by hand. The model begins its own load on the first frame,
// so a record has to be saved before that.
class LobbyMerge : public ::testing::Test {
 protected:
  LobbyHub hub;
  QuorLobbyV2::LobbyModel& model = hub.MakeModel();
  // Must stay declared below model: members are initialised in declaration order, and MakeModel()
  // is what sets hub.handler. The other way round, this would dereference a null pointer.
  QuorLobbyV2::LobbyDataHandler& handler = *hub.handler;

  // Clears the handler's record after writing it, so whatever a test later finds there came from
  // the file or the description and not from memory.
  void Save(const LobbyData& d) {
    handler.LobbyData = d;
    ASSERT_TRUE(handler.SaveLobbydata());
    handler.LobbyData = LobbyData{};
  }
};

TEST_F(LobbyMerge, TheRecordLivesInLobbyUserDataInTheDataFolder) {
  EXPECT_EQ(handler.SessionDataLocation, "lobbyuser_data.json");
  Save(Sample());
  EXPECT_TRUE(engine::DataFolder::Exists("lobbyuser_data.json"));
  EXPECT_EQ(*handler.LoadLobbyData(), Sample());
}

TEST_F(LobbyMerge, WithoutASavedRecordTheDescriptionsListsAreTaken) {
  handler.Merge(*ParseLobbyJson(R"({"feature": ["a", "b"], "card": ["c1"]})"));
  EXPECT_EQ(handler.LobbyData.FeaturedGameIdList, (Ids{"a", "b"}));
  EXPECT_EQ(handler.LobbyData.CardGameIdList, Ids{"c1"});
  EXPECT_TRUE(handler.LobbyData.BoardGameIdList.empty());
}

// Saved and described featured lists are compared as sets. The same ids in another order keep the
// saved order, while any missing or additional id brings in the described list whole.
TEST_F(LobbyMerge, ASavedFeaturedListIsKeptUnlessItLacksOrHasOtherIds) {
  struct Case {
    Ids saved;
    Ids expected;
  };
  // With "a", "b" described: "b", "a" is kept; "a" lacks one; "a", "x" has the right length but a
  // foreign id; "a", "b", "c" has one too many. The last three all become "a", "b".
  const Case cases[] = {{{"b", "a"}, {"b", "a"}}, {{"a"}, {"a", "b"}}, {{"a", "x"}, {"a", "b"}}, {{"a", "b", "c"}, {"a", "b"}}};
  for (const auto& c : cases) {
    LobbyData saved = Sample();
    saved.FeaturedGameIdList = c.saved;
    Save(saved);
    handler.Merge(*ParseLobbyJson(R"({"feature": ["a", "b"], "card": ["new"], "board": ["new"]})"));
    EXPECT_EQ(handler.LobbyData.FeaturedGameIdList, c.expected);
    EXPECT_EQ(handler.LobbyData.CardGameIdList, Sample().CardGameIdList) << "saved categories are not replaced";
    EXPECT_EQ(handler.LobbyData.ChoiceGameIdList, Sample().ChoiceGameIdList);
  }
}

// The description has no casual key, which reads as an empty list, so the reset empties the saved
// casual games just as the explicit empty card list empties the cards.
TEST_F(LobbyMerge, CategoryResetReplacesTheCategoriesButKeepsThePlayersChoicesAndHistory) {
  Save(Sample());
  handler.Merge(*ParseLobbyJson(R"({"categoryReset": true, "feature": ["ttt"], "card": [], "board": ["ludo"]})"));
  const auto& d = handler.LobbyData;
  EXPECT_EQ(d.FeaturedGameIdList, Ids{"ttt"});
  EXPECT_EQ(d.BoardGameIdList, Ids{"ludo"});
  EXPECT_TRUE(d.CardGameIdList.empty());
  EXPECT_TRUE(d.CasualGameIdList.empty());
  EXPECT_EQ(d.ChoiceGameIdList, Sample().ChoiceGameIdList);
  EXPECT_EQ(d.RecentlyGameIdList, Sample().RecentlyGameIdList);
  EXPECT_TRUE(d.BoardSeeAllActive);
}

TEST_F(LobbyMerge, AnEmptyOrForeignSavedFileMergesAsNoSavedFile) {
  for (const char* content : {"", "not a record"}) {
    ASSERT_TRUE(engine::DataFolder::WriteText("lobbyuser_data.json", content));
    // Without this, the lists merged in the first round would still be in memory and could satisfy
    // the second round's check.
    handler.LobbyData = LobbyData{};
    handler.Merge(*ParseLobbyJson(R"({"feature": ["a"], "card": ["c1"]})"));
    EXPECT_EQ(handler.LobbyData.CardGameIdList, Ids{"c1"});
  }
}

TEST_F(LobbyMerge, ALobbyStartDropsUncataloguedCategoryIdsInOrder) {
  Save([] {
    LobbyData d = Sample();
    // Two unknown ids in a row, and one between known ids in the next list, would reveal a removal
    // that skips the neighbour of a dropped id or disturbs the order.
    d.CardGameIdList = {"x", "y", "callbreak"};
    d.BoardGameIdList = {"ludo", "gone", "snakes"};
    d.FeaturedGameIdList = {"zzz"};
    return d;
  }());
  // Has to exist before the frames run, since the load logs its source during them.
  engine::LogCapture log;
  hub.h().RunFrames(3);
  ASSERT_TRUE(model.loadDone());
  EXPECT_TRUE(log.Contains("Load Local Data"));
  EXPECT_EQ(handler.LobbyData.CardGameIdList, Ids{"callbreak"});
  EXPECT_EQ(handler.LobbyData.BoardGameIdList, (Ids{"ludo", "snakes"}));
  EXPECT_EQ(handler.LobbyData.FeaturedGameIdList, Ids{"ludo"}) << "the built-in copy's featured list differs";
}

// The description served in each of the ways a storage server can answer.
class LobbyFetch : public ::testing::Test {
 protected:
  // Lists snakes as the board game where the built-in copy lists ludo, so the merged board list
  // tells which description was used. The ids are all catalogued, so the start drops none of them.
  static constexpr const char* kGood = R"({"feature": ["ttt"], "card": ["callbreak"], "board": ["snakes"], "casual": []})";
  engine::testing::LoopbackServer server{[](httplib::Server& s) {
    s.Get("/good", [](const httplib::Request&, httplib::Response& r) { r.set_content(kGood, "application/json"); });
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      // Longer than the three seconds the load waits for a reply, yet well inside the limit of 8
      // that Fetch gives the whole load.
      std::this_thread::sleep_for(std::chrono::milliseconds(3600));
      r.set_content(kGood, "application/json");
    });
    s.Get("/html", [](const httplib::Request&, httplib::Response& r) { r.set_content("<html>login</html>", "text/html"); });
    s.Get("/cut", [](const httplib::Request&, httplib::Response& r) { r.set_content(R"({"feature": ["ttt")", "application/json"); });
    s.Get("/types", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(R"({"feature": "ttt", "card": [1]})", "application/json");
    });
    s.Get("/empty", [](const httplib::Request&, httplib::Response& r) { r.set_content("", "application/json"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
  }};

  struct Outcome {
    LobbyData data;
    bool server = false, local = false;
  };
  // Runs one complete lobby start against the given path with a hub of its own. The address is set
  // before the first frame, when the load begins, and the result is copied out before the hub is
  // destroyed.
  Outcome Fetch(const std::string& path) {
    LobbyHub hub;
    auto& model = hub.MakeModel();
    hub.handler->IsDefaultData = false;
    hub.handler->m_DataUrl = server.Url(path);
    engine::LogCapture log;
    EXPECT_TRUE(engine::testing::PumpUntil(hub.h(), [&] { return model.loadDone(); }, 8)) << path;
    return {hub.handler->LobbyData, log.Contains("Load Server Data"), log.Contains("Load Local Data")};
  }
};

TEST_F(LobbyFetch, AGoodReplyIsTheDescription) {
  auto o = Fetch("/good");
  EXPECT_TRUE(o.server);
  EXPECT_FALSE(o.local);
  EXPECT_EQ(o.data.FeaturedGameIdList, Ids{"ttt"});
  EXPECT_EQ(o.data.BoardGameIdList, Ids{"snakes"});
}

TEST_F(LobbyFetch, NoReplyWithinThreeSecondsOrABadReplyFallsBackToTheBuiltInCopy) {
  for (const char* path : {"/slow", "/html", "/cut", "/types", "/empty", "/missing"}) {
    auto o = Fetch(path);
    EXPECT_TRUE(o.local) << path;
    EXPECT_FALSE(o.server) << path;
    EXPECT_EQ(o.data.BoardGameIdList, Ids{"ludo"}) << path << ": the built-in copy lists ludo";
  }
}

TEST_F(LobbyFetch, WithoutAnyDescriptionTheCategoriesComeFromTheCatalogue) {
  LobbyHub hub;
  auto& model = hub.MakeModel();
  // A built-in copy that is missing gives no description.
  const char* previous = std::getenv("QUOR_ASSETS_DIR");
  // Points the asset lookup at the test's data folder, which has no built-in copy. MakeModel()
  // left IsDefaultData on, so no server is asked either.
  setenv("QUOR_ASSETS_DIR", hub.h().dataDir().c_str(), 1);
  hub.h().RunFrames(3);
  if (previous) setenv("QUOR_ASSETS_DIR", previous, 1); else unsetenv("QUOR_ASSETS_DIR");
  // Checked only once the variable is back, because a failed ASSERT leaves the test at once and
  // later tests in the process would then look for assets in the wrong folder.
  ASSERT_TRUE(model.loadDone());
  const auto& d = hub.handler->LobbyData;
  // The lists follow the catalogue's order, ludo before snakes and p2048 before ttt.
  EXPECT_EQ(d.BoardGameIdList, (Ids{"ludo", "snakes"}));
  EXPECT_EQ(d.CardGameIdList, Ids{"callbreak"}) << "online games are not listed";
  EXPECT_EQ(d.CasualGameIdList, (Ids{"p2048", "ttt"}));
  EXPECT_FALSE(engine::DataFolder::Exists("lobbyuser_data.json")) << "nothing is saved";
}

}  // namespace
}  // namespace lobby_test
