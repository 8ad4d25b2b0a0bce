/*
 * Resolves the local player's picture from the avatar index and a readiness check made afresh on
 * each call, so a profile that stops being ready counts as a guest from the next call.
 */
#include "ui_kit/board_game/social_profile.h"

#include "engine/core/format.h"
#include "engine/core/log.h"
#include "hub/profile/user_profile_handler.h"

namespace QuorUI {

SocialProfile* ReadyProfile() {
  SocialProfile* profile = SocialProfile::instance;
  return profile && profile->IsProfileReady() ? profile : nullptr;
}

Picture PlayerAvatarPicture(bool loggedIn) {
  auto* handler = QuorKit::UI::UserProfileHandler::Instance;
  if (!handler) return nullptr;
  int index = handler->PlayerAvaterIndex();
  if (index == -1) {
    if (SocialProfile* profile = ReadyProfile(); loggedIn && profile) return profile->ProfilePicture();
    // Falls through to the range check, so an empty list gives null.
    index = 0;
  }
  if (index < 0 || index >= static_cast<int>(handler->AvaterList.size())) {
    engine::Log::Warning(engine::Format("BoardGame: no avatar {0} in a list of {1}", index, handler->AvaterList.size()));
    return nullptr;
  }
  return handler->AvaterList[index];
}

}  // namespace QuorUI
