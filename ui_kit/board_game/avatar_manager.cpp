/*
 * Deals out bot identities from lists that shrink as they are used. A full profile draws an avatar
 * first, and that avatar's gender flag picks the name list to draw from, so picture and name
 * match. The sprite getter only peeks at the pool, and the social profile bypasses it.
 */
#include "ui_kit/board_game/avatar_manager.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace QuorUI {

namespace {
// A random entry, taken out of the list.
template <typename T>
T TakeRandom(std::vector<T>& list) {
  // The list must not be empty, which both callers check first. The upper bound is exclusive:
  // three entries give an index of 0, 1 or 2.
  const int index = engine::Random::Range(0, static_cast<int>(list.size()));
  T taken = std::move(list[index]);
  list.erase(list.begin() + index);
  return taken;
}
}  // namespace

void AvatarManager::Awake() { Instance = this; }

void AvatarManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

AvatarProfile AvatarManager::GetAvatarProfile() {
  if (UIAvatarList.empty()) {
    engine::Log::Error("AvatarManager: no avatar left in the pool");
    return {};
  }
  AvatarData avatar = TakeRandom(UIAvatarList);
  // With the name list used up, the avatar has still left the pool and the profile carries a
  // picture and an empty name.
  return {GetAvatarName(avatar.isMale), std::move(avatar.avatar)};
}

Picture AvatarManager::GetAvatarSprite() {
  if (UIAvatarList.empty()) {
    engine::Log::Error("AvatarManager: no avatar in the pool");
    return nullptr;
  }
  return UIAvatarList[engine::Random::Range(0, static_cast<int>(UIAvatarList.size()))].avatar;
}

std::string AvatarManager::GetAvatarName(bool isMale) {
  std::vector<std::string>& names = isMale ? maleNames : femaleNames;
  if (names.empty()) {
    engine::Log::Error(std::string("AvatarManager: no ") + (isMale ? "male" : "female") + " name left in the pool");
    return "";
  }
  return TakeRandom(names);
}

std::optional<AvatarProfile> AvatarManager::GetUserSocialProfile() {
  SocialProfile* profile = ReadyProfile();
  if (!profile) return std::nullopt;
  return AvatarProfile{profile->DisplayName(), profile->ProfilePicture()};
}

}  // namespace QuorUI
