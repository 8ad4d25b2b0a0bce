#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "ui_kit/board_game/social_profile.h"

namespace QuorUI {

struct AvatarData {
  Picture avatar;
  bool isMale = true;
};

struct AvatarProfile {
  std::string Name;
  Picture Pic;
};

// A pool of bot avatars with male and female names. Profiles drawn from it never repeat in the
// scene's lifetime; an exhausted pool is logged and answers an empty profile.
class AvatarManager : public engine::Component {
 public:
  // The latest one created.
  static inline AvatarManager* Instance = nullptr;

  std::vector<AvatarData> UIAvatarList;
  std::vector<std::string> maleNames;
  std::vector<std::string> femaleNames;

  void Awake() override;
  void OnDestroy() override;

  // A random avatar and a random name of its gender, both taken out of the pool.
  AvatarProfile GetAvatarProfile();
  // A random avatar's picture; the avatar stays in the pool.
  Picture GetAvatarSprite();
  // A random name of that gender, taken out of its list.
  std::string GetAvatarName(bool isMale = true);
  // The logged-in player's picture and name; nothing without a ready profile.
  std::optional<AvatarProfile> GetUserSocialProfile();
};

}  // namespace QuorUI
