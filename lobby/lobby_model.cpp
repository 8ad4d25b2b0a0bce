/*
 * Keeps the lobby's lists of game ids in step with the game catalogue and answers questions about
 * them. Start asks the data handler for the description, Update puts the built-in copy in its
 * place when the reply is late, and both end in OnRecord, which prunes or rebuilds the category
 * lists and raises OnDataLoadDone. The list operations share the one record behind Data(), turn
 * its ids into games through GetGame and write changes back through Save. Player counts and the
 * choice menu switch live in engine preferences instead.
 */
#include "lobby/lobby_model.h"

#include <algorithm>
#include <limits>

#include "engine/core/engine.h"
#include "engine/platform/preferences.h"
#include "hub/game_management/game_manager.h"

namespace QuorLobbyV2 {

using QuorKit::GameManagementSystem::Game;
using QuorKit::GameManagementSystem::GameManager;

namespace {

// UTF-8 bytes beyond ASCII belong to letters in the names the catalogue holds.
bool IsWordByte(unsigned char c) { return c >= 0x80 || std::isalnum(c) || c == '_'; }

// Bytes from 0x80 up pass unchanged, so case is ignored for ASCII only and a multi-byte character
// has to match byte for byte.
unsigned char Lower(unsigned char c) { return c < 0x80 ? static_cast<unsigned char>(std::tolower(c)) : c; }

template <typename List>
bool Holds(const List& list, const std::string& id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

bool MatchesAtWordStart(std::string_view text, std::string_view keyword) {
  if (keyword.empty() || keyword.size() > text.size()) return false;
  for (size_t at = 0; at + keyword.size() <= text.size(); ++at) {
    bool same = true;
    for (size_t k = 0; k < keyword.size() && same; ++k)
      same = Lower(static_cast<unsigned char>(text[at + k])) == Lower(static_cast<unsigned char>(keyword[k]));
    if (!same) continue;
    const bool before = at > 0 && IsWordByte(static_cast<unsigned char>(text[at - 1]));
    const bool first = IsWordByte(static_cast<unsigned char>(text[at]));
    // A hit needs a word byte and a non-word byte to meet here. In "Carrom Pro", "pro" matches at
    // 7 because a space precedes it, while "rom" at 3 follows another letter, so the scan goes on.
    if (before != first) return true;
  }
  return false;
}

void LobbyModel::Awake() {
  if (!LobbyDataHandler) LobbyDataHandler = engine::SceneManager::FindObjectOfType<QuorLobbyV2::LobbyDataHandler>();
}

void LobbyModel::Start() {
  if (!LobbyDataHandler) {
    engine::Log::Error("The lobby has no data handler; the lists come from the catalogue");
    OnRecord(nullptr);
    return;
  }
  // The reply can come after this component is gone, so the callback checks a Ref rather than
  // using a bare this.
  engine::Ref<LobbyModel> self(this);
  asked_ = std::chrono::steady_clock::now();
  LobbyDataHandler->GetLobbyData([self](const LobbyData* record) {
    if (!self) return;
    self->described_ = true;
    self->OnRecord(record);
  });
}

// A description that keeps the lobby waiting past its start: the built-in copy stands in.
void LobbyModel::Update() {
  if (loadDone_ || startWaitSeconds <= 0 || !LobbyDataHandler) return;
  if (std::chrono::steady_clock::now() - asked_ < std::chrono::duration<float>(startWaitSeconds)) return;
  if (!LobbyDataHandler->MergeBuiltIn()) {
    startWaitSeconds = 0;  // nothing to stand in: the reply is waited for
    return;
  }
  engine::Log::Info("The lobby description is late: the built-in copy stands in until it comes");
  // This sets loadDone_, which keeps Update from merging twice. The real reply still calls
  // OnRecord later and raises the event again.
  OnRecord(&LobbyDataHandler->LobbyData);
}

void LobbyModel::OnRecord(const LobbyData* record) {
  // The pointer only tells success from failure; the work is done on Data() either way.
  if (record) {
    LobbyDataCheck(Data());
  } else {
    LoadAllGames();
  }
  loadDone_ = true;
  OnDataLoadDone.Raise();
}

LobbyData& LobbyModel::Data() {
  // Without a handler, models share this one static record, and Save returns false for it.
  static LobbyData orphan;
  return LobbyDataHandler ? LobbyDataHandler->LobbyData : orphan;
}

LobbyData& LobbyModel::LobbyDataCheck(LobbyData& data) {
  // Only the category lists are pruned. Featured, recent and choice ids may still name games the
  // catalogue lacks, and those resolve to null. The catalogue has to be loaded by now, since
  // GetGame finds nothing without it and the three lists would end up empty.
  for (auto* list : {&data.CardGameIdList, &data.BoardGameIdList, &data.CasualGameIdList})
    std::erase_if(*list, [this](const std::string& id) { return !GetGame(id); });
  return data;
}

void LobbyModel::LoadAllGames() {
  auto& d = Data();
  for (const auto& game : GetAllGameList()) {
    if (game->GameType() != Game::Type::OFFLINE) continue;
    std::vector<std::string>* list = nullptr;
    switch (game->GameCategory()) {
      case Game::Category::CARD: list = &d.CardGameIdList; break;
      case Game::Category::BOARD: list = &d.BoardGameIdList; break;
      case Game::Category::CASUAL: list = &d.CasualGameIdList; break;
      default: break;
    }
    // The Holds test lets this run on lists that already have entries without doubling an id.
    if (list && !Holds(*list, game->Id())) list->push_back(game->Id());
  }
}

std::vector<GamePtr> LobbyModel::GetAllGameList() const {
  if (!GameManager::Instance || !GameManager::Instance->AllGames()) return {};
  std::vector<GamePtr> out;
  for (const auto& g : *GameManager::Instance->AllGames())
    if (g) out.push_back(g);
  return out;
}

GamePtr LobbyModel::GetGame(const std::string& gameId) const {
  if (!GameManager::Instance || !GameManager::Instance->AllGames()) return nullptr;
  for (const auto& g : *GameManager::Instance->AllGames())
    if (g && g->Id() == gameId) return g;
  return nullptr;
}

std::vector<GamePtr> LobbyModel::GetGameList(const std::vector<std::string>& ids) const {
  std::vector<GamePtr> out;
  // An unknown id leaves a null entry, so the result lines up with ids index by index and callers
  // must check each game.
  for (const auto& id : ids) out.push_back(GetGame(id));
  return out;
}

std::vector<std::string>* LobbyModel::CategoryList(GameCategory category) {
  auto& d = Data();
  switch (category) {
    case Game::Category::CARD: return &d.CardGameIdList;
    case Game::Category::BOARD: return &d.BoardGameIdList;
    case Game::Category::CASUAL: return &d.CasualGameIdList;
    default: return nullptr;
  }
}

std::vector<GamePtr> LobbyModel::GetCategoryGames(GameCategory category) const {
  auto* list = const_cast<LobbyModel*>(this)->CategoryList(category);
  return list ? GetGameList(*list) : std::vector<GamePtr>{};
}

bool LobbyModel::CategoryGamesUpdate(const std::string& gameId, GameCategory category) {
  if (auto* list = CategoryList(category)) {
    if (auto it = std::find(list->begin(), list->end(), gameId); it != list->end()) {
      // Moves the id to the end: {a, b, c} with a becomes {b, c, a}. If a second copy is already
      // in the list, nothing is appended, so {a, b, a} becomes {b, a}.
      list->erase(it);
      if (!Holds(*list, gameId)) list->push_back(gameId);
    }
  }
  return Save();
}

std::vector<GamePtr> LobbyModel::GetFeaturedGameList() const {
  auto& ids = const_cast<LobbyModel*>(this)->Data().FeaturedGameIdList;
  // At most the first three ids are taken; the minimum keeps the range inside a shorter list.
  std::vector<std::string> first(ids.begin(), ids.begin() + static_cast<long>(std::min<size_t>(3, ids.size())));
  return GetGameList(first);
}

bool LobbyModel::AddRecentlyPlayedGame(const std::string& gameId) {
  auto& list = Data().RecentlyGameIdList;
  if (list.empty() || list.front() != gameId) {
    // The old entry goes before the new one is put in front, so {a, b, c} with c becomes {c, a,
    // b}. A call adds at most one entry, so one pop_back keeps a list within the limit.
    if (auto it = std::find(list.begin(), list.end(), gameId); it != list.end()) list.erase(it);
    list.insert(list.begin(), gameId);
    if (list.size() > kRecentlyPlayedMax) list.pop_back();
  }
  return Save();
}

std::vector<GamePtr> LobbyModel::GetRecentlyGameList() const {
  return GetGameList(const_cast<LobbyModel*>(this)->Data().RecentlyGameIdList);
}

int LobbyModel::GetRecentlyGameCount() const {
  const auto& list = const_cast<LobbyModel*>(this)->Data().RecentlyGameIdList;
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const std::string& id) { return !id.empty(); }));
}

const std::vector<std::optional<std::string>>& LobbyModel::ChoiceGameIdList() const {
  return const_cast<LobbyModel*>(this)->Data().ChoiceGameIdList;
}

std::vector<GamePtr> LobbyModel::GetChoiceGameList() {
  auto& list = Data().ChoiceGameIdList;
  // A list shorter than seven slots is replaced whole by empty strings, not padded, so the result
  // has an entry for each slot.
  if (list.size() <= kChoiceSlots - 1) list.assign(kChoiceSlots, std::string());
  std::vector<GamePtr> out;
  for (const auto& slot : list) out.push_back(slot ? GetGame(*slot) : nullptr);
  return out;
}

int LobbyModel::GetChoiceGameCount() const {
  const auto& list = ChoiceGameIdList();
  return static_cast<int>(std::count_if(list.begin(), list.end(), [](const auto& s) { return s && !s->empty(); }));
}

void LobbyModel::AddPlayerChoiceGame(const std::string& gameId, int siblingIndex) {
  auto& list = Data().ChoiceGameIdList;
  // A game can hold one slot only; choosing it again, or giving an index outside 0 to 6, changes
  // and saves nothing.
  if (siblingIndex < 0 || siblingIndex >= kChoiceSlots || Holds(list, gameId)) return;
  if (list.size() < kChoiceSlots) list.assign(kChoiceSlots, std::string());
  list[static_cast<size_t>(siblingIndex)] = gameId;
  Save();
}

void LobbyModel::RemovePlayerChoiceGame(const std::string& gameId) {
  auto& list = Data().ChoiceGameIdList;
  auto it = std::find(list.begin(), list.end(), gameId);
  if (it == list.end()) return;
  // The slot is emptied rather than erased, so the games after it keep their positions.
  it->reset();
  Save();
}

void LobbyModel::SetSeeAllData(MenuType menuType, bool isActive) {
  auto& d = Data();
  if (menuType == MenuType::CARD_GAMES) d.CardSeeAllActive = isActive;
  if (menuType == MenuType::BOARD_GAMES) d.BoardSeeAllActive = isActive;
  if (menuType == MenuType::CASUAL_GAMES) d.CasualSeeAllActive = isActive;
  Save();
}

bool LobbyModel::GetSeeAllActive(MenuType) const { return true; }

int64_t LobbyModel::GetGamePlayerCount(const std::string& id) {
  const std::string key = "player_count_" + id;
  const int count = engine::Preferences::HasKey(key)
                        ? engine::Preferences::GetIntIn(key, 0, 0, std::numeric_limits<int>::max())
                        : engine::Random::Range(100, 10000);
  // The count returned is the one from before this growth: a stored 500 with a step of 40 returns
  // 500 and stores 540 for the next call. The saturating sum keeps a huge count from wrapping
  // negative.
  engine::Preferences::SetInt(key, engine::AddSaturating(count, engine::Random::Range(10, 100)));
  return count;
}

std::vector<GamePtr> LobbyModel::SearchGames(const std::string& keyword) const {
  std::vector<GamePtr> out;
  for (const auto& game : GetAllGameList()) {
    bool hit = MatchesAtWordStart(game->DisplayName(), keyword);
    for (const auto& k : game->Keywords())
      if (!hit) hit = MatchesAtWordStart(k, keyword);
    if (hit) out.push_back(game);
  }
  return out;
}

bool LobbyModel::IsYourChoiceMenuActive() const { return engine::Preferences::GetInt(_choiceMenuKeyword, 0) != 0; }
void LobbyModel::SetIsYourChoiceMenuActive(bool on) { engine::Preferences::SetInt(_choiceMenuKeyword, on ? 1 : 0); }

bool LobbyModel::Save() { return LobbyDataHandler && LobbyDataHandler->SaveLobbydata(); }

}  // namespace QuorLobbyV2
