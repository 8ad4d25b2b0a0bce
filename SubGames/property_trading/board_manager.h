#pragma once
// The board of the game screen: the ring of places laid out for the chosen board, their drawing
// order, the frame of the screen around it (the seats' panels, the money layer), the jail's
// lock-up, and the screen's exit and settings buttons.

#include <array>
#include <memory>
#include <vector>

#include "SubGames/property_trading/core/match_view.h"
#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/template.h"
#include "engine/render/sprite.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_image.h"

namespace PropertyTrading {

class BoardManager : public engine::Component {
 public:
  static constexpr float REF_WIDTH = 800;
  static constexpr float kScreenMargin = 24;
  static constexpr float BIGBOARD_HEIGHT = 940;
  static constexpr float SMALLBOARD_HEIGHT = 740;
  static constexpr float PROFILE_HEIGHT = 200;

  engine::Template<> PlacePrefab;
  std::array<std::shared_ptr<engine::Sprite>, 7> Dices;  // [0] at rest, [1] to [6] the faces
  std::array<std::shared_ptr<engine::Sprite>, 2> m_CornerSprites;  // bottom corners, top corners
  std::shared_ptr<engine::Sprite> m_IconStart, m_IconLuckCard, m_IconJail, m_IconAirway, m_IconElectricity,
      m_IconWaterWork, m_IconRailway;
  // The board picture of each board, drawn from its table.
  std::shared_ptr<engine::Sprite> m_BigBoardPicture, m_MiniBoardPicture;
  engine::Ref<engine::UIImage> m_BoardImage;

  engine::Template<> m_LockUpAnimationPrefab;
  engine::Ref<engine::Animator> _lockUpAnimator;
  bool _lockedUp = false;

  engine::Ref<engine::RectTransform> m_PlaceParentTransform;
  engine::Ref<engine::RectTransform> m_BoardRT, m_OtherPanelRT, m_LocalPlayerPanelRT, m_OtherPlayerPanelRT, m_BoardCanvasRT,
      m_GamePanelRT;
  engine::Ref<engine::Canvas> m_BoardCanvasScaler;

  std::vector<int> _siblingIndexes;
  float _placeWidth = 0, _placeHeight = 0, _boardHeight = 0;

  // The ring of `elementsInColumn` places a vertical side and `elementsInRow` a horizontal one.
  void InitiateBoardData(int elementsInColumn, int elementsInRow);
  void RestoreSiblingIndexes();
  void ToggleLockUpAnimation();
  void UpdateRents(int playerNumber, int amount, Next callback);
  void UpdateRentsByGroupNumber();
  void UpdateTax();
  void BackToHome();
  void ShowSettings();
  // The board's special places, found when the match starts.
  int IndexOfJail() const;

  void Start() override;

 private:
  std::shared_ptr<engine::Sprite> IconOf(int index) const;
  void LayOutScreen();
  engine::Ref<engine::GameObject> lockUp_;
};

}  // namespace PropertyTrading
