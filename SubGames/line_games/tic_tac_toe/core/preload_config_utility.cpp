/*
 * Passes a GameConfig through the settings store under one key: InjectPreloadConfig writes it, and
 * IsPreloadConfigExist copies it out if IsUsable accepts it, then overwrites the stored one with a
 * default record.
 */
#include "SubGames/line_games/tic_tac_toe/core/preload_config_utility.h"

#include "hub/persistence/player_settings.h"

namespace TicTacToe {

bool PreloadConfigUtility::IsUsable(const GameConfig& config) {
  const int mode = static_cast<int>(config.gameplayMode);
  const int board = static_cast<int>(config.boardMode);
  const int symbol = static_cast<int>(config.player1Symble);
  // A record from elsewhere may hold any integer; only the set values of each choice count.
  return config.isValid && (mode == 0 || mode == 1) && board == 0 && (symbol == 0 || symbol == 1);
}

bool PreloadConfigUtility::IsPreloadConfigExist(GameConfig& config) {
  bool found = false;
  if (MORVIK_KIT::PlayerSettings::HasKey(ticTacToeKey)) {
    const auto stored = MORVIK_KIT::PlayerSettings::Load<GameConfig>(ticTacToeKey);
    if (stored && IsUsable(*stored)) {
      // The only write to the caller's record, which therefore keeps its content when nothing
      // usable is stored.
      config = *stored;
      found = true;
    }
  }
  // Must follow the load, and also runs after a refusal so that a bad record is not met again.
  ResetPreloadConfig();
  return found;
}

bool PreloadConfigUtility::InjectPreloadConfig(const GameConfig& config) {
  return MORVIK_KIT::PlayerSettings::Save(ticTacToeKey, config);
}

bool PreloadConfigUtility::ResetPreloadConfig() { return MORVIK_KIT::PlayerSettings::Save(ticTacToeKey, GameConfig{}); }

}  // namespace TicTacToe
