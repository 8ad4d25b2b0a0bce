/*
 * Builds the ring of places for the chosen board and fits the screen around it. Building sets the
 * board height first, since the canvas scale, the panel positions and the place size all derive
 * from it. It then creates the places, publishes their scripts and positions in the shared
 * GameData, and adds the hidden jail lock-up above them. Rent and tax calls pass straight on to
 * the current match, while the exit and settings buttons open shared dialogs.
 */
#include "SubGames/property_trading/board_manager.h"

#include "SubGames/property_trading/core/board_layout.h"
#include "SubGames/property_trading/game_controller.h"
#include "SubGames/property_trading/game_data.h"
#include "SubGames/property_trading/place.h"
#include "SubGames/property_trading/property_layout.h"
#include "engine/core/engine.h"
#include "engine/render/screen.h"
#include "hub/ads/ad_manager.h"
#include "hub/game_management/game_manager.h"
#include "hub/settings/settings_popup.h"
#include "ui_kit/dialogs/confirmation_panel.h"

namespace PropertyTrading {

namespace {

// Null while there is no controller or it holds no match; the forwarding methods below then do
// nothing.
Match* TheMatch() {
  auto* gc = GameController::Instance;
  return gc ? gc->match.get() : nullptr;
}

}  // namespace

// Registers this board in GameData, so code that reaches the board through there depends on this
// having run.
void BoardManager::Start() {
  GameData::GetInstance().boardManager = this;
  if (auto* ads = QuorKit::AdsSystem::AdManager::Instance)
    ads->LoadAndShowBannerAd(false, QuorKit::GameManagementSystem::ScreenOrientation::Portrait);
}

// Services are told apart by their exact name in the board table, so renaming one there loses its
// icon. Kinds without a case, such as cities and taxes, get null.
std::shared_ptr<engine::Sprite> BoardManager::IconOf(int index) const {
  const PlaceData& p = GameData::GetInstance().Place(index);
  switch (p.Type) {
    case PlaceType::SERVICE:
      if (p.Name == "AIRWAYS") return m_IconAirway;
      if (p.Name == "ELECTRICITY") return m_IconElectricity;
      if (p.Name == "WATER WORKS") return m_IconWaterWork;
      if (p.Name == "RAILWAYS") return m_IconRailway;
      return nullptr;
    case PlaceType::START: return m_IconStart;
    case PlaceType::LUCKCARD: return m_IconLuckCard;
    case PlaceType::JAIL: return m_IconJail;
    default: return nullptr;
  }
}

void BoardManager::LayOutScreen() {
  // The game panel holds the two seat panels and the board between them; the canvas is scaled so
  // the whole panel fits the screen whatever its shape.
  if (m_BoardCanvasScaler && m_GamePanelRT) {
    // The share of the canvas height the panel covers by its anchors. Dividing by it enlarges the
    // reference so that this share holds the board and both seat panels: the big board needs 940 +
    // 2 * 200 = 1340, which at a span of 0.8 gives 1675. A span of zero or less counts as 1.
    const float span = m_GamePanelRT->anchorMax().y - m_GamePanelRT->anchorMin().y;
    // A margin at each side, so the seats' pictures and their glow stay clear of the screen's edge.
    const engine::Vector2 reference = {REF_WIDTH + 2 * kScreenMargin, (_boardHeight + 2 * PROFILE_HEIGHT) / (span > 0 ? span : 1)};
    m_BoardCanvasScaler->referenceResolution = reference;
    const float aspect = static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    // A screen wider in shape than the reference is short of height, so height decides the scale;
    // otherwise width does. With a reference of 848 x 1340 (about 0.63), a 1080 x 1920 screen
    // (about 0.56) is matched by width.
    m_BoardCanvasScaler->matchWidthOrHeight = aspect > reference.x / reference.y ? 1.0f : 0.0f;
  }
  if (m_LocalPlayerPanelRT) m_LocalPlayerPanelRT->SetAnchoredPosition({0, 100});
  if (m_BoardRT) {
    // For the big board this gives y = 470 + 180 = 650, for the small one 370 + 180 = 550.
    m_BoardRT->SetAnchoredPosition({0, _boardHeight / 2 + 180});
    m_BoardRT->SetSizeDelta({REF_WIDTH, _boardHeight});
  }
  if (m_OtherPlayerPanelRT) m_OtherPlayerPanelRT->SetAnchoredPosition({0, _boardHeight + 300});
  // Copies the board's rectangle, so it has to follow the board's own placement above.
  if (m_OtherPanelRT && m_BoardRT) {
    m_OtherPanelRT->SetSizeDelta(m_BoardRT->sizeDelta());
    m_OtherPanelRT->SetAnchoredPosition(m_BoardRT->anchoredPosition());
  }
  // The coins fly to the seats' money badges as this board places them.
  if (auto* gc = GameController::Instance) gc->PlayerMoneyPositions = ScreenLayout::MoneyBadges(_boardHeight);
}

void BoardManager::InitiateBoardData(int elementsInColumn, int elementsInRow) {
  GameData& data = GameData::GetInstance();
  // The column count alone selects the big board's height and picture; a count other than 8 gives
  // the small one.
  const bool big = elementsInColumn == 8;
  _boardHeight = big ? BIGBOARD_HEIGHT : SMALLBOARD_HEIGHT;
  if (m_BoardImage) m_BoardImage->SetSprite(big ? m_BigBoardPicture : m_MiniBoardPicture);
  data.NumberOfElementsInARaw = elementsInRow;
  data.NumberOfElementsInAColumn = elementsInColumn;
  LayOutScreen();

  const RingLayout ring(elementsInColumn, elementsInRow);
  const engine::Vector2 size = ring.PlaceSize({REF_WIDTH, _boardHeight});
  _placeWidth = size.x;
  _placeHeight = size.y;
  // Clears what an earlier build left, from the last child down so that the remaining indexes stay
  // valid if a child is detached at once.
  if (m_PlaceParentTransform)
    for (int c = m_PlaceParentTransform->childCount() - 1; c >= 0; --c)
      engine::Destroy(&m_PlaceParentTransform->GetChild(c)->gameObject());
  data.PlaceScripts.assign(data.TotalIndexes, nullptr);
  data.PlacePositions.assign(data.TotalIndexes, engine::Vector3::zero());
  // The ring's centre is 50 above the place layer's origin, where the board's centre is.
  const engine::Vector3 centre = engine::Vector3{0, 50, -1};
  for (int i = 0; i < data.TotalIndexes; ++i) {
    const engine::Vector2 at = ring.Position(i, size);
    // Positions are filled in even when no place can be created, so code that needs only
    // coordinates still finds them.
    data.PlacePositions[i] = centre + engine::Vector3{at.x, at.y, 0};
    if (!PlacePrefab || !m_PlaceParentTransform) continue;
    auto& go = PlacePrefab.Instantiate(m_PlaceParentTransform.get());
    go.transform().SetLocalPosition(data.PlacePositions[i]);
    go.transform().SetLocalScale(engine::Vector3::one());
    Place* place = go.GetComponent<Place>();
    data.PlaceScripts[i] = place;
    if (!place) continue;
    std::shared_ptr<engine::Sprite> background;
    if (ring.IsCorner(i)) background = m_CornerSprites[ring.IsBottomCorner(i) ? 0 : 1];
    place->SetPlace(i, background, IconOf(i), size);
  }
  _siblingIndexes = ring.SiblingIndexes();

  // The previous lock-up was a child of the same parent and was destroyed with the places, so both
  // references are dropped before a new one is made.
  lockUp_ = nullptr;
  _lockUpAnimator = nullptr;
  const int jail = IndexOfJail();
  if (m_LockUpAnimationPrefab && m_PlaceParentTransform && jail >= 0) {
    auto& lock = m_LockUpAnimationPrefab.Instantiate(m_PlaceParentTransform.get());
    lock.transform().SetLocalPosition(data.PlacePositions[jail]);
    lockUp_ = &lock;
    _lockUpAnimator = lock.GetComponent<engine::Animator>();
    lock.SetActive(false);
  }
  _lockedUp = false;
  // Runs last because it needs the new sibling list, the place scripts and the lock-up.
  RestoreSiblingIndexes();
}

// Returns the Index of the first JAIL place in table order, or -1, in which case no lock-up is
// built.
int BoardManager::IndexOfJail() const {
  // Looked for among the corners, as the match will.
  const GameData& data = GameData::GetInstance();
  for (const PlaceData& p : data.PlaceDataCollections)
    if (p.Type == PlaceType::JAIL) return p.Index;
  return -1;
}

// Entry k of the list names the place that gets sibling index k. Going upwards fills the front
// positions first, so a place already set isn't shifted by later ones. The lock-up goes last to
// stay above the places.
void BoardManager::RestoreSiblingIndexes() {
  const GameData& data = GameData::GetInstance();
  for (size_t k = 0; k < _siblingIndexes.size(); ++k)
    if (Place* place = data.PlaceScript(_siblingIndexes[k])) place->transform().SetSiblingIndex(static_cast<int>(k));
  if (lockUp_) lockUp_->transform().SetAsLastSibling();
}

void BoardManager::ToggleLockUpAnimation() {
  if (!lockUp_) return;
  // The lock-up starts inactive, so it must be switched on before its animator can play.
  if (!lockUp_->activeSelf()) lockUp_->SetActive(true);
  // Each call flips the state: the first after a build plays "LockUp", the second "MakeFree".
  _lockedUp = !_lockedUp;
  if (_lockUpAnimator) {
    _lockUpAnimator->SetEnabled(true);
    _lockUpAnimator->Play(_lockedUp ? "LockUp" : "MakeFree");
  }
}

void BoardManager::UpdateRents(int playerNumber, int amount, Next callback) {
  // The callback is handed to the match; without a match it is not run.
  if (Match* m = TheMatch()) m->UpdateRents(playerNumber, amount, std::move(callback));
}

void BoardManager::UpdateRentsByGroupNumber() {
  if (Match* m = TheMatch()) m->UpdateRentsByGroupNumber();
}

void BoardManager::UpdateTax() {
  if (Match* m = TheMatch()) m->UpdateTax();
}

void BoardManager::BackToHome() {
  auto* dialog = ConfirmationPanel::instance;
  if (!dialog) return;
  // Both answers look up their singleton when they run instead of keeping a pointer, so one that
  // has gone by then is skipped.
  dialog->ShowConfirmationPanel(
      ConfirmationPanel::DEFAULT_QUIT_MESSAGE,
      [] {
        if (auto* gm = QuorKit::GameManagementSystem::GameManager::Instance) gm->RestartCurrentGameLevel();
      },
      [] {
        if (auto* d = ConfirmationPanel::instance) d->HideConfirmationPanel();
      },
      "YES", "NO", "CONFIRM");
}

void BoardManager::ShowSettings() {
  if (auto* popup = SettingsPopup::Instance) popup->Show(SettingsGroupID::GAME_NO_RULE);
}

}  // namespace PropertyTrading
