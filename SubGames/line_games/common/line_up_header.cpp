/*
 * Picks the picture that stands for the player and puts it, with the opponent's, on the two-player
 * header, skipping whatever is not present.
 */
#include "SubGames/line_games/common/line_up_header.h"

#include "hub/profile/user_profile_handler.h"
#include "identity/authentication_manager.h"
#include "identity/player_profile.h"
#include "ui_kit/board_game/board_game_header.h"

namespace LineGames {

std::shared_ptr<engine::Sprite> PlayerPicture() {
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  if (!profiles) return nullptr;
  const int index = profiles->PlayerAvaterIndex();
  // -1 stands for no chosen avatar; a login without a loaded picture falls through to the first
  // avatar.
  if (index == -1 && IdentityAndSocial::AuthenticationManager::IsLoggedIn()) {
    auto* social = IdentityAndSocial::PlayerProfile::instance;
    if (social && social->ProfilePicture) return social->ProfilePicture;
  }
  const auto& avatars = profiles->AvaterList;
  const size_t at = index < 0 ? 0 : static_cast<size_t>(index);
  // An index past the end, or an empty list, gives nullptr: with 3 avatars, index 3 finds none.
  return at < avatars.size() ? avatars[at] : nullptr;
}

void ShowLineUpInHeader() {
  auto* header = QuorUI::BoardGameHeader::Instance;
  if (!header) return;
  auto* profiles = QuorKit::UI::UserProfileHandler::Instance;
  if (header->PlayerProfile) header->PlayerProfile->SetProfile(PlayerPicture());
  if (header->OpponentProfile) header->OpponentProfile->SetProfile(profiles ? profiles->PlayersSprite[1] : nullptr);
}

}  // namespace LineGames
