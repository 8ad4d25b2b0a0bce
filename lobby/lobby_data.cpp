/*
 * Gets the lobby description as JSON, combines it with the player's saved binary record, and
 * converts that record to and from bytes. A request passes from GetLobbyData through
 * UpdateLobbyData to GetLobbyJsonData, which takes the server's reply or falls back to the
 * built-in copy; the parsed result goes through Merge before the caller hears back. Awake sets the
 * file name that loading and saving share, so it has to run before either. Merging changes
 * LobbyData in memory only, and nothing reaches the disk until SaveLobbydata is called.
 */
#include "lobby/lobby_data.h"

#include "engine/core/engine.h"
#include "engine/net/http.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/resources.h"

namespace QuorLobbyV2 {

using engine::Log;
namespace nrbf = engine::nrbf;

namespace {

constexpr const char* kSessionFileName = "user_data.json";

bool IsStringList(const engine::Json& j) {
  if (!j.is_array()) return false;
  for (const auto& e : j)
    if (!e.is_string()) return false;
  return true;
}

nrbf::List ToList(const std::vector<std::string>& ids) {
  nrbf::List list;
  for (const auto& id : ids) list.items.emplace_back(id);
  return list;
}

// Null cells of the id lists read as empty ids, which name no game.
std::vector<std::string> IdsOf(const nrbf::Value& v) {
  std::vector<std::string> out;
  if (const auto* list = v.As<nrbf::List>())
    for (const auto& item : list->items) out.push_back(item.value_or(""));
  return out;
}

}  // namespace

std::optional<LobbyJsonData> ParseLobbyJson(std::string_view text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line turns into nothing.
  engine::Json j = engine::Json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  if (auto it = j.find("categoryReset"); it != j.end() && !it->is_boolean()) return std::nullopt;
  // Types are checked before any field is read, so one bad list rejects the whole text. A missing
  // "card" passes, while "card": null or "card": ["a", 1] does not.
  for (const char* key : {"feature", "card", "board", "casual"})
    if (auto it = j.find(key); it != j.end() && !IsStringList(*it)) return std::nullopt;
  LobbyJsonData data;
  engine::FromJsonValue(j, data);
  return data;
}

// The order here is a contract: ToNrbf fills the members by position and LobbyDataFromBytes reads
// them back by index 0 to 8. Adding or moving a member means changing all three together, and the
// count of 9 checked on reading.
nrbf::Shape LobbyDataShape() {
  using S = nrbf::Shape;
  return S::Class("QuorLobbyV2.LobbyData", "QuorLobbyV2",
                  {{"CardSeeAllActive", S::Boolean()},
                   {"BoardSeeAllActive", S::Boolean()},
                   {"CasualSeeAllActive", S::Boolean()},
                   {"ChoiceGameIdList", S::StringList()},
                   {"FeaturedGameIdList", S::StringList()},
                   {"RecentlyGameIdList", S::StringList()},
                   {"CardGameIdList", S::StringList()},
                   {"BoardGameIdList", S::StringList()},
                   {"CasualGameIdList", S::StringList()}});
}

nrbf::Value ToNrbf(const LobbyData& d) {
  nrbf::List choice;
  // Copied as it is, not through ToList, because choice slots are already optional strings and a
  // slot holding nothing must stay distinct from one holding an empty string.
  choice.items = d.ChoiceGameIdList;
  return nrbf::Object{{d.CardSeeAllActive, d.BoardSeeAllActive, d.CasualSeeAllActive, choice,
                       ToList(d.FeaturedGameIdList), ToList(d.RecentlyGameIdList), ToList(d.CardGameIdList),
                       ToList(d.BoardGameIdList), ToList(d.CasualGameIdList)}};
}

std::optional<LobbyData> LobbyDataFromBytes(std::span<const uint8_t> bytes, std::string* error) {
  auto value = nrbf::Read(LobbyDataShape(), bytes, error);
  if (!value) return std::nullopt;
  const auto* object = value->As<nrbf::Object>();
  if (!object || object->members.size() != 9) return std::nullopt;
  const auto& m = object->members;
  LobbyData d;
  // A member that is not a boolean reads as false; the pointer is tested before it is
  // dereferenced.
  d.CardSeeAllActive = m[0].As<bool>() && *m[0].As<bool>();
  d.BoardSeeAllActive = m[1].As<bool>() && *m[1].As<bool>();
  d.CasualSeeAllActive = m[2].As<bool>() && *m[2].As<bool>();
  if (const auto* choice = m[3].As<nrbf::List>()) d.ChoiceGameIdList = choice->items;
  d.FeaturedGameIdList = IdsOf(m[4]);
  d.RecentlyGameIdList = IdsOf(m[5]);
  d.CardGameIdList = IdsOf(m[6]);
  d.BoardGameIdList = IdsOf(m[7]);
  d.CasualGameIdList = IdsOf(m[8]);
  return d;
}

LobbySettings LobbySettings::Load() {
  LobbySettings settings;
  auto text = engine::Resources::LoadText(kResource);
  if (!text) return settings;
  // Read into a second object so that a failed read cannot leave half-filled settings: the caller
  // gets either this one or the untouched defaults.
  LobbySettings read;
  if (!engine::FromJson(*text, read, kResource)) {
    Log::Error("Lobby settings are not a JSON object; the defaults are used");
    return settings;
  }
  return read;
}

// The two parts join without a separator, giving "lobbyuser_data.json".
void LobbyDataHandler::Awake() { SessionDataLocation = std::string("lobby") + kSessionFileName; }

// The callback receives a pointer into this component, not a copy, so it is good only while the
// component lives. Null means that no description could be had.
void LobbyDataHandler::GetLobbyData(std::function<void(const QuorLobbyV2::LobbyData*)> callback) {
  engine::Ref<LobbyDataHandler> self(this);
  UpdateLobbyData([self, callback](bool ready) {
    if (!callback) return;
    callback(ready && self ? &self->LobbyData : nullptr);
  });
}

void LobbyDataHandler::UpdateLobbyData(std::function<void(bool)> isReadyCallback) {
  m_LobbyJsonData = LobbyJsonData{};
  engine::Ref<LobbyDataHandler> self(this);
  GetLobbyJsonData([self, isReadyCallback](std::optional<LobbyJsonData> json) {
    // If the component is gone when the reply comes, the callback is not called at all, not even
    // with false.
    if (!self) return;
    if (!json) {
      if (isReadyCallback) isReadyCallback(false);
      return;
    }
    self->Merge(*json);
    if (isReadyCallback) isReadyCallback(true);
  });
}

// Combines a description with the record on disk. Without a reset, a readable saved record
// replaces LobbyData whole, so changes not yet saved are lost, and its category lists win over
// those in the description. The description's categories are taken only on a reset or when there
// is no readable record.
void LobbyDataHandler::Merge(const LobbyJsonData& json) {
  m_LobbyJsonData = json;
  auto saved = LoadLobbyData();
  if (json.categoryReset) {
    // The operator resets the categories, not the player's own choices, history and switches:
    // starting the saved record over would throw away what the player chose and played.
    if (saved) {
      LobbyData.ChoiceGameIdList = saved->ChoiceGameIdList;
      LobbyData.RecentlyGameIdList = saved->RecentlyGameIdList;
      LobbyData.CardSeeAllActive = saved->CardSeeAllActive;
      LobbyData.BoardSeeAllActive = saved->BoardSeeAllActive;
      LobbyData.CasualSeeAllActive = saved->CasualSeeAllActive;
    }
    SetCategoryData(json);
    return;
  }
  if (!saved) {
    SetCategoryData(json);
    return;
  }
  LobbyData = *saved;
  auto& featured = LobbyData.FeaturedGameIdList;
  // Compares size and membership, not order: saved [a, b] against [b, a] keeps the saved order,
  // while [b, c] replaces it because a is not found.
  bool differs = featured.size() != json.feature.size();
  for (const auto& id : featured)
    if (std::find(json.feature.begin(), json.feature.end(), id) == json.feature.end()) differs = true;
  if (differs) featured = json.feature;
}

bool LobbyDataHandler::MergeBuiltIn() {
  auto text = GetDefaultJsonData();
  auto json = text && !text->empty() ? ParseLobbyJson(*text) : std::nullopt;
  if (!json) return false;
  Merge(*json);
  return true;
}

void LobbyDataHandler::GetLobbyJsonData(std::function<void(std::optional<LobbyJsonData>)> callback) {
  auto local = [callback] {
    Log::Info("Load Local Data");
    auto text = GetDefaultJsonData();
    callback(text && !text->empty() ? ParseLobbyJson(*text) : std::nullopt);
  };
  // On this path the callback runs before the function returns, unlike a reply from the server.
  if (IsDefaultData) {
    local();
    return;
  }
  GetRequest(m_DataUrl, [local, callback](std::optional<std::string> text) {
    if (!text || text->empty()) {
      local();
      return;
    }
    auto parsed = ParseLobbyJson(*text);
    if (!parsed) {
      Log::Warning("The lobby description from the server is not a lobby description");
      local();
      return;
    }
    Log::Info("Load Server Data");
    callback(std::move(parsed));
  });
}

void LobbyDataHandler::GetRequest(const std::string& uri, std::function<void(std::optional<std::string>)> callback) {
  engine::Ref<LobbyDataHandler> self(this);
  engine::Http::Get(uri, m_TimeoutSeconds, [self, callback](const engine::HttpResponse& reply) {
    if (!self) return;
    if (!reply.ok()) {
      Log::Info(engine::Format("Lobby description request failed: {0} {1}", engine::ToString(reply.error), reply.errorText));
      callback(std::nullopt);
      return;
    }
    callback(reply.body);
  });
}

std::optional<std::string> LobbyDataHandler::GetDefaultJsonData() { return engine::Resources::LoadText(kDefaultResource); }

// Replaces just these four lists; Merge relies on the choices, history and switches staying as
// they were.
void LobbyDataHandler::SetCategoryData(const LobbyJsonData& json) {
  LobbyData.CardGameIdList = json.card;
  LobbyData.BoardGameIdList = json.board;
  LobbyData.CasualGameIdList = json.casual;
  LobbyData.FeaturedGameIdList = json.feature;
}

bool LobbyDataHandler::SaveLobbydata() {
  std::string error;
  // The record is encoded in full before the file is touched, so an encoding failure leaves the
  // earlier save in place.
  auto bytes = nrbf::Write(LobbyDataShape(), ToNrbf(LobbyData), &error);
  if (!bytes) {
    Log::Error("IOException: the lobby record could not be written: " + error);
    return false;
  }
  if (!engine::DataFolder::WriteBytes(SessionDataLocation, *bytes)) {
    Log::Error("IOException: the lobby record could not be saved to " + SessionDataLocation);
    return false;
  }
  return true;
}

// A missing, unreadable or undecodable file all give nothing, and Merge then proceeds as if no
// record had been saved.
std::optional<LobbyData> LobbyDataHandler::LoadLobbyData() const {
  if (!engine::DataFolder::Exists(SessionDataLocation)) return std::nullopt;
  auto bytes = engine::DataFolder::ReadBytes(SessionDataLocation);
  if (!bytes) return std::nullopt;
  std::string error;
  auto data = LobbyDataFromBytes(*bytes, &error);
  if (!data) Log::Warning("The saved lobby record cannot be read and is ignored: " + error);
  return data;
}

}  // namespace QuorLobbyV2
