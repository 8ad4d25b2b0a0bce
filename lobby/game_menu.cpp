/*
 * Holds the lobby's game tiles, the menus that list them and the way touches and drags travel
 * between nested scroll areas. Tiles announce style and type changes through events, and their
 * subclasses subscribe in Awake to redraw themselves. GameMenu::AddGameButton stores a tile and
 * announces its ButtonEffect, which the category and featured menus collect so that a drag can
 * tilt their tiles. That collecting starts in Awake, so effects of tiles added earlier are not
 * gathered. NestedScrollRect decides at the start of a drag whether it or its ancestors handle the
 * gesture.
 */
#include "lobby/game_menu.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/ui_tweens.h"
#include "hub/analytics/system_analytics_handler.h"
#include "lobby/lobby_controller.h"
#include "ui_kit/audio/button_sound.h"
#include "ui_kit/internet/internet_checker.h"

namespace QuorLobbyV2 {

using namespace engine;

namespace {

// Top and bottom colours of a tile per style: blue, green, purple, red.
constexpr const char* kStyleColours[4][2] = {
    {"#4D8BF0", "#1F3F9E"}, {"#3CC46A", "#16703A"}, {"#A46BE0", "#55288F"}, {"#F06A5A", "#A02A2A"}};

}  // namespace

// ---- GameButton

void GameButton::SetIcon(Picture picture) {
  if (IconImage) IconImage->SetSprite(std::move(picture));
}

void GameButton::SetDisplayName(const std::string& name) {
  if (NameText) NameText->SetText(name);
}

void GameButton::SetStyleColor(ButtonStyle style) {
  // As with types, a style nobody listens for is dropped, and _styleColor keeps its old value.
  if (OnButtonStyle.empty()) return;
  // Raised before the field is written, so a listener should use the argument: _styleColor still
  // holds the previous style at that point.
  OnButtonStyle.Raise(style);
  _styleColor = style;
}

void GameButton::ButtonType(GameButtonType type) {
  // A tile nobody listens to keeps the type it was authored with.
  if (OnButtonType.empty()) return;
  // Stored before the event, so listeners that read m_ButtonType see the new type.
  m_ButtonType = type;
  OnButtonType.Raise(type);
}

void GameButton::SetPlayerCount(int64_t) {}

int GameButton::GetSiblingIndex() const { return transform().GetSiblingIndex(); }

void GameButton::SetCategorieText(const std::string&) {
  // Hides the label rather than filling it, and leaves it alone while there is no InternetChecker.
  if (CategorieText && InternetChecker::instance) CategorieText->gameObject().SetActive(false);
}

void GameButton::Start() {
  if (m_Button) {
    // Drops listeners added to the button before Start. Code that wants the taps of a tile should
    // set OnGameButtonClicked instead.
    m_Button->onClick.RemoveAllListeners();
    Ref<GameButton> self(this);
    // OnGameButtonClicked is looked up at the time of the click, so it may be set or replaced
    // after Start.
    clickHandler_ = m_Button->onClick.AddListener([self] {
      if (self && self->OnGameButtonClicked) self->OnGameButtonClicked(*self);
    });
  }
  if (CategorieText) CategorieText->gameObject().SetActive(false);
}

// ---- FeaturedGameButton

void FeaturedGameButton::Awake() {
  // Captures a bare this, so the matching Unsubscribe in OnDestroy is required.
  styleHandler_ = OnButtonStyle.Subscribe([this](ButtonStyle s) { SetButtonStyle(s); });
}

void FeaturedGameButton::OnDestroy() { OnButtonStyle.Unsubscribe(styleHandler_); }

void FeaturedGameButton::SetButtonStyle(ButtonStyle style) {
  const int index = static_cast<int>(style);
  // kStyleColours has four rows, so a style outside 0 to 3 changes nothing.
  if (index < 0 || index > 3) return;
  if (BoardGameBackground) BoardGameBackground->SetVertical(Color::Hex(kStyleColours[index][0]), Color::Hex(kStyleColours[index][1]));
  // The sprite lists may be shorter than the colour table. With two backgrounds, style 3 still
  // gets its gradient but keeps the sprite it had.
  if (index < static_cast<int>(m_FeaturedBackgrounds.size()) && m_FeaturedBackground)
    m_FeaturedBackground->SetSprite(m_FeaturedBackgrounds[static_cast<size_t>(index)]);
  if (index < static_cast<int>(m_PlayNowBackgrounds.size()) && m_PlayNowBackground)
    m_PlayNowBackground->SetSprite(m_PlayNowBackgrounds[static_cast<size_t>(index)]);
}

void FeaturedGameButton::SetBackgroundColor(Picture featured, Picture playNow) {
  if (m_FeaturedBackground) m_FeaturedBackground->SetSprite(std::move(featured));
  if (m_PlayNowBackground) m_PlayNowBackground->SetSprite(std::move(playNow));
}

// ---- RecentlyPlayedGameButton

void RecentlyPlayedGameButton::Awake() {
  styleHandler_ = OnButtonStyle.Subscribe([this](ButtonStyle s) { SetButtonStyle(s); });
}

void RecentlyPlayedGameButton::OnDestroy() { OnButtonStyle.Unsubscribe(styleHandler_); }

void RecentlyPlayedGameButton::SetButtonStyle(ButtonStyle style) {
  // The cast turns a negative style into a huge number, so the one comparison below rejects values
  // that are too low as well as too high.
  const auto index = static_cast<size_t>(style);
  if (index < m_Backgrounds.size() && m_RecentlyPlayedBackground) m_RecentlyPlayedBackground->SetSprite(m_Backgrounds[index]);
}

void RecentlyPlayedGameButton::SetBackgroundColor(Picture picture) {
  if (m_RecentlyPlayedBackground) m_RecentlyPlayedBackground->SetSprite(std::move(picture));
}

// ---- GameMenu

void GameMenu::Start() { BaseStart(); }

// Caches the parent's parts. Until this has run, SetActive and SetInputBlock find nothing to act
// on and do nothing.
void GameMenu::BaseStart() {
  auto* parent = AsRect(transform().parent());
  ParentRectTransform = parent;
  _parentCanvasGroup = parent ? parent->gameObject().GetComponent<CanvasGroup>() : nullptr;
  _nestedScrollRect = GetComponent<NestedScrollRect>();
}

void GameMenu::AddGameButton(GameButton* button) {
  if (!button) return;
  // The tile is listed even when it has no effect or nobody listens, so lookups by index or id
  // still find it.
  GameButtontList.emplace_back(button);
  if (OnButtonEffectAdd.empty()) return;
  if (auto* effect = button->GetComponent<ButtonEffect>()) OnButtonEffectAdd.Raise(effect);
}

// Returns null for an index out of range, and also for a listed tile that has since been
// destroyed, so callers must test the result.
GameButton* GameMenu::GetGameButton(int index) const {
  if (index < 0 || index >= static_cast<int>(GameButtontList.size())) return nullptr;
  return GameButtontList[static_cast<size_t>(index)].get();
}

// With duplicate ids the tile added first wins.
GameButton* GameMenu::GetGameButton(const std::string& id) const {
  for (const auto& b : GameButtontList)
    if (b && b->Id() == id) return b.get();
  return nullptr;
}

void GameMenu::SetActive(bool on) {
  // Switches the parent object, so whatever else sits under that parent appears and disappears
  // with the menu.
  if (ParentRectTransform) ParentRectTransform->gameObject().SetActive(on);
}

void GameMenu::SetInputBlock(bool isBlock) {
  // The value goes straight to blocksRaycasts, so true lets the menu receive touches and false
  // makes touches pass through it.
  if (_parentCanvasGroup) _parentCanvasGroup->blocksRaycasts = isBlock;
}

// ---- Drag turning (all-games grid and featured strip)

void DragTurningMenu::AddButtonEffect(ButtonEffect* effect) {
  if (effect) _buttonEffectList.emplace_back(effect);
}

void DragTurningMenu::Turn(float x) {
  // A menu of another type ignores drags, even if it has collected effects.
  if (MenuType != TurningType()) return;
  for (auto& effect : _buttonEffectList)
    if (effect) effect->RotationUpdate(x);
}

// A movement of zero turns the tiles flat, so a drag both begins and ends from the resting
// position.
void DragTurningMenu::OnBeginDrag(PointerEventData&) { Turn(0); }
void DragTurningMenu::OnDrag(PointerEventData& e) { Turn(e.delta.x); }
void DragTurningMenu::OnEndDrag(PointerEventData&) { Turn(0); }

// ---- CategoryMenu

void CategoryMenu::Awake() {
  effectHandler_ = OnButtonEffectAdd.Subscribe([this](ButtonEffect* e) { AddButtonEffect(e); });
  _rectTransform = AsRect(&transform());
  if (Content) _contentGridLayoutGroup = Content->gameObject().GetComponent<GridLayoutGroup>();
  if (m_ShowGameButton) {
    _showGameButtonImage = m_ShowGameButton->GetComponent<UIImage>();
    Ref<CategoryMenu> self(this);
    m_ShowGameButton->onClick.AddListener([self] {
      if (self) self->ShowGame();
    });
    // The true includes inactive children, so the label is found even while it is hidden.
    _showGameButtonText = m_ShowGameButton->gameObject().GetComponentInChildren<Text>(true);
  }
  SeeAllBgColor = Color::white();
  SeeAllTextColor = Color::black();
  SeeLessTextColor = Color::white();
  SeeLessBgColor = Color::Hex("#00822E");
}

void CategoryMenu::OnDestroy() { OnButtonEffectAdd.Unsubscribe(effectHandler_); }

void CategoryMenu::GamesInColumn() {
  // Set before the early returns, so the flag changes even when there is no grid to lay out.
  _rowGameViewActive = false;
  Log::Info("GamesInColumn------------  " + std::string(_showGameButtonText ? _showGameButtonText->text() : "null"));
  if (_showGameButtonText) {
    _showGameButtonText->SetText("See Less");
    _showGameButtonText->SetColor(SeeLessTextColor);
    if (_showGameButtonImage) _showGameButtonImage->SetColor(SeeLessBgColor);
  }
  if (!_contentGridLayoutGroup) return;
  _contentGridLayoutGroup->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  _contentGridLayoutGroup->constraintCount = 2;
  if (!_rectTransform || !Content) return;
  const int n = Content->childCount();
  // Rounds up for two columns: 5 games give (5 + 1) / 2 = 3 rows.
  const int rows = (n + 1) / 2;
  // Counts a gap of 10 between rows. For 3 rows of cells 100 high and a top padding of 70 this is
  // 20 + 300 + 70 = 390.
  const float height = static_cast<float>(rows - 1) * 10 + _contentGridLayoutGroup->cellSize->y * static_cast<float>(rows) +
                       _contentGridLayoutGroup->padding->top;
  _rectTransform->SetSizeWithCurrentAnchors(1, height);
  // The parent takes the same size, so that the surrounding layout makes room for the taller list.
  // Axis 0 is the width and axis 1 the height.
  if (ParentRectTransform) {
    ParentRectTransform->SetSizeWithCurrentAnchors(0, _rectTransform->rect().width);
    ParentRectTransform->SetSizeWithCurrentAnchors(1, height);
  }
}

void CategoryMenu::GamesInRow() {
  Log::Info("GamesInRow");
  // Recorded for menus of other types too, although they keep their own layout and return below.
  _rowGameViewActive = true;
  using M = QuorLobbyV2::MenuType;
  if (MenuType != M::ALL_GAMES && MenuType != M::BOARD_GAMES && MenuType != M::CARD_GAMES && MenuType != M::CASUAL_GAMES)
    return;
  if (_showGameButtonText) {
    _showGameButtonText->SetText("See All");
    _showGameButtonText->SetColor(SeeAllTextColor);
    if (_showGameButtonImage) _showGameButtonImage->SetColor(SeeAllBgColor);
  }
  if (!_contentGridLayoutGroup) return;
  auto& grid = *_contentGridLayoutGroup;
  grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
  grid.constraintCount = 1;
  // GamesInColumn does not set the padding again, so after a switch this top value of 70 is part
  // of the height it works out.
  grid.padding = {.left = 20, .top = 70};
  grid.spacing = {10, 0};
  if (_rectTransform) _rectTransform->SetSizeWithCurrentAnchors(1, 330);
  if (ParentRectTransform && _rectTransform) {
    ParentRectTransform->SetSizeWithCurrentAnchors(0, _rectTransform->rect().width);
    ParentRectTransform->SetSizeWithCurrentAnchors(1, 330);
  }
}

// ---- FeaturedMenu

void FeaturedMenu::Awake() {
  effectHandler_ = OnButtonEffectAdd.Subscribe([this](ButtonEffect* e) { AddButtonEffect(e); });
}

void FeaturedMenu::OnDestroy() { OnButtonEffectAdd.Unsubscribe(effectHandler_); }

// ---- ButtonEffect

void ButtonEffect::Awake() { _rectTransform = AsRect(&transform()); }

void ButtonEffect::Start() {
  if (m_EffectType != ButtonEffectType::SCALE) return;
  // Tiles start small and _scaleIn starts false to match, so the first measurement that finds a
  // tile well inside the view makes it grow.
  tween::Scale(transform(), 0.85f, 0.1f);
  _scaleIn = false;
}

void ButtonEffect::Update() {
  if (m_EffectType == ButtonEffectType::SCALE) ScaleUpdate();
}

void ButtonEffect::ScaleUpdate() {
  // Where the tile stands against the scroll view changes only when something moves or resizes.
  const uint64_t now[2] = {Transform::changeCount(), RectTransform::rectChangeCount()};
  // Skips the corner calculations on frames where neither counter moved, which matters because
  // this runs per tile and per frame.
  if (now[0] == checkedAt_[0] && now[1] == checkedAt_[1]) return;
  checkedAt_[0] = now[0];
  checkedAt_[1] = now[1];
  const int size = GetScaleSize();
  // A result of -1 matches neither branch, so the tile keeps its size. The _scaleIn test starts a
  // tween when the state changes rather than on each measurement.
  if (size == 1 && !_scaleIn) {
    tween::Scale(transform(), 1.0f, 0.3f);
    _scaleIn = true;
  } else if (size == 0 && _scaleIn) {
    tween::Scale(transform(), 0.85f, 0.3f);
    _scaleIn = false;
  }
}

// Works from the four margins between the tile and the scroll view. Corner 0 supplies the left and
// bottom edges, 1 the top and 2 the right.
int ButtonEffect::ScaleSizeFor(const Vector3 scroll[4], const Vector3 tile[4]) {
  // Margins in whole units, halves to the even neighbour.
  auto round = [](float v) { return std::nearbyint(v); };
  const float top = round(scroll[1].y - tile[1].y);
  const float bottom = round(tile[0].y - scroll[0].y);
  const float left = round(tile[0].x - scroll[0].x);
  const float right = round(scroll[2].x - tile[2].x);
  // Rounded margins of 0 and 1 fall between the two tests and give -1, so a tile resting at the
  // edge does not flip back and forth. A smallest margin of 1.5 rounds to 2 and counts as inside,
  // 0.5 rounds to 0 and changes nothing, and -0.6 rounds to -1 and counts as outside.
  if (top > 1 && bottom > 1 && left > 1 && right > 1) return 1;
  if (top < 0 || bottom < 0 || left < 0 || right < 0) return 0;
  return -1;
}

int ButtonEffect::GetScaleSize() {
  // Without a lobby or a rect there is nothing to measure, and -1 leaves the tile as it is.
  if (!LobbyController::Instance || !_rectTransform) return -1;
  LobbyController::Instance->GetScrollWorldCorners(scrollCorners_);
  _rectTransform->GetWorldCorners(tileCorners_);
  return ScaleSizeFor(scrollCorners_, tileCorners_);
}

// The direction of the pointer counts, not its speed: a movement of -1 and one of -50 both turn
// the tile to 20 degrees, and a rightward one turns it to -20.
void ButtonEffect::RotationUpdate(float pointerX) {
  if (m_EffectType != ButtonEffectType::ROTATION) return;
  if (pointerX < 0) {
    RotationY(20);
    _isRote = true;
  } else if (pointerX > 0) {
    RotationY(-20);
    _isRote = true;
  } else {
    RotationY(0);
    _isRote = false;
  }
}

void ButtonEffect::RotationY(float rotY) { tween::LocalRotate(transform(), {0, rotY, 0}, 0.3f); }

// ---- FooterMenu

void FooterMenu::Animate(RectTransform* icon, bool on) {
  // A footer icon that is not assigned is skipped. An active one grows to 1.5 and rises to 30, the
  // others rest at scale 1 and height 15.
  if (!icon) return;
  tween::Scale(*icon, on ? 1.5f : 1.0f, 0.3f);
  tween::AnchorMoveY(*icon, on ? 30.0f : 15.0f, 0.3f);
}

void FooterMenu::GameButtonActive(bool on) {
  Animate(m_GameButtonIcon.get(), on);
  if (m_GameButtonIcon) tween::LocalRotate(*m_GameButtonIcon, {0, 0, on ? 20.0f : 0.0f}, 0.3f);
}
void FooterMenu::ProfileButtonActive(bool on) { Animate(m_ProfileButton.get(), on); }
void FooterMenu::ChatButtonActive(bool on) { Animate(m_ChatButton.get(), on); }

// Updates all three icons on each call, so the one that was active before shrinks back. A state
// other than these three leaves none raised.
void FooterMenu::ButtonAnimation(LobbyState state) {
  GameButtonActive(state == LobbyState::GAME);
  ProfileButtonActive(state == LobbyState::PROFILE);
  ChatButtonActive(state == LobbyState::CHAT);
}

// ---- MenuButton

void MenuButton::Start() {
  // Falls back to the button on the same object when none was assigned.
  if (!m_Button) m_Button = GetComponent<Button>();
  if (!m_Button) return;
  Ref<MenuButton> self(this);
  m_Button->onClick.AddListener([self] {
    if (self) self->ButtonClicked();
  });
}

void MenuButton::ButtonClicked() {
  if (LobbyController::Instance) LobbyController::Instance->OnMenuButtonClicked(m_MenuButtonType);
}

// ---- GameMenuScrollRect

void GameMenuScrollRect::Start() {
  if (m_Content)
    for (Transform* child : m_Content->children()) {
      // Finds one menu per child of the content, the first in its subtree, and inactive ones count
      // as well.
      auto* menu = child->gameObject().GetComponentInChildren<GameMenu>(true);
      if (!menu) continue;
      bool known = false;
      // The list may already hold this menu, and a second entry would only repeat the work.
      for (auto& m : _gameMenus) known = known || m.get() == menu;
      if (!known) _gameMenus.emplace_back(menu);
    }
  // Passes true, which turns touches on. It reaches the menus whose BaseStart has already found a
  // canvas group on the parent.
  ChildInputBlock(true);
}

void GameMenuScrollRect::ChildInputBlock(bool block) {
  for (auto& menu : _gameMenus)
    if (menu) menu->SetInputBlock(block);
}

// ---- NestedScrollRect

template <typename Handler, typename Call>
void NestedScrollRect::ToAncestors(PointerEventData& e, Call call) {
  // Starts at the parent, so this rect does not receive its own event again. The walk does not
  // stop at the first handler: active handlers on all ancestors get the event.
  for (Transform* t = transform().parent(); t; t = t->parent())
    for (Handler* h : t->gameObject().GetComponents<Handler>())
      if (auto* c = dynamic_cast<Component*>(h); c && c->isActiveAndEnabled()) call(*h, e);
}

void NestedScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // The direction is not known yet, so the ancestors and this rect both prepare for the drag.
  ToAncestors<IInitializePotentialDragHandler>(e, [](auto& h, auto& ev) { h.OnInitializePotentialDrag(ev); });
  ScrollRect::OnInitializePotentialDrag(e);
}

void NestedScrollRect::OnBeginDrag(PointerEventData& e) {
  const float dx = std::fabs(e.delta.x), dy = std::fabs(e.delta.y);
  // Hands the drag over when it runs mainly along an axis this rect cannot scroll. For a
  // horizontal rect, a movement of (3, -8) goes to the ancestors and (8, 3) stays here; equal
  // amounts stay here too.
  routeToParent = (!horizontal && dx > dy) || (!vertical && dx < dy);
  if (routeToParent)
    ToAncestors<IBeginDragHandler>(e, [](auto& h, auto& ev) { h.OnBeginDrag(ev); });
  else
    ScrollRect::OnBeginDrag(e);
}

void NestedScrollRect::OnDrag(PointerEventData& e) {
  // Follows the choice made at the start, so a drag that bends midway does not change its
  // receiver.
  if (routeToParent)
    ToAncestors<IDragHandler>(e, [](auto& h, auto& ev) { h.OnDrag(ev); });
  else
    ScrollRect::OnDrag(e);
}

void NestedScrollRect::OnEndDrag(PointerEventData& e) {
  if (routeToParent)
    ToAncestors<IEndDragHandler>(e, [](auto& h, auto& ev) { h.OnEndDrag(ev); });
  else
    ScrollRect::OnEndDrag(e);
  // Cleared after the end event has gone out, because the branch above still needs it.
  routeToParent = false;
}

// ---- ButtonSoundHandler

void ButtonSoundHandler::Start() {
  handler_ = QuorKit::Analytics::SystemAnalyticsHandler::OnStateChange.Subscribe([this] { AssignButtonSound(); });
  // OnDestroy can run without Start having run, and then there is no handler to remove.
  subscribed_ = true;
}

void ButtonSoundHandler::OnDestroy() {
  if (subscribed_) QuorKit::Analytics::SystemAnalyticsHandler::OnStateChange.Unsubscribe(handler_);
}

void ButtonSoundHandler::AssignButtonSound() {
  Log::Info("Assigning click sounds to the buttons");
  // Runs again at each state change, which picks up buttons created since the last one. The test
  // for an existing ButtonSound keeps a button from getting a second.
  for (Button* button : SceneManager::FindObjectsOfType<Button>())
    if (!button->GetComponent<ButtonSound>()) button->gameObject().AddComponent<ButtonSound>();
}

}  // namespace QuorLobbyV2
