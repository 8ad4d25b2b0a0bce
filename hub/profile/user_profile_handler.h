#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite.h"

namespace QuorKit::UI {

using Picture = std::shared_ptr<engine::Sprite>;

// The local player's name and avatar, the guest name, the selectable avatars, and the names and
// pictures of the four seats of a match (seat 0 is the player).
class UserProfileHandler : public engine::Component {
 public:
  static inline UserProfileHandler* Instance = nullptr;

  static inline const std::string kPlayerNameKey = "BoardGame_PlayerName";
  static inline const std::string kPlayerImageIndexKey = "BoardGame_PlayerImageIndex";
  static inline const std::string kGuestNameKey = "jdkwye3ye2i73hbhbhebwje";

  std::vector<Picture> PlayersSprite = std::vector<Picture>(4);
  std::vector<Picture> PlayersFrameSprite;
  std::vector<std::string> PlayersName = std::vector<std::string>(4);
  std::string _playerName;
  int _avaterIndex = -1;
  std::vector<Picture> AvaterList;
  std::vector<Picture> picsBkp;
  std::vector<std::string> namesBkp;

  void Awake() override;
  void OnDestroy() override;

  std::string PlayerName();
  void SetPlayerName(const std::string& name);
  int PlayerAvaterIndex();
  void SetPlayerAvaterIndex(int index);
  std::string GuestName();

  void ProfileCreate(int numberOfPlayer);
  void BackupProfileData();
  void ReStoreProfileData();

 private:
  bool nameRead_ = false;
};

}  // namespace QuorKit::UI
