/*
 * Reads and writes the local player's name, avatar index and guest name in preferences, and deals
 * names and pictures to the four seats of a match. ProfileCreate builds both seat lists from the
 * stored profile and the avatar list. BackupProfileData copies those lists aside and
 * ReStoreProfileData puts the copies back, so a caller backs up before overwriting them.
 */
#include "hub/profile/user_profile_handler.h"

#include <numeric>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/single_instance.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"

namespace QuorKit::UI {

using engine::Preferences;

void UserProfileHandler::Awake() { engine::KeepFirstInstance(Instance, *this); }

void UserProfileHandler::OnDestroy() {
  engine::ReleaseInstance(Instance, *this);
}

std::string UserProfileHandler::PlayerName() {
  // Preferences are read on the first call only; SetPlayerName also sets the flag, so the stored
  // name cannot replace a newer one.
  if (!nameRead_) {
    _playerName = Preferences::GetString(kPlayerNameKey, "You");
    nameRead_ = true;
  }
  return _playerName;
}

void UserProfileHandler::SetPlayerName(const std::string& name) {
  _playerName = name;
  nameRead_ = true;
  Preferences::SetString(kPlayerNameKey, name);
}

int UserProfileHandler::PlayerAvaterIndex() {
  _avaterIndex = Preferences::GetInt(kPlayerImageIndexKey, 0);
  return _avaterIndex;
}

void UserProfileHandler::SetPlayerAvaterIndex(int index) {
  _avaterIndex = index;
  Preferences::SetInt(kPlayerImageIndexKey, index);
}

std::string UserProfileHandler::GuestName() {
  // The number is drawn once and stored, so later calls return the same guest name.
  if (!Preferences::HasKey(kGuestNameKey))
    Preferences::SetString(kGuestNameKey, "Guest_" + std::to_string(engine::Random::Range(0, 32767)));
  return Preferences::GetString(kGuestNameKey);
}

void UserProfileHandler::ProfileCreate(int numberOfPlayer) {
  PlayersName = {PlayerName(), numberOfPlayer < 3 ? "Opponent" : "Opponent 1", "Opponent 2", "Opponent 3"};
  const int n = static_cast<int>(AvaterList.size());
  if (n < 4) {
    // The seats need four distinct pictures; with fewer, the seats without one stay empty.
    engine::Log::Error("UserProfileHandler: the avatar list holds " + std::to_string(n) + " pictures, 4 are needed");
  }
  if (n == 0) {
    PlayersSprite.assign(4, nullptr);
    return;
  }
  int own = PlayerAvaterIndex();
  if (own < 0 || own >= n) own = 0;
  std::vector<int> order(n);
  std::iota(order.begin(), order.end(), 0);
  // With five pictures and own = 3 the order becomes 3, 1, 2, 0, 4. The shuffle below starts at
  // position 1, so seat 0 keeps the player's picture.
  std::swap(order[0], order[own]);
  for (int m = 1; m <= n - 2; ++m) std::swap(order[m], order[engine::Random::Range(m, n)]);
  PlayersSprite.assign(4, nullptr);
  for (int seat = 0; seat < 4 && seat < n; ++seat) PlayersSprite[seat] = AvaterList[order[seat]];
}

void UserProfileHandler::BackupProfileData() {
  picsBkp = PlayersSprite;
  namesBkp = PlayersName;
}

void UserProfileHandler::ReStoreProfileData() {
  // Without a backup both copies are empty, and the current seats stay.
  if (picsBkp.empty() && namesBkp.empty()) return;
  PlayersSprite = picsBkp;
  PlayersName = namesBkp;
}

}  // namespace QuorKit::UI
