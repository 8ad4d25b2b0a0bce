#pragma once
// The view of one tile: on the board, in the tray, or as an entry of the level editor's palette
// (with its counter).

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace Stackora {

class Tile : public engine::Component {
 public:
  int Id = 0;
  int TypeId = 0;
  bool IsIcon = false;  // a palette entry, not a board tile
  engine::Ref<engine::UIImage> m_BackgroundImage;
  engine::Ref<engine::UIImage> m_TileIcon;
  engine::Ref<engine::Text> m_NumberText;
  engine::Ref<engine::RectTransform> _rectTransform;
  int _cnt = 0;

  void Awake() override { InitializeTile(); }
  void InitializeTile();
  void SetTile(int id, int type, float size);
  void OnTap();
  void TileActivation(bool active);
  bool active() const { return active_; }
  void SetCnt(int n);
  void ChangeCnt(int delta) { SetCnt(_cnt + delta); }
  void SetSprite(std::shared_ptr<engine::Sprite> icon);

 private:
  bool active_ = true;
};

}  // namespace Stackora
