#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "hub/matchmaking/ui_particles.h"

namespace QuorKit::UI {

// The hook through which the identity subsystem shows the social profile picture on the
// player's seat of the panel.
class GameEngPanelProfileIconFixer : public engine::Component {
 public:
  virtual void FixProfileIcon(engine::UIImage* _player) = 0;
};

// Plays one coin burst toward a target (the coin flight of the game-end panel and the sign-up
// reward). The coins are drawn on the canvas.
class CoinVFX : public engine::Component {
 public:
  static inline CoinVFX* Instance = nullptr;

  engine::Ref<UiParticles> coinParticle;
  // Where the coins are pulled to.
  engine::Ref<engine::RectTransform> forceField;
  int particleCount = 5;
  float drag = 1;
  float curveAmount = 0;
  int burstModule = 0;
  float mainModule = 0;

  // Either position may be absent (the effect keeps its place); OnComplete runs once the coins'
  // lifetime has passed.
  void SpawnCoin(engine::Transform* startPos, engine::Transform* targetPos, std::function<void()> OnComplete);

  // Keeps the force field on a target that may still be moving (a seat placed by its layout).
  void Follow(engine::Transform* target) { follow_ = target; }

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Sequence sequence_;
  engine::Ref<engine::Transform> follow_;
};

// Flies the coins of a won match to the winner's seat.
class GameEndCoinAnimation : public engine::Component {
 public:
  static inline GameEndCoinAnimation* Instance = nullptr;

  engine::Ref<engine::Transform> m_CoinAnimStartPosition;
  std::vector<engine::Ref<engine::Transform>> m_CoinFinishedPosition;

  void CoinAnimForGameEnd(int winnerPlayerIndex);

  void Awake() override;
  void OnDestroy() override;
};

// The one end-of-match panel: seats ranked with crown, glow and coins or confetti, or a draw;
// or, for level games, the level result with Next or Retry.
class GameEndPanel : public engine::Component {
 public:
  static inline GameEndPanel* Instance = nullptr;

  std::vector<engine::Ref<engine::GameObject>> m_PlayersProfile;
  std::vector<engine::Ref<engine::UIImage>> m_PlayersImage;
  std::vector<engine::Ref<engine::UIImage>> m_PlayersPhotoFrame;
  std::vector<engine::Ref<engine::Text>> m_PlayersNameText;
  std::vector<engine::Ref<engine::Text>> m_PlayerRankText;

  engine::Ref<engine::UIImage> m_RoundEndResultImage;
  std::shared_ptr<engine::Sprite> m_IconRight;
  std::shared_ptr<engine::Sprite> m_IconWrong;
  engine::Ref<engine::Text> m_RoundEndComment;
  engine::Ref<engine::Text> m_NextButtonText;

  engine::Ref<engine::Button> m_PlayAgainButton;
  engine::Ref<engine::Button> m_MainMenuButton;
  engine::Ref<engine::Button> m_BackToLobbyButton;
  engine::Ref<engine::Button> m_NextLevelButton;

  engine::Ref<UiParticles> m_GameEndConfity;
  engine::Ref<engine::Text> m_VardictText;
  engine::Ref<engine::RectTransform> m_GlowImageTransform;
  engine::Ref<engine::RectTransform> m_CrownImageTransform;
  engine::Ref<engine::GameObject> m_CoinBasedPanelObj;
  engine::Ref<engine::GameObject> m_LevelBasedPanelObj;

  engine::Delegate<> OnPlayAgainButtonClicked;
  engine::Delegate<> OnMainMenuButtonClicked;

  // Shown on a seat whose line-up has no picture (the avatar pool ran out).
  std::shared_ptr<engine::Sprite> m_FallbackAvatar;

  // Rank form: seat indices in finishing order, the winner first; a draw may pass none.
  void ShowGameEndPanel(const std::vector<int>* rankList, bool isShowCoinAnim, bool isMatchDraw);
  void ShowGameEndPanel(const std::vector<int>& rankList, bool isShowCoinAnim, bool isMatchDraw) {
    ShowGameEndPanel(&rankList, isShowCoinAnim, isMatchDraw);
  }
  // Level form.
  void ShowGameEndPanel(bool levelComplete, int completedLevelIndex, std::function<void()> nextButtonAction);

  void PanelVisibility(bool show);
  void ProfileInit();
  void PlayAgain();
  void BackToLobby();
  void NextLevel();
  bool IsShown() const { return shown_; }

  static const char* RankLabel(int position);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void StopGlow();
  void PlaceRanks(const std::vector<int>& rankList, int seats);
  void CrownWinner(int winner);

  std::function<void()> _nextAction;
  engine::Ref<engine::UIImage> _panelBackgroundImage;
  engine::Vector3 _crownPosition;
  bool shown_ = false;
  engine::Sequence crownSequence_;
  engine::Tween glowSpin_, glowPulse_;
  engine::Sequence levelSequence_;
};

}  // namespace QuorKit::UI
