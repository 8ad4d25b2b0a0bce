/*
 * Declares the component that holds the references to the screens and the calls behind the
 * buttons. The scene builder fills the references before Start uses them, and most uses test for
 * null, so a missing piece is skipped.
 */
#pragma once
// Polygon merge's screens: the home screen, the score during play, the opening animation, the
// game over with its end screen, and the buttons.

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace PolygonMarge {

class PMUIManager : public engine::Component {
 public:
  static inline PMUIManager* instance = nullptr;

  engine::Ref<engine::GameObject> SettingPanel;
  engine::Ref<engine::Canvas> canvas;
  // PMGameManager writes InGameScoreText itself; the two end texts are filled once, in
  // GoToGameEndScreen.
  engine::Ref<engine::Text> InGameScoreText, EndScreenScoreText, EndScreenHighScoreText;
  engine::Ref<engine::GameObject> Board, CardParent;  // world objects
  engine::Ref<engine::GameObject> HomeScreen, GamePlayScreen, GameEndScreen, GameOverTextParent;
  engine::Ref<engine::UIImage> TransitionImage;
  engine::Ref<engine::GameObject> GameOverTextGradient;
  // ScoreBGInGamePos is only a marker: the opening reads its height and slides ScoreBG there.
  engine::Ref<engine::RectTransform> GameTitle, ScoreBG, ScoreBGInGamePos, RetryButton, HomeButton, StarEffect, GlowEffect;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateScore(int cardCount, int matchingNumber);
  // A routine that does its work over several frames; it has to be started through StartRoutine,
  // as StartDead does.
  engine::Routine OnDead();
  engine::Routine PlayStartingAnimation();
  void PlayEndScreenAnimation();
  void ResizeContent();
  void GoToGameEndScreen();
  void GoToGamePlayScreen();
  void ShowConfirmationPanel();
  void ShowSettings();
  void Retry();
  void GoToLobby();

  void StartDead() { StartRoutine(OnDead()); }
};

}  // namespace PolygonMarge
