/*
 * Runs the screens around the board: the timed opening, the score, the end of the game and the
 * button actions. Start launches the opening, which unlocks input as its last step, so the board
 * takes no moves before it. Points pass through UpdateScore to PMGameManager, which adds them up
 * and writes the score text. StartDead launches OnDead, which locks input, fades to black and
 * swaps the screens behind the black image. Leaving and restarting are passed on to the hub's
 * GameManager.
 */
#include "SubGames/puzzles/polygon_merge/pm_ui_manager.h"

#include "SubGames/puzzles/polygon_merge/pm_game_manager.h"
#include "SubGames/puzzles/polygon_merge/pm_input_manager.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/ui_node.h"
#include "hub/analytics/system_analytics_handler.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace PolygonMarge {

using QuorKit::Analytics::AnalyticsEventsExtras;
using QuorKit::Analytics::SystemAnalyticsHandler;
using QuorKit::GameManagementSystem::GameManager;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
void LockInput(bool locked) {
  if (auto* input = PMInputManager::instance) locked ? input->LockInput() : input->UnlockInput();
}
}  // namespace

void PMUIManager::Awake() { instance = this; }

void PMUIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PMUIManager::Start() {
  if (InGameScoreText) InGameScoreText->SetText("0");
  StartRoutine(PlayStartingAnimation());
}

void PMUIManager::UpdateScore(int cardCount, int matchingNumber) {
  // The points are the cards merged times the value they make: three 2s become a 3 and give 3 * 3
  // = 9.
  if (auto* gm = PMGameManager::instance) gm->UpdateScore(cardCount * matchingNumber);
}

// The waits add up to 2 s (1 + 0.3 + 0.3 + 0.4) before input opens. They are set by hand to fit
// the tweens, so a longer tween needs a longer wait after it.
engine::Routine PMUIManager::PlayStartingAnimation() {
  if (GameTitle) {
    if (auto* image = GameTitle->gameObject().GetComponent<engine::UIImage>()) {
      image->SetAlpha(0);
      engine::tween::Fade(*image, 1, 0.5f);
    }
    engine::tween::AnchorMoveY(*GameTitle, 330, 1);
    engine::tween::Scale(GameTitle->transform(), 0.7f, 1);
  }
  co_await engine::Seconds(1);
  if (GameTitle) {
    // The callback holds a Ref and tests it, since the title may be gone by the time the first
    // tween ends.
    engine::Ref<engine::RectTransform> title(GameTitle);
    engine::tween::Scale(GameTitle->transform(), 1.0f, 0.1f).OnComplete([title] {
      if (title) engine::tween::Scale(title->transform(), 0.0f, 0.2f);
    });
  }
  // Done before the cells and cards come into view, while the title shrinks for 0.1 + 0.2 s, the
  // length of the next wait.
  ResizeContent();
  co_await engine::Seconds(0.3f);
  // The cells were built at scale zero and spring up to 0.85, their resting size, which
  // OnMousePointerExit also returns to.
  if (Board)
    for (int i = 0; i < Board->transform().childCount(); ++i)
      engine::tween::Scale(*Board->transform().GetChild(i), 0.85f, 1).SetEase(engine::Ease::OutElastic);
  co_await engine::Seconds(0.3f);
  if (CardParent) engine::tween::MoveY(CardParent->transform(), -1.65f, 0.5f);
  if (ScoreBG && ScoreBGInGamePos) engine::tween::AnchorMoveY(*ScoreBG, ScoreBGInGamePos->anchoredPosition().y, 0.5f);
  co_await engine::Seconds(0.4f);
  // PMInputManager starts out locked; this is the first unlock.
  LockInput(false);
}

void PMUIManager::ResizeContent() {
  if (!canvas) return;
  auto* rect = engine::AsRect(&canvas->transform());
  if (!rect) return;
  const engine::Rect size = rect->rect();
  // The layout is made for 720 by 1280, which gives 1. An upright canvas scales by its width, so
  // 640 by 1280 gives about 0.89; a square or wide one scales by its height.
  const float s = size.width < size.height ? size.width / 720.0f : size.height / 1280.0f;
  for (const auto& go : {Board, CardParent})
    if (go) go->transform().SetLocalScale({s, s, 1});
}

// The text stands for 1 s and the fade to black takes another; only then are the screens swapped,
// so the change is not seen.
engine::Routine PMUIManager::OnDead() {
  SystemAnalyticsHandler::OnGameComplete(1, AnalyticsEventsExtras::GameModes::GMODE_1P, -1);
  LockInput(true);
  SetActive(GameOverTextParent, true);
  co_await engine::Seconds(1);
  if (TransitionImage) {
    TransitionImage->gameObject().SetActive(true);
    TransitionImage->SetAlpha(0);
    engine::tween::Fade(*TransitionImage, 1, 1);
  }
  co_await engine::Seconds(1);
  SetActive(GameOverTextGradient, false);
  SetActive(GameOverTextParent, false);
  GoToGameEndScreen();
  PlayEndScreenAnimation();
  if (TransitionImage) {
    engine::Ref<engine::UIImage> image(TransitionImage);
    // Once clear, the image is switched off so that it no longer covers the end screen.
    engine::tween::Fade(*TransitionImage, 0, 1).OnComplete([image] {
      if (image) image->gameObject().SetActive(false);
    });
  }
}

void PMUIManager::GoToGameEndScreen() {
  auto* gm = PMGameManager::instance;
  if (EndScreenScoreText && gm) EndScreenScoreText->SetText(std::to_string(gm->Score));
  if (EndScreenHighScoreText && gm) EndScreenHighScoreText->SetText(std::to_string(gm->HighScore));
  SetActive(GamePlayScreen, false);
  // The board and the cards are world objects outside the canvas, so hiding the play screen does
  // not hide them.
  SetActive(Board, false);
  SetActive(CardParent, false);
  SetActive(GameEndScreen, true);
}

void PMUIManager::PlayEndScreenAnimation() {
  auto pulse = [](engine::RectTransform* rt) {
    if (!rt) return;
    // Minus one loops without end and Yoyo runs every second pass backwards, so the button swells
    // and shrinks.
    engine::tween::Scale(rt->transform(), 1.1f, 0.8f).SetEase(engine::Ease::InOutFlash).SetLoops(-1, engine::LoopType::Yoyo);
  };
  pulse(RetryButton.get());
  pulse(HomeButton.get());
  if (StarEffect) {
    if (auto* image = StarEffect->gameObject().GetComponent<engine::UIImage>())
      engine::tween::Fade(*image, 0, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    // Incremental starts each turn where the last one ended, and with linear easing the star spins
    // without a jump. The glow below turns the other way.
    engine::tween::RotateZ(StarEffect->transform(), 360, 5, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
  }
  if (GlowEffect)
    engine::tween::RotateZ(GlowEffect->transform(), -360, 5, engine::RotateMode::Beyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
}

void PMUIManager::GoToGamePlayScreen() {
  SetActive(HomeScreen, false);
  SetActive(GamePlayScreen, true);
  SetActive(Board, true);
}

void PMUIManager::ShowConfirmationPanel() {
  auto* dialog = ConfirmationPanel::instance;
  // Without a dialog the player could not leave by this button, so the game closes unasked.
  if (!dialog) {
    engine::Log::Error("No confirmation panel to ask before leaving; closing the game");
    GoToLobby();
    return;
  }
  // The answers look the instances up when clicked and do not rely on pointers taken when the
  // dialog opened.
  dialog->ShowConfirmationPanel(ConfirmationPanel::DEFAULT_QUIT_MESSAGE, [] {
        if (auto* gm = GameManager::Instance) gm->CloseGame();
      },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void PMUIManager::ShowSettings() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

void PMUIManager::Retry() {
  if (auto* gm = GameManager::Instance) gm->RestartCurrentGameLevel();
}

void PMUIManager::GoToLobby() {
  if (auto* gm = GameManager::Instance) gm->CloseGame();
}

}  // namespace PolygonMarge
