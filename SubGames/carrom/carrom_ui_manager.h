#pragma once
// Carrom's playing screen: a placement slider, a score, an avatar and a name per seat, the
// red-cover icons, the notification banner for the red, the cover and fouls, and the end of a
// match handed to the hub's game-end panel and the win/lose screens.

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "SubGames/carrom/core/carrom_ticker.h"
#include "SubGames/carrom/core/carrom_types.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/scene/board_game_scene.h"


namespace CARROM {

class CarromPlayer;

// The banner: shown for a few seconds, a new one replacing the one shown.
class Notify : public engine::Component {
 public:
  engine::Ref<engine::Text> m_NotifyTitle;
  engine::Ref<engine::Text> m_SubText;
  engine::Ref<engine::RectTransform> m_NotifyBox;
  std::unique_ptr<Ticker> mNotifyTick;
  // The scale the show animation brings the box to (turned over for the top seat).
  engine::Vector3 m_ShowScale = engine::Vector3::one();

  void NotifyNow(const std::string& title, const std::string& subtext, float seconds);
  void DeactivatePanel();

  void Start() override;
  void Update() override;

 private:
  engine::Tween showTween_;
};

class UIManager : public engine::Component {
 public:
  static inline const char* RED_POT_MSG = "Cover Now!";
  static inline const char* RED_POT_SUB = "Pot your own puck to cover red!";
  static inline const char* RED_COVER_MSG = "Nice!";
  static inline const char* RED_COVER_SUB = "Red Cover Successfully!";
  static inline const char* RED_COVER_FAIL_MSG = "Red Cover Failed!";
  static inline const char* RED_COVER_FAIL_SUB = "";
  static inline const char* FOUL_MSG = "Foul!";
  static inline const char* FOUL_MSG_SUB = "+1";
  static inline const char* TIME_OUT = "Time out!";
  static inline const char* TIME_OUT_SUB = "Please strike within given time!";
  static inline const char* GAME_OVER_MSG = "Game Finished!";

  static inline UIManager* instance = nullptr;
  // A seat's slider moved (0 to 1); cleared when the screen is destroyed.
  static inline engine::Event<float> OnSliderMove;

  std::array<engine::Ref<engine::Slider>, 2> m_BarSliders;
  std::array<engine::Ref<engine::Text>, 2> m_Scores;
  std::array<engine::Ref<engine::UIImage>, 2> m_AvatarPics;
  std::array<engine::Ref<engine::Text>, 2> m_NameTexts;
  std::array<engine::Ref<engine::GameObject>, 2> m_RedPucks, m_MiddlePucks, m_SidePucks;
  std::vector<std::shared_ptr<engine::Sprite>> m_AvatarPool;
  engine::Ref<Notify> m_NotifyPanel;
  float mMaxTimeAllowedPerPlayer = 0;
  // The entry screen's restart (set by the scene); the win/lose screens' play again calls it.
  std::function<void()> m_OnRestartGame;

  virtual void InitializeSelf();
  virtual void OnTurnChange(CarromPlayer& seat);
  void SetStrikeMeter(int seat, float fraction);
  void UpdateScore(int seat, int score);
  void OnGameOver(CarromGameType type, int winner);
  void OnFoul(CarromGameType type, int seat);
  void OnRedPot(CarromGameType type, int seat);
  void OnRedCovered(CarromGameType type, int seat);
  void OnRedCoverFailed(CarromGameType type, int seat);
  void OnRedCoveredAtGameEnd(CarromGameType type, int seat);
  void OnStrikerPot(CarromGameType, int) {}
  void OnStrike();
  void OnSliderValueChanged(float fraction);
  engine::Vector3 GetNotifyBoxScale(CarromGameType type, int seat) const;
  void GotoLobby();
  void PlayAgain();
  void InitializeWithTimeOut(float seconds) { mMaxTimeAllowedPerPlayer = seconds; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void ShowNotice(const char* title, const char* sub, CarromGameType type, int seat);
  void ShowRedCoverIcons(int seat);
  void SetupProfiles();
  void Unsubscribe();

  std::vector<std::pair<engine::Event<CarromGameType, int>*, engine::HandlerId>> tableHandlers_;
  engine::HandlerId turnHandler_ = 0, scoreHandler_ = 0, strikeHandler_ = 0;
  QuorUI::BoardGameHubLinks hub_;
  bool lineUpShown_ = false;  // read again when the match begins
};

}  // namespace CARROM
