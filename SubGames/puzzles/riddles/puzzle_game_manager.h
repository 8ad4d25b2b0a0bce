#pragma once
// The riddles scene: lays out the riddle of the stored level, checks the typed answer, and moves
// on to the next riddle through a reload of the scene.

#include <memory>
#include <string>
#include <vector>

#include "SubGames/puzzles/riddles/puzzle.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/ui/input_field.h"
#include "engine/ui/selectable.h"

namespace TrickyPuzzle {

class PuzzleGameManager : public engine::Component {
 public:
  static constexpr const char* kLevelKey = "PuzzleGameLevelNum";

  engine::Ref<engine::RectTransform> PuzzleHolder;
  engine::Template<> Row;
  engine::Template<> PuzzleElem;
  engine::Template<> ArithmeticElem;
  std::vector<engine::Ref<Puzzle>> Puzzles;
  static inline int m_LevelNum = 0;
  engine::Ref<engine::Text> LevelText;
  engine::Ref<engine::InputField> UserInput;
  engine::Ref<engine::Button> SubmitAns;
  engine::Ref<engine::Button> NextButton;
  engine::Ref<engine::GameObject> ResultRight, ResultWrong;
  engine::Ref<Puzzle> CurrentPuzzle;
  engine::Ref<engine::GameObject> settingsPanel;  // kept for the scene; nothing uses it
  engine::Ref<engine::Button> m_BackButton, m_MainMenuButton, m_SettingButton;
  engine::Ref<engine::GameObject> m_WinEffect;
  std::shared_ptr<const engine::AudioClip> m_RightClip, m_WrongClip;
  static inline int adTimeCounter = 0;

  int LevelNum() const { return m_LevelNum; }
  void SetLevelNum(int value);

  void Awake() override;
  void Start() override;
  void Update() override;

  void GenerateLevel(Puzzle& puzzle);
  void CheckAnswer();
  void ReTry();
  void WinEffect();
  void ResetLevel() { SetLevelNum(0); }
  void InputKey(const std::string& text);
  void InputClear();
  void BackButtonPassed();
  void BackToMainLobby();
  void SettingButtonPassed();

  // Whether the riddle on screen has been answered right (it counts once).
  bool solved() const { return solved_; }

 private:
  int RiddleCount() const { return static_cast<int>(Puzzles.size()); }
  bool solved_ = false;
};

}  // namespace TrickyPuzzle
