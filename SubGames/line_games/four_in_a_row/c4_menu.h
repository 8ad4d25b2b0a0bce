#pragma once
// The four-in-a-row menu: two players or the computer, then the red or the yellow piece; or, after
// a play-again, the last game replayed at once from the restart record.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

namespace Connect4 {

class C4GameManager;

class C4Menu {
 public:
  std::string playerColor, opponentColor;
  std::shared_ptr<engine::Sprite> playerSymSprt, opponentSymSprt;
  engine::Ref<engine::RectTransform> menuTransform, menuArtTransform;
  engine::Ref<engine::Text> chooseColor;
  C4GameManager* gameManager = nullptr;
  std::vector<engine::Ref<engine::Button>> buttons;
  bool yellowChoosed = false;

  void Init();
  void TakeButtonRefs();
  void PlayGame(bool pvcom);
  void ChooseGamePiece(bool yellowChoose);
  void ShowMenu();
  void HideMenu();
  void ShowChooseMenu();
  void HideChooseMenu();
};

}  // namespace Connect4
