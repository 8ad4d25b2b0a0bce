#pragma once
// The identity side of the hub's two picture hooks: the player's seat of the game-end panel and
// of the matchmaking reveal get the player's picture by the avatar rule.

#include "hub/game_end/game_end_panel.h"
#include "hub/matchmaking/match_making_system.h"

namespace IdentityAndSocial {

class GameEndPanelAvtFixer : public QuorKit::UI::GameEngPanelProfileIconFixer {
 public:
  void FixProfileIcon(engine::UIImage* _player) override;
};

class MatchmakingAvtFixer : public QuorKit::UI::NewMatchmakingUserIconFixer {
 public:
  // The player sits in slot 3 of a three-seat reveal, else in slot 0.
  void FixProfileIcon(int playerCount, engine::UIImage* _player0, engine::UIImage* _player3) override;
};

}  // namespace IdentityAndSocial
