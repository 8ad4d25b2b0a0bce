#pragma once
// What the board-game UI reads of the logged-in player. The identity subsystem fills this in:
// it sets `SocialProfile::instance` to its player profile (or an adapter of it) and raises
// `OnProfileUpdated` on every change. Until then there is no profile and every player is a guest;
// a ready profile is what "logged in" means here.

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/render/sprite.h"

namespace QuorUI {

using Picture = std::shared_ptr<engine::Sprite>;

// One change of the profile; the identity subsystem's own update record takes its place.
struct ProfileUpdateArgs {
  int UpdateType = 0;
};

class SocialProfile {
 public:
  // The player profile, or null when there is none.
  static inline SocialProfile* instance = nullptr;

  virtual ~SocialProfile() = default;
  virtual bool IsProfileReady() const = 0;
  virtual Picture ProfilePicture() const = 0;
  virtual std::string DisplayName() const = 0;

  // Raised with the sender and the update; with no update when the player signed out.
  engine::Delegate<const void*, const ProfileUpdateArgs*> OnProfileUpdated;
};

// The local player's picture: the social picture for a logged-in player whose avatar index is
// -1, else that entry of the avatar list (the first for a guest with -1); null when the list
// lacks it.
Picture PlayerAvatarPicture(bool loggedIn);

// The ready profile, or null.
SocialProfile* ReadyProfile();

}  // namespace QuorUI
