#pragma once
// The records the backend's login script and result script answer with, read by field name.

#include <string>
#include <vector>

#include "engine/platform/json_record.h"

namespace IdentityAndSocial {

struct GameStat {
  std::string GameName;
  int GameId = 0;
  int WinCount = 0;
  int LoseCount = 0;
  int DrawCount = 0;
  int Score = 0;
  float TimeSpent = 0;
  QUOR_FIELDS(GameName, GameId, WinCount, LoseCount, DrawCount, Score, TimeSpent)
};

struct GameConfig {
  std::string GameName;
  std::string GameId;
  std::vector<std::string> LeaderBoardNames;
  QUOR_FIELDS(GameName, GameId, LeaderBoardNames)
};

// What "playerLogin" answers: the player's startup record.
struct StartupData {
  std::string DisplayName;
  std::string AvatarUrl;
  std::string CountryCode;
  int XP = 0;
  int Sex = 0;
  int Age = -1;
  std::vector<GameStat> GameStats;
  std::vector<GameConfig> GamePool;
  QUOR_FIELDS(DisplayName, AvatarUrl, CountryCode, XP, Sex, Age, GameStats, GamePool)
};

}  // namespace IdentityAndSocial
