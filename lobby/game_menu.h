#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/layout.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "hub/game_management/game.h"
#include "lobby/lobby_types.h"

namespace QuorLobbyV2 {

using Picture = std::shared_ptr<engine::Sprite>;
using ButtonStyle = QuorKit::GameManagementSystem::Game::ButtonStyle;
class ButtonEffect;
class NestedScrollRect;

// One game tile.
class GameButton : public engine::Component {
 public:
  engine::Ref<engine::UIImage> IconImage;
  engine::Ref<engine::Text> NameText;
  engine::Ref<engine::Text> CategorieText;
  // Initials drawn over the icon for a game without a picture of its own.
  engine::Ref<engine::Text> IconLetters;
  std::string m_gameID;
  GameButtonType m_ButtonType = GameButtonType::GAME_OPEN;
  engine::Ref<engine::Button> m_Button;
  engine::Event<ButtonStyle> OnButtonStyle;
  engine::Event<GameButtonType> OnButtonType;
  QuorKit::GameManagementSystem::Game::Category Category = QuorKit::GameManagementSystem::Game::Category::OTHER;
  QuorLobbyV2::MenuType MenuType = QuorLobbyV2::MenuType::NONE;
  ButtonStyle _styleColor = ButtonStyle::BLUE;
  std::function<void(GameButton&)> OnGameButtonClicked;

  void SetIcon(Picture picture);
  void SetDisplayName(const std::string& name);
  const std::string& Id() const { return m_gameID; }
  void SetId(std::string id) { m_gameID = std::move(id); }
  void SetStyleColor(ButtonStyle style);
  GameButtonType ButtonType() const { return m_ButtonType; }
  // Writing the type: recorded and told only when someone listens to OnButtonType.
  void ButtonType(GameButtonType type);

  virtual void SetPlayerCount(int64_t count);
  int GetSiblingIndex() const;
  void SetCategorieText(const std::string& message);

  void Start() override;

 protected:
  engine::HandlerId clickHandler_ = 0;
};

// The tile of the all-games grid and the featured strip, with a gradient by style.
class FeaturedGameButton : public GameButton {
 public:
  std::vector<Picture> m_FeaturedBackgrounds;  // blue, green, purple, red
  std::vector<Picture> m_PlayNowBackgrounds;
  engine::Ref<engine::UIImage> m_FeaturedBackground;
  engine::Ref<engine::UIImage> m_PlayNowBackground;
  // The tile's two-colour gradient, light at the top, one pair per style.
  engine::Ref<engine::Gradient> BoardGameBackground;

  void Awake() override;
  void OnDestroy() override;
  void SetButtonStyle(ButtonStyle style);
  void SetButtonColor(ButtonStyle style) { SetButtonStyle(style); }
  void SetBackgroundColor(Picture featured, Picture playNow);

 private:
  engine::HandlerId styleHandler_ = 0;
};

class RecentlyPlayedGameButton : public GameButton {
 public:
  std::vector<Picture> m_Backgrounds;  // blue, green, purple, red
  engine::Ref<engine::UIImage> m_RecentlyPlayedBackground;

  void Awake() override;
  void OnDestroy() override;
  void SetButtonStyle(ButtonStyle style);
  void SetBackgroundColor(Picture picture);

 private:
  engine::HandlerId styleHandler_ = 0;
};

// A list of tiles under one content object.
class GameMenu : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> Content;
  QuorLobbyV2::MenuType MenuType = QuorLobbyV2::MenuType::NONE;
  std::vector<engine::Ref<GameButton>> GameButtontList;
  engine::Ref<engine::RectTransform> ParentRectTransform;
  engine::Ref<engine::CanvasGroup> _parentCanvasGroup;
  engine::Event<ButtonEffect*> OnButtonEffectAdd;
  engine::Ref<NestedScrollRect> _nestedScrollRect;

  void Start() override;

  void AddGameButton(GameButton* button);
  GameButton* GetGameButton(int index) const;
  GameButton* GetGameButton(const std::string& id) const;
  const std::vector<engine::Ref<GameButton>>& GetGameButtonList() const { return GameButtontList; }
  void SetActive(bool on);
  void SetInputBlock(bool isBlock);

 protected:
  void BaseStart();
};

// Tiles that turn a little while the strip is dragged sideways.
class DragTurningMenu : public GameMenu,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IEndDragHandler {
 public:
  std::vector<engine::Ref<ButtonEffect>> _buttonEffectList;

  void AddButtonEffect(ButtonEffect* effect);
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 protected:
  virtual QuorLobbyV2::MenuType TurningType() const = 0;
  void Turn(float x);
};

// A grid of tiles by category with its "See All"/"See Less" button.
class CategoryMenu : public DragTurningMenu {
 public:
  engine::Ref<engine::Button> m_ShowGameButton;
  engine::Ref<engine::UIImage> _showGameButtonImage;
  engine::Ref<engine::Text> _showGameButtonText;
  engine::Ref<engine::GridLayoutGroup> _contentGridLayoutGroup;
  engine::Ref<engine::RectTransform> _rectTransform;
  bool _rowGameViewActive = false;
  engine::Color SeeAllBgColor, SeeAllTextColor, SeeLessTextColor, SeeLessBgColor;

  void Awake() override;
  void Start() override {}
  void OnDestroy() override;

  void GamesInColumn();
  void GamesInRow();
  void ShowGame() {}
  void SeeAllGames(bool) {}

 protected:
  QuorLobbyV2::MenuType TurningType() const override { return QuorLobbyV2::MenuType::ALL_GAMES; }

 private:
  engine::HandlerId effectHandler_ = 0;
};

class FeaturedMenu : public DragTurningMenu {
 public:
  void Awake() override;
  void OnDestroy() override;

 protected:
  QuorLobbyV2::MenuType TurningType() const override { return QuorLobbyV2::MenuType::FEATURED_GAMES; }

 private:
  engine::HandlerId effectHandler_ = 0;
};

enum class ButtonEffectType { NONE = 0, ROTATION = 1, SCALE = 2 };

// A tile that turns with sideways drags or grows when it stands well inside the scroll view.
class ButtonEffect : public engine::Component {
 public:
  ButtonEffectType m_EffectType = ButtonEffectType::NONE;
  bool _scaleIn = false;
  bool _isRote = false;
  engine::Ref<engine::RectTransform> _rectTransform;

  void Awake() override;
  void Start() override;
  void Update() override;

  void ScaleUpdate();
  // 1 well inside, 0 partly outside, -1 inside near an edge.
  int GetScaleSize();
  void RotationUpdate(float pointerX);
  void RotationY(float rotY);

  // The rule of GetScaleSize on given corners (bottom-left, top-left, top-right, bottom-right).
  static int ScaleSizeFor(const engine::Vector3 scroll[4], const engine::Vector3 tile[4]);

 private:
  engine::Vector3 scrollCorners_[4];
  engine::Vector3 tileCorners_[4];
  uint64_t checkedAt_[2] = {~0ull, ~0ull};
};

// The footer's three tab icons.
class FooterMenu : public engine::Component {
 public:
  engine::Ref<engine::RectTransform> m_GameButtonIcon;
  engine::Ref<engine::RectTransform> m_ProfileButton;
  engine::Ref<engine::RectTransform> m_ChatButton;

  void ButtonAnimation(LobbyState state);
  void GameButtonActive(bool on);
  void ProfileButtonActive(bool on);
  void ChatButtonActive(bool on);

 private:
  static void Animate(engine::RectTransform* icon, bool on);
};

// A header or footer button of the lobby.
class MenuButton : public engine::Component {
 public:
  MenuButtonType m_MenuButtonType = MenuButtonType::NONE;
  engine::Ref<engine::Button> m_Button;

  void Start() override;
  void ButtonClicked();
};

// The outer list: tiles stop taking touches while it is dragged up or down.
class GameMenuScrollRect : public engine::Component,
                           public engine::IBeginDragHandler,
                           public engine::IDragHandler,
                           public engine::IEndDragHandler,
                           public engine::IPointerUpHandler,
                           public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::RectTransform> m_Content;
  std::vector<engine::Ref<GameMenu>> _gameMenus;

  void Start() override;
  void ChildInputBlock(bool block);
  void OnBeginDrag(engine::PointerEventData&) override { ChildInputBlock(true); }
  void OnDrag(engine::PointerEventData& e) override { ChildInputBlock(e.delta.y == 0); }
  void OnEndDrag(engine::PointerEventData&) override { ChildInputBlock(true); }
  void OnPointerUp(engine::PointerEventData&) override { ChildInputBlock(true); }
  void OnPointerDown(engine::PointerEventData&) override { ChildInputBlock(true); }
};

// A scroll view that hands drags across its directions to every handler of its ancestors.
class NestedScrollRect : public engine::ScrollRect {
 public:
  bool routeToParent = false;

  void OnInitializePotentialDrag(engine::PointerEventData& e) override;
  void OnBeginDrag(engine::PointerEventData& e) override;
  void OnDrag(engine::PointerEventData& e) override;
  void OnEndDrag(engine::PointerEventData& e) override;

 private:
  template <typename Handler, typename Call>
  void ToAncestors(engine::PointerEventData& e, Call call);
};

// Gives every button of the loaded scenes its click sound after each game-state change.
class ButtonSoundHandler : public engine::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void AssignButtonSound();

 private:
  engine::HandlerId handler_ = 0;
  bool subscribed_ = false;
};

}  // namespace QuorLobbyV2
