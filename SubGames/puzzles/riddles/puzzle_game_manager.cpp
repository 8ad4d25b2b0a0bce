/*
 * Runs one riddle at a time: builds its rows of pictures and signs, judges the typed answer, and
 * keeps the player's level in the preferences. Start picks the stored level and hands its riddle
 * to GenerateLevel, which also wires the answer and next buttons. CheckAnswer then either marks
 * the riddle solved and moves the level on, or shows the wrong mark until ReTry clears it. The
 * next riddle comes from restarting the game level, so Start reads the level saved by the right
 * answer.
 */
#include "SubGames/puzzles/riddles/puzzle_game_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_node.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/audio/audio_manager.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace TrickyPuzzle {

using QuorKit::Analytics::AnalyticsEventsExtras;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;
constexpr auto kMode = AnalyticsEventsExtras::GameModes::GMODE_1P;

namespace {
void CloseGame() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
// Earlier listeners are removed first, so wiring a button again still gives one action per press.
void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (!button) return;
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener(std::move(action));
}
void Play(const std::shared_ptr<const engine::AudioClip>& clip, float volume) {
  if (auto* player = AudioManager::instance; player && clip) player->PlayAudioClip(clip, volume);
}
}  // namespace

// The level counts from zero and is shown from one. After the last riddle is solved it equals the
// number of riddles, which is one past the last valid index.
void PuzzleGameManager::SetLevelNum(int value) {
  m_LevelNum = value;
  if (LevelText) LevelText->SetText("Level " + std::to_string(value + 1));
  engine::Preferences::SetInt(kLevelKey, value);
}

// Invoke finds these by name, so they are registered before any answer can be given, with the same
// spelling as in CheckAnswer.
void PuzzleGameManager::Awake() {
  RegisterInvokable("WinEffect", [this] { WinEffect(); });
  RegisterInvokable("ReTry", [this] { ReTry(); });
}

void PuzzleGameManager::Start() {
  Wire(m_BackButton, [this] { BackButtonPassed(); });
  Wire(m_MainMenuButton, [this] { BackToMainLobby(); });
  Wire(m_SettingButton, [this] { SettingButtonPassed(); });
  // A stored level past the last riddle (all solved, or fewer riddles than before) shows the last
  // one again rather than an empty screen.
  int level = engine::Preferences::GetInt(kLevelKey, 0);
  if (RiddleCount() > 0) level = std::clamp(level, 0, RiddleCount() - 1);
  // Without riddles the clamp is skipped, and this still keeps a negative stored level from being
  // used.
  SetLevelNum(std::max(level, 0));
  if (m_LevelNum < RiddleCount() && Puzzles[m_LevelNum]) GenerateLevel(*Puzzles[m_LevelNum]);
  // GenerateLevel has already counted this riddle, so a count that reaches 5 starts again from 0.
  if (adTimeCounter > 4) adTimeCounter = 0;
}

void PuzzleGameManager::Update() {
  if (engine::Input::GetKeyDown(engine::Key::Return)) CheckAnswer();
}

// Keeps a pointer to the puzzle for CheckAnswer, so the puzzle must outlive its time on screen.
// Rows are added without removing earlier ones, so the holder is expected to be empty.
void PuzzleGameManager::GenerateLevel(Puzzle& puzzle) {
  ++adTimeCounter;
  SetActive(m_WinEffect, false);
  solved_ = false;
  SystemAnalyticsHandler::OnGameStarted(kMode, m_LevelNum);
  CurrentPuzzle = &puzzle;
  if (PuzzleHolder && Row && PuzzleElem && ArithmeticElem)
    for (const PuzzleLine& line : puzzle.puzzleLines) {
      auto& row = Row.Instantiate(&PuzzleHolder->transform());
      for (const PuzzleElemRelation& relation : line.puzzleElems) {
        const auto& data = relation.puzzleElemData;
        auto* view = PuzzleElem.Instantiate(&row.transform()).GetComponent<PuzzleElement>();
        if (view && data) {
          if (view->image) view->image->SetSprite(data->sprite);
          if (data->showText) {
            if (view->text) view->text->SetText(std::to_string(data->value));
            if (view->image) view->image->gameObject().SetActive(false);
          }
        }
        // An element without a sign gets no sign object, and the loop goes on to the next element.
        if (relation.relatedSign == Arithmetics::NONE) continue;
        if (auto* sign = ArithmeticElem.Instantiate(&row.transform()).GetComponent<ArithmeticElement>(); sign && sign->text)
          sign->text->SetText(SignText(relation.relatedSign));
      }
    }
  Wire(SubmitAns, [this] { CheckAnswer(); });
  Wire(NextButton, [this] {
    // With ten riddles, solving index 9 stores 10. This puts it back to 9, so the last riddle is
    // shown again.
    if (m_LevelNum >= RiddleCount()) SetLevelNum(RiddleCount() - 1);
    if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
  });
}

void PuzzleGameManager::CheckAnswer() {
  if (!UserInput || !CurrentPuzzle) return;
  // Text that is not a whole number is ignored: it plays no sound and does not count as a wrong
  // answer.
  const auto typed = ParseAnswer(UserInput->text());
  // The riddle on screen counts once; a second right answer to it changes nothing, and a wrong
  // one is answered once, until its retry.
  if (!typed || solved_ || (ResultWrong && ResultWrong->activeSelf())) return;
  if (IsRightAnswer(*typed, CurrentPuzzle->answer)) {
    solved_ = true;
    SetActive(ResultRight, true);
    // Reported before SetLevelNum below, so that the event carries the level just solved and not
    // the next one.
    SystemAnalyticsHandler::OnGameComplete(1, kMode, m_LevelNum);
    Play(m_RightClip, 1.0f);
    Invoke("WinEffect", 0.5f);
    // Saved right away, so the progress is kept even if the player leaves without pressing the
    // next button.
    SetLevelNum(m_LevelNum + 1);
  } else {
    Play(m_WrongClip, 0.8f);
    SetActive(ResultWrong, true);
    // The wrong mark stays up for this second, and while it is active CheckAnswer takes no further
    // answers.
    Invoke("ReTry", 1.0f);
  }
}

// Reports the failed try and then a new start of the same level, so each try has its own start and
// end.
void PuzzleGameManager::ReTry() {
  SystemAnalyticsHandler::OnGameComplete(-1, kMode, m_LevelNum);
  SetActive(ResultWrong, false);
  if (UserInput) UserInput->SetText("");
  SystemAnalyticsHandler::OnGameStarted(kMode, m_LevelNum);
}

void PuzzleGameManager::WinEffect() { SetActive(m_WinEffect, true); }

// Appends whatever the key carries. The text is judged only when CheckAnswer parses it.
void PuzzleGameManager::InputKey(const std::string& text) {
  if (UserInput) UserInput->SetText(UserInput->text() + text);
}

void PuzzleGameManager::InputClear() {
  if (UserInput) UserInput->SetText("");
}

void PuzzleGameManager::BackButtonPassed() {
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog) {
    engine::Log::Error("No confirmation panel to ask before leaving; closing the game");
    CloseGame();
    return;
  }
  dialog->ShowConfirmationPanel(ConfirmationPanel::DEFAULT_QUIT_MESSAGE, [] { CloseGame(); },
                                [] {
                                  // The panel is looked up again because this runs later, when the
                                  // player answers.
                                  if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
                                },
                                "YES", "NO", "CONFIRM");
}

void PuzzleGameManager::BackToMainLobby() { CloseGame(); }

void PuzzleGameManager::SettingButtonPassed() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

}  // namespace TrickyPuzzle
