#pragma once
// The line-up and the progression: the two pens of a match by the sides' pen levels, the
// progress bar that matches fill, and the level-ups that raise the player's and the bot's pen
// levels in turn. All of it lives in the preference store between scene loads and runs.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/pen_fight/core/pen_progress.h"
#include "SubGames/pen_fight/pen_line_up.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PenFight {

class LevelManager : public engine::Component {
 public:
  static inline LevelManager* instance = nullptr;
  static constexpr const char* levelkey = "level";

  int CurrentLevel = 0;

  // Not used by the game: a level-up goes through the pen manager.
  void LevelUp();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

class PenManager : public engine::Component {
 public:
  static inline PenManager* instance = nullptr;
  static constexpr const char* progressKey = "progress";
  static constexpr const char* player1penLevelKey = "player1penlevel";
  static constexpr const char* botPenLevelKey = "botpenlevel";

  int NewPenUnlockingProgress = 0;
  std::array<WinProgress, 7> winProgresses = kWinProgresses;
  WinProgress currentWinProgress;
  std::vector<std::shared_ptr<const PenTemplate>> AllPens;
  std::vector<std::vector<std::shared_ptr<const PenTemplate>>> PenGroups;
  int Player1PenLevel = 0;
  int BotPenLevel = 0;
  int PenMaxLevel = 0;
  engine::Ref<engine::Text> NewPenUnlockedText;  // authored, not used
  // The bar was full when this scene started: a level was won since the last one.
  bool progressWasFull = false;

  void OnStartGame();
  void OnMatchEnd(bool isWin);
  void UpdateBarInstantly(engine::UIImage& bar) const;
  void OnProgressBarFilledUp();
  void SetPenLevel();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace PenFight
