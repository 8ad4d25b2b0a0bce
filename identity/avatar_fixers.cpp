#include "identity/avatar_fixers.h"

#include "identity/profile_presentation.h"

namespace IdentityAndSocial {

namespace {

// Without a picture (a failed download) the seat keeps the one the hub gave it.
void ShowPlayer(engine::UIImage* seat) {
  if (!seat) return;
  if (Picture picture = PlayerPicture()) seat->SetSprite(std::move(picture));
}

}  // namespace

void GameEndPanelAvtFixer::FixProfileIcon(engine::UIImage* _player) {
  ShowPlayer(_player);
}

void MatchmakingAvtFixer::FixProfileIcon(int playerCount, engine::UIImage* _player0, engine::UIImage* _player3) {
  ShowPlayer(playerCount == 3 ? _player3 : _player0);
}

}  // namespace IdentityAndSocial
