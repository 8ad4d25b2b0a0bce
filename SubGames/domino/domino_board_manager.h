#pragma once
// The table around the chain: which of the player's tiles may be played, drawing from the
// boneyard, the "Your Turn" notification, the round's end with its score rows, and the match's
// end with the win or lose animation.

#include <functional>
#include <string>
#include <vector>

#include "SubGames/domino/core/domino_match.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/math/color.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Domino {

class DominoDice;

// One row of the round-end score table.
class ScoreItem : public engine::Component {
 public:
  engine::Ref<engine::Text> m_ScoreText;
  engine::Ref<engine::Text> m_RoundText;
  void SetScoreItem(int score, int round);
};

class BoardManager : public engine::Component {
 public:
  static inline BoardManager* Instance = nullptr;

  engine::Ref<engine::RectTransform> AIDicesParentTransform;
  engine::Ref<engine::RectTransform> LocalPlayerDiceParentTransform;
  engine::Ref<engine::RectTransform> OnBoardDicesParent;
  engine::Ref<engine::RectTransform> MainRoundEndPanelTransform;
  engine::Ref<engine::RectTransform> NotificationHolderPanelTransform;
  engine::Ref<engine::RectTransform> ScoreHolderLocalPlayerTransform;
  engine::Ref<engine::RectTransform> ScoreHolderAITransform;
  engine::Ref<engine::RectTransform> RoundEndPanelTransform;
  engine::Ref<engine::Text> InGameNotificationText;
  engine::Ref<engine::Text> PlayerScoreText;
  engine::Ref<engine::Text> OpponentScoreText;
  engine::Ref<engine::Text> TotalScoreRoundEndLocalPlayerText;
  engine::Ref<engine::Text> TotalScoreRoundEndAIText;
  engine::Ref<engine::Text> NextRoundButtonText;
  float NotificationPanelHeight = 0;
  engine::Template<> scoreItemTemplate;
  engine::Color Color_Primary = engine::Color::white();
  engine::Color Color_Disabled = engine::Color::Hex("#8C8C8C");
  engine::Color Color_Selected = engine::Color::Hex("#9CF29A");
  engine::Color Color_Nonselected = engine::Color::Hex("#C9CED8");
  engine::Color Color_Shadow = engine::Color(0, 0, 0, 0.35f);
  engine::Ref<engine::Animator> WinLoseAnimator;
  engine::Ref<engine::UIImage> DarkPanelImage;
  engine::Ref<engine::RectTransform> m_GameEndPanelBGRT;
  engine::Ref<engine::GameObject> m_ScorePanelObj;
  std::string NotifyYourTurn = "Your Turn";
  std::string WinLoseAnimatorVar_WonLocalPlayer = "WonLocalPlayer";
  std::string WinLoseAnimatorVar_Start = "StartWinLoseAnimation";
  std::string WinLoseAnimatorVar_End = "FinishWinLoseAnimation";
  // Rounds ended since the app started; never reset.
  static inline int leadCount = 0;

  void InitializeBoard();
  void AnimateNotification(const std::string& text);
  void UpdateAvailabilityOfDices();
  std::vector<DominoDice*> GetChieldDiceScripts(const engine::Transform& parent) const;
  // The tiles on the board, as the rules read them.
  Tiles BoardTiles() const;
  void DontHaveMatchedDice();
  void PickDiceFromClipBoard(engine::RectTransform& parent, DominoDice& tile);
  int ScoreOfAPlayer(const engine::Transform& parent) const;
  void RoundEnd(bool localPlayerWon);
  void CreateScoreItem(const std::vector<Score>& list);
  void GameOver(bool playerWin);
  void NextRound();
  void BackToLobbyAfterClosingAnimation();
  bool roundOver() const { return roundOver_; }
  bool matchOver() const { return WinLoseAnimator && WinLoseAnimator->gameObject().activeSelf(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void AfterDraw(DominoDice& tile, bool botDraws);
  // At a match's end the win or lose animation closes first.
  void AfterClosingAnimation(std::function<void()> action);
  bool roundOver_ = false;
  bool drawing_ = false;  // a boneyard tile is on its way to a hand
  bool leaving_ = false;  // a round-end button was pressed
};

}  // namespace Domino
