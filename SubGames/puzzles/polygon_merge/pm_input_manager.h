#pragma once
// The pointer on the board: pick up the current card and drop it on an empty cell, or tap an
// empty cell to place it there.

#include <map>
#include <vector>

#include "SubGames/puzzles/polygon_merge/pm_card.h"
#include "SubGames/puzzles/polygon_merge/pm_cell.h"
#include "engine/core/component.h"
#include "engine/render/camera.h"

namespace PolygonMarge {

inline constexpr int kCardLayer = 8;
inline constexpr int kCellLayer = 9;

class PMInputManager : public engine::Component {
 public:
  static inline PMInputManager* instance = nullptr;

  std::vector<engine::Ref<PMCell>> Cells;
  std::map<const engine::Transform*, engine::Ref<PMCell>> CellTransforms;
  engine::Ref<engine::Camera> MainCamera;
  int CardLayer = 1 << kCardLayer;
  int CellLayer = 1 << kCellLayer;
  engine::Ref<PMCard> DraggingCard;
  engine::Vector3 DraggingCardStartPos;
  engine::Ref<PMCell> LastTransform;
  engine::Ref<PMCard> tempCard;
  bool InputLocked = true;
  engine::Ref<engine::GameObject> SettingPanel;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void LockInput() { InputLocked = true; }
  void UnlockInput() { InputLocked = false; }

 private:
  PMCell* CellUnder(engine::Vector2 screen) const;
  void Press(engine::Vector2 screen);
  void Hold(engine::Vector2 screen);
  void Release();
};

}  // namespace PolygonMarge
