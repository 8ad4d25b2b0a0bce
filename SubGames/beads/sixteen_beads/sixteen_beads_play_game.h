/*
 * Declares the board screen and the small components it creates and drives. A bead and a target
 * marker each hold the cell they stand for and react to a tap through the shared GameData and
 * PlayGame::Instance. The nested AiCallback is handed to the rules when a game starts and brings
 * their results back here. The scene fills in the builder functions, parents and colours, which
 * PlayGame then reads in Awake and during play.
 */
#pragma once
// The sixteen-beads board on screen: beads and target markers, the two-tap input, the turns and
// their delays, the playback of the computer's paths, captures and scores.

#include <memory>
#include <vector>

#include "SubGames/beads/sixteen_beads/ai/activity.h"
#include "SubGames/beads/sixteen_beads/sixteen_beads_game_data.h"
#include "engine/core/component.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "ui_kit/board_game/board_game_profile.h"

namespace SixteenBeads {

class BeadScript : public engine::Component {
 public:
  // The cell the bead stands on, or for a captured bead the cell it was taken from.
  uint8_t beadIndex = 0;
  bool isAlive = true;
  engine::Ref<engine::UIImage> Shine;
  engine::Ref<engine::Gradient> m_UIGradient;
  // Bottom beads are Player and top beads Enemy.
  PlayerType type = PlayerType::Player;

  void Start() override { ShineIt(); }
  void OnClickIt();
  void ShineIt();
  void StopShine();
  // The cast holds only while the component sits on an object laid out with a RectTransform.
  engine::RectTransform& rect() { return static_cast<engine::RectTransform&>(transform()); }
};

class PointIndicatorScript : public engine::Component {
 public:
  // Rewritten each time the marker is shown, since the same markers are reused for every bead.
  uint8_t beadIndex = 0;
  void OnClickIt();
};

// The turn borders beside the board: the side to move gets its colour, the other white.
class NewProfileManager : public engine::Component {
 public:
  static inline NewProfileManager* Insance = nullptr;
  engine::Ref<engine::GameObject> m_OpponentIndicator;
  engine::Vector2 m_OpponentIndicatorPos;
  engine::Ref<engine::Text> m_PlayerName;
  engine::Vector2 m_PlayerNamePos;
  engine::Ref<engine::Text> m_OpponentName;
  engine::Ref<engine::UIImage> m_Player1Border;
  engine::Ref<engine::UIImage> m_Player2Border;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void ChangePlayerBorder(bool isTopPlayer, engine::Color color);
};

class PlayGame : public engine::Component {
 public:
  static inline PlayGame* Instance = nullptr;

  // The rules' notifications to this screen.
  class AiCallback : public kestrova_16AI::I16DarusCallback {
   public:
    void GameOver(bool isTopPlayerLose) override;
    // The path starts with the bead's own cell, followed by each landing cell.
    void Move(const std::vector<uint8_t>& movePoints) override;
    void ContinueMove(const std::vector<int>& moveablePoints) override;
    void CutBead(int beadIndex) override;
    void NextPlayer() override;

   private:
    static bool ComputerIsPlaying();
  };

  std::vector<engine::Ref<engine::RectTransform>> m_Points;  // 45, in cell order
  std::shared_ptr<engine::Sprite> player1Bead, player2Bead;
  engine::Color Player1BeadTopColor, Player1BeadBottomColor, Player2BeadTopColor, Player2BeadBottomColor;
  std::function<engine::GameObject&(engine::RectTransform& parent)> m_Bead;
  engine::Ref<engine::RectTransform> m_BeadParent;
  // This and m_PointIndicator must be set before Awake, which builds its markers with them; m_Bead
  // is first needed by DrawBoard.
  std::function<engine::GameObject&(engine::RectTransform& parent)> m_BeadIndicator;
  std::function<engine::GameObject&(engine::RectTransform& parent)> m_PointIndicator;
  engine::Ref<engine::RectTransform> m_IndicatorParent;
  engine::Ref<engine::RectTransform> m_TopOut, m_BottomOut, m_Top, m_Bottom;
  engine::Ref<QuorUI::BoardGameProfile> Player1Profile;  // Top
  engine::Ref<QuorUI::BoardGameProfile> Player2Profile;  // Bottom

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void StartPlay();
  void DrawBoard();
  void SetBeadIndicators();
  void SetPlayerProfiles();
  void SetPointIndicators(BeadScript& bead);
  void HidePointIndicators();
  void MakeMove(uint8_t target);
  void MoveSameBead(const std::vector<int>& points);
  void NextPlayer();
  void ChangePlayer();
  void StartAIMove();
  void MakeAIMove();
  void AIMoveEnd();
  void CutBeadActivity(int point, bool isAICut);
  void OnLeaveGamePlayScreen();

  // Effects of the board.
  void SetSelectedBeadIndicator(bool show);
  // True turns the shine off; false relights the beads allowed to move.
  void ShineBeads(bool stop);
  void ChangeIndecatorColor(bool isPlayer);
  void MarkSideToMove();
  void OnSingleKill(bool topCaptures);
  void OnDoubleKill(bool topCaptures);
  void OnTripleKill();

  BeadScript* LivingBeadOn(int point) const;

 private:
  void SlideBead(BeadScript& bead, uint8_t to);
  void ShowSelectedBeadIndicator();
  // A marker, a line from `from` and a glow on each point, up to eight.
  void ShowTargets(const std::vector<int>& points, int from);

  // Cells held from MoveSameBead until ShowContinuation runs 0.25 s later.
  std::vector<int> continuation_;
};

}  // namespace SixteenBeads
