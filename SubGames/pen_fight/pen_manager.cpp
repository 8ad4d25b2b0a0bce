/*
 * Carries a player's progress across scene loads and turns it into the two pens of a match. Start
 * restores the stored level, bar and pen levels, OnStartGame passes two chosen templates to the
 * table, and OnMatchEnd pays the result into the bar; a full bar raises the level and then the pen
 * levels. LevelManager's Start has to run before PenManager's, which reads CurrentLevel to pick
 * the match's win and lose amounts. Changes to the stored values are written as they are made, so
 * a reload finds them.
 */
#include "SubGames/pen_fight/pen_manager.h"

#include <algorithm>

#include "SubGames/pen_fight/pen_fight_game_manager.h"
#include "engine/core/engine.h"
#include "engine/core/single_instance.h"
#include "engine/platform/preferences.h"

namespace PenFight {

using engine::Preferences;

void LevelManager::Awake() { instance = this; }
void LevelManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void LevelManager::Start() {
  if (Preferences::HasKey(levelkey)) {
    CurrentLevel = Preferences::GetInt(levelkey, 0);
  } else {
    CurrentLevel = 0;
    Preferences::SetInt(levelkey, 0);
  }
}

void LevelManager::LevelUp() {
  ++CurrentLevel;
  Preferences::SetInt(levelkey, CurrentLevel);
}

void PenManager::Awake() { instance = this; }
void PenManager::OnDestroy() { engine::ReleaseInstance(instance, *this); }

void PenManager::Start() {
  const int stored = Preferences::GetInt(progressKey, 0);
  // Taken before the block below, which overwrites the stored value that shows the bar was full.
  progressWasFull = Preferences::HasKey(progressKey) && stored >= kFullProgress;
  if (!Preferences::HasKey(progressKey) || stored >= kFullProgress) {
    NewPenUnlockingProgress = 0;
    Preferences::SetInt(progressKey, 0);
  } else {
    NewPenUnlockingProgress = stored;
  }
  if (Preferences::HasKey(player1penLevelKey)) {
    Player1PenLevel = Preferences::GetInt(player1penLevelKey, 0);
    BotPenLevel = Preferences::GetInt(botPenLevelKey, 0);
  } else {
    Player1PenLevel = BotPenLevel = 0;
    Preferences::SetInt(player1penLevelKey, 0);
    Preferences::SetInt(botPenLevelKey, 0);
  }
  // AllPens must be filled by now. With no pens the top level stays 0 and there is one empty
  // group; a negative level would index outside the groups, which is why the line-up refuses it.
  for (const auto& pen : AllPens) PenMaxLevel = std::max(PenMaxLevel, pen->PenLevel);
  PenGroups.assign(static_cast<size_t>(PenMaxLevel + 1), {});
  for (const auto& pen : AllPens) PenGroups[static_cast<size_t>(pen->PenLevel)].push_back(pen);
  const int level = LevelManager::instance ? LevelManager::instance->CurrentLevel : 0;
  // Levels past the table keep its last entry: level 9 uses index 6 of the seven.
  currentWinProgress = winProgresses[static_cast<size_t>(std::clamp(level, 0, static_cast<int>(winProgresses.size()) - 1))];
}

void PenManager::OnStartGame() {
  auto* table = GameManager::instance;
  if (!table) return;
  if (AllPens.empty()) {
    engine::Log::Error("pen fight: no pens to play with; the line-up was refused");
    return;
  }
  // Stored levels beyond the line-up (a smaller line-up shipped since) play its top level.
  const PenLevels levels{std::clamp(Player1PenLevel, 0, PenMaxLevel), std::clamp(BotPenLevel, 0, PenMaxLevel)};
  // ChoosePens works on numbers, so the pens are numbered through the groups in order: groups of 2
  // and 3 pens become {0, 1} and {2, 3, 4}, and 3 leads back to the second pen of level 1.
  std::vector<std::vector<int>> groups;
  std::vector<std::shared_ptr<const PenTemplate>> flat;
  for (const auto& group : PenGroups) {
    groups.emplace_back();
    for (const auto& pen : group) {
      groups.back().push_back(static_cast<int>(flat.size()));
      flat.push_back(pen);
    }
  }
  const auto [player, bot] = ChoosePens(std::move(groups), table->gameType, levels);
  table->SpawnPens(flat[static_cast<size_t>(player)], flat[static_cast<size_t>(bot)]);
}

void PenManager::OnMatchEnd(bool isWin) {
  NewPenUnlockingProgress += isWin ? currentWinProgress.win : currentWinProgress.lose;
  // A full bar is stored as it is, not emptied; the next Start sees it, sets progressWasFull and
  // begins again from 0.
  if (NewPenUnlockingProgress >= kFullProgress) OnProgressBarFilledUp();
  Preferences::SetInt(progressKey, NewPenUnlockingProgress);
}

void PenManager::UpdateBarInstantly(engine::UIImage& bar) const {
  bar.SetFillAmount(static_cast<float>(NewPenUnlockingProgress) / kFullProgress);
}

void PenManager::OnProgressBarFilledUp() {
  auto* levels = LevelManager::instance;
  // Without a live level manager the level is raised from the stored one, so the level-up is kept
  // either way.
  const int level = (levels ? levels->CurrentLevel : Preferences::GetInt(LevelManager::levelkey, 0)) + 1;
  if (levels) levels->CurrentLevel = level;
  Preferences::SetInt(LevelManager::levelkey, level);
  SetPenLevel();
}

void PenManager::SetPenLevel() {
  const PenLevels raised = RaisePenLevel({Player1PenLevel, BotPenLevel}, PenMaxLevel);
  Player1PenLevel = raised.player;
  BotPenLevel = raised.bot;
  Preferences::SetInt(player1penLevelKey, Player1PenLevel);
  Preferences::SetInt(botPenLevelKey, BotPenLevel);
}

}  // namespace PenFight
