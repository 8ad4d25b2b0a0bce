/*
 * Fills one seat's card from its pen: InitProfile sets name and picture and ends in UpdateScore,
 * which can also be called alone after a round. Unassigned widgets are skipped.
 */
#include "SubGames/pen_fight/pen_fight_player_profile.h"

#include "SubGames/pen_fight/pen.h"
#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "engine/core/game_object.h"
#include "hub/profile/user_profile_handler.h"
#include "identity/authentication_manager.h"
#include "ui_kit/board_game/social_profile.h"

namespace PenFight {

using QuorKit::UI::UserProfileHandler;

namespace {

void ShowPicture(const engine::Ref<engine::UIImage>& image, bool shown, std::shared_ptr<engine::Sprite> picture = nullptr) {
  if (!image) return;
  image->gameObject().SetActive(shown);
  if (shown && picture) image->SetSprite(std::move(picture));
}

}  // namespace

void PlayerProfile::InitProfile(const Pen& pen) {
  auto* profiles = UserProfileHandler::Instance;
  // Any ID other than 0 maps to seat 1, so the two-entry lookups stay in range.
  const size_t seat = pen.penID == 0 ? 0 : 1;
  if (PlayerName && profiles) PlayerName->SetText(profiles->PlayersName[seat]);
  if (pen.penID == 0) {
    ShowPicture(PlayerProfilePic, true, QuorUI::PlayerAvatarPicture(IdentityAndSocial::AuthenticationManager::IsLoggedIn()));
    ShowPicture(BotProfilePic, false);
  } else {
    // The second seat has two overlapping images, and exactly one is switched on; without a table
    // manager it counts as a human.
    const bool vsBot = GameManager::instance && GameManager::instance->gameType == GameType::PvC;
    auto picture = profiles ? profiles->PlayersSprite[1] : nullptr;
    ShowPicture(BotProfilePic, vsBot, picture);
    ShowPicture(PlayerProfilePic, !vsBot, picture);
  }
  UpdateScore(pen);
}

void PlayerProfile::UpdateScore(const Pen& pen) {
  const engine::Color won = pen.isAi ? BotIndicatorColor : PlayerIndicatorColor;
  // A Score of 2 colours indicators 0 and 1 and turns the third white, so a lower score also
  // clears old marks.
  for (size_t i = 0; i < WinIndicators.size(); ++i)
    if (WinIndicators[i]) WinIndicators[i]->SetColor(static_cast<int>(i) < pen.Score ? won : engine::Color::white());
}

void PlayerProfile::IndicateTurn(bool onTurn) {
  if (TurnIndicator) TurnIndicator->SetAlpha(onTurn ? 1 : 0);
}

}  // namespace PenFight
